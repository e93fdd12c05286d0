// The leg panel's handlers on the main window's state, with the demo
// database and a view that records what it is asked to show.
#include "monitor/leg_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "monitor/leg_start.h"
#include "monitor/monitor_context.h"
#include "monitor/pilot_identity_steps.h"
#include "tours/memory_vid_store.h"

namespace aerotrace::testing {
namespace {

class LegPanelTest : public MonitorTest {
 protected:
  TfD demo_{"sqlite:" AEROTRACE_DEMO_TOURS_DB};
};

TEST_F(LegPanelTest, LoadingTheLegsOfAnAirportShowsTheFirst) {
  loadTourCatalogue(s_, demo_, view_);
  ASSERT_EQ(s_.tours.size(), 2u);
  s_.airportIcao = "LOWI";
  s_.flightData.fuelTotal = 5000;
  loadLegs(s_, demo_, view_);
  ASSERT_EQ(s_.legs.size(), 2u);
  ASSERT_EQ(view_.displays.size(), 1u);
  const LegDisplay& shown = view_.displays.back();
  EXPECT_EQ(shown.tourName, "Alpine Hops");
  EXPECT_EQ(shown.legName, "1");
  EXPECT_EQ(shown.maxFuel, "5000");
  EXPECT_TRUE(shown.startVisible);  // exactly MaxFuel on board
  EXPECT_TRUE(view_.messages.empty());

  s_.flightData.fuelTotal = 5000.5;
  refreshLegDisplay(s_, view_);
  EXPECT_FALSE(view_.displays.back().startVisible);
  EXPECT_TRUE(view_.displays.back().overloadVisible);
}

TEST_F(LegPanelTest, NoConnectionTellsThePilotAndLeavesTheDisplay) {
  s_.legs = {oLeg{}};
  s_.airportIcao = "LOWI";
  TfD down("sqlite:/nonexistent/tours.sqlite");
  loadLegs(s_, down, view_);
  EXPECT_EQ(view_.messages, std::vector<std::string>{"No connection with server"});
  EXPECT_TRUE(s_.legs.empty());
  EXPECT_TRUE(view_.displays.empty());

  TfD refused("mysql://nobody:nothing@127.0.0.1:1/tours");
  loadTourCatalogue(s_, refused, view_);
  EXPECT_TRUE(s_.tours.empty());
  EXPECT_EQ(view_.messages.size(), 1u);  // the catalogue says nothing
}

// A server that cannot be trusted is no server that is down: the pilot
// learns why when the catalogue loads, which says nothing of a server that
// is down, and again at the airport instead of "No connection with server".
TEST_F(LegPanelTest, ATlsRefusalIsTheConnectionFailureThePilotIsToldOf) {
  const std::string refusal = "TLS: the CA file /nonexistent/ca.pem cannot be read";
  TfD untrusted("mysql://nobody:nothing@127.0.0.1:1/tours?tls-ca=/nonexistent/ca.pem");
  loadTourCatalogue(s_, untrusted, view_);
  EXPECT_TRUE(s_.tours.empty());
  EXPECT_EQ(view_.messages, std::vector<std::string>{refusal});
  s_.airportIcao = "LOWI";
  loadLegs(s_, untrusted, view_);
  EXPECT_TRUE(s_.legs.empty());
  EXPECT_EQ(view_.messages, (std::vector<std::string>{refusal, refusal}));
}

TEST_F(LegPanelTest, AnAirportWithoutLegsDoesNotRefresh) {
  s_.airportIcao = "LOWG";
  loadLegs(s_, demo_, view_);
  EXPECT_TRUE(s_.legs.empty());
  EXPECT_TRUE(view_.displays.empty());
  EXPECT_TRUE(view_.messages.empty());
  // The next refresh (an arrow) shows the empty state.
  nextLeg(s_, view_);
  ASSERT_EQ(view_.displays.size(), 1u);
  EXPECT_FALSE(view_.displays[0].startVisible);
  EXPECT_FALSE(view_.displays[0].overloadVisible);
  EXPECT_FALSE(view_.displays[0].legName);
}

TEST_F(LegPanelTest, ArrowsAndFuelUnitSwitch) {
  s_.airportIcao = "LOWI";
  s_.flightData.fuelTotal = 1000;
  loadLegs(s_, demo_, view_);
  for (int press = 0; press < 3; ++press) nextLeg(s_, view_);
  EXPECT_EQ(s_.legIndex, 1);
  EXPECT_EQ(view_.displays.back().legName, "2");
  previousLeg(s_, view_);
  previousLeg(s_, view_);
  EXPECT_EQ(s_.legIndex, 0);

  switchFuelUnit(s_, view_);
  EXPECT_EQ(s_.fuelUnit, 1);
  EXPECT_EQ(view_.unitLabels, std::vector<std::string>{"Gal"});
  EXPECT_EQ(view_.displays.back().fuel, "264");
  EXPECT_EQ(view_.displays.back().maxFuel, "1321");  // 5000 l
}

TEST_F(LegPanelTest, StartPressedAgainWhileTheLegFliesDoesNothing) {
  s_.airportIcao = "LOWI";
  s_.flightData.fuelTotal = 1000;
  loadLegs(s_, demo_, view_);
  MonitorContext m{s_, demo_, clock_, view_, {}};
  startLeg(m);
  ASSERT_TRUE(s_.legActive());
  const DateTime departed = s_.leg.depDate;
  ASSERT_EQ(spoken().size(), 1u);
  s_.leg.lastCheckpoint = 0;  // the leg goes on
  s_.leg.track.push_back({});

  // A double click, or a press queued behind a reader pass.
  clock_.advanceSeconds(2);
  startLeg(m);
  EXPECT_EQ(s_.leg.depDate, departed);
  EXPECT_EQ(s_.leg.lastCheckpoint, 0);
  EXPECT_EQ(s_.leg.track.size(), 1u);
  EXPECT_EQ(spoken().size(), 1u);
}

TEST_F(LegPanelTest, StartUpGoesOnOnlyWithACompleteVid) {
  MemoryVidStore store("ABCDEF");
  readVidAtStart(s_, store);
  EXPECT_EQ(s_.vid, "ABCDEF");
  EXPECT_TRUE(vidReadyOrClosing(s_, view_));
  EXPECT_TRUE(view_.messages.empty());

  MemoryVidStore five("12345");
  readVidAtStart(s_, five);
  EXPECT_FALSE(vidReadyOrClosing(s_, view_));
  EXPECT_EQ(view_.messages, std::vector<std::string>{"VID incorrect , Closing Aerotrace..."});
}

}  // namespace
}  // namespace aerotrace::testing
