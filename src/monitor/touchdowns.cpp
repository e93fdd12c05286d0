#include "monitor/touchdowns.h"

#include <limits>

#include "core/number_text.h"
#include "monitor/fine_trail.h"

namespace aerotrace {
namespace {

double secondsSince(DateTime from, DateTime to) {
  return static_cast<double>(toMilliseconds(to) - toMilliseconds(from)) / 1000.0;
}

}  // namespace

bool watchTouchdowns(MonitorContext& m) {
  SessionState& s = m.s;
  const FlightData& fd = s.flightData;
  // A pass that did not reach the simulator read nothing.
  if (!s.legActive() || !fd.simConnected) return false;
  ActiveLeg& leg = s.leg;
  TouchdownWatch& w = leg.touchdowns;
  const bool onGround = static_cast<bool>(fd.onGround);
  const DateTime now = m.clock.utcNow();
  const bool known = w.readingKnown;
  const bool wasOnGround = w.wasOnGround;
  w.readingKnown = true;
  w.wasOnGround = onGround;
  if (!known) return false;
  if (wasOnGround && !onGround) w.airborneSince = now;
  if (wasOnGround || !onGround) return false;

  const std::int32_t rate = roundHalfEven(fd.airborneVerticalSpeed);
  constexpr double kLong = std::numeric_limits<double>::infinity();
  // A leg resumed in the air saw no lift-off: its flight counts as long.
  const double airborne = w.airborneSince > 0 ? secondsSince(w.airborneSince, now) : kLong;
  const double sincePrevious = w.lastTouchdown > 0 ? secondsSince(w.lastTouchdown, now) : kLong;
  const bool bounce = w.inLanding && sincePrevious < kBounceSeconds;
  if (bounce) {
    ++leg.landing.bounces;
  } else if (airborne >= kLandingAirborneSeconds) {
    leg.landing = {true, rate, 0};
    w.inLanding = true;
  } else {
    w.inLanding = false;
  }
  w.lastTouchdown = now;
  // On the ground the reading's vertical speed is 0: the touchdown's point
  // keeps the rate it came down at.
  const auto point = static_cast<std::size_t>(trailPointNow(leg, fd, now));
  leg.trail[point].verticalSpeed = fd.airborneVerticalSpeed;
  m.view.touchdownRead(rate, bounce);
  return true;
}

}  // namespace aerotrace
