/*
 * Free painting functions, each converting the scene's plane points to screen points through the
 * MapView and saving and restoring the painter, so they can run one after another on one painter.
 * paintTrail splits the trail into polylines, one per run of the same altitude band.
 * paintCheckpoints draws the circles and then places their labels so that none overlap.
 * paintAirports and paintLegend draw fixed marks. checkpointAt is the hit test the widgets use for
 * pointer text. Sizes are in pixels.
 */
#include "app/leg_painter.h"

#include <QFontMetrics>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "app/qt_text.h"
#include "app/track_look.h"
#include "app/window_look.h"
#include "core/distance.h"
#include "map/mercator.h"
#include "track/screen_trail.h"

namespace aerotrace {
namespace {

// Below this a circle is drawn at this size, so that it can still be seen
// and pointed at.
constexpr double kLeastRadius = 4;  // pixels

QPointF screen(const MapView& view, PlanePoint p) {
  const ScreenPoint s = view.toScreen(p);
  return {s.x, s.y};
}

double screenRadius(const SceneCheckpoint& c, const MapView& view) {
  // For example, a radius worth 2 px at the view's scale is drawn at 4 px.
  return std::max(c.radius * view.pixelsPerUnit(), kLeastRadius);
}

QColor faded(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

void textWithShade(QPainter& painter, const QPointF& at, const QString& text,
                   const QColor& colour) {
  painter.setPen(QColor(0, 0, 0, 200));
  // A black shadow one pixel down and right, then the text in its colour, so it reads on land and
  // sea alike.
  painter.drawText(at + QPointF(1, 1), text);
  painter.setPen(colour);
  painter.drawText(at, text);
}

// How far a missed checkpoint's circle was from the closest approach.
QString missedBy(const SceneCheckpoint& c, const LegScene& scene) {
  // Needs c.trailPoint set; paintCheckpoints calls this only when it is.
  const TrailPoint& p = scene.trail[*c.trailPoint];
  const GeoPoint centre = fromPlane(c.centre);
  // Converts the circle's radius from plane units to miles at the centre's latitude, so that the
  // distance to the closest point minus the radius is how far outside the circle the trail passed.
  const double radiusMiles = c.radius / planeLength(1, centre.latitude);
  const double off =
      distanceMiles(centre.latitude, centre.longitude, p.latitude, p.longitude) - radiusMiles;
  if (off <= 0) return {};
  // One decimal below 10 miles, whole miles above: 3.46 gives "3.5 mi out" and 12.7 gives "13 mi
  // out".
  return QString("%1 mi out").arg(off, 0, 'f', off < 10 ? 1 : 0);
}

}  // namespace

void paintTrail(QPainter& painter, const LegScene& scene, const AltitudeScale& scale,
                const MapView& view) {
  if (scene.path.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const std::vector<TrailVertex> vertices = screenTrail(scene.path, view, 1.0);
  QPolygonF run;
  // -1 marks that no band has been seen yet.
  int runBand = -1;
  const auto flush = [&] {
    // A run of one point makes no line and is dropped.
    if (run.size() >= 2) {
      painter.setPen(QPen(track_look::altitudeColour(AltitudeScale::bandMiddle(runBand)), 2.5,
                          Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPolyline(run);
    }
    run.clear();
  };
  for (const TrailVertex& v : vertices) {
    const QPointF at = screen(view, scene.path[v.index]);
    const int band = scale.band(scene.trail[v.index].altitude);
    // A vertex not joined to the one before starts a new polyline.
    if (!v.joined) {
      flush();
    } else if (band != runBand && !run.isEmpty()) {
      // The line changes colour where the altitude changes band.
      const QPointF from = run.back();
      flush();
      // The new run starts at the old run's last point, so the colours meet without a gap. With
      // bands 2, 2, 3, the first two points are drawn in band 2's colour and a segment from the
      // second to the third in band 3's.
      run.append(from);
    }
    runBand = band;
    run.append(at);
  }
  flush();
  // One vertex makes no line, so a dot marks the first path point in band 0's colour.
  if (vertices.size() == 1) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(track_look::altitudeColour(0));
    painter.drawEllipse(screen(view, scene.path.front()), 3, 3);
  }
  painter.restore();
}

void paintCheckpoints(QPainter& painter, const LegScene& scene, const MapView& view) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setFont(look::font(12, true));
  const QFontMetrics metrics(painter.font());
  const QRectF shown(0, 0, view.width(), view.height());
  struct Label {
    QString text;
    QPointF at;
    double leftOf;  // where the circle's left side is, for a label past the view's edge
    QColor colour;
    SceneOutcome outcome;
  };
  std::vector<Label> labels;
  for (const SceneCheckpoint& c : scene.checkpoints) {
    const QPointF centre = screen(view, c.centre);
    const double r = screenRadius(c, view);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    // A circle wholly outside the view is skipped along with its label.
    if (!circle.intersects(shown)) continue;
    const QColor colour = track_look::outcomeColour(c.outcome);
    // A missed checkpoint: a dashed line to where the trail came closest.
    QString note;
    // A miss is marked only when the checkpoint was not captured, its closest trail point is
    // known, and its outcome is known.
    if (!c.captured && c.trailPoint && c.outcome != SceneOutcome::Unknown) {
      const QPointF closest = screen(view, scene.path[*c.trailPoint]);
      painter.setPen(QPen(colour, 1.2, Qt::DashLine));
      painter.drawLine(centre, closest);
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(closest, 3, 3);
      note = missedBy(c, scene);
    }
    painter.setPen(QPen(colour, 1.8));
    painter.setBrush(faded(colour, 48));
    painter.drawEllipse(circle);
    if (c.captured) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(screen(view, scene.path[*c.trailPoint]), 3, 3);
    }
    // The name is cut at kLabelWidth, and the distance note is added after cutting, so the note is
    // never cut.
    QString text = metrics.elidedText(toQt(c.name), Qt::ElideRight, kLabelWidth);
    if (!note.isEmpty()) text += "  (" + note + ")";
    // The label starts beyond the circle's upper-right at 0.72 of the radius, near the 45-degree
    // point, plus 4 px. leftOf is the same spot mirrored to the left.
    labels.push_back({text, QPointF(centre.x() + r * 0.72 + 4, centre.y() - r * 0.72 - 4),
                      centre.x() - r * 0.72 - 4, colour, c.outcome});
  }
  // The names that would cover others are left out, the missed and wrong
  // ones kept first; the pointer shows any of them.
  std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
    const auto rank = [](SceneOutcome o) {
      return o == SceneOutcome::Missed ? 0 : o == SceneOutcome::Wrong ? 1 : 2;
    };
    return rank(a.outcome) < rank(b.outcome);
  });
  std::vector<QRectF> taken;
  for (Label& label : labels) {
    QRectF box = QRectF(metrics.boundingRect(label.text)).translated(label.at);
    // A label that would run within 4 px of the right edge is moved so that it ends at leftOf, on
    // the circle's left.
    if (box.right() > view.width() - 4) {
      label.at.setX(label.leftOf - box.width());
      box.moveLeft(label.leftOf - box.width());
    }
    const bool covers =
        std::any_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(box); });
    // Labels claim space in sorted order, so a later one that overlaps any drawn label is skipped.
    // The stable sort keeps scene order within each rank.
    if (covers) continue;
    taken.push_back(box);
    textWithShade(painter, label.at, label.text, label.colour);
  }
  painter.restore();
}

void paintAirports(QPainter& painter, const LegScene& scene, const MapView& view) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setFont(look::font(13, true));
  for (const SceneAirport& a : scene.airports) {
    const QPointF at = screen(view, a.at);
    painter.setPen(QPen(QColor(20, 20, 20), 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, 5, 5);
    const QString code = toQt(a.code);
    const double wide = QFontMetrics(painter.font()).horizontalAdvance(code);
    // Left of the dot where the view's edge would cut it.
    const double dx = at.x() + 8 + wide > view.width() - 4 ? -8 - wide : 8;
    textWithShade(painter, at + QPointF(dx, 14), code, Qt::white);
  }
  painter.restore();
}

void paintLegend(QPainter& painter, const AltitudeScale& scale, const MapView& view) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setFont(look::font(11));
  const double swatch = 14;
  // The box fits the band swatches plus 150 px for the range text, and its bottom sits 8 px above
  // the view's bottom.
  const QRectF box(8, view.height() - 62, AltitudeScale::kBands * swatch + 150, 54);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(20, 20, 20, 190));
  painter.drawRoundedRect(box, 6, 6);
  const double y = box.top() + 8;
  for (int band = 0; band < AltitudeScale::kBands; ++band) {
    painter.setBrush(track_look::altitudeColour(AltitudeScale::bandMiddle(band)));
    painter.drawRect(QRectF(box.left() + 8 + band * swatch, y, swatch, 8));
  }
  painter.setPen(look::kCaptionGrey);
  const QString range = QString("%L1 - %L2 ft")
                            .arg(static_cast<int>(scale.low()))
                            .arg(static_cast<int>(scale.high()));
  painter.drawText(QPointF(box.left() + 14 + AltitudeScale::kBands * swatch, y + 9), range);
  double x = box.left() + 8;
  for (const SceneOutcome o : {SceneOutcome::Passed, SceneOutcome::Wrong, SceneOutcome::Missed}) {
    const QColor colour = track_look::outcomeColour(o);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(faded(colour, 48));
    painter.drawEllipse(QPointF(x + 6, y + 30), 6, 6);
    painter.setPen(look::kCaptionGrey);
    const QString name = track_look::outcomeName(o);
    painter.drawText(QPointF(x + 16, y + 34), name);
    // The entries run side by side, each moving on by its circle, gap and name width.
    x += 24 + QFontMetrics(painter.font()).horizontalAdvance(name);
  }
  painter.restore();
}

int checkpointAt(const LegScene& scene, const MapView& view, ScreenPoint at) {
  int best = -1;
  // Starting at 1 admits only points within the hit radius, and <= lets a later checkpoint win a
  // tie.
  double bestShare = 1;
  for (std::size_t i = 0; i < scene.checkpoints.size(); ++i) {
    const SceneCheckpoint& c = scene.checkpoints[i];
    const ScreenPoint centre = view.toScreen(c.centre);
    // Small circles are pointed at with some room round them.
    const double r = std::max(screenRadius(c, view), 8.0);
    const double share = std::hypot(at.x - centre.x, at.y - centre.y) / r;
    if (share <= bestShare) {
      bestShare = share;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace aerotrace
