#include "core/distance.h"

#include <gtest/gtest.h>

namespace aerotrace {
namespace {

TEST(DistanceTest, CoincidingPositionsAreExactlyZero) {
  // Positions where the cosine rounds past 1 without the clamp.
  const double cases[][2] = {{45.123456, 7.654321},
                             {0, 0},
                             {-33.9461, 151.1772},
                             {89.9999, -179.9999},
                             {51.4775, -0.461389}};
  for (const auto& p : cases) {
    EXPECT_EQ(distanceMiles(p[0], p[1], p[0], p[1]), 0.0) << p[0] << "," << p[1];
  }
}

TEST(DistanceTest, ArcsInMilesAt6909PerDegree) {
  struct Case {
    double lat1, lon1, lat2, lon2, miles;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 69.09},                 // one degree along a meridian
      {0, 0, 0, 1, 69.09},                 // one degree along the equator
      {0, 179.9, 0, -179.9, 0.2 * 69.09},  // across the antimeridian, no special case
      {0, 10, 0, 370, 0},                  // longitudes wrap through the cosine
      {90, 0, 90, 120, 0},                 // the pole is one point
      {0, 0, 0, 180, 180 * 69.09},         // antipodes
      {60, 0, 60, 1, 34.5447},             // shorter than the parallel's 34.545 arc
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(distanceMiles(c.lat1, c.lon1, c.lat2, c.lon2), c.miles, 1e-3)
        << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2;
  }
}

TEST(DistanceTest, SymmetricInItsTwoPositions) {
  EXPECT_EQ(distanceMiles(48.3538, 11.7861, 50.0379, 8.5622),
            distanceMiles(50.0379, 8.5622, 48.3538, 11.7861));
}

TEST(BearingTest, InitialGreatCircleBearingInEveryQuadrantAndAcrossTheAntimeridian) {
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2, degrees;
  };
  const Case cases[] = {
      {"north", 47, 11, 48, 11, 0},
      {"east along the equator", 0, 10, 0, 11, 90},
      {"south", 48, 11, 47, 11, 180},
      {"west along the equator", 0, 11, 0, 10, 270},
      // Innsbruck to Munich, north-east; and back, south-west. The expected
      // bearings come from the chord between the two points projected on
      // the tangent plane at the first, a construction of their own.
      {"north-east", 47.2602, 11.3439, 48.3538, 11.7861, 15.03},
      {"south-west", 48.3538, 11.7861, 47.2602, 11.3439, 195.36},
      {"south-east", 48.3538, 11.7861, 47.2602, 12.7861, 148.07},
      {"north-west", 47.2602, 11.3439, 48.3538, 10.3439, 328.81},
      {"east across the antimeridian", 0, 179.5, 0, -179.5, 90},
      {"west across the antimeridian", 0, -179.5, 0, 179.5, 270},
      {"north-east across the antimeridian", -17, 178, -16, -179, 71.26},
      {"the same point", 47, 11, 47, 11, 0},
  };
  for (const Case& c : cases) {
    const double b = initialBearingDegrees(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_NEAR(b, c.degrees, 0.01) << c.name;
    EXPECT_GE(b, 0) << c.name;
    EXPECT_LT(b, 360) << c.name;
  }
}

}  // namespace
}  // namespace aerotrace
