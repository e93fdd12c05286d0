// The store when its disk fails under it: a full or read-only disk, the
// folder removed, something else put in its place. What was kept stays, and
// the first write once the disk works again succeeds and puts the whole
// state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "disk_fault_driver.h"
#include "file_text.h"
#include "store/local_store.h"
#include "store_fixtures.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace aerotrace::testing {
namespace {

namespace fs = std::filesystem;

std::string whyNotWritten(LocalStore& store, const JournalRecord& j) {
  try {
    store.writeJournal(j);
  } catch (const StoreNotWritten& e) {
    return e.what();
  }
  return "";
}

TEST(StoreOutageTest, AFailingDiskKeepsWhatWasWrittenAndTheWriteAfterItPutsTheWholeJournal) {
  for (const char* failing : {kDiskFull, kReadOnly}) {
    TempFolder dir;
    auto faults = std::make_shared<DiskFaults>();
    std::int64_t kept = 0;
    {
      auto store = LocalStore::open(dir.path(), failingDisk(faults));
      store->writeJournal(journal(1), true);
      kept = store->finishLeg(finished(71, 2));
      store->writeJournal(journal(2), true);

      faults->failing = failing;
      const std::string why = whyNotWritten(*store, journal(3));
      EXPECT_EQ(why,
                std::string(failing) + " (" + (dir.path() / LocalStore::kFileName).string() + ")");
      EXPECT_THROW(store->finishLeg(finished(72, 1)), StoreNotWritten) << failing;
      EXPECT_THROW(store->removeFromOutbox(kept), StoreNotWritten) << failing;
      ASSERT_GT(faults->refused, 0) << failing;
      // The last good journal and the outbox stand as they were.
      expectSameJournal(*store->readJournal(), journal(2));
      EXPECT_EQ(store->outbox().size(), 1u) << failing;

      // Two samples more than the disk last took: all of them reach it.
      faults->failing.clear();
      store->writeJournal(journal(4));
      EXPECT_FALSE(store->takeRemade()) << failing;
    }
    auto store = LocalStore::open(dir.path());
    expectSameJournal(*store->readJournal(), journal(4));
    ASSERT_EQ(store->outbox().size(), 1u) << failing;
    EXPECT_EQ(store->outbox()[0].id, kept) << failing;
  }
}

#ifndef _WIN32
// Windows does not let a file that is open be removed, nor its folder.

TEST(StoreOutageTest, ARemovedFolderIsMadeAgainWithEverythingTheStoreHeld) {
  TempFolder dir;
  const fs::path folder = dir.path() / "data";
  std::int64_t kept = 0;
  {
    auto store = LocalStore::open(folder);
    store->writeJournal(journal(1), true);
    kept = store->finishLeg(finished(71, 2));
    store->writeJournal(journal(2), true);
    fs::remove_all(folder);

    store->writeJournal(journal(4));
    EXPECT_TRUE(store->takeRemade());
    EXPECT_FALSE(store->takeRemade()) << "told once";
    // The file made again is the one written now.
    store->writeJournal(journal(5));
    EXPECT_FALSE(store->takeRemade());
  }
  auto store = LocalStore::open(folder);
  expectSameJournal(*store->readJournal(), journal(5));
  const auto outbox = store->outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].id, kept);
  EXPECT_EQ(outbox[0].track.size(), 2u);
}

// What stands where the store was is never written over; once it is gone
// the store is made again from what it holds.
TEST(StoreOutageTest, AFolderThatCannotBeMadeOrAnotherFileInItsPlaceStopsEveryWriteUntilCleared) {
  const struct {
    const char* name;
    const char* why;  // the start of the reason
    bool fileForFolder;
  } cases[] = {
      {"a file where the folder was", "its folder cannot be made: Not a directory (", true},
      {"another file where the store was", "another file took its place (", false},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    const fs::path folder = dir.path() / "data";
    const fs::path inTheWay = c.fileForFolder ? folder : folder / LocalStore::kFileName;
    auto store = LocalStore::open(folder);
    store->writeJournal(journal(2), true);
    fs::remove_all(folder);
    fs::create_directories(inTheWay.parent_path());
    std::ofstream(inTheWay) << "the pilot's own\n";

    for (int i = 0; i < 2; ++i) {
      const std::string why = whyNotWritten(*store, journal(3));
      EXPECT_TRUE(why.starts_with(c.why)) << c.name << ": " << why;
    }
    EXPECT_EQ(requiredFileText(inTheWay), "the pilot's own\n") << c.name;
    expectSameJournal(*store->readJournal(), journal(2));

    fs::remove(inTheWay);
    store->writeJournal(journal(3));
    EXPECT_TRUE(store->takeRemade()) << c.name;
    store.reset();
    expectSameJournal(*LocalStore::open(folder)->readJournal(), journal(3));
  }
}

TEST(StoreOutageTest, AReadOnlyFolderAboveStopsTheFileBeingMadeAgainUntilItIsWritable) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes into a read-only folder; a file in the folder's place stands "
                    "for it in the test above";
  }
  TempFolder dir;
  const fs::path folder = dir.path() / "data";
  auto store = LocalStore::open(folder);
  store->writeJournal(journal(2), true);
  fs::remove_all(folder);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string why = whyNotWritten(*store, journal(3));
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_TRUE(why.starts_with("its folder cannot be made: Permission denied (")) << why;
  store->writeJournal(journal(3));
  EXPECT_TRUE(store->takeRemade());
  store.reset();
  expectSameJournal(*LocalStore::open(folder)->readJournal(), journal(3));
}
#endif

}  // namespace
}  // namespace aerotrace::testing
