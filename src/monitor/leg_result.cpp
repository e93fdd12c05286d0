/*
 * Builds the record uploaded for a leg from the session state. legResultOf copies the leg as
 * started, the arrival's points, times and fuel, the loads as three-decimal text and the aircraft
 * title. abandonedResultOf starts from that and replaces the points, arrival time and fuel used,
 * which no leg end took.
 */
#include "monitor/leg_result.h"

#include "core/number_text.h"
#include "monitor/checkpoint_evaluation.h"

namespace aerotrace {

LegResult legResultOf(const SessionState& s) {
  const oLeg& leg = s.leg.offered;
  LegResult r;
  r.legId = s.leg.id;
  r.VID = s.vid;
  r.Descr = leg.Descr;
  r.Dep = leg.Dep;
  r.Dest = leg.Dest;
  r.tour_id = leg.TourId;
  r.Route = leg.Route;
  r.Points = s.arrival.points;
  r.MaxPoints = leg.MaxPoints;
  r.DepDate = s.leg.depDate;
  r.DepTime = s.leg.depTime;
  r.ArrTime = s.arrival.arrTime;
  r.GForceMax = formatFixed(s.flightData.gMax, 3);
  r.GForceMin = formatFixed(s.flightData.gMin, 3);
  r.GForceLnd = formatFixed(s.leg.gTouchdown, 3);
  r.FuelUsed = formatFixed(s.arrival.fuelUsed, 1);
  r.AirPlane = s.flightData.aircraftTitle;
  return r;
}

LegResult abandonedResultOf(const SessionState& s, DateTime now) {
  LegResult r = legResultOf(s);
  std::vector<oLegDet> scored = s.leg.checkpoints;
  // The state is const here, so the checkpoints are scored on a copy.
  r.Points = scoreCheckpoints(scored, s.leg.offered.MaxPoints);
  r.ArrTime = now;
  // Fuel used stops at lastFuel, the last reading that counted before fuel came: 400 at start and
  // 310 last gives 90.0.
  r.FuelUsed = formatFixed(s.leg.fuelAtStart - s.lastFuel, 1);
  return r;
}

}  // namespace aerotrace
