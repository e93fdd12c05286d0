// The steps of a tick while a leg is active, one at a time, then their order
// in one tick.
#include "monitor/leg_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/distance.h"
#include "core/messages.h"
#include "monitor/monitor_tick.h"
#include "tick_fixture.h"

namespace aerotrace::testing {
namespace {

using Events = std::vector<std::string>;

// A checkpoint whose windows any aircraft on the ground meets.
oLegDet groundCheckpoint(double lat, double lon, std::int32_t waitMin = 0) {
  oLegDet cp;
  cp.Descr = cp.Speak = "gate";
  cp.Points = 10;
  cp.Latitude = lat;
  cp.Longitude = lon;
  cp.cRange = 1;
  cp.MustLand = true;
  cp.MaxAlt = cp.MaxSpd = cp.MaxHdg = 360;
  cp.WaitMin = waitMin;
  return cp;
}

using LegStepsTest = TickTest;

TEST_F(LegStepsTest, TheViewHearsOfTheTouchdownLoadOnlyOnTheTickItIsTaken) {
  s_.leg.checkpoints = {oLegDet{}, oLegDet{}, oLegDet{}};
  s_.leg.lastCheckpoint = 1;  // the last checkpoint not yet captured
  s_.flightData.gLoad = 0.4;
  recordTouchdownLoad(m_);
  EXPECT_TRUE(view_.touchdowns.empty());

  s_.leg.lastCheckpoint = 2;
  recordTouchdownLoad(m_);
  s_.flightData.gLoad = 1.9;
  recordTouchdownLoad(m_);
  EXPECT_EQ(view_.touchdowns, std::vector<double>{0.4});
}

TEST_F(LegStepsTest, OnlyMoreThanTwentyFiveLitresAddedEndTheLeg) {
  const struct {
    double fuel;
    bool speech;
    bool ends;
    double lastFuelAfter;
  } cases[] = {
      {1025, true, false, 1025},     // exactly the limit
      {1025.01, true, true, 1000},   // just above it
      {1025.01, false, true, 1000},  // ends silently without speech
      {800, true, false, 800},       // burnt fuel is the new reference
      {0, true, false, 1000},        // a reading of 0 is no reading
  };
  for (const auto& c : cases) {
    s_.phase = LegPhase::Flying;
    s_.lastFuel = 1000;
    s_.flightData.fuelTotal = c.fuel;
    s_.speechEnabled = c.speech;
    view_.events.clear();
    voice_->clear();
    endLegOnAddedFuel(m_);
    EXPECT_EQ(static_cast<bool>(s_.legActive()), !c.ends) << c.fuel;
    EXPECT_DOUBLE_EQ(s_.lastFuel, c.lastFuelAfter) << c.fuel;
    EXPECT_EQ(view_.events, c.ends ? Events{"abandoned"} : Events{}) << c.fuel;
    EXPECT_EQ(spoken(), c.ends && c.speech ? Events{msg::kFuelAdded} : Events{}) << c.fuel;
    // Only spoken: neither shown in the simulator nor kept as the last message.
    EXPECT_FALSE(s_.flightData.simTextPending) << c.fuel;
    EXPECT_TRUE(s_.lastMessage.Speech.empty()) << c.fuel;
  }
}

TEST_F(LegStepsTest, TheAirportIsReleasedOnlyAboveFortyKnots) {
  for (const auto& [speed, released] : {std::pair{39.9, false}, {40.0, false}, {40.01, true}}) {
    s_.airportIcao = "LOWI";
    s_.flightData.groundSpeed = speed;
    releaseAirportAboveReleaseSpeed(s_);
    EXPECT_EQ(s_.airportIcao.empty(), released) << speed;
  }
}

TEST_F(LegStepsTest, OnlyACheckpointDoneOnThisTickIsReported) {
  // The first was done earlier and still lies in range; the second waits a
  // minute once captured.
  s_.leg.checkpoints = {groundCheckpoint(kInnsbruckLat, kInnsbruckLon),
                        groundCheckpoint(kInnsbruckLat, kInnsbruckLon, 1)};
  s_.leg.checkpoints[0].Done = true;
  s_.leg.lastCheckpoint = 0;
  placeAircraft(kInnsbruckLat, kInnsbruckLon, true);

  EXPECT_FALSE(judgeCheckpoints(m_)) << "captured, waiting";
  clock_.advanceSeconds(60);
  EXPECT_FALSE(judgeCheckpoints(m_)) << "a minute is not over a minute";
  EXPECT_TRUE(view_.events.empty());
  clock_.advanceSeconds(1);
  EXPECT_TRUE(judgeCheckpoints(m_));
  EXPECT_EQ(view_.events, Events{"done 1"});
  EXPECT_FALSE(judgeCheckpoints(m_));
  EXPECT_EQ(view_.events, Events{"done 1"});
}

TEST_F(LegStepsTest, ATrackSampleNeedsMoreThanThreeMilesAndMoreThan180Seconds) {
  constexpr double kMile = 1 / kMilesPerDegree;  // northwards, in degrees
  const struct {
    double miles;
    double seconds;
    bool taken;
  } cases[] = {
      {3.01, 181, true},
      {2.99, 181, false},
      {3.01, 180, false},
      {3.01, 180.999, false},  // whole seconds only
  };
  for (const auto& c : cases) {
    s_.leg.track.clear();
    s_.leg.lastSampleLatitude = 47;
    s_.leg.lastSampleLongitude = 11;
    s_.leg.lastSampleTime = clock_.localNow();
    clock_.advanceSeconds(c.seconds);
    placeAircraft(47 + c.miles * kMile, 11, false);
    EXPECT_EQ(takeTrackSample(s_, clock_), c.taken) << c.miles << " mi, " << c.seconds << " s";
    EXPECT_EQ(s_.leg.track.size(), c.taken ? 1u : 0u);
    EXPECT_EQ(s_.leg.lastSampleLatitude, c.taken ? 47 + c.miles * kMile : 47);
    EXPECT_EQ(s_.leg.lastSampleTime == clock_.localNow(), c.taken);
  }
}

TEST_F(LegStepsTest, ATrackSampleRoundsHalvesToEven) {
  placeAircraft(47.5, 11.5, false, 2500.5, 0, 89.5);
  s_.flightData.groundSpeed = 140.5;
  s_.flightData.qnh = 1013.5;
  clock_.advanceSeconds(181);  // from a leg start: last sample at 0, 0, time 0
  ASSERT_TRUE(takeTrackSample(s_, clock_));
  const oRoute& sample = s_.leg.track.back();
  EXPECT_EQ(sample.Latitude, 47.5);
  EXPECT_EQ(sample.Longitude, 11.5);
  EXPECT_EQ(sample.Alt, 2500);
  EXPECT_EQ(sample.GrndSp, 140);
  EXPECT_EQ(sample.Hdg, 90);
  EXPECT_EQ(sample.QNH, "1014");
  EXPECT_TRUE(sample.Com1.empty() && sample.Nav1.empty() && sample.Nav2.empty());
}

TEST_F(LegStepsTest, ArrivalIsAStopAtTheDestinationWithTheAirportReleased) {
  const struct {
    const char* name;
    double lat, lon, speed;
    bool onGround;
    const char* airportBefore;
    const char* dest;
    bool ends;
    const char* airportAfter;
  } cases[] = {
      {"stopped at the destination", kMunichLat, kMunichLon, 3.9, true, "", "EDDM", true, "EDDM"},
      {"rolling at 4 knots", kMunichLat, kMunichLon, 4, true, "", "EDDM", false, ""},
      {"hovering", kMunichLat, kMunichLon, 0, false, "", "EDDM", false, ""},
      {"airport not yet released", kMunichLat, kMunichLon, 0, true, "LOWI", "EDDM", false, "LOWI"},
      {"another airport, kept till released", kInnsbruckLat, kInnsbruckLon, 0, true, "", "EDDM",
       false, "LOWI"},
      {"no airport near", 47.8, 11.5, 0, true, "", "EDDM", false, ""},
      // 0, 0 is no data: no lookup, even with an airport there.
      {"no simulator data", 0, 0, 0, true, "", "ZERO", false, ""},
      {"next to the origin", 0.001, 0, 0, true, "", "ZERO", true, "ZERO"},
      {"an empty destination ends where no airport is", 47.8, 11.5, 0, true, "", "", true, ""},
  };
  for (const auto& c : cases) {
    oLeg leg;
    leg.Dest = c.dest;
    s_.leg.offered = leg;
    s_.airportIcao = c.airportBefore;
    placeAircraft(c.lat, c.lon, c.onGround);
    s_.flightData.groundSpeed = c.speed;
    view_.reports.clear();
    detectArrival(m_);
    EXPECT_EQ(view_.reports.size(), c.ends ? 1u : 0u) << c.name;
    EXPECT_EQ(s_.airportIcao, c.airportAfter) << c.name;
  }

  // A leg without a destination: a stop only finds the airport.
  s_.leg.offered = oLeg{};
  s_.airportIcao.clear();
  placeAircraft(kMunichLat, kMunichLon, true);
  view_.reports.clear();
  detectArrival(m_);
  EXPECT_TRUE(view_.reports.empty());
  EXPECT_EQ(s_.airportIcao, "EDDM");
}

// The leg goes on being judged in the tick whose fuel check ended it; the
// next tick is an idle one.
TEST_F(LegStepsTest, AddedFuelEndsTheLegButNotTheTick) {
  s_.phase = LegPhase::Flying;
  s_.lastFuel = 1000;
  s_.flightData.fuelTotal = 1100;
  s_.airportIcao = "LOWI";
  placeAircraft(47.5, 11.5, false);
  s_.flightData.groundSpeed = 120;
  view_.geometry.panelTop = -100;  // retracted at the start of the leg
  clock_.advanceSeconds(181);
  monitorTick(m_);
  EXPECT_FALSE(s_.legActive());
  EXPECT_EQ(view_.events, Events{"abandoned"});
  EXPECT_EQ(s_.leg.track.size(), 1u) << "the track step still ran";
  EXPECT_TRUE(s_.airportIcao.empty()) << "the release still ran";
  EXPECT_DOUBLE_EQ(s_.lastFuel, 1000);

  monitorTick(m_);
  EXPECT_DOUBLE_EQ(s_.lastFuel, 1100) << "the idle fuel step";
  EXPECT_EQ(view_.events, (Events{"abandoned", "fuel 1100"}));

  // Refuelled while standing at the destination: abandoned, then scored.
  oLeg leg;
  leg.Dest = "EDDM";
  s_.leg.offered = leg;
  s_.phase = LegPhase::Flying;
  s_.flightData.fuelTotal = 1200;
  placeAircraft(kMunichLat, kMunichLon, true);
  s_.flightData.groundSpeed = 0;
  view_.events.clear();
  monitorTick(m_);
  EXPECT_EQ(view_.events, (Events{"abandoned", "report"}));
}

// In the tick that stops at the destination, the touchdown load still waits
// for the landing checkpoint, which is judged before the leg is scored.
TEST_F(LegStepsTest, TheLandingCheckpointCountsInTheTickThatEndsTheLeg) {
  oLeg leg;
  leg.Dest = "EDDM";
  leg.MaxPoints = 100;
  s_.leg.offered = leg;
  s_.phase = LegPhase::Flying;
  s_.leg.checkpoints = {groundCheckpoint(kMunichLat, kMunichLon)};
  s_.lastFuel = s_.flightData.fuelTotal = 1000;
  placeAircraft(kMunichLat, kMunichLon, true);
  monitorTick(m_);
  EXPECT_TRUE(view_.touchdowns.empty());
  ASSERT_EQ(view_.reports.size(), 1u);
  EXPECT_EQ(view_.reports[0].total, 10);
  EXPECT_EQ(view_.reports[0].rows[0].result, "Passed.");
}

}  // namespace
}  // namespace aerotrace::testing
