/*
 * Connects the leg panel to the tour data and the view: the loads fill the state's tours and legs,
 * and each arrow or unit switch changes one field of the state and redraws the leg display from
 * it.
 */
#include "monitor/leg_panel.h"

#include "core/fuel_unit.h"
#include "tours/leg_selection.h"

namespace aerotrace {

void loadTourCatalogue(SessionState& s, TfD& d, View& view) {
  // The qualified name calls the tours layer's loader, not this handler.
  CatalogueLoad load = aerotrace::loadTourCatalogue(d);
  s.tours = std::move(load.tours);
  if (!load.error.empty()) view.showMessage(load.error);
}

void loadLegs(SessionState& s, TfD& d, View& view) {
  // Cleared first, so a load that throws leaves no legs of the last airport.
  s.legs.clear();
  LegLoad load = aerotrace::loadLegs(d, s.airportIcao, s.tours);
  s.legs = std::move(load.legs);
  // The view gets the legs before the outcome is looked at, even on a failed load.
  view.legsLoaded(s.legs);
  switch (load.outcome) {
    case LegLoad::Outcome::NoConnection:
      // A server that cannot be trusted says why, as the catalogue's load
      // did: the message window shows the last text it was given.
      view.showMessage(load.error.empty() ? kNoConnectionWithServer : load.error);
      return;
    case LegLoad::Outcome::Failed: view.showMessage(load.error); return;
    case LegLoad::Outcome::Loaded: break;
  }
  if (!s.legs.empty()) refreshLegDisplay(s, view);
}

void refreshLegDisplay(const SessionState& s, View& view) {
  view.showLegDisplay(legDisplay(s.legs, s.legIndex, s.flightData.fuelTotal, s.fuelFactor()));
}

void nextLeg(SessionState& s, View& view) {
  s.legIndex = nextLegIndex(s.legIndex, s.legs.size());
  refreshLegDisplay(s, view);
}

void previousLeg(SessionState& s, View& view) {
  s.legIndex = previousLegIndex(s.legIndex);
  refreshLegDisplay(s, view);
}

void switchFuelUnit(SessionState& s, View& view) {
  s.fuelUnit = nextFuelUnit(s.fuelUnit);
  view.setFuelUnitLabels(fuelUnitLabel(s.fuelUnit));
  refreshLegDisplay(s, view);
}

}  // namespace aerotrace
