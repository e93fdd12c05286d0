// The landing and the fine trail, reading by reading: which touchdowns are
// landings and which are bounces, the rate that stands, and where the trail
// takes its points.
#include "monitor/touchdowns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "monitor/fine_trail.h"
#include "monitor/leg_report.h"
#include "monitor/leg_steps.h"
#include "tick_fixture.h"

namespace aerotrace::testing {
namespace {

using Reads = std::vector<std::pair<std::int32_t, bool>>;

// One reading, `after` seconds after the one before.
struct Reading {
  // Fractions such as 19.9, 29.8 and 0.2 put readings just either side of the 30 s limits.
  double after;
  bool onGround;
  double airborneVs = 0;  // feet per minute, the last value in the air
  // A reading with this false is not judged; the last case shows the touchdown counted from the
  // next connected reading instead.
  bool connected = true;
};

// Each case begins flying a leg, on the ground at Innsbruck.
class TouchdownTest : public TickTest {
 protected:
  TouchdownTest() {
    s_.phase = LegPhase::Flying;
    placeAircraft(kInnsbruckLat, kInnsbruckLon, true);
  }

  // The clock moves before the data is set, so watchTouchdowns sees the reading at its new time.
  void read(const Reading& r) {
    clock_.advanceSeconds(r.after);
    FlightData& fd = s_.flightData;
    fd.simConnected = r.connected;
    fd.onGround = r.onGround;
    fd.airborneVerticalSpeed = r.airborneVs;
    watchTouchdowns(m_);
  }
};

TEST_F(TouchdownTest, LandingsBouncesAndTouchdownsFollowTheThirtySecondRules) {
  // Times add up from the previous reading. In the chain case the landing comes at 601 s and the
  // first bounce at 611 s. The second bounce comes at 640.9 s, which is 39.9 s after the landing
  // but 29.9 s after the bounce before, so it still counts as a bounce.
  const struct {
    const char* name;
    std::vector<Reading> readings;  // the first one on the ground at START
    Reads reads;
    Landing landing;
  } cases[] = {
      {"a landing after a flight",
       {{0, true}, {1, false}, {600, true, -420}},
       {{-420, false}},
       {true, -420, 0}},
      {"a bounce 10 s later keeps the first rate",
       {{0, true}, {1, false}, {600, true, -420}, {4, false}, {6, true, -150}},
       {{-420, false}, {-150, true}},
       {true, -420, 1}},
      {"bounces chain while each comes within 30 s of the one before",
       {{0, true},
        {1, false},
        {600, true, -420},
        {4, false},
        {6, true, -150},
        {10, false},
        {19.9, true, -90}},
       {{-420, false}, {-150, true}, {-90, true}},
       {true, -420, 2}},
      {"exactly 30 s in the air is a landing",
       {{0, true}, {1, false}, {30, true, -300}},
       {{-300, false}},
       {true, -300, 0}},
      {"29.8 s in the air is a touchdown, not a landing",
       {{0, true}, {1, false}, {29.8, true, -300}},
       {{-300, false}},
       {}},
      {"30 s after a landing a touchdown is no bounce, and a new landing only after 30 s aloft",
       {{0, true},
        {1, false},
        {600, true, -420},
        {10, false},
        {20, true, -200},
        {5, false},
        {40, true, -180}},
       {{-420, false}, {-200, false}, {-180, false}},
       {true, -180, 0}},
      {"halves of a foot go to the even neighbour",
       {{0, true}, {1, false}, {60, true, -420.5}},
       {{-420, false}},
       {true, -420, 0}},
      {"a pass that missed the simulator reads nothing",
       {{0, true}, {1, false}, {60, true, -400, false}, {0.2, true, -400}},
       {{-400, false}},
       {true, -400, 0}},
  };
  // Only the leg and the landing list are reset; the clock runs on, so each case's times count
  // from where the last case left off.
  for (const auto& c : cases) {
    s_.leg = ActiveLeg{};
    view_.landings.clear();
    for (const Reading& r : c.readings) read(r);
    EXPECT_EQ(view_.landings, c.reads) << c.name;
    EXPECT_EQ(s_.leg.landing.landed, c.landing.landed) << c.name;
    EXPECT_EQ(s_.leg.landing.rate, c.landing.rate) << c.name;
    EXPECT_EQ(s_.leg.landing.bounces, c.landing.bounces) << c.name;
    // Each touchdown has its trail point, with the rate it came down at.
    ASSERT_EQ(s_.leg.trail.size(), c.reads.size()) << c.name;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      EXPECT_TRUE(s_.leg.trail[i].onGround) << c.name;
      // The trail keeps the unrounded rate, so -420.5 is within 0.5 of the -420 read.
      EXPECT_NEAR(s_.leg.trail[i].verticalSpeed, c.reads[i].first, 0.5) << c.name;
    }
  }
}

// With no leg phase nothing is judged, not even the first reading's state.
TEST_F(TouchdownTest, NothingIsReadWithoutALeg) {
  s_.phase = LegPhase::None;
  for (const Reading& r : {Reading{0, true}, Reading{1, false}, Reading{60, true, -400}}) read(r);
  EXPECT_TRUE(view_.landings.empty());
  EXPECT_FALSE(s_.leg.touchdowns.readingKnown);
}

// With no landing yet the rate shows as a dash.
TEST_F(TouchdownTest, TheReportShowsTheLandingUnderTheLoads) {
  EXPECT_EQ(makeLegReport(s_).landingRate, "-");
  EXPECT_EQ(makeLegReport(s_).bounces, 0);
  s_.leg.landing = {true, -142, 2};
  EXPECT_EQ(makeLegReport(s_).landingRate, "-142 fpm");
  EXPECT_EQ(makeLegReport(s_).bounces, 2);
}

TEST_F(TouchdownTest, TheTrailTakesAPointEveryFiveSecondsWhileTheAircraftMovesOrFlies) {
  FlightData& fd = s_.flightData;
  fd.simConnected = true;
  // Takes a trail point every 200 ms of simulated time for the given seconds, at a fixed ground
  // state and speed.
  const auto run = [&](double seconds, bool onGround, double knots) {
    fd.onGround = onGround;
    fd.groundSpeed = knots;
    for (double t = 0; t < seconds; t += 0.2) {
      takeTrailPoint(s_.leg, fd, clock_);
      clock_.advanceMilliseconds(200);
    }
  };
  run(60, true, 0.5);  // standing at the gate
  EXPECT_TRUE(s_.leg.trail.empty());
  run(12, true, 10);  // taxiing: at 0, 5 and 10 s
  EXPECT_EQ(s_.leg.trail.size(), 3u);
  // The taxi ended with its last point at 70 s; this run starts at 72 s and takes points at 72,
  // 77, 82 and 87 s.
  run(20, false, 0);  // hovering still counts as flying
  EXPECT_EQ(s_.leg.trail.size(), 7u);
  fd.simConnected = false;
  run(20, false, 120);  // no simulator, no new reading
  EXPECT_EQ(s_.leg.trail.size(), 7u);
  for (std::size_t i = 1; i < s_.leg.trail.size(); ++i) {
    EXPECT_GE(toMilliseconds(s_.leg.trail[i].time) - toMilliseconds(s_.leg.trail[i - 1].time),
              5000);
  }
}

// The aircraft is placed on the checkpoint, inside its range, altitude and speed limits.
TEST_F(TouchdownTest, ACheckpointKeepsTheTrailPointWhereItWasCaptured) {
  oLegDet cp;
  cp.Descr = cp.Speak = "Gap";
  cp.Latitude = kInnsbruckLat;
  cp.Longitude = kInnsbruckLon + 0.05;
  cp.cRange = 1;
  cp.MaxAlt = 10000;
  cp.MaxSpd = cp.MaxHdg = 360;
  cp.WaitMin = 1;  // captured at once, done a minute later
  s_.leg.checkpoints = {cp};
  s_.flightData.simConnected = true;
  placeAircraft(kInnsbruckLat, kInnsbruckLon + 0.05, false, 3000, 150, 90);
  s_.leg.trail = {TrailPoint{}};
  judgeCheckpoints(m_);
  // Capturing appends a point at the aircraft's own state, so its index is 1, after the point
  // already there.
  ASSERT_EQ(s_.leg.trail.size(), 2u);
  EXPECT_EQ(s_.leg.checkpoints[0].trailIndex, 1);
  EXPECT_EQ(s_.leg.trail[1].altitude, 3000);
  // Waiting over it moves nothing.
  clock_.advanceSeconds(30);
  s_.leg.trail.push_back(TrailPoint{});
  // A later point and a second judgement leave the captured index where it was.
  judgeCheckpoints(m_);
  EXPECT_EQ(s_.leg.checkpoints[0].trailIndex, 1);
}

}  // namespace
}  // namespace aerotrace::testing
