#pragma once

#include <cstdint>
#include <string>

#include "core/datetime.h"

namespace aerotrace {

// The leg's last landing: the rate of its first touchdown and the bounces
// that followed it.
struct Landing {
  bool landed = false;
  std::int32_t rate = 0;  // feet per minute, negative downward
  std::int32_t bounces = 0;
};

// What the tick keeps from one reading to the next to tell a touchdown, a
// landing and a bounce apart.
struct TouchdownWatch {
  bool readingKnown = false;   // a reading of this leg has been seen
  bool wasOnGround = false;    // ... and whether it was on the ground
  DateTime airborneSince = 0;  // UTC of the lift-off; 0 when not seen
  DateTime lastTouchdown = 0;  // UTC; 0 before the first
  bool inLanding = false;      // the last touchdown was a landing or its bounce
};

// "-142 fpm", or "-" without a landing.
std::string landingRateText(const Landing& landing);

}  // namespace aerotrace
