#pragma once

// The trail as the map draws it at the view's zoom: only the points that
// lie at least a tolerance (in pixels) from the last one kept, since what
// falls inside a pixel cannot be seen, and no line where the trail runs
// wholly outside the view. A trail of a day's flight draws in a few
// hundred strokes.

#include <cstddef>
#include <vector>

#include "map/map_view.h"
#include "map/plane.h"

namespace aerotrace {

struct TrailVertex {
  std::size_t index;  // in the trail
  bool joined;        // a line runs to it from the vertex before
};

// The first and the last point are always kept.
std::vector<TrailVertex> screenTrail(const std::vector<PlanePoint>& path, const MapView& view,
                                     double tolerance);

}  // namespace aerotrace
