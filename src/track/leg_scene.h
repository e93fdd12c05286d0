#pragma once

// What the Track window draws of a logbook leg, on the map's plane: the
// trail, each checkpoint's capture circle at its true radius with its
// outcome and name, the two airports, and the box that holds them all (the
// view opens fitted to it). A leg across the date line stays in one piece:
// its longitudes are taken near its first one.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/trail_point.h"
#include "logbook/logbook_entry.h"
#include "map/plane.h"

namespace aerotrace {

// Unknown for a leg known only from the server.
enum class SceneOutcome { Passed, Wrong, Missed, Unknown };

struct SceneCheckpoint {
  PlanePoint centre;
  double radius = 0;  // on the plane
  SceneOutcome outcome = SceneOutcome::Unknown;
  std::string name;  // Descr
  // The trail point where it was captured, else the closest approach; none
  // without a trail.
  std::optional<std::size_t> trailPoint;
  bool captured = false;
  double lowFeet = 0, highFeet = 0;  // the altitude window
};

struct SceneAirport {
  std::string code;
  PlanePoint at;
};

struct LegScene {
  std::vector<TrailPoint> trail;  // the entry's drawn trail
  std::vector<PlanePoint> path;   // the trail on the plane, point for point
  std::vector<SceneCheckpoint> checkpoints;
  std::vector<SceneAirport> airports;  // those whose position is known
  PlaneRect bounds;                    // all of the above, circles whole
};

LegScene legScene(const LogbookEntry& entry);

}  // namespace aerotrace
