/*
 * Checks LocalStore from the outside on a temporary folder at a time. Journals written with and
 * without the first-write flag must read back the same after a reopen. finishLeg must move the leg
 * into the outbox, where a later finish can supersede it and attempts and asked marks are kept.
 * Files the store cannot use must be refused with StoreUnusable, naming the path and the reason,
 * and left byte for byte unchanged. The store must be held by one open at a time, and on POSIX a
 * killed process must keep every write it committed.
 */
#include "store/local_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "db/sqlite_file.h"
#include "file_text.h"
#include "store_fixtures.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace aerotrace::testing {
namespace {

namespace fs = std::filesystem;

TEST(LocalStoreTest, JournalComesBackAsWrittenAcrossReopens) {
  TempFolder dir;
  JournalRecord j = journal(3);
  {
    // The path is two levels below the temporary folder, so open has to create the missing
    // folders; a new store has no journal yet.
    auto store = LocalStore::open(dir.path() / "nested" / "folder");
    EXPECT_FALSE(store->readJournal());
    // The true flag marks a leg's first write; the same record is then written again without it.
    store->writeJournal(j, true);
    // Later writes add samples and change outcomes; the first samples stay.
    j.leg.track.push_back(sample(3));
    j.leg.checkpoints[1].Done = true;
    j.leg.checkpoints[1].Result = "Passed.";
    // This write without the flag keeps the three stored samples and adds the fourth, and it
    // carries the changed checkpoint outcome; expectSameJournal checks both after the reopen.
    store->writeJournal(j);
  }
  auto store = LocalStore::open(dir.path() / "nested" / "folder");
  auto back = store->readJournal();
  ASSERT_TRUE(back);
  expectSameJournal(*back, j);

  // A new leg's first write replaces the old track, even a longer one.
  JournalRecord next = journal(1);
  next.leg.offered.Id = 72;
  // Four samples are stored and next has one; with the first-write flag the read gives back
  // exactly one.
  store->writeJournal(next, true);
  back = store->readJournal();
  ASSERT_TRUE(back);
  expectSameJournal(*back, next);

  store->removeJournal();
  EXPECT_FALSE(store->readJournal());
}

TEST(LocalStoreTest, FinishedLegMovesFromJournalToOutboxUntilRemoved) {
  TempFolder dir;
  auto store = LocalStore::open(dir.path());
  store->writeJournal(journal(2), true);
  // finishLeg returns the outbox key and takes the journal away in the same step.
  const std::int64_t first = store->finishLeg(finished(71, 2));
  EXPECT_FALSE(store->readJournal());

  // A second leg end with the report open supersedes the first result.
  OutboxLeg again = finished(71, 3);
  again.result.ArrTime = 46023.6;
  // Passing the first key replaces that row, so the outbox ends with two legs rather than three,
  // and the superseding leg is listed before leg 72.
  const std::int64_t second = store->finishLeg(again, first);
  const std::int64_t other = store->finishLeg(finished(72, 0));

  auto legs = store->outbox();
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].id, second);
  EXPECT_EQ(legs[0].result.ArrTime, 46023.6);
  // DepTime is compared with == because it must come back exactly as the fixture wrote it.
  EXPECT_EQ(legs[0].result.DepTime, 46023.500023148);
  EXPECT_EQ(legs[0].result.GForceMax, "0.300");
  EXPECT_EQ(legs[0].track.size(), 3u);
  EXPECT_FALSE(legs[0].asked);
  EXPECT_EQ(legs[1].id, other);
  EXPECT_TRUE(legs[1].track.empty());

  store->noteAttempt(second);
  store->noteAttempt(second);
  auto leg = store->outboxLeg(second);
  ASSERT_TRUE(leg);
  EXPECT_TRUE(leg->asked);
  EXPECT_EQ(leg->attempts, 2);
  store->markAsked(other);
  EXPECT_TRUE(store->outboxLeg(other)->asked);

  store->removeFromOutbox(second);
  EXPECT_FALSE(store->outboxLeg(second));
  ASSERT_EQ(store->outbox().size(), 1u);
  EXPECT_EQ(store->outbox()[0].id, other);
}

TEST(LocalStoreTest, RefusesFilesItCannotUseAndLeavesThemAlone) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
    const char* reason;
  };
  // Each case writes a file at the store's own file name, then checks that open throws with the
  // reason and the full path in the message and leaves the file untouched.
  const Case cases[] = {
      {"text file",
       [](const fs::path& f) {
         std::ofstream(f, std::ios::binary) << "flight notes\n" << std::string(5000, 'x');
       },
       "is not a database"},
      {"another program's database",
       [](const fs::path& f) {
         auto db = db::openOwnSqliteFile(f.string());
         db->run("CREATE TABLE notes (x)", {});
         db->run("INSERT INTO notes VALUES (1)", {});
       },
       "is a database of another program"},
      {"newer store",
       [](const fs::path& f) {
         { LocalStore::open(f.parent_path())->writeJournal(journal(1), true); }
         // The LocalStore in the braces above has been destroyed, so this plain SQLite open only
         // raises user_version to one above the schema the store knows.
         auto db = db::openOwnSqliteFile(f.string());
         db->run("PRAGMA user_version = " + std::to_string(LocalStore::kSchemaVersion + 1), {});
       },
       "was written by a newer version of Aerotrace"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    fs::create_directories(dir.path());
    const fs::path file = dir.path() / LocalStore::kFileName;
    c.make(file);
    const std::string before = fileText(file);
    try {
      LocalStore::open(dir.path());
      ADD_FAILURE() << c.name << ": opened";
    } catch (const StoreUnusable& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << c.name;
    }
    EXPECT_EQ(fileText(file), before) << c.name;
  }
}

TEST(LocalStoreTest, ASecondOpenWaitsForNothingAndIsRefused) {
  TempFolder dir;
  auto first = LocalStore::open(dir.path());
  first->writeJournal(journal(2), true);
  try {
    // The first store is still open, so this open must throw at once instead of waiting.
    LocalStore::open(dir.path());
    ADD_FAILURE() << "a second copy opened the store";
  } catch (const StoreUnusable& e) {
    EXPECT_NE(std::string(e.what()).find("in use by another copy of Aerotrace"), std::string::npos)
        << e.what();
  }
  // The first copy goes on writing; once it has gone, the store opens.
  first->finishLeg(finished(71, 2));
  // Destroying the first store releases its hold, and the next open sees its outbox leg.
  first.reset();
  auto again = LocalStore::open(dir.path());
  EXPECT_EQ(again->outbox().size(), 1u);
}

#ifndef _WIN32
// A process that dies right after a write loses nothing that was committed,
// and holds the file only while it lives.
TEST(LocalStoreTest, ACommittedWriteSurvivesAKilledProcess) {
  TempFolder dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child never returns into the test runner.
    try {
      close(ready[0]);
      auto store = LocalStore::open(dir.path());
      store->writeJournal(journal(40), true);
      store->finishLeg(finished(71, 40));
      store->writeJournal(journal(5), true);
      const char byte = 1;
      (void)!write(ready[1], &byte, 1);
      pause();  // killed here, with the file open
    } catch (...) {
    }
    // _exit leaves the forked copy of the test runner without running its exit handlers.
    _exit(1);
  }
  // With the parent's write end closed, read gets end of file if the child dies before it sends
  // its byte, instead of blocking forever.
  close(ready[1]);
  char byte = 0;
  const bool childReady = read(ready[0], &byte, 1) == 1;
  // Killing the child before the assert stops a failed run from leaving it paused.
  if (!childReady) kill(child, SIGKILL);
  ASSERT_TRUE(childReady);
  // Only the child's byte, sent after its commits, lets this open run, so the refusal shows that
  // the live child still holds the file.
  EXPECT_THROW(LocalStore::open(dir.path()), StoreUnusable);  // held by the child
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);

  auto store = LocalStore::open(dir.path());
  auto back = store->readJournal();
  ASSERT_TRUE(back);
  // The child's last first-write replaced the 40-sample journal with 5 samples, while the finished
  // leg keeps its 40 in the outbox.
  EXPECT_EQ(back->leg.track.size(), 5u);
  auto legs = store->outbox();
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs[0].track.size(), 40u);
}
#endif

}  // namespace
}  // namespace aerotrace::testing
