#include "track/screen_trail.h"

#include <cmath>

namespace aerotrace {
namespace {

// Which sides of the view (grown by a margin) a point lies beyond, one bit
// a side: a line between two points beyond the same side never crosses it.
unsigned beyond(ScreenPoint s, const MapView& view, double margin) {
  unsigned sides = 0;
  if (s.x < -margin) sides |= 1u;
  if (s.x > view.width() + margin) sides |= 2u;
  if (s.y < -margin) sides |= 4u;
  if (s.y > view.height() + margin) sides |= 8u;
  return sides;
}

}  // namespace

std::vector<TrailVertex> screenTrail(const std::vector<PlanePoint>& path, const MapView& view,
                                     double tolerance) {
  std::vector<TrailVertex> out;
  if (path.empty()) return out;
  const double margin = tolerance + 4;
  ScreenPoint kept = view.toScreen(path.front());
  unsigned keptSides = beyond(kept, view, margin);
  out.push_back({0, false});
  const std::size_t last = path.size() - 1;
  for (std::size_t i = 1; i <= last; ++i) {
    const ScreenPoint s = view.toScreen(path[i]);
    if (i != last && std::hypot(s.x - kept.x, s.y - kept.y) < tolerance) continue;
    const unsigned sides = beyond(s, view, margin);
    out.push_back({i, (sides & keptSides) == 0});
    kept = s;
    keptSides = sides;
  }
  return out;
}

}  // namespace aerotrace
