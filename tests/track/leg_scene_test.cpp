// A logbook leg on the map's plane: its trail, its circles with their
// outcomes and true radii, its airports, and the box the view opens on.
#include "track/leg_scene.h"

#include <gtest/gtest.h>

#include "map/mercator.h"

namespace aerotrace::testing {
namespace {

// Every point gets the same 5000 ft altitude unless one is given, so only the position matters in
// these tests.
TrailPoint at(double latitude, double longitude, double altitude = 5000) {
  TrailPoint p;
  p.latitude = latitude;
  p.longitude = longitude;
  p.altitude = altitude;
  return p;
}

// Each checkpoint has a range of 3 and a 7000 to 11000 ft window; done and ok pick the outcome,
// and trailIndex is the trail point that met it, with -1 for none.
oLegDet checkpoint(const char* name, double latitude, double longitude, bool done, bool ok,
                   int trailIndex) {
  oLegDet c;
  c.Descr = name;
  c.Latitude = latitude;
  c.Longitude = longitude;
  c.cRange = 3;
  c.MinAlt = 7000;
  c.MaxAlt = 11000;
  c.Done = done;
  c.Ok = ok;
  c.trailIndex = trailIndex;
  return c;
}

LogbookEntry leg() {
  LogbookEntry e;
  e.departure = {"LOWI", true, 47.26, 11.34};
  // A false second field keeps this airport out of the scene's airports.
  e.destination = {"EDDM", false, 0, 0};  // not in the airport list
  // Eleven points step 0.1° north and 0.05° east, from (47.26, 11.34) to (48.26, 11.84).
  for (int i = 0; i <= 10; ++i) e.trail.push_back(at(47.26 + 0.1 * i, 11.34 + 0.05 * i));
  // Trail point 3 is (47.56, 11.49) and point 6 is (47.86, 11.64), so the first two indexes match
  // their centres; 99 lies past the eleven points.
  e.checkpoints = {checkpoint("Passed", 47.56, 11.49, true, true, 3),
                   checkpoint("Wrong", 47.86, 11.64, true, false, 6),
                   checkpoint("Missed", 47.86, 12.14, false, false, -1),
                   checkpoint("Stale index", 48.06, 11.7, true, true, 99)};
  return e;
}

TEST(LegSceneTest, EachCheckpointHasItsOutcomeRadiusAndPlaceOnTheTrail) {
  const LegScene s = legScene(leg());
  ASSERT_EQ(s.path.size(), 11u);
  ASSERT_EQ(s.checkpoints.size(), 4u);
  const struct {
    SceneOutcome outcome;
    std::size_t trailPoint;
    bool captured;
  } expected[] = {{SceneOutcome::Passed, 3, true},
                  {SceneOutcome::Wrong, 6, true},
                  // Never captured: where the trail came closest (47.96, 11.69).
                  {SceneOutcome::Missed, 7, false},
                  // An index past the trail is not trusted.
                  {SceneOutcome::Passed, 8, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    const SceneCheckpoint& c = s.checkpoints[i];
    EXPECT_EQ(c.outcome, expected[i].outcome) << c.name;
    ASSERT_TRUE(c.trailPoint) << c.name;
    EXPECT_EQ(*c.trailPoint, expected[i].trailPoint) << c.name;
    EXPECT_EQ(c.captured, expected[i].captured) << c.name;
  }
  // The radius is the range of 3 turned into plane length at the checkpoint's own latitude,
  // 47.86°.
  EXPECT_DOUBLE_EQ(s.checkpoints[2].radius, planeLength(3, 47.86));
  EXPECT_DOUBLE_EQ(s.checkpoints[0].lowFeet, 7000);
  // Only the located airport.
  ASSERT_EQ(s.airports.size(), 1u);
  EXPECT_EQ(s.airports[0].code, "LOWI");
  // The box holds every circle whole: the missed one sticks out east.
  const SceneCheckpoint& missed = s.checkpoints[2];
  // Missed sits at 12.14° east, beyond the trail's end at 11.84°, so its circle's east edge sets
  // maxX.
  EXPECT_DOUBLE_EQ(s.bounds.maxX, missed.centre.x + missed.radius);
}

TEST(LegSceneTest, ALegOfTheServerDrawsItsTrackWithOutcomesUnknown) {
  LogbookEntry e = leg();
  e.trail.clear();
  e.outcomesKnown = false;
  oRoute r;
  r.Latitude = 47.5;
  r.Longitude = 11.5;
  r.Alt = 9000;
  // With the trail cleared, the scene's trail comes from the track, and each route point's Alt
  // becomes that point's altitude.
  e.track = {r, r};
  const LegScene s = legScene(e);
  EXPECT_EQ(s.trail.size(), 2u);
  EXPECT_DOUBLE_EQ(s.trail[0].altitude, 9000);
  for (const SceneCheckpoint& c : s.checkpoints) {
    EXPECT_EQ(c.outcome, SceneOutcome::Unknown) << c.name;
  }
}

TEST(LegSceneTest, AnEmptyTrailLeavesTheCirclesAndAirports) {
  LogbookEntry e = leg();
  e.trail.clear();
  const LegScene s = legScene(e);
  EXPECT_TRUE(s.path.empty());
  for (const SceneCheckpoint& c : s.checkpoints) EXPECT_FALSE(c.trailPoint) << c.name;
  // The circles and the located airport still make a box; an entry with nothing in it leaves the
  // box empty.
  EXPECT_FALSE(s.bounds.empty);
  EXPECT_TRUE(legScene(LogbookEntry{}).bounds.empty);
}

TEST(LegSceneTest, ALegAcrossTheDateLineStaysInOnePiece) {
  LogbookEntry e;
  for (const double lon : {178.0, 179.0, 179.9, -179.9, -179.0}) e.trail.push_back(at(-17, lon));
  e.checkpoints = {checkpoint("East of the line", -17, -179.5, true, true, -1)};
  e.destination = {"NFTF", true, -17, -178.5};
  const LegScene s = legScene(e);
  // -179.9 is carried on as -179.9 + 360 = 180.1, so the path does not jump back across the map;
  // the circle at -179.5 and the airport at -178.5 follow to 180.5 and 181.5.
  EXPECT_DOUBLE_EQ(s.path[3].x, 180.1);
  EXPECT_DOUBLE_EQ(s.path[4].x, 181.0);
  EXPECT_DOUBLE_EQ(s.checkpoints[0].centre.x, 180.5);
  EXPECT_DOUBLE_EQ(s.airports[0].at.x, 181.5);
  EXPECT_LT(s.bounds.width(), 5);
}

}  // namespace
}  // namespace aerotrace::testing
