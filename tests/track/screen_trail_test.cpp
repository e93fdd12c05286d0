// The trail as the map draws it: what a pixel cannot show is left out, and
// no line is drawn where the trail runs outside the view.
#include "track/screen_trail.h"

#include <gtest/gtest.h>

#include "track/altitude_scale.h"

namespace aerotrace::testing {
namespace {

MapView unitView() {
  // A pixel a unit, the plane's origin at the top-left corner.
  MapView v;
  v.setViewport(700, 400);
  v.fit(PlaneRect{0, -400, 700, 0, false}, 0);
  return v;
}

std::size_t joined(const std::vector<TrailVertex>& vertices) {
  std::size_t n = 0;
  for (const TrailVertex& v : vertices) n += v.joined ? 1 : 0;
  return n;
}

TEST(ScreenTrailTest, PointsWithinAPixelOfTheLastOneKeptAreLeftOut) {
  const MapView view = unitView();
  std::vector<PlanePoint> path;
  for (int i = 0; i < 20000; ++i) path.push_back({i * 0.03, -200});  // 600 pixels
  const std::vector<TrailVertex> kept = screenTrail(path, view, 1.0);
  EXPECT_GE(kept.size(), 500u);
  EXPECT_LE(kept.size(), 602u);
  EXPECT_EQ(kept.front().index, 0u);
  EXPECT_FALSE(kept.front().joined);
  EXPECT_EQ(kept.back().index, 19999u);
  EXPECT_EQ(joined(kept), kept.size() - 1) << "all of it in view";
}

TEST(ScreenTrailTest, NoLineRunsWhereTheTrailIsOutOfView) {
  const MapView view = unitView();
  // Far above the view, then down across it, then off to the right.
  const std::vector<PlanePoint> path = {{100, 500},  {200, 500},   {300, 500},
                                        {300, -200}, {5000, -200}, {5000, -300}};
  const std::vector<TrailVertex> kept = screenTrail(path, view, 1.0);
  ASSERT_EQ(kept.size(), path.size());
  const bool expected[] = {false, false, false, true, true, false};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].joined, expected[i]) << "vertex " << i;
  }
  EXPECT_TRUE(screenTrail({}, view, 1.0).empty());
}

TEST(AltitudeScaleTest, TheBandsSpanTheLegInWholeThousandsOfFeet) {
  std::vector<TrailPoint> trail(2);
  trail[0].altitude = 1906;
  trail[1].altitude = 11480;
  const AltitudeScale scale = AltitudeScale::forTrail(trail);
  EXPECT_DOUBLE_EQ(scale.low(), 1000);
  EXPECT_DOUBLE_EQ(scale.high(), 12000);
  const struct {
    double feet;
    int band;
  } cases[] = {{1000, 0}, {2099, 0}, {2100, 1}, {11999, 9}, {12000, 9}, {-500, 0}, {40000, 9}};
  for (const auto& c : cases) EXPECT_EQ(scale.band(c.feet), c.band) << c.feet;
  // A level flight and no flight still have a scale.
  EXPECT_DOUBLE_EQ(AltitudeScale::forTrail({trail[1], trail[1]}).high(), 12000);
  EXPECT_DOUBLE_EQ(AltitudeScale::forTrail({}).high(), 1000);
}

}  // namespace
}  // namespace aerotrace::testing
