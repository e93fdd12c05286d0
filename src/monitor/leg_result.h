#pragma once

#include <cstdint>
#include <string>

#include "core/leg_result_row.h"
#include "core/records.h"
#include "monitor/session_state.h"

namespace aerotrace {

// The result of the finished leg, from the state as it is now: the leg as
// started, the arrival's figures and points, the loads and the aircraft
// title of the flight-data block.
LegResult legResultOf(const SessionState& s);

// The result of a leg that fuel added in flight ended at `now`: its points
// so far and the fuel used up to the last reading before the fuel came.
LegResult abandonedResultOf(const SessionState& s, DateTime now);

}  // namespace aerotrace
