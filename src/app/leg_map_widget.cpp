/*
 * Shows a leg over the world map, keeping the sea and land in a cached image so that only the
 * trail, checkpoints, airports and legend are painted over it each time. The MapView holds the
 * centre and scale. The wheel and a drag change the view and set moved_, after which a resize
 * keeps the pilot's view instead of fitting the leg again. setScene clears moved_ and refits, and
 * setWorldMap drops the cached layer. A tool-tip event asks checkpointAt which circle lies under
 * the pointer.
 */
#include "app/leg_map_widget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "app/leg_painter.h"
#include "app/qt_text.h"
#include "app/track_look.h"
#include "app/window_look.h"
#include "app/world_painter.h"

namespace aerotrace {
namespace {

constexpr double kFitMargin = 28;  // pixels round the leg
constexpr double kNotch = 1.25;    // zoom for one notch of the wheel

}  // namespace

LegMapWidget::LegMapWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("LegMap");
  setMouseTracking(false);
  setCursor(Qt::OpenHandCursor);
  // Set with the widget's present size; resizeEvent sets it again whenever the size changes.
  view_.setViewport(width(), height());
}

void LegMapWidget::setWorldMap(std::shared_ptr<const WorldMap> map, const QString& problem) {
  map_ = std::move(map);
  problem_ = problem;
  // Clearing the key makes the layer paint again with the new map, even though the view has not
  // moved.
  layerKey_.reset();
  update();
}

void LegMapWidget::setScene(const LegScene& scene) {
  scene_ = scene;
  // The scale is taken from the new trail, so the trail's colours and the legend's range fit this
  // leg.
  scale_ = AltitudeScale::forTrail(scene_.trail);
  moved_ = false;
  fitToLeg();
  update();
}

QString LegMapWidget::mapNote() const {
  if (map_) return {};
  return "Map missing: " + (problem_.isEmpty() ? QString("no world map.") : problem_);
}

void LegMapWidget::fitToLeg() { view_.fit(scene_.bounds, kFitMargin); }

const QImage& LegMapWidget::worldLayer() {
  const LayerKey key{view_.centre().x, view_.centre().y, view_.pixelsPerUnit(), view_.width(),
                     view_.height()};
  // The key holds the centre, scale and size, so any pan, zoom or resize repaints the layer, while
  // paints that change none of these reuse it.
  if (layerKey_ != key) {
    // The size is rounded up so that a fractional viewport is wholly covered.
    layer_ = QImage(static_cast<int>(std::ceil(view_.width())),
                    static_cast<int>(std::ceil(view_.height())), QImage::Format_RGB32);
    QPainter painter(&layer_);
    paintSea(painter, view_);
    if (map_) paintWorld(painter, *map_, view_);
    layerKey_ = key;
  }
  return layer_;
}

void LegMapWidget::paintOn(QPainter& painter) {
  // Later drawings cover earlier ones, so the trail lies over the world, and the circles and
  // airports lie over the trail.
  painter.drawImage(0, 0, worldLayer());
  paintTrail(painter, scene_, scale_, view_);
  paintCheckpoints(painter, scene_, view_);
  paintAirports(painter, scene_, view_);
  paintLegend(painter, scale_, view_);
  const QString note = mapNote();
  if (!note.isEmpty()) {
    painter.setFont(look::font(13, true));
    painter.setPen(track_look::kNote);
    painter.drawText(QRectF(10, 8, view_.width() - 20, 24), Qt::AlignLeft | Qt::AlignVCenter, note);
  }
  if (scene_.path.empty()) {
    painter.setFont(look::font(14, true));
    painter.setPen(look::kCaptionGrey);
    painter.drawText(QRectF(0, 0, view_.width(), view_.height()), Qt::AlignCenter,
                     "No track was recorded for this leg.");
  }
}

void LegMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintOn(painter);
}

void LegMapWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_.setViewport(width(), height());
  if (!moved_) fitToLeg();
}

bool LegMapWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF at = help->pos();
    const int i = checkpointAt(scene_, view_, {at.x(), at.y()});
    if (i < 0) {
      QToolTip::hideText();
    } else {
      const SceneCheckpoint& c = scene_.checkpoints[static_cast<std::size_t>(i)];
      QToolTip::showText(help->globalPos(),
                         track_look::pointerText(toQt(c.name), track_look::outcomeName(c.outcome)),
                         this);
    }
    // The event counts as handled whether or not a checkpoint is found, so QWidget shows no tip of
    // its own.
    return true;
  }
  return QWidget::event(event);
}

void LegMapWidget::wheelEvent(QWheelEvent* event) {
  // A standard wheel notch is 120 in angleDelta. One notch zooms by 1.25, two by 1.5625 and one
  // back by 0.8, and a touchpad's fractions give fractional powers.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  const QPointF at = event->position();
  view_.zoomAt({at.x(), at.y()}, std::pow(kNotch, notches));
  moved_ = true;
  update();
  event->accept();
}

void LegMapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Only a left press starts a drag; without it, mouseMoveEvent does nothing.
  dragFrom_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void LegMapWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  const QPoint at = event->position().toPoint();
  view_.panBy(at.x() - dragFrom_->x(), at.y() - dragFrom_->y());
  // Each move pans by the step since the last event, so the steps add up to the whole drag.
  dragFrom_ = at;
  moved_ = true;
  update();
}

void LegMapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_.reset();
  setCursor(Qt::OpenHandCursor);
}

}  // namespace aerotrace
