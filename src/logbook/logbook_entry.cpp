/*
 * Implements the logbook helpers: state names in both directions, a checkpoint's outcome from its
 * Done and Ok flags, the trail to draw, and the trail point nearest to given positions. drawnTrail
 * falls back to trailFromTrack, so a leg known only from the server can still be drawn and
 * exported from its uploaded track.
 */
#include "logbook/logbook_entry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace aerotrace {
namespace {

// One table serves both directions, so a state added here is named and parsed alike.
constexpr std::array<std::pair<LogbookState, std::string_view>, 4> kStateNames{{
    {LogbookState::Flown, "flown"},
    {LogbookState::Uploaded, "uploaded"},
    {LogbookState::Abandoned, "abandoned"},
    {LogbookState::Discarded, "discarded"},
}};

}  // namespace

std::string_view logbookStateName(LogbookState state) {
  for (const auto& [s, name] : kStateNames) {
    if (s == state) return name;
  }
  // A value outside the table is named flown.
  return "flown";
}

std::optional<LogbookState> logbookStateNamed(std::string_view name) {
  for (const auto& [s, n] : kStateNames) {
    // Exact comparison; an unknown name gives none and the caller decides what to do.
    if (n == name) return s;
  }
  return std::nullopt;
}

CheckpointOutcome checkpointOutcome(const oLegDet& cp) {
  // A checkpoint that is not done is Missed whatever Ok holds; Ok counts only once it was
  // captured.
  if (!cp.Done) return CheckpointOutcome::Missed;
  return cp.Ok ? CheckpointOutcome::Passed : CheckpointOutcome::Wrong;
}

std::string_view checkpointOutcomeName(CheckpointOutcome outcome) {
  switch (outcome) {
    case CheckpointOutcome::Passed: return "passed";
    case CheckpointOutcome::Wrong: return "wrong";
    case CheckpointOutcome::Missed: break;
  }
  // Missed leaves the switch so that every enumerator is handled and a value outside the enum
  // still gets a name.
  return "missed";
}

std::vector<TrailPoint> trailFromTrack(const std::vector<oRoute>& track) {
  std::vector<TrailPoint> trail;
  trail.reserve(track.size());
  for (const oRoute& r : track) {
    // Fields that are not copied keep TrailPoint's defaults.
    TrailPoint p;
    p.latitude = r.Latitude;
    p.longitude = r.Longitude;
    p.altitude = r.Alt;
    p.groundSpeed = r.GrndSp;
    p.heading = r.Hdg;
    trail.push_back(p);
  }
  return trail;
}

std::vector<TrailPoint> drawnTrail(const LogbookEntry& entry) {
  // Returns a copy either way; a non-empty trail of the entry's own always wins over the track,
  // even when the track is longer.
  return entry.trail.empty() ? trailFromTrack(entry.track) : entry.trail;
}

namespace {

struct UnitVector {
  double x, y, z;
};

UnitVector unitVector(double latitude, double longitude) {
  // Degrees become a point on the unit sphere: 0,0 gives (1,0,0) and latitude 90 gives (0,0,1).
  constexpr double kRad = std::numbers::pi / 180;
  const double phi = latitude * kRad;
  const double lambda = longitude * kRad;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

}  // namespace

std::vector<std::optional<std::size_t>> nearestTrailPoints(
    const std::vector<TrailPoint>& trail, const std::vector<std::array<double, 2>>& positions) {
  // On the unit sphere the closest point has the largest dot product with
  // the position: the trail's trigonometry is done once for every position,
  // so a long trail and many missed checkpoints open at once.
  std::vector<UnitVector> points;
  points.reserve(trail.size());
  for (const TrailPoint& p : trail) points.push_back(unitVector(p.latitude, p.longitude));
  std::vector<std::optional<std::size_t>> nearest;
  for (const auto& [latitude, longitude] : positions) {
    const UnitVector at = unitVector(latitude, longitude);
    std::optional<std::size_t> best;
    double bestDot = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double dot = points[i].x * at.x + points[i].y * at.y + points[i].z * at.z;
      // The first point is taken whatever its dot product, so the starting bestDot never decides;
      // on a tie the earlier index stays.
      if (!best || dot > bestDot) {
        best = i;
        bestDot = dot;
      }
    }
    // One result per position, in order; an empty trail gives none for each.
    nearest.push_back(best);
  }
  return nearest;
}

std::optional<std::size_t> nearestTrailPoint(const std::vector<TrailPoint>& trail, double latitude,
                                             double longitude) {
  // front exists because a single position always yields exactly one result.
  return nearestTrailPoints(trail, {{latitude, longitude}}).front();
}

std::string entryName(const LogbookEntry& entry) {
  // Example: tour "Alpine Hops" and leg "1" give "Alpine Hops 1"; with no tour, the leg's
  // description stands alone.
  if (entry.tourName.empty()) return entry.result.Descr;
  return entry.tourName + " " + entry.result.Descr;
}

}  // namespace aerotrace
