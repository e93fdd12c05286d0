#pragma once

#include "core/datetime.h"

namespace aerotrace {

// One point of a leg's fine trail: where the aircraft was and how it flew,
// taken every few seconds while the leg is flown and at every touchdown, so
// that the pilot's logbook can draw and export the whole flight. A trail made
// from the server's track knows only the position, altitude, ground speed
// and heading; its other fields are 0.
struct TrailPoint {
  DateTime time = 0;  // UTC; 0 when unknown
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;       // feet
  double groundSpeed = 0;    // knots
  double ias = 0;            // knots
  double heading = 0;        // degrees true
  double verticalSpeed = 0;  // feet per minute, positive up
  bool onGround = false;
};

}  // namespace aerotrace
