#include "logbook/logbook_entry.h"

#include <array>
#include <utility>

#include "core/distance.h"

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
  std::optional<std::size_t> best;
  double bestMiles = 0;
  for (std::size_t i = 0; i < trail.size(); ++i) {
    const double miles = distanceMiles(trail[i].latitude, trail[i].longitude, latitude, longitude);
    if (!best || miles < bestMiles) {
      best = i;
      bestMiles = miles;
    }
  }
  return best;
}

std::string entryName(const LogbookEntry& entry) {
  if (entry.tourName.empty()) return entry.result.Descr;
  return entry.tourName + " " + entry.result.Descr;
}

}  // namespace aerotrace
