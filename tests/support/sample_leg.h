#pragma once

// A made-up logbook leg of any size for the Track window's tests and
// benchmark: a climb, a cruise and a descent from Innsbruck north-east
// towards Munich and on, with checkpoints spread along it, each passed,
// wrong or missed in turn (a missed one lies off the trail).

#include <cmath>
#include <string>

#include "logbook/logbook_entry.h"

namespace aerotrace::testing {

inline LogbookEntry sampleLeg(int points, int checkpoints) {
  LogbookEntry e;
  e.tourName = "Alpine Hops";
  e.result.Descr = "1";
  e.result.Points = 420;
  e.departure = {"LOWI", true, 47.26, 11.34};
  e.destination = {"EDDM", true, 48.35, 11.79};
  e.landing = {true, -142, 1};
  const double span = 2.2;  // degrees of latitude flown
  for (int i = 0; i < points; ++i) {
    const double t = points > 1 ? static_cast<double>(i) / (points - 1) : 0;
    TrailPoint p;
    p.time = 1767268800 + i * 2;
    p.latitude = 47.26 + span * t;
    p.longitude = 11.34 + 0.9 * t + 0.25 * std::sin(t * 9);
    p.altitude = 1900 + 9000 * std::sin(t * 3.14159265);
    p.onGround = i == 0 || i >= points - points / 50;
    e.trail.push_back(p);
  }
  for (int k = 0; k < checkpoints; ++k) {
    const int i = points * (k + 1) / (checkpoints + 1);
    const TrailPoint& p = e.trail[static_cast<std::size_t>(i)];
    oLegDet c;
    c.Descr = "Checkpoint " + std::to_string(k + 1) + " over the valley, hold the window";
    c.cRange = 2;
    c.MinAlt = static_cast<std::int32_t>(p.altitude) - 1500;
    c.MaxAlt = static_cast<std::int32_t>(p.altitude) + 1500;
    c.Latitude = p.latitude;
    c.Longitude = p.longitude;
    switch (k % 3) {
      case 0:  // passed
        c.Done = true;
        c.Ok = true;
        c.trailIndex = i;
        break;
      case 1:  // wrong: flown below its window
        c.Done = true;
        c.MinAlt += 3000;
        c.MaxAlt += 3000;
        c.trailIndex = i;
        break;
      default:  // missed: four miles east of the trail
        c.Longitude += 4 / (69.09 * std::cos(p.latitude * 3.14159265 / 180));
        c.trailIndex = -1;
        break;
    }
    e.checkpoints.push_back(c);
  }
  return e;
}

}  // namespace aerotrace::testing
