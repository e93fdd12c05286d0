// The projection and the view: where a position lands, the leg fitted, the
// wheel's zoom about the pointer and the drag's pan.
#include "map/map_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/distance.h"
#include "map/mercator.h"

namespace aerotrace::testing {
namespace {

TEST(MercatorTest, APositionComesBackFromThePlane) {
  for (const GeoPoint g : {GeoPoint{0, 0}, GeoPoint{47.26, 11.34}, GeoPoint{-33.9, 151.2},
                           GeoPoint{64.1, -21.9}, GeoPoint{-85, -180}, GeoPoint{85, 180}}) {
    const GeoPoint back = fromPlane(toPlane(g.latitude, g.longitude));
    EXPECT_NEAR(back.latitude, g.latitude, 1e-9) << g.latitude << " " << g.longitude;
    EXPECT_NEAR(back.longitude, g.longitude, 1e-9);
  }
  // The square world: the poles are held where the projection ends.
  EXPECT_NEAR(toPlane(kMercatorLimit, 0).y, 180, 1e-6);
  EXPECT_DOUBLE_EQ(toPlane(90, 0).y, toPlane(kMercatorLimit, 0).y);
  EXPECT_NEAR(toPlane(-90, 0).y, -toPlane(90, 0).y, 1e-9);
}

TEST(MercatorTest, ARadiusIsDrawnAtItsTrueSize) {
  // At the equator a degree of arc is a unit of the plane; at 60 degrees
  // Mercator draws everything twice as large.
  EXPECT_NEAR(planeLength(kMilesPerDegree, 0), 1, 1e-12);
  EXPECT_NEAR(planeLength(3, 60), 2 * 3 / kMilesPerDegree, 1e-12);
  // North-south: a circle's radius spans as much latitude on the plane.
  const double lat = 48.35;
  const double r = planeLength(3, lat);
  const double north = toPlane(lat + 3 / kMilesPerDegree, 0).y - toPlane(lat, 0).y;
  EXPECT_NEAR(north / r, 1, 1e-3);
}

TEST(MercatorTest, ALongitudeIsTakenNearItsReference) {
  const struct {
    double longitude, reference, expected;
  } cases[] = {{-179.5, 179.0, 180.5},
               {179.5, -179.0, -180.5},
               {11.3, 12.0, 11.3},
               {190.0, 0.0, -170.0},
               {-9.0, 170.0, -9.0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(longitudeNear(c.longitude, c.reference), c.expected) << c.longitude;
  }
}

MapView view(double width, double height) {
  MapView v;
  v.setViewport(width, height);
  return v;
}

TEST(MapViewTest, FittingShowsTheWholeBoxCentredWithItsMargin) {
  MapView v = view(744, 420);
  PlaneRect leg;
  leg.include(toPlane(47.2, 11.3));
  leg.include(toPlane(48.4, 12.2));
  v.fit(leg, 20);
  const ScreenPoint a = v.toScreen({leg.minX, leg.maxY});  // top-left
  const ScreenPoint b = v.toScreen({leg.maxX, leg.minY});  // bottom-right
  EXPECT_GE(a.x, 20 - 1e-9);
  EXPECT_GE(a.y, 20 - 1e-9);
  EXPECT_LE(b.x, 744 - 20 + 1e-9);
  EXPECT_LE(b.y, 420 - 20 + 1e-9);
  EXPECT_NEAR(a.x + b.x, 744, 1e-9) << "centred across";
  EXPECT_NEAR(a.y + b.y, 420, 1e-9) << "centred down";
  // The box is taller than wide here: it fills the height.
  EXPECT_NEAR(b.y - a.y, 420 - 40, 1e-9);
}

TEST(MapViewTest, FittingNothingShowsTheWorldAndAPointItsSurroundings) {
  MapView v = view(720, 720);
  v.fit(PlaneRect{}, 0);
  EXPECT_NEAR(v.pixelsPerUnit(), 2, 1e-12) << "360 units in 720 pixels";
  PlaneRect point;
  point.include(toPlane(47.26, 11.34));
  v.fit(point, 0);
  EXPECT_NEAR(v.pixelsPerUnit(), 720 / MapView::kLeastSpan, 1e-9);
  EXPECT_NEAR(v.toScreen(toPlane(47.26, 11.34)).x, 360, 1e-9);
}

TEST(MapViewTest, TheWheelZoomsAboutThePointer) {
  const struct {
    ScreenPoint at;
    double factor;
  } cases[] = {
      {{100, 50}, 1.25}, {{700, 400}, 0.8}, {{372, 210}, 4}, {{0, 0}, 1e9}, {{5, 9}, 1e-9}};
  for (const auto& c : cases) {
    MapView v = view(744, 420);
    PlaneRect leg;
    leg.include(toPlane(47.2, 11.3));
    leg.include(toPlane(48.4, 12.2));
    v.fit(leg, 20);
    const PlanePoint under = v.toPlane(c.at);
    const double before = v.pixelsPerUnit();
    v.zoomAt(c.at, c.factor);
    const ScreenPoint still = v.toScreen(under);
    EXPECT_NEAR(still.x, c.at.x, 1e-6) << c.factor;
    EXPECT_NEAR(still.y, c.at.y, 1e-6) << c.factor;
    if (c.factor > 1) {
      EXPECT_GT(v.pixelsPerUnit(), before);
    } else {
      EXPECT_LT(v.pixelsPerUnit(), before);
    }
    // Held within its bounds however far the wheel turns.
    EXPECT_LE(v.pixelsPerUnit(), MapView::kMostPixelsPerUnit);
    EXPECT_GE(v.pixelsPerUnit(), 420.0 / 720);
  }
}

TEST(MapViewTest, ADragMovesTheMapWithThePointer) {
  MapView v = view(744, 420);
  v.fit(PlaneRect{}, 0);
  v.zoomAt({372, 210}, 50);
  const PlanePoint p = toPlane(47.26, 11.34);
  const ScreenPoint before = v.toScreen(p);
  v.panBy(30, -12);
  const ScreenPoint after = v.toScreen(p);
  EXPECT_NEAR(after.x - before.x, 30, 1e-9);
  EXPECT_NEAR(after.y - before.y, -12, 1e-9);
  // The screen's corners and the plane agree both ways.
  const PlaneRect shown = v.visible();
  EXPECT_NEAR(v.toScreen({shown.minX, shown.maxY}).x, 0, 1e-9);
  EXPECT_NEAR(v.toScreen({shown.maxX, shown.minY}).y, 420, 1e-9);
}

}  // namespace
}  // namespace aerotrace::testing
