#pragma once

// The map's plane: where a position lands once projected (mercator.h), in
// units of a degree of longitude, north up. The map view (map_view.h) turns
// it into pixels.

#include <algorithm>

namespace aerotrace {

struct PlanePoint {
  double x = 0;
  double y = 0;  // grows northward
};

// A box of the plane; empty until a point is taken in.
struct PlaneRect {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;

  void include(PlanePoint p) {
    if (empty) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      empty = false;
      return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  void include(const PlaneRect& r) {
    if (r.empty) return;
    include(PlanePoint{r.minX, r.minY});
    include(PlanePoint{r.maxX, r.maxY});
  }
  bool intersects(const PlaneRect& r) const {
    return !empty && !r.empty && minX <= r.maxX && r.minX <= maxX && minY <= r.maxY &&
           r.minY <= maxY;
  }
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

}  // namespace aerotrace
