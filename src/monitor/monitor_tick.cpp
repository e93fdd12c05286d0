#include "monitor/monitor_tick.h"

#include "core/number_text.h"
#include "monitor/checkpoint_evaluation.h"
#include "monitor/fine_trail.h"
#include "monitor/idle_steps.h"
#include "monitor/leg_keeping.h"
#include "monitor/leg_progress.h"
#include "monitor/leg_report.h"
#include "monitor/leg_steps.h"
#include "monitor/touchdowns.h"

namespace aerotrace {
namespace {

void legSteps(MonitorContext& m) {
  recordTouchdownLoad(m);
  // The leg may have ended on added fuel; the other steps still run.
  endLegOnAddedFuel(m);
  releaseAirportAboveReleaseSpeed(m.s);
  const bool touched = watchTouchdowns(m);
  const bool judged = judgeCheckpoints(m);
  const bool sampled = takeTrackSample(m.s, m.clock);
  if (m.s.legActive()) takeTrailPoint(m.s.leg, m.s.flightData, m.clock);
  journalDuringLeg(m, touched || judged || sampled);
  detectArrival(m);
}

void idleSteps(MonitorContext& m) {
  growWindowToPanel(m.view);
  showFuelWhenChanged(m.s, m.view);
  if (leaveAirportWhileMoving(m.s, m.view)) return;
  offerLegsAtStop(m);
}

}  // namespace

std::string fuelFigure(const SessionState& s) {
  return formatFixed(s.flightData.fuelTotal * s.fuelFactor(), 0);
}

void lookUpNearestAirport(SessionState& s) {
  const FlightData& fd = s.flightData;
  const auto found = s.airports.nearest(fd.latitude, fd.longitude);
  if (!found) return;
  const oAirPort& airport = s.airports[*found];
  s.airportIcao = airport.Icao;
  s.airportName = airport.Name;
}

void timerHandlerWork(MonitorContext& m) {
  m.view.setLinkLamp(m.s.flightData.simConnected);
  if (m.s.keeping.toResume) resumeWhenSimReady(m);
  monitorTick(m);
  showLegProgress(m.s, m.view);
}

void monitorTick(MonitorContext& m) {
  m.view.setAircraftLabel(m.s.flightData.aircraftTitle);
  if (m.s.legActive()) {
    legSteps(m);
  } else {
    idleSteps(m);
  }
}

void legEnd(MonitorContext& m) {
  SessionState& s = m.s;
  const oLeg& leg = s.leg.offered;
  LegArrival& a = s.arrival;
  a.points = scoreCheckpoints(s.leg.checkpoints, leg.MaxPoints);
  // The pass that follows this tick enables the timer again.
  if (m.disableTimer) m.disableTimer();
  a.arrTime = m.clock.utcNow();
  a.fuelAtEnd = s.flightData.fuelTotal;
  a.fuelUsed = s.leg.fuelAtStart - a.fuelAtEnd;
  // A leg that fuel ended on this very tick shows its report, and offers
  // no upload.
  if (s.phase != LegPhase::None) s.phase = LegPhase::Report;
  // Kept before the pilot sees it, so that nothing shown can be lost.
  keepFinishedLeg(m);
  m.view.showReport(makeLegReport(s));
}

}  // namespace aerotrace
