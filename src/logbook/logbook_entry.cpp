#include "logbook/logbook_entry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace aerotrace {
namespace {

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
  return "flown";
}

std::optional<LogbookState> logbookStateNamed(std::string_view name) {
  for (const auto& [s, n] : kStateNames) {
    if (n == name) return s;
  }
  return std::nullopt;
}

CheckpointOutcome checkpointOutcome(const oLegDet& cp) {
  if (!cp.Done) return CheckpointOutcome::Missed;
  return cp.Ok ? CheckpointOutcome::Passed : CheckpointOutcome::Wrong;
}

std::string_view checkpointOutcomeName(CheckpointOutcome outcome) {
  switch (outcome) {
    case CheckpointOutcome::Passed: return "passed";
    case CheckpointOutcome::Wrong: return "wrong";
    case CheckpointOutcome::Missed: break;
  }
  return "missed";
}

std::vector<TrailPoint> trailFromTrack(const std::vector<oRoute>& track) {
  std::vector<TrailPoint> trail;
  trail.reserve(track.size());
  for (const oRoute& r : track) {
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
  return entry.trail.empty() ? trailFromTrack(entry.track) : entry.trail;
}

std::optional<std::size_t> nearestTrailPoint(const std::vector<TrailPoint>& trail, double latitude,
                                             double longitude) {
  // The haversine's measure grows with the distance, so it orders the points
  // as the miles do, at a fraction of distanceMiles' cost: a long trail and
  // many missed checkpoints open at once.
  constexpr double kRad = std::numbers::pi / 180;
  const double cosLatitude = std::cos(latitude * kRad);
  std::optional<std::size_t> best;
  double bestMeasure = 0;
  for (std::size_t i = 0; i < trail.size(); ++i) {
    const double north = std::sin((trail[i].latitude - latitude) * kRad / 2);
    const double east = std::sin((trail[i].longitude - longitude) * kRad / 2);
    const double measure =
        north * north + std::cos(trail[i].latitude * kRad) * cosLatitude * east * east;
    if (!best || measure < bestMeasure) {
      best = i;
      bestMeasure = measure;
    }
  }
  return best;
}

std::string entryName(const LogbookEntry& entry) {
  if (entry.tourName.empty()) return entry.result.Descr;
  return entry.tourName + " " + entry.result.Descr;
}

}  // namespace aerotrace
