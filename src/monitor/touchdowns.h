#pragma once

// The landing: every reading on the ground after one in the air during the
// leg is a touchdown, at the rate of the last vertical speed in the air. A
// touchdown after at least 30 seconds in the air is a landing; each further
// touchdown less than 30 seconds after the one before is a bounce of it. The
// leg keeps its last landing: the first touchdown's rate and the bounces.

#include "monitor/monitor_context.h"

namespace aerotrace {

inline constexpr double kLandingAirborneSeconds = 30;
inline constexpr double kBounceSeconds = 30;

// One tick's reading. Tells the view of a touchdown and puts a trail point
// there. True when the reading was a touchdown.
bool watchTouchdowns(MonitorContext& m);

}  // namespace aerotrace
