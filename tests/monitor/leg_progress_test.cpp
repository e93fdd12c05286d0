// The leg progress strip's content: which checkpoint comes next, what it
// asks beside what the aircraft does, and when the view shows it.
#include "monitor/leg_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/announcements.h"
#include "tick_fixture.h"
#include "tours/memory_vid_store.h"

namespace aerotrace::testing {
namespace {

oLegDet checkpoint(bool done) {
  oLegDet cp;
  cp.Done = done;
  return cp;
}

TEST(NextCheckpointTest, TheFirstInListOrderThatIsNotDone) {
  const struct {
    const char* name;
    std::vector<bool> done;
    std::int32_t next;
  } cases[] = {
      {"none done", {false, false, false}, 0},
      {"the first done", {true, false, false}, 1},
      // A later checkpoint captured first (a pilot who cut a corner) does
      // not move the next one on.
      {"a later one done first", {false, false, true}, 0},
      {"a gap after the first", {true, false, true}, 1},
      {"all done", {true, true, true}, -1},
      {"no checkpoints", {}, -1},
  };
  for (const auto& c : cases) {
    std::vector<oLegDet> cps;
    for (bool d : c.done) cps.push_back(checkpoint(d));
    EXPECT_EQ(nextCheckpoint(cps), c.next) << c.name;
  }
}

class LegProgressTest : public TickTest {
 protected:
  LegProgressTest() {
    oLegDet kufstein;
    kufstein.Descr = "Kufstein gap, below 250 kts";
    kufstein.Latitude = 47.583;
    kufstein.Longitude = 12.167;
    kufstein.MinAlt = 7000;
    kufstein.MaxAlt = 11000;
    kufstein.MinSpd = 160;
    kufstein.MaxSpd = 250;
    kufstein.MinHdg = 0;
    kufstein.MaxHdg = 360;
    kufstein.Points = 10;
    s_.leg.checkpoints = {kufstein};
    s_.leg.offered.MaxPoints = 30;
    placeAircraft(kInnsbruckLat, kInnsbruckLon, false, 8000, 200, 60);
  }

  const WindowReading* window(const LegProgress& p, const std::string& name) {
    for (const WindowReading& w : p.windows) {
      if (w.name == name) return &w;
    }
    return nullptr;
  }
};

// Inside is inclusive at both ends, as the judgement compares; the value is
// the aircraft's, whole.
TEST_F(LegProgressTest, AValueAtAWindowsEdgeIsInsideAndJustPastItIsNot) {
  const struct {
    double altitude, ias;
    bool altInside, spdInside;
  } cases[] = {
      {7000, 160, true, true},        {11000, 250, true, true}, {6999.9, 159.9, false, false},
      {11000.1, 250.1, false, false}, {9000, 280, true, false},
  };
  for (const auto& c : cases) {
    s_.flightData.altitude = c.altitude;
    s_.flightData.ias = c.ias;
    const LegProgress p = legProgress(s_);
    ASSERT_NE(window(p, "ALT"), nullptr);
    ASSERT_NE(window(p, "SPD"), nullptr);
    EXPECT_EQ(window(p, "ALT")->inside, c.altInside) << c.altitude;
    EXPECT_EQ(window(p, "SPD")->inside, c.spdInside) << c.ias;
    EXPECT_EQ(window(p, "ALT")->window, "7000-11000 ft");
    EXPECT_EQ(window(p, "SPD")->window, "160-250 kt");
  }
  s_.flightData.ias = 249.6;
  EXPECT_EQ(window(legProgress(s_), "SPD")->value, "250");
}

TEST_F(LegProgressTest, WindowsThatDoNotConstrainAreLeftOut) {
  oLegDet& cp = s_.leg.checkpoints[0];
  // The heading window 0-360 asks nothing.
  EXPECT_EQ(window(legProgress(s_), "HDG"), nullptr);
  cp.MinAlt = 0;
  cp.MaxAlt = 99999;
  cp.MinSpd = 0;
  cp.MaxSpd = 999;
  cp.MinHdg = 45;
  cp.MaxHdg = 135;
  LegProgress p = legProgress(s_);
  ASSERT_EQ(p.windows.size(), 1u);
  EXPECT_EQ(p.windows[0].name, "HDG");
  EXPECT_EQ(p.windows[0].window, "45-135\xC2\xB0");
  EXPECT_TRUE(p.windows[0].inside);
  // A landing checkpoint's 0-3000 ft does ask something.
  cp.MaxAlt = 3000;
  cp.MustLand = true;
  p = legProgress(s_);
  ASSERT_NE(window(p, "ALT"), nullptr);
  EXPECT_TRUE(p.landHere);
}

TEST_F(LegProgressTest, DistanceBearingAndHowTheLegStands) {
  LegProgress p = legProgress(s_);
  EXPECT_EQ(p.next, 0);
  EXPECT_EQ(p.descr, "Kufstein gap, below 250 kts");
  EXPECT_EQ(p.distance, "44.5 mi");
  EXPECT_EQ(p.bearing, "060\xC2\xB0");
  EXPECT_EQ(p.done, 0);
  EXPECT_EQ(p.total, 1);

  s_.leg.checkpoints[0].Done = true;
  s_.leg.checkpoints[0].Ok = true;
  s_.leg.waitTimer = {true, 0, "2 min."};
  p = legProgress(s_);
  EXPECT_EQ(p.next, -1);
  EXPECT_TRUE(p.windows.empty());
  EXPECT_EQ(p.done, 1);
  EXPECT_EQ(p.points, 10);
  EXPECT_EQ(p.waitLeft, "2 min.");
}

class ProgressView final : public QuietView {
 public:
  void showLegProgress(const LegProgress& p) override { shown.push_back(p.next); }
  void hideLegProgress() override { ++hidden; }
  std::vector<std::int32_t> shown;
  int hidden = 0;
};

TEST_F(LegProgressTest, TheViewShowsItOnlyWhileOnAndFlyingAndHidesItOnce) {
  ProgressView view;
  s_.phase = LegPhase::Flying;
  showLegProgress(s_, view);  // off: nothing
  EXPECT_TRUE(view.shown.empty());
  s_.legProgress = true;
  showLegProgress(s_, view);
  showLegProgress(s_, view);
  EXPECT_EQ(view.shown.size(), 2u) << "refreshed every tick";
  s_.phase = LegPhase::Report;  // the leg ended
  showLegProgress(s_, view);
  showLegProgress(s_, view);
  EXPECT_EQ(view.hidden, 1);
  s_.phase = LegPhase::Flying;
  showLegProgress(s_, view);
  s_.legProgress = false;  // switched off in flight
  showLegProgress(s_, view);
  EXPECT_EQ(view.shown.size(), 3u);
  EXPECT_EQ(view.hidden, 2);
}

// Off for a new pilot; the pilot's choice stands at the next start.
TEST_F(LegProgressTest, TheSettingIsKeptInTheStoreAcrossStarts) {
  MemoryVidStore store("123456");
  readLegProgressAtStart(s_, store);
  EXPECT_FALSE(s_.legProgress);
  switchLegProgress(s_, store);
  EXPECT_TRUE(s_.legProgress);
  EXPECT_EQ(store.setting(VidStore::kLegProgress), "1");

  SessionState next;
  readLegProgressAtStart(next, store);
  EXPECT_TRUE(next.legProgress);
  EXPECT_TRUE(messageMenuChecks(next).legProgress);
  switchLegProgress(next, store);
  EXPECT_EQ(store.setting(VidStore::kLegProgress), "0");
  EXPECT_EQ(store.read(), "123456");

  // A store that refuses the write: the switch still holds for this run.
  store.setFailing(true);
  switchLegProgress(next, store);
  EXPECT_TRUE(next.legProgress);
}

}  // namespace
}  // namespace aerotrace::testing
