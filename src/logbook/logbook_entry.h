#pragma once

// One leg of the pilot's logbook: a leg that ended (at its destination, or
// abandoned when fuel was added), kept in the local store after its upload
// too, until the pilot deletes it. What the report, MY LEGS, the exports and
// the Track window draw from:
//
// - `trail`: the fine trail, a point every few seconds while the leg was
//   flown and one at every touchdown (TrailPoint: UTC time, position,
//   altitude, ground speed, IAS, heading, vertical speed, on ground);
// - `checkpoints`: each with its position (`Latitude`, `Longitude`), capture
//   radius (`cRange`, miles), windows (`MinAlt`..`MaxHdg`), `MustLand`,
//   points, outcome (checkpointOutcome) and the trail point where it was
//   captured (`trailIndex`, -1 when it never was: nearestTrailPoint finds
//   its closest approach);
// - `departure`, `destination`: the two airports, with their position when
//   the airport list knew them;
// - `landing`, `result` (the result row as written to the server, its
//   `Points` the leg's points), `track` (the uploaded track), and the upload
//   state.
//
// A leg known only from the server (uploaded before the logbook, or from
// another computer) has id 0, no trail of its own and no known outcomes;
// drawnTrail gives its uploaded track as trail points.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/landing.h"
#include "core/leg_result_row.h"
#include "core/records.h"
#include "core/trail_point.h"

namespace aerotrace {

enum class LogbookState {
  Flown,      // ended at its destination, not (yet) on the server
  Uploaded,   // the server holds it: legRdyId and tryCount say where
  Abandoned,  // fuel was added in flight
  Discarded,  // the pilot discarded its upload
};

// "flown", "uploaded", "abandoned", "discarded".
std::string_view logbookStateName(LogbookState state);
std::optional<LogbookState> logbookStateNamed(std::string_view name);

// An airport of the leg; `located` when the airport list gave its position.
struct LogbookAirport {
  std::string icao;
  bool located = false;
  double latitude = 0;
  double longitude = 0;
};

struct LogbookEntry {
  std::int64_t id = 0;  // the store's key; 0 until stored, and for a leg of the server
  LogbookState state = LogbookState::Flown;
  std::int32_t legRdyId = 0;  // when uploaded: the result row's key and its try
  std::int32_t tryCount = 0;
  LegResult result;
  std::vector<oRoute> track;
  std::string tourName;
  std::string tourLink;
  std::int32_t minPoints = 0;  // the leg's minimum for an upload
  LogbookAirport departure;
  LogbookAirport destination;
  std::vector<oLegDet> checkpoints;
  bool outcomesKnown = true;  // false for a leg known only from the server
  Landing landing;
  std::vector<TrailPoint> trail;
};

enum class CheckpointOutcome { Passed, Wrong, Missed };

// Passed: captured within its windows (or its wait completed); Wrong:
// captured outside a window; Missed: never captured, or left before its wait
// ended.
CheckpointOutcome checkpointOutcome(const oLegDet& checkpoint);
std::string_view checkpointOutcomeName(CheckpointOutcome outcome);  // "passed", ...

// The server's track as trail points: position, altitude, ground speed and
// heading; no time.
std::vector<TrailPoint> trailFromTrack(const std::vector<oRoute>& track);
// The trail to draw or export: the entry's own, else its uploaded track.
std::vector<TrailPoint> drawnTrail(const LogbookEntry& entry);

// The index of the trail point closest to a position (the closest approach
// to a checkpoint); none for an empty trail.
std::optional<std::size_t> nearestTrailPoint(const std::vector<TrailPoint>& trail, double latitude,
                                             double longitude);
// The same for many positions (latitude, longitude) at once, in their order.
std::vector<std::optional<std::size_t>> nearestTrailPoints(
    const std::vector<TrailPoint>& trail, const std::vector<std::array<double, 2>>& positions);

// "Alpine Hops 1" (the tour and the leg), or the leg alone without a tour.
std::string entryName(const LogbookEntry& entry);

}  // namespace aerotrace
