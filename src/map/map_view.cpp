/*
 * Holds the view's centre on the plane, its scale in pixels per plane unit and its size in pixels.
 * Every change of scale passes through heldScale, which keeps it between leastScale and
 * kMostPixelsPerUnit. toScreen and toPlane are inverses that flip y, since screen y grows downward
 * and plane y northward.
 */
#include "map/map_view.h"

#include <algorithm>

namespace aerotrace {
namespace {

// The plane's square world: 360 degrees of longitude, and as much of
// Mercator's ordinate.
constexpr double kWorld = 360;

}  // namespace

void MapView::setViewport(double width, double height) {
  // At least one pixel each way keeps leastScale above zero and the divisions by scale_ defined.
  width_ = std::max(1.0, width);
  height_ = std::max(1.0, height);
  scale_ = heldScale(scale_);
}

// The smaller side can show twice the world's 360 units: an 800 by 600 view gives 600 / 720, about
// 0.83.
double MapView::leastScale() const { return std::min(width_, height_) / (2 * kWorld); }

double MapView::heldScale(double scale) const {
  return std::clamp(scale, leastScale(), kMostPixelsPerUnit);
}

void MapView::fit(const PlaneRect& bounds, double margin) {
  PlaneRect shown = bounds;
  if (shown.empty) {
    shown.include(PlanePoint{-kWorld / 2, -kWorld / 2});
    shown.include(PlanePoint{kWorld / 2, kWorld / 2});
  }
  centre_ = {(shown.minX + shown.maxX) / 2, (shown.minY + shown.maxY) / 2};
  // kLeastSpan keeps a lone point or a straight line from asking for an endless scale.
  const double spanX = std::max(shown.width(), kLeastSpan);
  const double spanY = std::max(shown.height(), kLeastSpan);
  const double roomX = std::max(1.0, width_ - 2 * margin);
  const double roomY = std::max(1.0, height_ - 2 * margin);
  scale_ = heldScale(std::min(roomX / spanX, roomY / spanY));
}

void MapView::zoomAt(ScreenPoint at, double factor) {
  const PlanePoint held = toPlane(at);
  scale_ = heldScale(scale_ * factor);
  // The new centre is toPlane solved for the centre, so the point under `at` stays under it after
  // the scale changes.
  centre_ = {held.x - (at.x - width_ / 2) / scale_, held.y + (at.y - height_ / 2) / scale_};
}

void MapView::panBy(double dx, double dy) {
  centre_.x -= dx / scale_;
  // Longitude pans without bound, while the centre's y is held inside the world.
  centre_.y = std::clamp(centre_.y + dy / scale_, -kWorld / 2, kWorld / 2);
}

ScreenPoint MapView::toScreen(PlanePoint p) const {
  return {width_ / 2 + (p.x - centre_.x) * scale_, height_ / 2 - (p.y - centre_.y) * scale_};
}

PlanePoint MapView::toPlane(ScreenPoint s) const {
  return {centre_.x + (s.x - width_ / 2) / scale_, centre_.y - (s.y - height_ / 2) / scale_};
}

PlaneRect MapView::visible() const {
  PlaneRect r;
  // Two opposite corners are enough, because the plane's axes line up with the screen's.
  r.include(toPlane({0, 0}));
  r.include(toPlane({width_, height_}));
  return r;
}

}  // namespace aerotrace
