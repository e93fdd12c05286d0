#include "track/leg_scene.h"

#include "map/mercator.h"

namespace aerotrace {
namespace {

SceneOutcome outcomeOf(const oLegDet& checkpoint, bool known) {
  if (!known) return SceneOutcome::Unknown;
  switch (checkpointOutcome(checkpoint)) {
    case CheckpointOutcome::Passed: return SceneOutcome::Passed;
    case CheckpointOutcome::Wrong: return SceneOutcome::Wrong;
    case CheckpointOutcome::Missed: break;
  }
  return SceneOutcome::Missed;
}

// A trail index past the trail (a stale one) is not trusted.
bool capturedOnTrail(const oLegDet& c, const std::vector<TrailPoint>& trail) {
  return c.trailIndex >= 0 && static_cast<std::size_t>(c.trailIndex) < trail.size();
}

// The longitude the leg is drawn about: its first known one.
std::optional<double> referenceLongitude(const LogbookEntry& e,
                                         const std::vector<TrailPoint>& trail) {
  if (!trail.empty()) return trail.front().longitude;
  if (!e.checkpoints.empty()) return e.checkpoints.front().Longitude;
  if (e.departure.located) return e.departure.longitude;
  if (e.destination.located) return e.destination.longitude;
  return std::nullopt;
}

}  // namespace

LegScene legScene(const LogbookEntry& entry) {
  LegScene scene;
  scene.trail = drawnTrail(entry);
  const double reference = referenceLongitude(entry, scene.trail).value_or(0);

  scene.path.reserve(scene.trail.size());
  double longitude = reference;
  for (const TrailPoint& p : scene.trail) {
    // Each point near the one before: a trail across the date line goes on
    // past 180 degrees instead of jumping back across the world.
    longitude = longitudeNear(p.longitude, longitude);
    scene.path.push_back(toPlane(p.latitude, longitude));
    scene.bounds.include(scene.path.back());
  }

  // The closest approaches of the checkpoints never captured, in one pass.
  std::vector<std::array<double, 2>> missed;
  for (const oLegDet& c : entry.checkpoints) {
    if (!capturedOnTrail(c, scene.trail)) missed.push_back({c.Latitude, c.Longitude});
  }
  const std::vector<std::optional<std::size_t>> approaches =
      nearestTrailPoints(scene.trail, missed);
  std::size_t nextApproach = 0;

  for (const oLegDet& c : entry.checkpoints) {
    SceneCheckpoint s;
    s.centre = toPlane(c.Latitude, longitudeNear(c.Longitude, reference));
    s.radius = planeLength(c.cRange, c.Latitude);
    s.outcome = outcomeOf(c, entry.outcomesKnown);
    s.name = c.Descr;
    s.lowFeet = c.MinAlt;
    s.highFeet = c.MaxAlt;
    if (capturedOnTrail(c, scene.trail)) {
      s.trailPoint = static_cast<std::size_t>(c.trailIndex);
      s.captured = true;
    } else {
      s.trailPoint = approaches[nextApproach++];
    }
    scene.bounds.include(PlanePoint{s.centre.x - s.radius, s.centre.y - s.radius});
    scene.bounds.include(PlanePoint{s.centre.x + s.radius, s.centre.y + s.radius});
    scene.checkpoints.push_back(std::move(s));
  }

  for (const LogbookAirport* a : {&entry.departure, &entry.destination}) {
    if (!a->located) continue;
    scene.airports.push_back(
        {a->icao, toPlane(a->latitude, longitudeNear(a->longitude, reference))});
    scene.bounds.include(scene.airports.back().at);
  }
  return scene;
}

}  // namespace aerotrace
