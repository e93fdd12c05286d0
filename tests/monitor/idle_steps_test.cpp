// The steps of a tick while no leg is active, one at a time, then their
// order in one tick.
#include "monitor/idle_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "monitor/monitor_tick.h"
#include "tick_fixture.h"
#include "tours/leg_selection.h"

namespace aerotrace::testing {
namespace {

using Events = std::vector<std::string>;

class IdleStepsTest : public TickTest {
 protected:
  IdleStepsTest() {
    // The bar and window are 300x40 and the panel is 320x200, so every size in the recorded events
    // below is built from these.
    view_.geometry.bar = {300, 40};
    view_.geometry.window = {300, 40};
    view_.geometry.panel = {320, 200};
  }
};

TEST_F(IdleStepsTest, AWindowShorterThanThePanelGrowsToPanelAndBar) {
  // A window 199 high, shorter than the 200 high panel, is resized to 200 plus the bar's 40,
  // giving 300x240. At exactly 200, nothing is sent.
  for (const auto& [windowHeight, grows] : {std::pair{199, true}, {200, false}}) {
    view_.events.clear();
    view_.geometry.window.height = windowHeight;
    growWindowToPanel(view_);
    // The width stays the window's.
    EXPECT_EQ(view_.events, grows ? Events{"size 300x240"} : Events{}) << windowHeight;
  }
}

TEST_F(IdleStepsTest, OnlyAChangeOfFuelRefreshesFigureAndLegDisplay) {
  oLeg leg;
  leg.MaxFuel = 1200;
  s_.legs = {leg};
  const struct {
    double fuel;
    const char* figure;  // nullptr: nothing shown
    bool startVisible;
  } cases[] = {
      {1000, nullptr, false},
      {1000.4, "1000", true},
      {1200.4, "1200", false},  // over the leg's limit: no START
      {0, "0", true},
  };
  for (const auto& c : cases) {
    // lastFuel is 1000 before each case and takes the new reading in every case. 1000 is no
    // change. 1000.4 counts as a change, although it shows as 1000, so the comparison uses the raw
    // value. START is hidden when fuel is above the leg's MaxFuel of 1200.
    s_.lastFuel = 1000;
    s_.flightData.fuelTotal = c.fuel;
    view_.events.clear();
    view_.displays.clear();
    showFuelWhenChanged(s_, view_);
    EXPECT_DOUBLE_EQ(s_.lastFuel, c.fuel) << c.fuel;
    if (c.figure == nullptr) {
      EXPECT_TRUE(view_.events.empty()) << c.fuel;
      EXPECT_TRUE(view_.displays.empty()) << c.fuel;
      continue;
    }
    EXPECT_EQ(view_.events, Events{std::string("fuel ") + c.figure}) << c.fuel;
    ASSERT_EQ(view_.displays.size(), 1u) << c.fuel;
    EXPECT_EQ(view_.displays[0].startVisible, c.startVisible) << c.fuel;
  }
}

TEST_F(IdleStepsTest, MovingOrAirborneLeavesTheAirportAndRetractsThePanel) {
  const struct {
    double speed;
    bool onGround;
    int panelTop;
    bool moving;
    Events events;
  } cases[] = {
      {3.9, true, 0, false, {}},
      {4, true, 0, true, {"retract", "size 300x40"}},
      {0, false, -9, true, {"retract", "size 300x40"}},  // -9 is not yet in
      {0, false, -10, true, {}},
  };
  for (const auto& c : cases) {
    s_.airportIcao = "LOWI";
    s_.flightData.groundSpeed = c.speed;
    s_.flightData.onGround = c.onGround;
    view_.geometry.panelTop = c.panelTop;
    view_.events.clear();
    EXPECT_EQ(leaveAirportWhileMoving(s_, view_), c.moving) << c.speed << " " << c.panelTop;
    EXPECT_EQ(s_.airportIcao.empty(), c.moving) << c.speed << " " << c.panelTop;
    EXPECT_EQ(view_.events, c.events) << c.speed << " " << c.panelTop;
  }
}

TEST_F(IdleStepsTest, AStopAtAnAirportExtendsThePanelAndLoadsItsLegs) {
  s_.legIndex = 2;
  s_.flightData.fuelTotal = 1000;
  view_.geometry.panelTop = -200;
  placeAircraft(kInnsbruckLat, kInnsbruckLon, true);
  // Stopped at Innsbruck with the panel hidden: the window grows to 320x240, the panel extends,
  // the airport and fuel are shown, and the leg load runs. With no server, 0 legs are loaded and a
  // message is shown. legIndex is reset to 0.
  offerLegsAtStop(m_);
  EXPECT_EQ(s_.legIndex, 0);
  EXPECT_EQ(s_.airportIcao, "LOWI");
  EXPECT_EQ(view_.events,
            (Events{"size 320x240", "extend", "airport Innsbruck LOWI", "fuel 1000", "legs 0"}));
  EXPECT_EQ(view_.messages, Events{kNoConnectionWithServer});

  // Once per stop: standing on, nothing more happens.
  s_.legIndex = 1;
  offerLegsAtStop(m_);
  EXPECT_EQ(s_.legIndex, 1);
  EXPECT_EQ(view_.events.size(), 5u);
  EXPECT_EQ(view_.messages.size(), 1u);

  // Unlike arrival, a stop at 0, 0 looks the airport up.
  s_.airportIcao.clear();
  placeAircraft(0, 0, true);
  offerLegsAtStop(m_);
  EXPECT_EQ(s_.airportIcao, "ZERO");
}

TEST_F(IdleStepsTest, AStopWithNoAirportNearKeepsThePanelRetracted) {
  placeAircraft(47.8, 11.5, true);
  for (const auto& [panelTop, events] :
       {std::pair{0, Events{"retract", "size 300x40"}}, {-10, Events{}}}) {
    s_.legIndex = 2;
    view_.geometry.panelTop = panelTop;
    view_.events.clear();
    offerLegsAtStop(m_);
    EXPECT_EQ(s_.legIndex, 0) << panelTop;
    EXPECT_TRUE(s_.airportIcao.empty()) << panelTop;
    EXPECT_EQ(view_.events, events) << panelTop;
  }
}

// Anything the leg load lets through is shown, and the tick ends normally.
TEST_F(IdleStepsTest, AFailureInTheLegLoadIsShown) {
  class FailingView final : public QuietView {
   public:
    // Throws where the no-server message would be shown. The thrown text must reach showError
    // instead of leaving offerLegsAtStop.
    void showMessage(const std::string&) override { throw std::runtime_error("no dialog"); }
    void showError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
  } view;
  // A context over the throwing view that shares the fixture's state and clock.
  MonitorContext m{s_, d_, clock_, view, {}};
  placeAircraft(kInnsbruckLat, kInnsbruckLon, true);
  EXPECT_NO_THROW(offerLegsAtStop(m));
  EXPECT_EQ(view.errors, Events{"no dialog"});
}

TEST_F(IdleStepsTest, OnlyAStoppedAircraftIsOfferedTheLegsOfItsAirport) {
  placeAircraft(kInnsbruckLat, kInnsbruckLon, true);
  view_.geometry.panelTop = -200;
  // A full tick at ground speed 4.0 does not stop at the airport. The next tick, at 3.9, stops and
  // extends the panel once.
  for (const auto& [speed, offered] : {std::pair{4.0, false}, {3.9, true}}) {
    s_.flightData.groundSpeed = speed;
    view_.events.clear();
    monitorTick(m_);
    EXPECT_EQ(s_.airportIcao, offered ? "LOWI" : "") << speed;
    EXPECT_EQ(std::count(view_.events.begin(), view_.events.end(), "extend"), offered ? 1 : 0)
        << speed;
  }
}

}  // namespace
}  // namespace aerotrace::testing
