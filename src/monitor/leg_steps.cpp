/*
 * Carries out the steps of an active leg on s.leg and s.flightData, telling the view or journal
 * what changed. detectArrival only looks for an airport once releaseAirportAboveReleaseSpeed has
 * cleared the departure one, and it ends the leg through legEnd.
 */
#include "monitor/leg_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "core/distance.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "monitor/checkpoint_evaluation.h"
#include "monitor/fine_trail.h"
#include "monitor/leg_keeping.h"
#include "monitor/monitor_tick.h"
#include "monitor/output.h"

namespace aerotrace {

void recordTouchdownLoad(MonitorContext& m) {
  SessionState& s = m.s;
  // Compared before and after, so the view hears of the touchdown only on the tick that captured
  // it.
  const bool hadTouchdown = static_cast<bool>(s.leg.touchdownCaptured);
  takeTouchdownLoad(s);
  if (!hadTouchdown && s.leg.touchdownCaptured) m.view.touchdownTaken(s.leg.gTouchdown);
}

void endLegOnAddedFuel(MonitorContext& m) {
  SessionState& s = m.s;
  const FlightData& fd = s.flightData;
  // More than 25 litres above the last counted reading means fuel was added: 300 then 330 ends the
  // leg, 300 then 320 does not.
  if (s.lastFuel + kAddedFuelLimitLitres < fd.fuelTotal) {
    // Only a leg still Flying gets a journal entry for the abandonment.
    const bool journaled = s.phase == LegPhase::Flying;
    s.phase = LegPhase::None;
    m.view.legAbandoned();
    if (journaled) journalLegAbandoned(m);
    if (s.speechEnabled) speakText(s, msg::kFuelAdded);
  } else if (fd.fuelTotal > 0) {
    s.lastFuel = fd.fuelTotal;
  }
}

void releaseAirportAboveReleaseSpeed(SessionState& s) {
  if (s.flightData.groundSpeed > kAirportReleaseKnots) s.airportIcao.clear();
}

bool judgeCheckpoints(MonitorContext& m) {
  SessionState& s = m.s;
  std::vector<bool> doneBefore;
  std::vector<oLegDet>& checkpoints = s.leg.checkpoints;
  doneBefore.reserve(checkpoints.size());
  // Done flags before evaluation, so the checkpoints captured on this tick can be told apart
  // afterwards.
  for (const oLegDet& cp : checkpoints) doneBefore.push_back(static_cast<bool>(cp.Done));
  const std::vector<std::size_t> inCircle = evaluateCheckpoints(s, m.clock, m.view);
  // The trail point where each was captured, for the pictures of the leg.
  for (const std::size_t i : inCircle) {
    // Below zero means not yet marked, so a checkpoint keeps its first trail point.
    if (checkpoints[i].trailIndex < 0) {
      checkpoints[i].trailIndex = trailPointNow(s.leg, s.flightData, m.clock.utcNow());
    }
  }
  bool outcome = false;
  for (std::size_t i = 0; i < checkpoints.size() && i < doneBefore.size(); ++i) {
    if (!doneBefore[i] && checkpoints[i].Done) {
      m.view.checkpointDone(i, checkpoints[i]);
      outcome = true;
    }
  }
  return outcome;
}

bool takeTrackSample(SessionState& s, const Clock& clock) {
  const FlightData& fd = s.flightData;
  ActiveLeg& leg = s.leg;
  const double moved =
      distanceMiles(fd.latitude, fd.longitude, leg.lastSampleLatitude, leg.lastSampleLongitude);
  const DateTime now = clock.localNow();
  // Needs more than 3 miles and more than 180 whole seconds since the last sample; a NaN distance
  // takes no sample.
  if (!(moved > kTrackSpacingMiles) ||
      wholeSecondsBetween(leg.lastSampleTime, now) <= kTrackIntervalSeconds) {
    return false;
  }
  oRoute sample;
  sample.Latitude = fd.latitude;
  sample.Longitude = fd.longitude;
  sample.Alt = roundHalfEven(fd.altitude);
  sample.GrndSp = roundHalfEven(fd.groundSpeed);
  sample.Hdg = roundHalfEven(fd.heading);
  sample.QNH = std::to_string(roundHalfEven(fd.qnh));
  leg.track.push_back(std::move(sample));
  leg.lastSampleLatitude = fd.latitude;
  leg.lastSampleLongitude = fd.longitude;
  leg.lastSampleTime = now;
  return true;
}

void detectArrival(MonitorContext& m) {
  SessionState& s = m.s;
  const FlightData& fd = s.flightData;
  if (!stoppedOnGround(fd) || !s.airportIcao.empty()) return;
  // A position of exactly 0, 0 is no simulator data yet.
  if (!s.airports.empty() && !(fd.latitude == 0 && fd.longitude == 0)) lookUpNearestAirport(s);
  // Any other airport stays set, so no new lookup happens until speed above 40 knots clears it.
  if (s.airportIcao == s.leg.offered.Dest) legEnd(m);
}

}  // namespace aerotrace
