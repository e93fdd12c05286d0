/*
 * Builds an Uploaded logbook entry from a history row: copies its result fields, looks up both
 * airports, and reads the uploaded track and the leg's checkpoints from the database.
 */
#include "results/server_leg_entry.h"

#include "core/number_text.h"
#include "monitor/leg_logbook_entry.h"
#include "tours/tour_reads.h"

namespace aerotrace {
LogbookEntry serverLegEntry(TfD& d, const oLegRdy& leg, std::int32_t legRdyId,
                            const AirportDirectory& airports) {
  LogbookEntry e;
  e.state = LogbookState::Uploaded;
  e.legRdyId = legRdyId;
  LegResult& r = e.result;
  r.legId = leg.LegId;
  r.Descr = leg.Descr;
  r.Dep = leg.Dep;
  r.Dest = leg.Dest;
  r.Route = leg.Route;
  r.Points = leg.Points;
  r.MaxPoints = leg.MaxPoints;
  r.DepDate = leg.DepDate;
  r.DepTime = leg.DepTime;
  r.ArrTime = leg.ArrTime;
  r.AirPlane = leg.AirPlane;
  // FuelUsed goes back to text with one decimal place, the form the logbook's result holds.
  r.FuelUsed = formatFixed(leg.FuelUsed, 1);
  e.departure = logbookAirport(airports, leg.Dep);
  e.destination = logbookAirport(airports, leg.Dest);
  e.track = readResultTrack(d, legRdyId);
  e.checkpoints = readCheckpoints(d, leg.LegId);
  e.outcomesKnown = false;
  return e;
}

}  // namespace aerotrace
