#pragma once

// The leg's fine trail for the pilot's logbook: a point at least every 5
// seconds of the program's clock while the aircraft moves or flies, and one
// wherever something happens (a touchdown, a checkpoint captured).

#include <cstdint>

#include "core/active_leg.h"
#include "core/clock.h"
#include "sim/flight_data.h"

namespace aerotrace {

inline constexpr std::int64_t kTrailIntervalSeconds = 5;
// Slower than this on the ground the aircraft stands: no points.
inline constexpr double kTrailMovingKnots = 1;

// A point of the reading as it stands, at `now` (UTC).
TrailPoint trailPointOf(const FlightData& fd, DateTime now);

// The index of the point at `now`: the last one when it was taken at this
// very instant, else a new one.
std::int32_t trailPointNow(ActiveLeg& leg, const FlightData& fd, DateTime now);

// A point when the aircraft moves or flies and the last one is 5 seconds
// old (or there is none). True when one was taken.
bool takeTrailPoint(ActiveLeg& leg, const FlightData& fd, const Clock& clock);

}  // namespace aerotrace
