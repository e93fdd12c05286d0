/*
 * Turns the flight-data reading into trail points: a timed point per tick while the aircraft
 * moves, and a point for an event that reuses one taken at the same instant.
 */
#include "monitor/fine_trail.h"

namespace aerotrace {

TrailPoint trailPointOf(const FlightData& fd, DateTime now) {
  TrailPoint p;
  p.time = now;
  p.latitude = fd.latitude;
  p.longitude = fd.longitude;
  p.altitude = fd.altitude;
  p.groundSpeed = fd.groundSpeed;
  p.ias = fd.ias;
  p.heading = fd.heading;
  p.verticalSpeed = fd.verticalSpeed;
  p.onGround = static_cast<bool>(fd.onGround);
  return p;
}

std::int32_t trailPointNow(ActiveLeg& leg, const FlightData& fd, DateTime now) {
  // Equal times share one point, so a touchdown and a capture on one tick give the same index; the
  // push makes the vector non-empty, so size - 1 is valid.
  if (leg.trail.empty() || leg.trail.back().time != now) leg.trail.push_back(trailPointOf(fd, now));
  return static_cast<std::int32_t>(leg.trail.size() - 1);
}

bool takeTrailPoint(ActiveLeg& leg, const FlightData& fd, const Clock& clock) {
  // Without the simulator the reading stands still: nothing new to draw.
  if (!fd.simConnected) return false;
  const bool moving = !fd.onGround || fd.groundSpeed >= kTrailMovingKnots;
  if (!moving) return false;
  const DateTime now = clock.utcNow();
  constexpr std::int64_t kIntervalMs = kTrailIntervalSeconds * 1000;
  if (!leg.trail.empty() &&
      toMilliseconds(now) - toMilliseconds(leg.trail.back().time) < kIntervalMs) {
    return false;
  }
  leg.trail.push_back(trailPointOf(fd, now));
  return true;
}

}  // namespace aerotrace
