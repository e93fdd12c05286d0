#pragma once

// The leg being flown: what START (or a resume) sets and the monitor tick
// changes, and everything a resumed leg needs. The program's state holds one
// and the pilot's local store journals it as it is.

#include <cstdint>
#include <vector>

#include "core/datetime.h"
#include "core/flag.h"
#include "core/landing.h"
#include "core/records.h"
#include "core/trail_point.h"

namespace aerotrace {

struct ActiveLeg {
  oLeg offered;                      // the leg as the panel offered it at START
  std::int32_t id = 0;               // the started leg's id; 0 once it is uploaded
  std::vector<oLegDet> checkpoints;  // with their outcomes so far
  std::int32_t lastCheckpoint = 0;   // -1 once a leg has started and none is captured
  oTmr waitTimer;                    // shared by every waiting checkpoint
  DateTime depDate = 0;              // UTC
  DateTime depTime = 0;              // UTC, read right after depDate
  double fuelAtStart = 0;            // litres
  double gTouchdown = 0;
  Flag touchdownCaptured;
  std::vector<oRoute> track;
  double lastSampleLatitude = 0;
  double lastSampleLongitude = 0;
  DateTime lastSampleTime = 0;  // local
  // The fine trail for the pilot's logbook, and the landing.
  std::vector<TrailPoint> trail;
  Landing landing;
  TouchdownWatch touchdowns;
};

}  // namespace aerotrace
