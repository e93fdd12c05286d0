#pragma once

// The profile under the map: the altitude flown over the miles flown, each
// checkpoint's altitude window where the trail met it (captured, or its
// closest approach when missed), and the touchdowns.

#include <cstddef>
#include <vector>

#include "core/trail_point.h"
#include "track/leg_scene.h"

namespace aerotrace {

// Miles along the trail, from its first point to each point.
std::vector<double> milesAlong(const std::vector<TrailPoint>& trail);

// Each point on the ground that follows one in the air.
std::vector<std::size_t> touchdownPoints(const std::vector<TrailPoint>& trail);

// A window's top at or above this is no ceiling (the tours write 99999).
inline constexpr double kOpenCeiling = 50000;

struct ProfileWindow {
  std::size_t checkpoint;  // in the scene
  double miles;
  double lowFeet;
  double highFeet;
  bool openAbove;  // no ceiling: drawn up to the profile's top
};

// The windows of the checkpoints that meet the trail, in the scene's order.
std::vector<ProfileWindow> profileWindows(const LegScene& scene, const std::vector<double>& miles);

// What the profile spans: the miles flown, and from the ground (or the
// lowest point, when lower) to above the highest altitude or window floor
// or ceiling, in whole thousands of feet.
struct ProfileRange {
  double miles = 1;
  double lowFeet = 0;
  double highFeet = 1000;
};
ProfileRange profileRange(const std::vector<TrailPoint>& trail, const std::vector<double>& miles,
                          const std::vector<ProfileWindow>& windows);

// The trail points a profile `milesPerPixel` wide needs: in each pixel's
// column its first, lowest, highest and last, in the trail's order.
std::vector<std::size_t> profilePoints(const std::vector<TrailPoint>& trail,
                                       const std::vector<double>& miles, double milesPerPixel);

}  // namespace aerotrace
