#pragma once

// Which part of the map's plane a window shows, and at what size: the leg
// fitted at first, then the wheel's zoom about the pointer and the drag's
// pan. Screen points count pixels from the view's top-left corner, y down.

#include "map/plane.h"

namespace aerotrace {

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

class MapView {
 public:
  // About five metres a pixel: closer shows nothing more of the map.
  static constexpr double kMostPixelsPerUnit = 20000;
  // A lone point is shown with about this much plane (some 20 miles) round it.
  static constexpr double kLeastSpan = 0.3;

  // The view's size in pixels; the plane point at its centre stays there.
  void setViewport(double width, double height);
  double width() const { return width_; }
  double height() const { return height_; }

  // Shows all of `bounds` as large as it fits with `margin` pixels round it,
  // centred; the whole world when the bounds are empty.
  void fit(const PlaneRect& bounds, double margin);
  // Scales by `factor` (above 1 closer), keeping the plane point under `at`
  // where it is, within the view's least and most scale.
  void zoomAt(ScreenPoint at, double factor);
  // Moves the map with the pointer by (dx, dy) pixels.
  void panBy(double dx, double dy);

  ScreenPoint toScreen(PlanePoint p) const;
  PlanePoint toPlane(ScreenPoint s) const;
  // The plane in view.
  PlaneRect visible() const;
  double pixelsPerUnit() const { return scale_; }
  PlanePoint centre() const { return centre_; }

 private:
  double leastScale() const;
  double heldScale(double scale) const;

  PlanePoint centre_;
  double scale_ = 1;
  double width_ = 1;
  double height_ = 1;
};

}  // namespace aerotrace
