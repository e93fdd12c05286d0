// The pilot's local store, opened from whatever bytes lie in store.sqlite:
// a file it cannot use is refused, one it opens (a first version upgraded
// first) is read and written through its own operations, the logbook's
// too, and either way no failure goes beyond the
// std::exception that the program catches around every use of the store.
#include "store/local_store.h"

#include <unistd.h>

#include <cassert>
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
    // A first version is upgraded here, its outbox legs given their entries.
    const auto store = aerotrace::LocalStore::open(folder());
    const auto journal = store->readJournal();
    for (aerotrace::OutboxLeg& leg : store->outbox()) {
      // A damaged file may list a leg that its lookup then misses; the
      // callers take that as a leg no longer there.
      store->outboxLeg(leg.id);
      store->noteAttempt(leg.id);
      store->markAsked(leg.id);
    }
    for (const aerotrace::LogbookEntry& listed : store->logbookEntries()) {
      store->logbookEntry(listed.id);
    }
    if (journal) {
      // What a resumed leg writes next, and its end: an entry and a result.
      store->writeJournal(*journal);
      aerotrace::LogbookEntry entry;
      entry.checkpoints = journal->leg.checkpoints;
      entry.track = journal->leg.track;
      entry.trail = journal->leg.trail;
      aerotrace::OutboxLeg finished;
      finished.track = journal->leg.track;
      const aerotrace::LegEndKeys keys = store->endLeg(entry, &finished);
      // What the leg end wrote comes back whole.
      const auto back = store->logbookEntry(keys.logbook);
      assert(back && back->checkpoints.size() == entry.checkpoints.size() &&
             back->trail.size() == entry.trail.size() && !store->readJournal());
      (void)back;
    }
    // Each way out of the outbox: uploaded, discarded, removed.
    const auto outbox = store->outbox();
    for (std::size_t i = 0; i < outbox.size(); ++i) {
      if (i == 0) {
        store->settleUploaded(outbox[i].id, 1, 1);
      } else if (i == 1) {
        store->discardFromOutbox(outbox[i].id);
      } else {
        store->removeFromOutbox(outbox[i].id);
      }
    }
    const auto entries = store->logbookEntries();
    if (!entries.empty()) store->deleteLogbookEntry(entries.front().id);
  } catch (const std::exception&) {
  }
  return 0;
}
