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

}  // namespace aerotrace
