/*
 * Draws the leg's altitude against miles flown, with each checkpoint's altitude window as a bar at
 * its mile. setScene works out, once per scene, the miles along the trail, the windows, the
 * touchdowns and the axes' range. xAt and yAt map miles and feet into the plot rectangle. The
 * painting and the tool-tip test both go through windowRect, so each bar and the area that shows
 * its tip stay in one place.
 */
#include "app/leg_profile_widget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/qt_text.h"
#include "app/track_look.h"
#include "app/window_look.h"

namespace aerotrace {
namespace {

constexpr double kWindowWidth = 8;  // pixels

// A step of the altitude lines giving three to six of them.
double gridStep(double span) {
  // Takes the first step giving at most six lines. A span of 9000 ft gives 9 lines at 1000 but 4.5
  // at 2000, so it picks 2000; any span above 120000 stays at 20000.
  double step = 1000;
  for (const double s : {1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
    step = s;
    if (span / s <= 6) break;
  }
  return step;
}

}  // namespace

LegProfileWidget::LegProfileWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("LegProfile");
}

void LegProfileWidget::setScene(const LegScene& scene) {
  scene_ = scene;
  miles_ = milesAlong(scene_.trail);
  windows_ = profileWindows(scene_, miles_);
  touchdowns_ = touchdownPoints(scene_.trail);
  range_ = profileRange(scene_.trail, miles_, windows_);
  update();
}

QRectF LegProfileWidget::plot() const {
  // Leaves 64 px on the left for the altitude figures, 16 px on the right, 10 px on top and 26 px
  // below for the miles, and keeps both sides at least 1 px.
  return QRectF(64, 10, std::max(1, width() - 64 - 16), std::max(1, height() - 10 - 26));
}

double LegProfileWidget::xAt(double miles) const {
  const QRectF r = plot();
  // For example, mile 50 of 200 in a 400-px plot starting at x = 64 lands at 164.
  return r.left() + miles / range_.miles * r.width();
}

double LegProfileWidget::yAt(double feet) const {
  const QRectF r = plot();
  const double share = (feet - range_.lowFeet) / (range_.highFeet - range_.lowFeet);
  // Altitudes outside the range are clamped to the plot's edges. With a range of 0 to 10000 ft,
  // 2500 ft sits a quarter of the way up.
  return r.bottom() - std::clamp(share, 0.0, 1.0) * r.height();
}

QRectF LegProfileWidget::windowRect(std::size_t checkpoint) const {
  for (const ProfileWindow& w : windows_) {
    if (w.checkpoint != checkpoint) continue;
    // A window open above has no top, so its bar reaches the top of the plot.
    const double top = w.openAbove ? plot().top() : yAt(w.highFeet);
    return QRectF(xAt(w.miles) - kWindowWidth / 2, top, kWindowWidth, yAt(w.lowFeet) - top);
  }
  // A checkpoint without a window gets an empty rectangle.
  return {};
}

void LegProfileWidget::paintOn(QPainter& painter) {
  painter.fillRect(rect(), look::kGrey32);
  const QRectF r = plot();
  painter.setFont(look::font(11));
  // The altitude lines and their figures.
  const double step = gridStep(range_.highFeet - range_.lowFeet);
  // The first line is at the first multiple of the step at or above the low end, so a low of 1500
  // ft with a step of 1000 gives 2000.
  for (double ft = std::ceil(range_.lowFeet / step) * step; ft <= range_.highFeet; ft += step) {
    const double y = yAt(ft);
    painter.setPen(QPen(look::kGrey64, 1));
    painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    painter.setPen(look::kCaptionGrey);
    painter.drawText(QRectF(0, y - 8, r.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QString("%L1 ft").arg(static_cast<int>(ft)));
  }
  painter.setPen(look::kCaptionGrey);
  painter.drawText(QRectF(r.left(), r.bottom() + 4, 120, 18), Qt::AlignLeft, "0 mi");
  painter.drawText(QRectF(r.right() - 160, r.bottom() + 4, 160, 18), Qt::AlignRight,
                   QString("%L1 mi flown").arg(range_.miles, 0, 'f', 0));
  // With no trail, the axes and their figures are still drawn, behind the message.
  if (scene_.trail.empty()) {
    painter.drawText(r, Qt::AlignCenter, "No track was recorded for this leg.");
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing, true);

  // The windows behind the altitude flown.
  for (const ProfileWindow& w : windows_) {
    const SceneCheckpoint& c = scene_.checkpoints[w.checkpoint];
    QColor colour = track_look::outcomeColour(c.outcome);
    painter.setPen(QPen(colour, 1.2));
    colour.setAlpha(70);
    painter.setBrush(colour);
    painter.drawRect(windowRect(w.checkpoint));
  }

  // The altitude, its area shaded, at most a few points a pixel.
  const std::vector<std::size_t> points =
      profilePoints(scene_.trail, miles_, range_.miles / r.width());
  QPolygonF line;
  for (const std::size_t i : points) line.append({xAt(miles_[i]), yAt(scene_.trail[i].altitude)});
  QPolygonF area = line;
  // The shaded area is closed straight down to the plot's bottom under the last point and back
  // under the first.
  area.append({line.back().x(), r.bottom()});
  area.append({line.front().x(), r.bottom()});
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 206, 255, 40));
  painter.drawPolygon(area);
  painter.setPen(QPen(QColor(0, 206, 255), 1.8));
  painter.drawPolyline(line);

  // Where each window met the trail.
  for (const ProfileWindow& w : windows_) {
    const SceneCheckpoint& c = scene_.checkpoints[w.checkpoint];
    // Reads the checkpoint's closest trail point without checking it, so each window's checkpoint
    // must have one.
    const std::size_t i = *c.trailPoint;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(track_look::outcomeColour(c.outcome));
    painter.drawEllipse(QPointF(xAt(miles_[i]), yAt(scene_.trail[i].altitude)), 3.5, 3.5);
  }

  // The touchdowns: a white mark pointing down at the ground.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (const std::size_t i : touchdowns_) {
    const QPointF at(xAt(miles_[i]), yAt(scene_.trail[i].altitude));
    // The triangle's tip is at the touchdown, with its 10-px base 9 px above.
    painter.drawPolygon(QPolygonF({at, at + QPointF(-5, -9), at + QPointF(5, -9)}));
  }
}

void LegProfileWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintOn(painter);
}

bool LegProfileWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const QPointF at = static_cast<QHelpEvent*>(event)->pos();
  for (const ProfileWindow& w : windows_) {
    // A pointer within 3 px of a bar still shows its tip.
    if (!windowRect(w.checkpoint).adjusted(-3, -3, 3, 3).contains(at)) continue;
    const SceneCheckpoint& c = scene_.checkpoints[w.checkpoint];
    const QString window = w.openAbove ? QString("above %L1 ft").arg(static_cast<int>(w.lowFeet))
                                       : QString("%L1 - %L2 ft")
                                             .arg(static_cast<int>(w.lowFeet))
                                             .arg(static_cast<int>(w.highFeet));
    QToolTip::showText(
        static_cast<QHelpEvent*>(event)->globalPos(),
        track_look::pointerText(toQt(c.name), window + ", " + track_look::outcomeName(c.outcome)),
        this);
    return true;
  }
  QToolTip::hideText();
  // With no window under the pointer, any tip shown is hidden and the event still counts as
  // handled.
  return true;
}

}  // namespace aerotrace
