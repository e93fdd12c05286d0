#pragma once

#include <cstdint>
#include <vector>

#include "core/clock.h"
#include "core/records.h"
#include "monitor/session_state.h"
#include "monitor/view.h"

namespace aerotrace {

// Takes the touchdown load once, on the first leg tick after the last
// checkpoint of the list became the most recently captured one (at once for
// a leg without checkpoints).
void takeTouchdownLoad(SessionState& s);

// Captures and judges the checkpoints for the aircraft's position and runs
// the wait of a waiting checkpoint, announcing each message. The title label
// doubles as the wait countdown. Returns the checkpoints within whose
// circle the aircraft is on this tick (a waiting one on every tick of its
// wait).
std::vector<std::size_t> evaluateCheckpoints(SessionState& s, const Clock& clock, View& view);

// Marks every checkpoint never captured "Missed." and totals the points of
// those passed, capped at maxPoints after each checkpoint.
std::int32_t scoreCheckpoints(std::vector<oLegDet>& checkpoints, std::int32_t maxPoints);

}  // namespace aerotrace
