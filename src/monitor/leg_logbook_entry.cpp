/*
 * Assembles a logbook entry from the session state, copying the leg's record, track, trail,
 * landing and checkpoints and resolving both airports through the airport directory.
 */
#include "monitor/leg_logbook_entry.h"

#include "monitor/checkpoint_evaluation.h"

namespace aerotrace {
LogbookAirport logbookAirport(const AirportDirectory& airports, const std::string& icao) {
  LogbookAirport a;
  a.icao = icao;
  // An unknown code keeps located false and the default position.
  if (const auto found = airports.find(icao)) {
    a.located = true;
    a.latitude = airports[*found].Latitude;
    a.longitude = airports[*found].Longitude;
  }
  return a;
}

LogbookEntry legLogbookEntry(const SessionState& s, LogbookState state, const LegResult& result) {
  const oLeg& leg = s.leg.offered;
  LogbookEntry e;
  e.state = state;
  e.result = result;
  e.track = s.leg.track;
  e.tourName = leg.TourName;
  e.tourLink = leg.TourLink;
  e.minPoints = leg.Points;
  e.departure = logbookAirport(s.airports, leg.Dep);
  e.destination = logbookAirport(s.airports, leg.Dest);
  e.checkpoints = s.leg.checkpoints;
  // A leg that did not reach its end was never scored: what it never
  // captured is missed.
  if (state == LogbookState::Abandoned) scoreCheckpoints(e.checkpoints, leg.MaxPoints);
  e.landing = s.leg.landing;
  e.trail = s.leg.trail;
  return e;
}

}  // namespace aerotrace
