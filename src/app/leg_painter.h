#pragma once

// Paints a flown leg over the map: the trail coloured by altitude, each
// checkpoint's capture circle at its true size in its outcome's colour with
// its name, the closest approach of a missed one, the two airports, and the
// legend of altitudes and outcomes.

#include <QPainter>

#include "map/map_view.h"
#include "track/altitude_scale.h"
#include "track/leg_scene.h"

namespace aerotrace {

// The longest checkpoint name drawn whole beside its circle, in pixels; the
// rest shows where the pointer rests.
inline constexpr int kLabelWidth = 180;

void paintTrail(QPainter& painter, const LegScene& scene, const AltitudeScale& scale,
                const MapView& view);
void paintCheckpoints(QPainter& painter, const LegScene& scene, const MapView& view);
void paintAirports(QPainter& painter, const LegScene& scene, const MapView& view);
// In the view's bottom-left corner.
void paintLegend(QPainter& painter, const AltitudeScale& scale, const MapView& view);

// The checkpoint whose circle (or, when small, its middle) lies under `at`:
// the one whose middle is closest, relative to its size; -1 for none.
int checkpointAt(const LegScene& scene, const MapView& view, ScreenPoint at);

}  // namespace aerotrace
