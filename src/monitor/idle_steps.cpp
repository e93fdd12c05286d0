/*
 * Runs the idle tick's steps on the main window: the window grows to fit the leg panel, fuel
 * changes refresh the leg display, motion forgets the airport, and a stop looks the airport up and
 * loads its legs once.
 */
#include "monitor/idle_steps.h"

#include <exception>

#include "monitor/leg_panel.h"
#include "monitor/monitor_tick.h"

namespace aerotrace {
namespace {

void retractAndShrink(View& view) {
  view.retractPanel();
  view.setWindowSize(view.panelGeometry().bar);
}

}  // namespace

void growWindowToPanel(View& view) {
  const PanelGeometry g = view.panelGeometry();
  // Only grows, keeping the width: a 300 high panel with a 40 high bar in a 250 high window gives
  // 340.
  if (g.panel.height > g.window.height) {
    view.setWindowSize({g.window.width, g.panel.height + g.bar.height});
  }
}

void showFuelWhenChanged(SessionState& s, View& view) {
  if (s.flightData.fuelTotal != s.lastFuel) {
    view.setFuelFigure(fuelFigure(s));
    s.lastFuel = s.flightData.fuelTotal;
    refreshLegDisplay(s, view);
  }
}

bool leaveAirportWhileMoving(SessionState& s, View& view) {
  if (stoppedOnGround(s.flightData)) return false;
  // The cleared code lets the next stop look the airport up again.
  s.airportIcao.clear();
  if (!panelRetracted(view.panelGeometry())) retractAndShrink(view);
  return true;
}

void offerLegsAtStop(MonitorContext& m) {
  SessionState& s = m.s;
  View& view = m.view;
  // Once per stop at an airport.
  if (!s.airportIcao.empty()) return;
  s.legIndex = 0;
  if (!s.airports.empty()) lookUpNearestAirport(s);
  // No airport nearby leaves the code empty, so the lookup is tried again on the next tick.
  if (s.airportIcao.empty()) {
    if (!panelRetracted(view.panelGeometry())) retractAndShrink(view);
    return;
  }
  const PanelGeometry now = view.panelGeometry();
  view.setWindowSize({now.panel.width, now.panel.height + now.bar.height});
  view.extendPanel();
  view.setAirportLabels(s.airportName, s.airportIcao);
  view.setFuelFigure(fuelFigure(s));
  try {
    loadLegs(s, m.d, view);
  } catch (const std::exception& e) {
    // Whatever the data layer raises past the leg load's own handling is
    // shown, and the cycle goes on.
    view.showError(e.what());
  }
}

}  // namespace aerotrace
