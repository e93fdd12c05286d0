/*
 * Takes the points and grows the line's box over each of them; a line without points keeps an
 * empty box.
 */
#include "map/world_map.h"

#include <utility>

namespace aerotrace {

MapLine mapLine(std::vector<PlanePoint> points) {
  MapLine line;
  line.points = std::move(points);
  for (const PlanePoint& p : line.points) line.bounds.include(p);
  return line;
}

}  // namespace aerotrace
