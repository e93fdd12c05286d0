#include "track/altitude_scale.h"

#include <algorithm>
#include <cmath>

namespace aerotrace {

AltitudeScale AltitudeScale::forTrail(const std::vector<TrailPoint>& trail) {
  if (trail.empty()) return {0, kStep};
  const auto [lowest, highest] = std::minmax_element(
      trail.begin(), trail.end(),
      [](const TrailPoint& a, const TrailPoint& b) { return a.altitude < b.altitude; });
  const double low = std::floor(lowest->altitude / kStep) * kStep;
  const double high = std::max(std::ceil(highest->altitude / kStep) * kStep, low + kStep);
  return {low, high};
}

int AltitudeScale::band(double feet) const {
  const double share = (feet - low_) / (high_ - low_);
  return std::clamp(static_cast<int>(std::floor(share * kBands)), 0, kBands - 1);
}

double AltitudeScale::bandMiddle(int band) { return (band + 0.5) / kBands; }

}  // namespace aerotrace
