// The landing and the logbook through whole flights: the rate the report
// shows, a bounce, a leg that fuel ends, and a leg flown over a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_flight.h"

namespace aerotrace::testing {
namespace {

// Leg 71 to Bravo with a vertical speed: the approach at -420 feet per
// minute, then `landing` from 110 s on (on the ground at 110 s, stopped at
// 130 s).
std::string toBravoLanding(const std::string& landing) {
  return "t,lat,lon,alt,ias,gs,hdg,ground,fuel,g,vs,title,action\n"
         "0,10,10,500,0,0,90,1,600,0,0,Test Plane,\n"
         "1,,,,,,,,,,,,start\n"
         "5,10,10.01,500,60,60,90,1,600,,,,\n"
         "10,10,10.05,2000,150,150,90,0,599,,900,,\n"
         "20,10,10.25,3000,150,150,90,0,598,,0,,\n"
         "90,10,10.26,3000,150,150,90,0,590,,-700,,\n"
         "100,10,10.45,1500,120,120,90,0,588,,-420,,\n" +
         landing +
         "130,10,10.502,1400,0,0,90,1,587,,0,,\n"
         "140,,,,,,,,,,,,upload\n"
         "150,,,,,,,,,,,,\n";
}

const char* const kTouchdown =
    "110,10,10.5,1400,110,110,90,1,587,0.3,0,,\n"
    "120,10,10.501,1400,20,20,90,1,587,0,0,,\n";
// Off the ground 3 s after the touchdown, and down again at -150, 10 s
// after the first.
const char* const kBounce =
    "110,10,10.5,1400,110,110,90,1,587,0.3,0,,\n"
    "113,10,10.5004,1410,100,100,90,0,587,0.1,-150,,\n"
    "120,10,10.501,1400,20,20,90,1,587,0,0,,\n";

using LogbookFlightTest = StoreFlightTest;

TEST_F(LogbookFlightTest, TheReportShowsTheLandingRateAndItsBounces) {
  const struct {
    const char* name;
    const char* landing;
    std::vector<std::pair<std::int64_t, bool>> touchdowns;  // fpm, bounce
    std::int64_t bounces;
  } cases[] = {
      {"a touchdown at -420 fpm", kTouchdown, {{-420, false}}, 0},
      {"a bounce 10 s after the first touchdown", kBounce, {{-420, false}, {-150, true}}, 1},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(data_.path());
    PlayedReplay r = fly(toBravoLanding(c.landing));
    std::vector<std::pair<std::int64_t, bool>> touchdowns;
    for (const EventJson& e : r.named("landing")) {
      touchdowns.push_back({e["fpm"].get<std::int64_t>(), e["bounce"].get<bool>()});
    }
    EXPECT_EQ(touchdowns, c.touchdowns) << c.name;
    const auto reports = r.named("report");
    ASSERT_EQ(reports.size(), 1u) << c.name;
    EXPECT_EQ(reports[0]["landingRate"], "-420 fpm") << c.name;
    EXPECT_EQ(reports[0]["bounces"], c.bounces) << c.name;

    // The logbook keeps it, uploaded, with the result and track the server
    // got.
    const auto logbookEvents = r.named("logbook");
    ASSERT_EQ(logbookEvents.size(), 2u) << c.name;
    EXPECT_EQ(logbookEvents[0]["state"], "flown") << c.name;
    EXPECT_EQ(logbookEvents[1]["state"], "uploaded") << c.name;
    const auto entries = logbook();
    ASSERT_EQ(entries.size(), 1u) << c.name;
    const LogbookEntry& e = entries[0];
    EXPECT_EQ(e.id, logbookEvents[0]["entry"].get<std::int64_t>()) << c.name;
    EXPECT_EQ(e.state, LogbookState::Uploaded) << c.name;
    EXPECT_EQ(e.legRdyId, r.named("upload")[0]["legRdyId"].get<std::int32_t>()) << c.name;
    EXPECT_EQ(e.tryCount, r.named("upload")[0]["try"].get<std::int32_t>()) << c.name;
    EXPECT_EQ(e.landing.rate, -420) << c.name;
    EXPECT_EQ(e.landing.bounces, c.bounces) << c.name;
    EXPECT_EQ(e.track.size(), trackLongitudes(e.legRdyId).size()) << c.name;
    ASSERT_EQ(e.checkpoints.size(), 2u) << c.name;
    // Welcome to Bravo was captured on the touchdown's own point.
    const std::int32_t at = e.checkpoints[1].trailIndex;
    ASSERT_GE(at, 0) << c.name;
    EXPECT_TRUE(e.trail.at(static_cast<std::size_t>(at)).onGround) << c.name;
    EXPECT_NEAR(e.trail.at(static_cast<std::size_t>(at)).verticalSpeed, -420, 0.5) << c.name;
    EXPECT_TRUE(e.departure.located) << c.name;
    EXPECT_TRUE(e.destination.located) << c.name;
  }
}

TEST_F(LogbookFlightTest, ALegThatFuelEndsIsLoggedAbandoned) {
  PlayedReplay r =
      fly("t,lat,lon,alt,ias,gs,hdg,ground,fuel,g,vs,title,action\n"
          "0,10,10,500,0,0,90,1,600,0,0,Test Plane,\n"
          "1,,,,,,,,,,,,start\n"
          "5,10,10.01,500,60,60,90,1,600,,,,\n"
          "10,10,10.05,2000,150,150,90,0,599,,900,,\n"
          "20,10,10.25,3000,150,150,90,0,598,,0,,\n"
          "90,10,10.26,3000,150,150,90,0,700,,0,,\n"
          "100,,,,,,,,,,,,\n");
  ASSERT_EQ(r.named("abandon").size(), 1u);
  const auto logbookEvents = r.named("logbook");
  ASSERT_EQ(logbookEvents.size(), 1u);
  EXPECT_EQ(logbookEvents[0]["state"], "abandoned");
  const auto entries = logbook();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].state, LogbookState::Abandoned);
  // Held over Mike for a minute, never at Bravo.
  EXPECT_EQ(entries[0].result.Points, 10);
  EXPECT_EQ(entries[0].checkpoints[0].Result, "Passed.");
  EXPECT_EQ(entries[0].checkpoints[1].Result, "Missed.");
  EXPECT_FALSE(entries[0].trail.empty());
  EXPECT_EQ(storedLegs(), 0u);
  EXPECT_TRUE(results().empty());
}

TEST_F(LogbookFlightTest, ALegUploadedAfterACrashHasOneEntryWithBothPartsOfItsTrail) {
  fly(kToMikeThenCrash);
  PlayedReplay second = fly(onToBravo(), "2026-01-01T12:30:00Z");
  ASSERT_EQ(second.named("resume").size(), 1u);
  ASSERT_EQ(second.named("upload").size(), 1u);
  const auto entries = logbook();
  ASSERT_EQ(entries.size(), 1u);
  const LogbookEntry& e = entries[0];
  EXPECT_EQ(e.state, LogbookState::Uploaded);
  // The first run flew out to 10.26 and crashed at 320 s; the second
  // started half an hour after the first, at 10.27.
  const DateTime secondRun = *parseUtcInstant("2026-01-01T12:30:00Z");
  std::size_t before = 0, after = 0;
  for (const TrailPoint& p : e.trail) {
    if (p.time < secondRun) {
      ++before;
      EXPECT_LE(p.longitude, 10.26 + 1e-9);
    } else {
      ++after;
      EXPECT_GE(p.longitude, 10.27 - 1e-9);
    }
  }
  // A point every 5 s of the way from 5 s to the crash (at 320 s), and from
  // the start of the second run to the stop at 330 s.
  EXPECT_GE(before, 60u);
  EXPECT_GE(after, 60u);
  for (std::size_t i = 1; i < e.trail.size(); ++i) {
    EXPECT_LT(e.trail[i - 1].time, e.trail[i].time) << i;
  }
  // Mike was captured in the first run, on a point of the first part.
  const std::int32_t mike = e.checkpoints[0].trailIndex;
  ASSERT_GE(mike, 0);
  EXPECT_LT(e.trail.at(static_cast<std::size_t>(mike)).time, secondRun);
}

}  // namespace
}  // namespace aerotrace::testing
