#pragma once

// Paints the world map under a view: the sea, the land with its coasts, and
// the borders. Lines whose box lies outside the view are passed over, and a
// line's points closer than half a pixel to the last one drawn are left out,
// so that the whole world draws as fast as a valley. A view that runs past
// the date line sees the world again on that side.

#include <QPainter>

#include "map/map_view.h"
#include "map/world_map.h"

namespace aerotrace {

void paintSea(QPainter& painter, const MapView& view);
void paintWorld(QPainter& painter, const WorldMap& map, const MapView& view);

}  // namespace aerotrace
