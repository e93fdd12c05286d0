// The pilot's local store, opened from whatever bytes lie in store.sqlite:
// a file it cannot use is refused, one it opens is read and written through
// its own operations, and either way no failure goes beyond the
// std::exception that the program catches around every use of the store.
#include "store/local_store.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Memory-backed where there is /dev/shm: the store syncs every write.
std::filesystem::path folder() {
  static const std::filesystem::path f = [] {
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("aerotrace-fuzz-store-" + std::to_string(getpid()));
  }();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  std::ofstream(folder() / aerotrace::LocalStore::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    const auto store = aerotrace::LocalStore::open(folder());
    const auto journal = store->readJournal();
    for (aerotrace::OutboxLeg& leg : store->outbox()) {
      // A damaged file may list a leg that its lookup then misses; the
      // callers take that as a leg no longer there.
      store->outboxLeg(leg.id);
      store->noteAttempt(leg.id);
      store->markAsked(leg.id);
    }
    if (journal) {
      // What a resumed leg writes next, and its end.
      store->writeJournal(*journal);
      aerotrace::OutboxLeg finished;
      finished.track = journal->leg.track;
      store->finishLeg(finished);
    }
    for (const aerotrace::OutboxLeg& leg : store->outbox()) store->removeFromOutbox(leg.id);
  } catch (const std::exception&) {
  }
  return 0;
}
