/*
 * Fills the end-of-leg report with texts from the session state: the arrival's points and whether
 * they fall below the minimum, fuel as whole litres, formatted dates and times, the g values and
 * the landing, and one row per checkpoint.
 */
#include "monitor/leg_report.h"

#include "core/date_text.h"
#include "core/landing.h"
#include "core/number_text.h"
#include "monitor/session_state.h"

namespace aerotrace {
namespace {

std::string wholeLitres(double litres) { return std::to_string(roundHalfEven(litres)); }

}  // namespace

LegReport makeLegReport(const SessionState& s) {
  const FlightData& fd = s.flightData;
  const oLeg& leg = s.leg.offered;
  LegReport r;
  r.total = s.arrival.points;
  r.points = std::to_string(r.total);
  r.block = s.belowMinimum();
  // Whole litres come from roundHalfEven, so the report's three fuel figures are rounded alike.
  r.fuelStart = wholeLitres(s.leg.fuelAtStart);
  r.fuelUsed = wholeLitres(s.arrival.fuelUsed);
  r.fuelEnd = wholeLitres(s.arrival.fuelAtEnd);
  r.date = formatDayMonthYear(s.leg.depDate);
  r.plane = fd.aircraftTitle;
  r.dep = leg.Dep;
  r.arr = leg.Dest;
  r.depTime = formatHourMinute(s.leg.depTime);
  r.arrTime = formatHourMinute(s.arrival.arrTime);
  r.gMin = formatFixed(fd.gMin, 3);
  r.gMax = formatFixed(fd.gMax, 3);
  r.gTouch = formatFixed(s.leg.gTouchdown, 3);
  r.landingRate = landingRateText(s.leg.landing);
  r.bounces = s.leg.landing.bounces;
  // Rows follow the checkpoint list order, with the points as text.
  for (const oLegDet& cp : s.leg.checkpoints) {
    r.rows.push_back({cp.Descr, cp.Result, std::to_string(cp.Points)});
  }
  return r;
}

}  // namespace aerotrace
