// What the pilot's local store keeps of the leg, step by step: the journal
// while the leg is flown, the hand-over to the outbox at the leg end, and
// the rule that decides whether a journaled leg is resumed.
#include "monitor/leg_keeping.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/distance.h"
#include "disk_fault_driver.h"
#include "monitor/leg_steps.h"
#include "monitor/monitor_tick.h"
#include "monitor/output.h"
#include "temp_folder.h"
#include "tick_fixture.h"

namespace aerotrace::testing {
namespace {

oLeg alfaBravo() {
  oLeg leg;
  leg.Id = 71;
  leg.Descr = "Alfa - Bravo";
  leg.Dest = "EDDM";
  leg.Points = 20;
  leg.MaxPoints = 100;
  leg.TourName = "Test Hops";
  return leg;
}

class LegKeepingTest : public TickTest {
 protected:
  LegKeepingTest() {
    openLocalStore(s_, folder_.path());
    EXPECT_TRUE(s_.keeping.unusable.empty()) << s_.keeping.unusable;
  }

  LocalStore& store() { return *s_.keeping.store; }

  // The store opened again over a disk the test can make fail, and the leg
  // started on it.
  std::shared_ptr<DiskFaults> onFailingDisk() {
    auto faults = std::make_shared<DiskFaults>();
    s_.keeping.store.reset();
    s_.keeping.opening = failingDisk(faults);
    openLocalStore(s_, folder_.path());
    started();
    return faults;
  }

  // The state as START leaves it, with the journal's first write.
  void started() {
    s_.leg.offered = alfaBravo();
    s_.leg.id = 71;
    s_.leg.lastCheckpoint = -1;
    oLegDet cp;
    cp.Descr = "Kufstein";
    cp.Points = 30;
    s_.leg.checkpoints = {cp};
    s_.leg.depDate = s_.leg.depTime = clock_.utcNow();
    s_.leg.fuelAtStart = 900;
    s_.lastFuel = 900;
    s_.phase = LegPhase::Flying;
    placeAircraft(kInnsbruckLat, kInnsbruckLon, true);
    s_.flightData.fuelTotal = 900;
    journalLegStart(m_);
  }

  std::size_t journaledSamples() {
    const auto j = store().readJournal();
    return j ? j->leg.track.size() : 0;
  }

  TempFolder folder_{"aerotrace-leg-keeping"};
};

TEST_F(LegKeepingTest, TheJournalIsWrittenOnAChangeOrEveryTenSecondsAndOnlyInFlight) {
  started();
  ASSERT_TRUE(store().readJournal().has_value());
  s_.leg.track.push_back(oRoute{});

  // Nothing changed and under ten seconds: nothing written.
  clock_.advanceMilliseconds(LegKeeping::kJournalIntervalMs - 1);
  journalDuringLeg(m_, false);
  EXPECT_EQ(journaledSamples(), 0u);
  // A change is written at once.
  journalDuringLeg(m_, true);
  EXPECT_EQ(journaledSamples(), 1u);
  // Ten seconds after the last write, without a change.
  s_.leg.track.push_back(oRoute{});
  clock_.advanceMilliseconds(LegKeeping::kJournalIntervalMs);
  journalDuringLeg(m_, false);
  EXPECT_EQ(journaledSamples(), 2u);

  // Once the report shows, the leg is in the outbox, not in the journal.
  s_.phase = LegPhase::Report;
  store().removeJournal();
  s_.leg.track.push_back(oRoute{});
  journalDuringLeg(m_, true);
  EXPECT_FALSE(store().readJournal().has_value());
}

TEST_F(LegKeepingTest, TheLegEndHandsTheResultToTheOutboxAndASecondEndSupersedesIt) {
  started();
  s_.leg.track = {oRoute{}, oRoute{}};
  s_.arrival.points = 30;
  s_.phase = LegPhase::Report;
  keepFinishedLeg(m_);

  EXPECT_FALSE(store().readJournal().has_value()) << "journal and outbox in one write";
  auto outbox = store().outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].result.legId, 71);
  EXPECT_EQ(outbox[0].result.Points, 30);
  EXPECT_EQ(outbox[0].track.size(), 2u);
  EXPECT_EQ(outbox[0].tourName, "Test Hops");
  ASSERT_TRUE(s_.keeping.reportLeg.has_value());
  EXPECT_EQ(s_.keeping.reportLeg->id, outbox[0].id);
  // ... and in the logbook, in the same write.
  const std::int64_t entry = outbox[0].logbookId;
  ASSERT_NE(entry, 0);
  EXPECT_EQ(view_.logbook,
            (std::vector<std::pair<std::int64_t, LogbookState>>{{entry, LogbookState::Flown}}));

  // The aircraft moved on and stopped at the destination again: the later
  // result replaces the first, in the outbox and in the logbook.
  s_.arrival.points = 20;
  keepFinishedLeg(m_);
  outbox = store().outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].result.Points, 20);
  EXPECT_EQ(s_.keeping.reportLeg->id, outbox[0].id);
  EXPECT_EQ(outbox[0].logbookId, entry);
  ASSERT_EQ(store().logbookEntries().size(), 1u);
  EXPECT_EQ(store().logbookEntries()[0].result.Points, 20);
}

TEST_F(LegKeepingTest, ALegBelowItsMinimumGoesToTheLogbookAlone) {
  started();
  s_.arrival.points = 19;
  s_.phase = LegPhase::Report;
  keepFinishedLeg(m_);
  EXPECT_FALSE(store().readJournal().has_value());
  EXPECT_TRUE(store().outbox().empty());
  EXPECT_FALSE(s_.keeping.reportLeg.has_value());
  const auto entries = store().logbookEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].state, LogbookState::Flown);
  EXPECT_EQ(entries[0].result.Points, 19);
  EXPECT_EQ(s_.keeping.reportEntry, entries[0].id);
}

TEST_F(LegKeepingTest, ALegThatFuelEndsGoesToTheLogbookAsAbandonedWithWhatItScored) {
  started();
  oLegDet second;
  second.Descr = "Rosenheim";
  second.Points = 10;
  s_.leg.checkpoints[0].Done = true;
  s_.leg.checkpoints[0].Ok = true;
  s_.leg.checkpoints[0].Result = "Passed.";
  s_.leg.checkpoints.push_back(second);
  s_.leg.trail = {TrailPoint{}, TrailPoint{}};
  s_.lastFuel = 850;
  s_.flightData.fuelTotal = 1200;  // a tanker came
  endLegOnAddedFuel(m_);

  EXPECT_FALSE(s_.legActive());
  EXPECT_FALSE(store().readJournal().has_value());
  EXPECT_TRUE(store().outbox().empty());
  const auto entries = store().logbookEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(view_.logbook, (std::vector<std::pair<std::int64_t, LogbookState>>{
                               {entries[0].id, LogbookState::Abandoned}}));
  const auto entry = store().logbookEntry(entries[0].id);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->state, LogbookState::Abandoned);
  EXPECT_EQ(entry->result.Points, 30);
  EXPECT_EQ(entry->result.FuelUsed, "50.0");  // up to the last reading before the fuel came
  ASSERT_EQ(entry->checkpoints.size(), 2u);
  EXPECT_EQ(entry->checkpoints[1].Result, "Missed.");
  EXPECT_EQ(entry->trail.size(), 2u);
  // The state's own checkpoints stay as they were flown.
  EXPECT_EQ(s_.leg.checkpoints[1].Result, "");
}

// The rule at its edges: within 5 miles of where the journal left the
// aircraft, with at most 25 litres more fuel.
TEST_F(LegKeepingTest, ALegIsResumedOnlyNearWhereItWasLeftAndWithoutFuelAdded) {
  // A mile north is this many degrees of latitude, by the program's rule.
  const double mile = 1 / distanceMiles(0, 0, 1, 0);
  const struct {
    const char* name;
    double northMiles;
    double fuelAdded;
    bool answerOk;
    bool resumed;
  } cases[] = {
      {"where it was", 0, 0, true, true},          {"just within 5 miles", 4.99, 0, true, true},
      {"just past 5 miles", 5.01, 0, true, false}, {"25 litres more", 0, 25, true, true},
      {"26 litres more", 0, 26, true, false},      {"the pilot declines", 0, 0, false, false},
  };
  for (const auto& c : cases) {
    TempFolder folder("aerotrace-resume");
    s_ = SessionState{};
    openLocalStore(s_, folder.path());
    started();
    s_.leg.waitTimer = {true, clock_.localNow(), "1 min."};
    s_.leg.checkpoints[0].Done = true;
    journalDuringLeg(m_, true);
    const DateTime departed = s_.leg.depDate;
    s_.keeping.store.reset();  // the program ends

    clock_.advanceSeconds(600);
    s_ = SessionState{};
    openLocalStore(s_, folder.path());
    ASSERT_TRUE(s_.keeping.toResume.has_value()) << c.name;
    placeAircraft(kInnsbruckLat + c.northMiles * mile, kInnsbruckLon, true);
    s_.flightData.simConnected = true;
    s_.flightData.fuelTotal = 900 + c.fuelAdded;
    view_.messages.clear();
    view_.answer = c.answerOk;
    resumeWhenSimReady(m_);

    EXPECT_FALSE(s_.keeping.toResume.has_value()) << c.name;
    EXPECT_EQ(s_.legActive(), c.resumed) << c.name;
    EXPECT_EQ(store().readJournal().has_value(), c.resumed) << c.name << ": kept or dropped";
    const bool toldCannot =
        !view_.messages.empty() &&
        view_.messages.back() == "Leg Test Hops Alfa - Bravo cannot be resumed here.";
    const bool near = c.northMiles <= 5 && c.fuelAdded <= 25;
    EXPECT_EQ(toldCannot, !near) << c.name;
    if (c.resumed) {
      EXPECT_EQ(s_.phase, LegPhase::Flying) << c.name;
      EXPECT_EQ(s_.leg.id, 71) << c.name;
      EXPECT_TRUE(s_.leg.checkpoints[0].Done) << c.name << ": outcomes kept";
      EXPECT_EQ(s_.leg.depDate, departed) << c.name << ": the first start's departure";
      EXPECT_EQ(s_.leg.waitTimer.Start, clock_.localNow()) << c.name << ": the wait starts again";
      EXPECT_EQ(s_.selectedLeg()->Id, 71) << c.name << ": the panel's leg is the resumed one";
    }
    s_.keeping.store.reset();
  }
}

// The store's disk fails in flight: said once, in the simulator and aloud
// (a modal message would hold the tick), the leg end is held in memory and
// written first when the disk works again; a later outage is said again.
TEST_F(LegKeepingTest, AFailingDiskIsToldOnceAndTheLegEndHeldUntilItWorks) {
  const auto faults = onFailingDisk();
  // The reason first: the simulator's window shows 127 characters.
  const std::string told = std::string(kStoreNotWritten) + kDiskFull + " (" +
                           (folder_.path() / LocalStore::kFileName).string() + ")";

  faults->failing = kDiskFull;
  for (int i = 0; i < 3; ++i) {
    s_.leg.track.push_back(oRoute{});
    journalDuringLeg(m_, true);
  }
  EXPECT_TRUE(view_.messages.empty());
  const std::string shown = told.substr(0, 127);
  EXPECT_EQ(outboxText(s_.flightData), shown.substr(0, shown.find_last_not_of(' ') + 1));
  EXPECT_EQ(spoken(), std::vector<std::string>{kStoreNotWrittenSpoken});

  s_.arrival.points = 30;
  s_.phase = LegPhase::Report;
  keepFinishedLeg(m_);
  ASSERT_EQ(s_.keeping.held.size(), 1u);
  ASSERT_TRUE(s_.keeping.reportLeg);
  EXPECT_EQ(s_.keeping.reportLeg->id, 0) << "offered for upload from memory";
  clock_.advanceMilliseconds(kHeldRetryMs);
  storeOutageTick(s_, view_, clock_.tickCount());
  EXPECT_EQ(s_.keeping.held.size(), 1u);
  // The pilot asked for the upload, which failed too; the report closes.
  s_.keeping.reportLeg->asked = true;
  s_.keeping.reportLeg->attempts = 1;
  releaseReportLeg(s_);

  faults->failing.clear();
  storeOutageTick(s_, view_, clock_.tickCount());
  EXPECT_EQ(s_.keeping.held.size(), 1u) << "not before ten seconds";
  clock_.advanceMilliseconds(kHeldRetryMs);
  storeOutageTick(s_, view_, clock_.tickCount());
  EXPECT_TRUE(s_.keeping.held.empty());
  EXPECT_FALSE(store().readJournal());
  const auto outbox = store().outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].track.size(), 3u);
  EXPECT_EQ(outbox[0].result.Points, 30);
  EXPECT_TRUE(outbox[0].asked) << "retried without asking again";
  EXPECT_EQ(outbox[0].attempts, 1);
  ASSERT_EQ(view_.logbook.size(), 1u);
  EXPECT_EQ(view_.logbook[0].first, outbox[0].logbookId);
  EXPECT_EQ(spoken().size(), 1u);

  // A new outage is said again; its text waits for the checkpoint's that
  // the same tick put in the simulator's window.
  showSimText(s_, "Checkpoint text", 30);
  faults->failing = kReadOnly;
  keepWith(s_, view_, [](LocalStore& st) { st.removeJournal(); });
  EXPECT_EQ(spoken().size(), 2u);
  EXPECT_EQ(outboxText(s_.flightData), "Checkpoint text");
  s_.flightData.simTextPending = false;  // the pass sent it
  storeOutageTick(s_, view_, clock_.tickCount());
  EXPECT_TRUE(outboxText(s_.flightData).starts_with(kStoreNotWritten));
}

// A report's leg held when the upload reached the server goes to the
// logbook as uploaded, and not to the outbox.
TEST_F(LegKeepingTest, AHeldLegThatReachedTheServerIsWrittenAsUploaded) {
  const auto faults = onFailingDisk();
  faults->failing = kDiskFull;
  s_.arrival.points = 30;
  s_.phase = LegPhase::Report;
  keepFinishedLeg(m_);
  s_.phase = LegPhase::None;
  heldReportUploaded(s_, 812, 2);
  releaseReportLeg(s_);

  faults->failing.clear();
  ASSERT_TRUE(keepWith(s_, view_, [](LocalStore&) {}));
  EXPECT_TRUE(store().outbox().empty());
  const auto entries = store().logbookEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].state, LogbookState::Uploaded);
  EXPECT_EQ(entries[0].legRdyId, 812);
  EXPECT_EQ(entries[0].tryCount, 2);
}

}  // namespace
}  // namespace aerotrace::testing
