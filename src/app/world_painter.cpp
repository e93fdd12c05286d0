/*
 * Paints the sea as one flat fill, then the world map's land and borders in the screen coordinates
 * of a MapView. Land outlines gather into a single path that is filled, then stroked for the
 * coasts; borders become dashed polylines. Each map line is projected once for every 360-unit copy
 * of the world that the visible rectangle reaches. paintWorld fills only land, so whatever was
 * painted before it shows as water.
 */
#include "app/world_painter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "app/track_look.h"

namespace aerotrace {
namespace {

constexpr double kWholeTurn = 360;
constexpr double kLeastStep = 0.5;  // pixels

QPolygonF screenLine(const MapLine& line, const MapView& view, double shift) {
  QPolygonF out;
  // Callers pass lines of at least two points. The first and last points are always kept, so
  // outlines close where they should and borders keep their ends.
  const std::size_t last = line.points.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const ScreenPoint s = view.toScreen({line.points[i].x + shift, line.points[i].y});
    // A middle point is dropped only when it lies within half a pixel of the last kept point on
    // both axes. With (10, 10) kept, (10.3, 10.4) is skipped and (10.6, 10) is kept.
    if (i != 0 && i != last) {
      const QPointF& kept = out.back();
      if (std::abs(s.x - kept.x()) < kLeastStep && std::abs(s.y - kept.y()) < kLeastStep) continue;
    }
    out.append({s.x, s.y});
  }
  return out;
}

// The whole turns the world is drawn again at to fill the view.
template <typename Draw>
void eachCopyInView(const MapView& view, Draw draw) {
  const PlaneRect visible = view.visible();
  // Turn n covers x from 360n - 180 to 360n + 180. Visible x from -200 to 100 gives turns -1 and
  // 0, drawn with shifts -360 and 0.
  const int first = static_cast<int>(std::floor((visible.minX + kWholeTurn / 2) / kWholeTurn));
  const int last = static_cast<int>(std::floor((visible.maxX + kWholeTurn / 2) / kWholeTurn));
  for (int turn = first; turn <= last; ++turn) {
    const double shift = turn * kWholeTurn;
    // The rectangle is moved back into the map's own coordinates, so each line's bounds are tested
    // as stored, without shifting them.
    PlaneRect unshifted = visible;
    unshifted.minX -= shift;
    unshifted.maxX -= shift;
    draw(shift, unshifted);
  }
}

}  // namespace

void paintSea(QPainter& painter, const MapView& view) {
  painter.fillRect(QRectF(0, 0, view.width(), view.height()), track_look::kSea);
}

void paintWorld(QPainter& painter, const WorldMap& map, const MapView& view) {
  QPainterPath land;
  land.setFillRule(Qt::OddEvenFill);  // lakes stay water
  std::vector<QPolygonF> borders;
  eachCopyInView(view, [&](double shift, const PlaneRect& seen) {
    for (const MapLine& line : map.land) {
      if (line.points.size() < 3 || !line.bounds.intersects(seen)) continue;
      land.addPolygon(screenLine(line, view, shift));
      // Each outline ends as its own closed ring, so the odd-even fill can pair outer rings with
      // the holes inside them.
      land.closeSubpath();
    }
    for (const MapLine& line : map.borders) {
      if (line.points.size() < 2 || !line.bounds.intersects(seen)) continue;
      borders.push_back(screenLine(line, view, shift));
    }
  });
  // save and restore give the caller back its pen and render hints.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillPath(land, track_look::kLand);
  painter.strokePath(land, QPen(track_look::kCoast, 1));
  painter.setPen(QPen(track_look::kBorder, 1, Qt::DashLine));
  for (const QPolygonF& line : borders) painter.drawPolyline(line);
  painter.restore();
}

}  // namespace aerotrace
