// A store of the first version, as the program wrote it before the logbook
// (data/store-v1.sqlite), opened by this one: upgraded in place with
// everything it held, or, when the upgrade is cut short, left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/sqlite_file.h"
#include "db/value.h"
#include "file_text.h"
#include "store/local_store.h"
#include "store_fixtures.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace aerotrace::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kFirstVersion = fs::path(AEROTRACE_STORE_TEST_DATA) / "store-v1.sqlite";

fs::path placeFirstVersion(const TempFolder& dir) {
  fs::create_directories(dir.path());
  const fs::path file = dir.path() / LocalStore::kFileName;
  fs::copy_file(kFirstVersion, file);
  return file;
}

// What the fixture holds, read through the store of this version.
void expectFirstVersionContent(LocalStore& store) {
  const auto journalBack = store.readJournal();
  ASSERT_TRUE(journalBack);
  expectSameJournal(*journalBack, journal(3));
  for (const oLegDet& cp : journalBack->leg.checkpoints) EXPECT_EQ(cp.trailIndex, -1);

  const std::vector<OutboxLeg> outbox = store.outbox();
  ASSERT_EQ(outbox.size(), 2u);
  EXPECT_EQ(outbox[0].result.legId, 71);
  EXPECT_FALSE(outbox[0].asked);
  EXPECT_EQ(outbox[0].track.size(), 2u);
  EXPECT_EQ(outbox[1].result.legId, 72);
  EXPECT_TRUE(outbox[1].asked);
  EXPECT_EQ(outbox[1].attempts, 1);
  EXPECT_EQ(outbox[1].result.ArrTime, 46023.5625);

  // Each leg of the outbox is in the logbook, as flown, with its result
  // and track.
  for (const OutboxLeg& leg : outbox) {
    ASSERT_NE(leg.logbookId, 0) << leg.result.legId;
    const auto entry = store.logbookEntry(leg.logbookId);
    ASSERT_TRUE(entry) << leg.result.legId;
    EXPECT_EQ(entry->state, LogbookState::Flown);
    EXPECT_EQ(entry->result.legId, leg.result.legId);
    EXPECT_EQ(entry->result.DepTime, 46023.500023148);
    EXPECT_EQ(entry->result.GForceMax, "0.300");
    EXPECT_EQ(entry->tourName, "Test Hops");
    EXPECT_EQ(entry->track.size(), leg.track.size());
    EXPECT_TRUE(entry->trail.empty());
    EXPECT_FALSE(entry->landing.landed);
  }
  EXPECT_EQ(store.logbookEntries().size(), 2u);
}

TEST(StoreUpgradeTest, AFirstVersionStoreOpensWithEverythingItHeld) {
  TempFolder dir;
  placeFirstVersion(dir);
  {
    auto store = LocalStore::open(dir.path());
    expectFirstVersionContent(*store);
    // It is a store of this version now: the journal takes a trail.
    JournalRecord j = journal(3);
    j.leg.trail.push_back(trailPoint(0));
    store->writeJournal(j);
    EXPECT_EQ(store->settleUploaded(store->outbox()[0].id, 5, 1), store->outbox()[0].logbookId);
  }
  // Opened again, nothing is upgraded twice.
  auto store = LocalStore::open(dir.path());
  EXPECT_EQ(store->readJournal()->leg.trail.size(), 1u);
  EXPECT_EQ(store->outbox().size(), 1u);
  EXPECT_EQ(store->logbookEntries().size(), 2u);
}

struct CutShort {};

// The upgrade's statements, counted on a copy of its own.
int upgradeStatements() {
  TempFolder dir;
  placeFirstVersion(dir);
  int count = 0;
  LocalStore::open(dir.path(), {.afterUpgradeStatement = [&count] { ++count; }});
  return count;
}

// However far the upgrade got, the first-version file is as it was, and
// this version opens it with everything it held.
void expectFirstVersionKept(const TempFolder& dir, const fs::path& file, int cut) {
  EXPECT_EQ(fileText(file), requiredFileText(kFirstVersion)) << "cut after statement " << cut;
  {
    // Nothing of the upgrade was committed, in the file or in its log.
    auto db = db::openOwnSqliteFile(file.string());
    EXPECT_EQ(db::toInteger(db->run("PRAGMA user_version", {}).rows.at(0).at(0)), 1) << cut;
    const auto logbookTables =
        db->run("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'logbook%'", {});
    EXPECT_EQ(db::toInteger(logbookTables.rows.at(0).at(0)), 0) << cut;
  }
  auto store = LocalStore::open(dir.path());
  expectFirstVersionContent(*store);
}

TEST(StoreUpgradeTest, AnUpgradeThatFailsHalfWayLeavesTheFirstVersionAsItWas) {
  const int statements = upgradeStatements();
  ASSERT_GT(statements, 3);
  for (const int cut : {1, statements / 2, statements}) {
    TempFolder dir;
    const fs::path file = placeFirstVersion(dir);
    int count = 0;
    EXPECT_THROW(LocalStore::open(dir.path(), {.afterUpgradeStatement =
                                                   [&] {
                                                     if (++count == cut) throw CutShort{};
                                                   }}),
                 CutShort);
    expectFirstVersionKept(dir, file, cut);
  }
}

#ifndef _WIN32
// The process killed between two statements of the upgrade: nothing to
// roll back, only what SQLite finds on the disk.
TEST(StoreUpgradeTest, AProcessKilledDuringTheUpgradeLeavesTheFirstVersionAsItWas) {
  const int statements = upgradeStatements();
  for (const int cut : {1, statements / 2, statements}) {
    TempFolder dir;
    const fs::path file = placeFirstVersion(dir);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int count = 0;
      try {
        LocalStore::open(dir.path(), {.afterUpgradeStatement = [&] {
                           if (++count == cut) _exit(9);
                         }});
      } catch (...) {
      }
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9) << "the child never reached statement " << cut;
    expectFirstVersionKept(dir, file, cut);
  }
}
#endif

}  // namespace
}  // namespace aerotrace::testing
