// The demo flight through either link of the simulator, FSUIPC and X-Plane,
// and through a simulator that goes away and comes back during the leg.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "replay_fixture.h"
#include "test_databases.h"

namespace aerotrace::testing {
namespace {

const std::string kDemoFlight = AEROTRACE_DEMO_FLIGHT;

// The events that make up the judgement of a leg.
const char* const kJudgement[] = {"start",  "checkpoint", "touchdown", "landing",
                                  "report", "upload",     "history"};

// FSUIPC carries the load in 1/624 g, X-Plane as a float: the two agree to
// that resolution, and to the report's three decimals.
constexpr double kLoadResolution = 1.0 / 624 + 0.0005;

class ReplayLinkTest : public ::testing::Test {
 protected:
  PlayedReplay fly(const std::string& csv, ReplayLink link) {
    // Each flight uploads: a database of its own.
    databases_.push_back(makeTestDatabase(
        Backend::Sqlite, currentTestName() + std::to_string(databases_.size()), true));
    ReplayOptions o = parseReplayArguments({"demo-flight.csv"});
    o.toursUrl = databases_.back().url;
    o.airportsPath = demoAirportsPath();
    o.link = link;
    return PlayedReplay(FlightFile::parse(csv, "demo-flight.csv"), o);
  }

  std::vector<TestDatabase> databases_;
};

// The judgement's events of one flight, with the loads taken out and kept
// apart to be compared within the resolution.
struct Judgement {
  std::vector<EventJson> events;
  std::vector<double> loads;
};

Judgement judgementOf(const PlayedReplay& r) {
  Judgement j;
  for (const EventJson& e : r.events) {
    if (std::find(std::begin(kJudgement), std::end(kJudgement), e["event"]) ==
        std::end(kJudgement)) {
      continue;
    }
    EventJson kept = e;
    if (e["event"] == "touchdown") {
      j.loads.push_back(e["g"].get<double>());
      kept.erase("g");
    }
    if (e["event"] == "report") {
      for (const char* field : {"gMin", "gMax", "gTouch"}) {
        j.loads.push_back(std::stod(e[field].get<std::string>()));
        kept.erase(field);
      }
    }
    j.events.push_back(kept);
  }
  return j;
}

void expectSameJudgement(const PlayedReplay& a, const PlayedReplay& b) {
  const Judgement ja = judgementOf(a);
  const Judgement jb = judgementOf(b);
  ASSERT_EQ(ja.events.size(), jb.events.size());
  for (std::size_t i = 0; i < ja.events.size(); ++i) {
    EXPECT_EQ(ja.events[i], jb.events[i]) << ja.events[i].dump() << "\n" << jb.events[i].dump();
  }
  ASSERT_EQ(ja.loads.size(), jb.loads.size());
  for (std::size_t i = 0; i < ja.loads.size(); ++i) {
    EXPECT_NEAR(ja.loads[i], jb.loads[i], kLoadResolution) << "load " << i;
  }
}

std::vector<bool> lampOf(const PlayedReplay& r) {
  std::vector<bool> lamp;
  for (const EventJson& e : r.named("lamp")) lamp.push_back(e["connected"].get<bool>());
  return lamp;
}

TEST_F(ReplayLinkTest, TheDemoFlightIsJudgedTheSameOverBothLinks) {
  const std::string csv = requiredFileText(kDemoFlight);
  PlayedReplay fsuipc = fly(csv, ReplayLink::fsuipc);
  PlayedReplay xplane = fly(csv, ReplayLink::xplane);
  ASSERT_EQ(fsuipc.outcome, Replay::Outcome::Played);
  ASSERT_EQ(xplane.outcome, Replay::Outcome::Played);
  ASSERT_EQ(fsuipc.named("report").size(), 1u);
  EXPECT_EQ(fsuipc.named("report")[0]["points"], "20");
  expectSameJudgement(fsuipc, xplane);
  EXPECT_EQ(lampOf(xplane), std::vector<bool>{true});

  // Only FSUIPC shows texts in the simulator; X-Plane's link speaks them.
  EXPECT_FALSE(fsuipc.named("sim-write").empty());
  EXPECT_TRUE(xplane.named("sim-write").empty());
  EXPECT_EQ(fsuipc.texts("speak"), xplane.texts("speak"));
}

// The demo flight with the simulator gone from `from` to `to` seconds: a
// `sim` column that is empty (held) but for the two rows added.
std::string withOutage(const std::string& csv, double from, double to) {
  std::istringstream in(csv);
  std::string out;
  std::size_t columns = 0;
  bool gone = false, back = false;
  const auto row = [&](double t, const char* sim) {
    std::ostringstream r;
    r << t << std::string(columns - 1, ',') << ',' << sim << '\n';
    return r.str();
  };
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      out += line + '\n';
    } else if (columns == 0) {
      columns = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
      out += line + ",sim\n";
    } else {
      const double t = std::stod(line.substr(0, line.find(',')));
      if (!gone && t > from) out += row(from, "0"), gone = true;
      if (!back && t > to) out += row(to, "1"), back = true;
      out += line + ",\n";
    }
  }
  return out;
}

TEST_F(ReplayLinkTest, ASimulatorThatGoesAndComesBackDuringTheLegLosesNothing) {
  const std::string csv = requiredFileText(kDemoFlight);
  for (const ReplayLink link : {ReplayLink::fsuipc, ReplayLink::xplane}) {
    SCOPED_TRACE(link == ReplayLink::fsuipc ? "fsuipc" : "xplane");
    PlayedReplay steady = fly(csv, link);
    // Gone for 15 s in the cruise, between the first two checkpoints.
    PlayedReplay restarted = fly(withOutage(csv, 600, 615), link);
    ASSERT_EQ(restarted.outcome, Replay::Outcome::Played);
    EXPECT_EQ(lampOf(restarted), (std::vector<bool>{true, false, true}));
    const auto lamp = restarted.named("lamp");
    EXPECT_GE(lamp[1]["t"].get<double>(), 600);
    EXPECT_LT(lamp[1]["t"].get<double>(), 601);
    EXPECT_GE(lamp[2]["t"].get<double>(), 615);
    EXPECT_LT(lamp[2]["t"].get<double>(), 616);
    expectSameJudgement(steady, restarted);
  }
}

}  // namespace
}  // namespace aerotrace::testing
