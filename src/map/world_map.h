#pragma once

// The world under a leg: land, its coastlines and the borders between
// countries (Natural Earth, 1:50m; see data/README.md), as lines on the
// map's plane, each with its box so that a painter passes over the lines
// outside its view.

#include <vector>

#include "map/plane.h"

namespace aerotrace {

struct MapLine {
  std::vector<PlanePoint> points;
  PlaneRect bounds;
};

MapLine mapLine(std::vector<PlanePoint> points);

struct WorldMap {
  // The land's outlines, each closed (its last point joins its first): the
  // coastlines, and the land between them. Lakes are outlines inside land;
  // filled by the even-odd rule they stay water.
  std::vector<MapLine> land;
  // The borders between countries, open lines.
  std::vector<MapLine> borders;
};

}  // namespace aerotrace
