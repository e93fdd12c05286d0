// The profile's geometry: miles along the trail, touchdowns, where each
// altitude window stands, the range drawn, and the points a pixel needs.
#include "track/leg_profile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/distance.h"

namespace aerotrace::testing {
namespace {

TrailPoint at(double latitude, double altitude, bool onGround = false) {
  TrailPoint p;
  p.latitude = latitude;
  p.longitude = 11.34;
  p.altitude = altitude;
  p.onGround = onGround;
  return p;
}

TEST(LegProfileTest, MilesCountAlongTheTrailItself) {
  // North, south and north again: the miles flown, not the distance made good.
  const std::vector<TrailPoint> trail = {at(47, 0), at(48, 0), at(47.5, 0), at(48.5, 0)};
  const std::vector<double> miles = milesAlong(trail);
  ASSERT_EQ(miles.size(), 4u);
  EXPECT_DOUBLE_EQ(miles[0], 0);
  EXPECT_NEAR(miles[1], kMilesPerDegree, 1e-6);
  EXPECT_NEAR(miles[3], 2.5 * kMilesPerDegree, 1e-6);
  EXPECT_TRUE(milesAlong({}).empty());
}

TEST(LegProfileTest, ATouchdownIsAPointOnTheGroundAfterOneInTheAir) {
  const struct {
    const char* what;
    std::vector<bool> ground;
    std::vector<std::size_t> touchdowns;
  } cases[] = {
      {"from the gate to a landing", {true, true, false, false, true, true}, {4}},
      {"a bounce", {false, true, false, true}, {1, 3}},
      {"never down", {false, false}, {}},
      {"on the ground throughout", {true, true}, {}},
  };
  for (const auto& c : cases) {
    std::vector<TrailPoint> trail;
    for (const bool g : c.ground) trail.push_back(at(47, 0, g));
    EXPECT_EQ(touchdownPoints(trail), c.touchdowns) << c.what;
  }
}

TEST(LegProfileTest, AWindowStandsWhereTheTrailMetItsCheckpoint) {
  const std::vector<TrailPoint> trail = {at(47, 2000), at(47.1, 8000), at(47.2, 9000),
                                         at(47.3, 3000)};
  const std::vector<double> miles = milesAlong(trail);
  LegScene scene;
  scene.trail = trail;
  SceneCheckpoint captured;
  captured.trailPoint = 1;
  captured.captured = true;
  captured.lowFeet = 7000;
  captured.highFeet = 11000;
  SceneCheckpoint missed;  // closest at the third point
  missed.trailPoint = 2;
  missed.lowFeet = 0;
  missed.highFeet = 99999;
  SceneCheckpoint nowhere;  // no trail point: not on the profile
  scene.checkpoints = {captured, nowhere, missed};

  const std::vector<ProfileWindow> windows = profileWindows(scene, miles);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].checkpoint, 0u);
  EXPECT_DOUBLE_EQ(windows[0].miles, miles[1]);
  EXPECT_FALSE(windows[0].openAbove);
  EXPECT_EQ(windows[1].checkpoint, 2u);
  EXPECT_DOUBLE_EQ(windows[1].miles, miles[2]);
  EXPECT_TRUE(windows[1].openAbove) << "99999 is no ceiling";

  // From the ground to above the first window's ceiling; the open one does
  // not stretch it to 99,999 ft.
  const ProfileRange range = profileRange(trail, miles, windows);
  EXPECT_DOUBLE_EQ(range.lowFeet, 0);
  EXPECT_DOUBLE_EQ(range.highFeet, 13000);
  EXPECT_DOUBLE_EQ(range.miles, miles.back());
  // Below the sea (a Dead Sea airfield) the profile reaches down.
  EXPECT_DOUBLE_EQ(profileRange({at(31, -1300), at(31.1, 500)}, {0, 7}, {}).lowFeet, -2000);
  EXPECT_DOUBLE_EQ(profileRange({}, {}, {}).highFeet, 1000);
}

TEST(LegProfileTest, APixelColumnKeepsItsFirstLowestHighestAndLastPoints) {
  // 20,000 points over 200 miles, with one spike.
  std::vector<TrailPoint> trail;
  std::vector<double> miles;
  for (int i = 0; i < 20000; ++i) {
    trail.push_back(at(47, 5000 + (i % 7) * 10));
    miles.push_back(i * 0.01);
  }
  trail[12345].altitude = 30000;
  const std::vector<std::size_t> kept = profilePoints(trail, miles, 200.0 / 700);
  EXPECT_LE(kept.size(), 4u * 701);
  EXPECT_EQ(kept.front(), 0u);
  EXPECT_EQ(kept.back(), 19999u);
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  EXPECT_NE(std::find(kept.begin(), kept.end(), 12345u), kept.end()) << "the spike stays";
  EXPECT_TRUE(profilePoints(trail, miles, 0).empty());
}

}  // namespace
}  // namespace aerotrace::testing
