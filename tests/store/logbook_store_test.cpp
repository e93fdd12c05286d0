// The logbook in the pilot's local store: what a leg end writes, what the
// upload and the pilot's discard make of it, the listing and the delete;
// and the journal's trail and landing across a reopen.
#include <gtest/gtest.h>

#include <string>

#include "store/local_store.h"
#include "store_fixtures.h"
#include "temp_folder.h"

namespace aerotrace::testing {
namespace {

LogbookEntry entryOf(const OutboxLeg& leg, int trailPoints) {
  LogbookEntry e;
  e.result = leg.result;
  e.result.Dep = "ALFA";
  e.result.Dest = "BRAV";
  e.track = leg.track;
  e.tourName = leg.tourName;
  e.minPoints = 10;
  e.departure = {"", true, 10.0, 10.0};
  e.destination = {"", false, 0, 0};
  e.checkpoints = journal(0).leg.checkpoints;
  e.checkpoints[0].trailIndex = 1;
  e.checkpoints[1].Result = "Missed.";
  e.landing = {true, -420, 1};
  for (int i = 0; i < trailPoints; ++i) e.trail.push_back(trailPoint(i));
  return e;
}

TEST(LogbookStoreTest, ALegEndKeepsTheWholeLegAndASecondOneWritesOverIt) {
  TempFolder dir;
  auto store = LocalStore::open(dir.path());
  store->writeJournal(journal(2), true);
  const OutboxLeg upload = finished(71, 2);
  LogbookEntry entry = entryOf(upload, 4);
  const LegEndKeys keys = store->endLeg(entry, &upload);
  EXPECT_FALSE(store->readJournal());
  ASSERT_NE(keys.logbook, 0);
  ASSERT_EQ(store->outbox().size(), 1u);
  EXPECT_EQ(store->outbox()[0].logbookId, keys.logbook);

  auto back = store->logbookEntry(keys.logbook);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->state, LogbookState::Flown);
  EXPECT_EQ(back->result.DepTime, upload.result.DepTime);  // bit for bit
  EXPECT_EQ(back->result.GForceMax, "0.300");
  EXPECT_EQ(back->track.size(), 2u);
  EXPECT_EQ(back->minPoints, 10);
  // The airports' codes are the result's.
  EXPECT_EQ(back->departure.icao, "ALFA");
  EXPECT_TRUE(back->departure.located);
  EXPECT_FALSE(back->destination.located);
  EXPECT_EQ(back->destination.icao, "BRAV");
  ASSERT_EQ(back->checkpoints.size(), 2u);
  EXPECT_EQ(back->checkpoints[0].trailIndex, 1);
  EXPECT_EQ(back->checkpoints[1].trailIndex, -1);
  EXPECT_EQ(checkpointOutcome(back->checkpoints[0]), CheckpointOutcome::Passed);
  EXPECT_EQ(checkpointOutcome(back->checkpoints[1]), CheckpointOutcome::Missed);
  EXPECT_TRUE(back->landing.landed);
  EXPECT_EQ(back->landing.rate, -420);
  EXPECT_EQ(back->landing.bounces, 1);
  ASSERT_EQ(back->trail.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(back->trail[static_cast<std::size_t>(i)].time, trailPoint(i).time) << i;
    EXPECT_EQ(back->trail[static_cast<std::size_t>(i)].verticalSpeed, trailPoint(i).verticalSpeed);
    EXPECT_EQ(back->trail[static_cast<std::size_t>(i)].onGround, trailPoint(i).onGround);
  }

  // The report still open, the leg ends again: the same entry, its rows
  // replaced, and the new result replaces the first in the outbox.
  entry = entryOf(upload, 3);
  entry.id = keys.logbook;
  entry.landing = {true, -95, 0};
  const LegEndKeys again = store->endLeg(entry, &upload, keys.outbox);
  EXPECT_EQ(again.logbook, keys.logbook);
  EXPECT_EQ(store->logbookEntries().size(), 1u);
  ASSERT_EQ(store->outbox().size(), 1u);
  EXPECT_EQ(store->outbox()[0].id, again.outbox);
  back = store->logbookEntry(keys.logbook);
  EXPECT_EQ(back->trail.size(), 3u);
  EXPECT_EQ(back->checkpoints.size(), 2u);
  EXPECT_EQ(back->landing.rate, -95);
}

TEST(LogbookStoreTest, UploadAndDiscardChangeTheEntryAndTheDeleteLeavesTheOutbox) {
  TempFolder dir;
  auto store = LocalStore::open(dir.path());
  OutboxLeg first = finished(71, 1);
  OutboxLeg second = finished(72, 0);
  second.result.DepTime += 1;  // a day later
  OutboxLeg third = finished(73, 0);
  third.result.DepTime += 2;
  const LegEndKeys a = store->endLeg(entryOf(first, 2), &first);
  const LegEndKeys b = store->endLeg(entryOf(second, 0), &second);
  const LegEndKeys c = store->endLeg(entryOf(third, 0), &third);

  EXPECT_EQ(store->settleUploaded(a.outbox, 12, 2), a.logbook);
  EXPECT_EQ(store->discardFromOutbox(b.outbox), b.logbook);
  ASSERT_EQ(store->outbox().size(), 1u);

  const std::vector<LogbookEntry> listed = store->logbookEntries();
  ASSERT_EQ(listed.size(), 3u);
  // Newest departure first, without their rows.
  EXPECT_EQ(listed[0].id, c.logbook);
  EXPECT_EQ(listed[2].id, a.logbook);
  EXPECT_TRUE(listed[2].trail.empty());
  EXPECT_EQ(listed[2].state, LogbookState::Uploaded);
  EXPECT_EQ(listed[2].legRdyId, 12);
  EXPECT_EQ(listed[2].tryCount, 2);
  EXPECT_EQ(listed[1].state, LogbookState::Discarded);
  EXPECT_EQ(listed[0].state, LogbookState::Flown);

  // A deleted entry is gone with its rows; its leg still waits for the
  // server, without an entry.
  store->deleteLogbookEntry(c.logbook);
  EXPECT_FALSE(store->logbookEntry(c.logbook));
  EXPECT_EQ(store->logbookEntries().size(), 2u);
  ASSERT_EQ(store->outbox().size(), 1u);
  EXPECT_EQ(store->outbox()[0].logbookId, 0);
  EXPECT_EQ(store->settleUploaded(c.outbox, 13, 1), 0);
  EXPECT_TRUE(store->outbox().empty());
}

TEST(LogbookStoreTest, TheJournalKeepsItsTrailAndLandingAcrossReopens) {
  TempFolder dir;
  JournalRecord j = journal(1);
  for (int i = 0; i < 3; ++i) j.leg.trail.push_back(trailPoint(i));
  j.leg.landing = {true, -300, 2};
  j.leg.touchdowns = {true, true, 46023.49, 46023.5, true};
  j.leg.checkpoints[0].trailIndex = 2;
  {
    auto store = LocalStore::open(dir.path());
    store->writeJournal(j, true);
    // Later writes append: the points already stored stay as they are.
    j.leg.trail.push_back(trailPoint(3));
    store->writeJournal(j);
    store->writeJournal(j);
  }
  auto store = LocalStore::open(dir.path());
  auto back = store->readJournal();
  ASSERT_TRUE(back);
  expectSameJournal(*back, j);
  EXPECT_EQ(back->leg.checkpoints[0].trailIndex, 2);

  // A new leg starts its trail afresh.
  JournalRecord next = journal(0);
  next.leg.trail.push_back(trailPoint(7));
  store->writeJournal(next, true);
  back = store->readJournal();
  ASSERT_EQ(back->leg.trail.size(), 1u);
  EXPECT_EQ(back->leg.trail[0].time, trailPoint(7).time);
}

}  // namespace
}  // namespace aerotrace::testing
