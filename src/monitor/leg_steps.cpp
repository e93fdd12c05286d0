#include "monitor/leg_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "core/distance.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "monitor/checkpoint_evaluation.h"
#include "monitor/leg_keeping.h"
#include "monitor/monitor_tick.h"
#include "monitor/output.h"

namespace aerotrace {

void recordTouchdownLoad(MonitorContext& m) {
  TfHState& s = m.s;
  const bool hadTouchdown = static_cast<bool>(s.touchdownCaptured);
  takeTouchdownLoad(s);
  if (!hadTouchdown && s.touchdownCaptured) m.view.touchdownTaken(s.gTouchdown);
}

void endLegOnAddedFuel(MonitorContext& m) {
  TfHState& s = m.s;
  const FlightData& fd = s.flightData;
  if (s.lastFuel + kAddedFuelLimitLitres < fd.fuelTotal) {
    s.legActive = false;
    m.view.legAbandoned();
    journalLegAbandoned(m);
    if (s.speechEnabled) speakText(s, msg::kFuelAdded);
  } else if (fd.fuelTotal > 0) {
    s.lastFuel = fd.fuelTotal;
  }
}

void releaseAirportAboveReleaseSpeed(TfHState& s) {
  if (s.flightData.groundSpeed > kAirportReleaseKnots) s.airportIcao.clear();
}

bool judgeCheckpoints(MonitorContext& m) {
  TfHState& s = m.s;
  std::vector<bool> doneBefore;
  doneBefore.reserve(s.checkpoints.size());
  for (const oLegDet& cp : s.checkpoints) doneBefore.push_back(static_cast<bool>(cp.Done));
  evaluateCheckpoints(s, m.clock, m.view);
  bool outcome = false;
  for (std::size_t i = 0; i < s.checkpoints.size() && i < doneBefore.size(); ++i) {
    if (!doneBefore[i] && s.checkpoints[i].Done) {
      m.view.checkpointDone(i, s.checkpoints[i]);
      outcome = true;
    }
  }
  return outcome;
}

bool takeTrackSample(TfHState& s, const Clock& clock) {
  const FlightData& fd = s.flightData;
  const double moved =
      distanceMiles(fd.latitude, fd.longitude, s.lastSampleLatitude, s.lastSampleLongitude);
  const DateTime now = clock.localNow();
  if (!(moved > kTrackSpacingMiles) ||
      wholeSecondsBetween(s.lastSampleTime, now) <= kTrackIntervalSeconds) {
    return false;
  }
  oRoute sample;
  sample.Latitude = fd.latitude;
  sample.Longitude = fd.longitude;
  sample.Alt = roundHalfEven(fd.altitude);
  sample.GrndSp = roundHalfEven(fd.groundSpeed);
  sample.Hdg = roundHalfEven(fd.heading);
  sample.QNH = std::to_string(roundHalfEven(fd.qnh));
  s.track.push_back(std::move(sample));
  s.lastSampleLatitude = fd.latitude;
  s.lastSampleLongitude = fd.longitude;
  s.lastSampleTime = now;
  return true;
}

void detectArrival(MonitorContext& m) {
  TfHState& s = m.s;
  const FlightData& fd = s.flightData;
  if (!stoppedOnGround(fd) || !s.airportIcao.empty()) return;
  // A position of exactly 0, 0 is no simulator data yet.
  if (!s.airports.empty() && !(fd.latitude == 0 && fd.longitude == 0)) lookUpNearestAirport(s);
  const oLeg* leg = s.selectedLeg();
  if (leg != nullptr && s.airportIcao == leg->Dest) legEnd(m);
}

}  // namespace aerotrace
