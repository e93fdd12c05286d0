#include "track/leg_profile.h"

#include <algorithm>
#include <cmath>

#include "core/distance.h"

namespace aerotrace {

std::vector<double> milesAlong(const std::vector<TrailPoint>& trail) {
  std::vector<double> miles;
  miles.reserve(trail.size());
  double sum = 0;
  for (std::size_t i = 0; i < trail.size(); ++i) {
    if (i > 0) {
      sum += distanceMiles(trail[i - 1].latitude, trail[i - 1].longitude, trail[i].latitude,
                           trail[i].longitude);
    }
    miles.push_back(sum);
  }
  return miles;
}

std::vector<std::size_t> touchdownPoints(const std::vector<TrailPoint>& trail) {
  std::vector<std::size_t> out;
  for (std::size_t i = 1; i < trail.size(); ++i) {
    if (trail[i].onGround && !trail[i - 1].onGround) out.push_back(i);
  }
  return out;
}

std::vector<ProfileWindow> profileWindows(const LegScene& scene, const std::vector<double>& miles) {
  std::vector<ProfileWindow> out;
  for (std::size_t i = 0; i < scene.checkpoints.size(); ++i) {
    const SceneCheckpoint& c = scene.checkpoints[i];
    if (!c.trailPoint || *c.trailPoint >= miles.size()) continue;
    out.push_back({i, miles[*c.trailPoint], c.lowFeet, c.highFeet, c.highFeet >= kOpenCeiling});
  }
  return out;
}

ProfileRange profileRange(const std::vector<TrailPoint>& trail, const std::vector<double>& miles,
                          const std::vector<ProfileWindow>& windows) {
  constexpr double kStep = 1000;
  ProfileRange r;
  if (!miles.empty()) r.miles = std::max(miles.back(), 1.0);
  double lowest = 0, highest = 0;
  for (const TrailPoint& p : trail) {
    lowest = std::min(lowest, p.altitude);
    highest = std::max(highest, p.altitude);
  }
  for (const ProfileWindow& w : windows) {
    highest = std::max(highest, w.openAbove ? w.lowFeet : w.highFeet);
  }
  r.lowFeet = std::floor(lowest / kStep) * kStep;
  // Some room over the highest: the trail does not run along the top edge.
  r.highFeet = std::max(std::ceil(highest * 1.1 / kStep) * kStep, r.lowFeet + kStep);
  return r;
}

std::vector<std::size_t> profilePoints(const std::vector<TrailPoint>& trail,
                                       const std::vector<double>& miles, double milesPerPixel) {
  std::vector<std::size_t> out;
  const std::size_t n = std::min(trail.size(), miles.size());
  if (n == 0 || !(milesPerPixel > 0)) return out;
  std::size_t i = 0;
  while (i < n) {
    const double column = std::floor(miles[i] / milesPerPixel);
    std::size_t end = i + 1;
    std::size_t low = i, high = i;
    while (end < n && std::floor(miles[end] / milesPerPixel) == column) {
      if (trail[end].altitude < trail[low].altitude) low = end;
      if (trail[end].altitude > trail[high].altitude) high = end;
      ++end;
    }
    std::size_t column4[] = {i, low, high, end - 1};
    std::sort(std::begin(column4), std::end(column4));
    for (const std::size_t k : column4) {
      if (out.empty() || out.back() != k) out.push_back(k);
    }
    i = end;
  }
  return out;
}

}  // namespace aerotrace
