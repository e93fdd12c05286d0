/*
 * Lookups derived from the session state: the selected leg and the fuel factor.
 */
#include "monitor/session_state.h"

#include "core/fuel_unit.h"

namespace aerotrace {

const oLeg* SessionState::selectedLeg() const {
  if (legIndex < 0 || static_cast<std::size_t>(legIndex) >= legs.size()) return nullptr;
  return &legs[static_cast<std::size_t>(legIndex)];
}

double SessionState::fuelFactor() const {
  // The factor depends on the engine type as well as the chosen unit.
  return fuelUnitFactor(fuelUnit, static_cast<bool>(flightData.engineIsJet));
}

}  // namespace aerotrace
