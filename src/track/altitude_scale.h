#pragma once

// The trail's colours by altitude: the leg's lowest to highest altitude,
// rounded out to whole thousands of feet, in a few bands that the map's
// legend names.

#include <vector>

#include "core/trail_point.h"

namespace aerotrace {

class AltitudeScale {
 public:
  static constexpr int kBands = 10;
  static constexpr double kStep = 1000;  // feet

  // 0 to 1,000 ft for a trail without points.
  static AltitudeScale forTrail(const std::vector<TrailPoint>& trail);

  double low() const { return low_; }
  double high() const { return high_; }
  // 0 for the lowest band up to kBands - 1; altitudes outside the scale
  // fall in its end bands.
  int band(double feet) const;
  // Where a band's middle lies between low (0) and high (1).
  static double bandMiddle(int band);

 private:
  AltitudeScale(double low, double high) : low_(low), high_(high) {}
  double low_;
  double high_;
};

}  // namespace aerotrace
