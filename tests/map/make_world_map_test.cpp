// aerotrace-make-world-map over a small TopoJSON world of two countries
// side by side: the land is their merged outline, the one border the edge
// they share, and the coast is no border.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "map/mercator.h"
#include "map/world_map_file.h"
#include "temp_folder.h"

namespace aerotrace::testing {
namespace {

// Squares A (0..10) and B (10..20) of a tenth-degree grid. Arc 0 is their
// shared edge, arc 1 the rest of A, arc 2 the rest of B; arcs are written
// as steps, and ~0 (-1) is arc 0 backwards.
constexpr const char* kTwoCountries = R"({
  "type": "Topology",
  "transform": {"scale": [0.1, 0.1], "translate": [0, 0]},
  "arcs": [
    [[10, 0], [0, 10]],
    [[10, 10], [-10, 0], [0, -10], [10, 0]],
    [[10, 0], [10, 0], [0, 10], [-10, 0]]
  ],
  "objects": {
    "countries": {"type": "GeometryCollection", "geometries": [
      {"type": "Polygon", "arcs": [[0, 1]], "id": "A"},
      {"type": "MultiPolygon", "arcs": [[[-1, 2]]], "id": "B"}
    ]},
    "land": {"type": "GeometryCollection", "geometries": [
      {"type": "MultiPolygon", "arcs": [[[1, 2]]]}
    ]}
  }
})";

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

TEST(MakeWorldMapTest, TheLandIsTheMergedOutlineAndTheBorderTheSharedEdge) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path());
  std::ofstream(dir.path() / "world.json") << kTwoCountries;
  const std::string tool = AEROTRACE_MAKE_WORLD_MAP;
  ASSERT_EQ(run(tool + " " + (dir.path() / "world.json").string() + " " +
                (dir.path() / "world.map").string()),
            0);
  const WorldMap map = readWorldMap(dir.path() / "world.map");
  ASSERT_EQ(map.land.size(), 1u);
  EXPECT_EQ(map.land[0].points.size(), 6u) << "closed, its first point not repeated";
  EXPECT_NEAR(map.land[0].bounds.maxX, 2.0, 1e-9);
  ASSERT_EQ(map.borders.size(), 1u);
  ASSERT_EQ(map.borders[0].points.size(), 2u);
  for (const PlanePoint& p : map.borders[0].points) EXPECT_NEAR(fromPlane(p).longitude, 1.0, 1e-9);
  EXPECT_NEAR(fromPlane(map.borders[0].points[1]).latitude, 1.0, 1e-9);

  // Bad input: nothing written.
  std::ofstream(dir.path() / "broken.json") << R"({"type": "Topology", "arcs": [)";
  EXPECT_NE(run(tool + " " + (dir.path() / "broken.json").string() + " " +
                (dir.path() / "broken.map").string()),
            0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "broken.map"));
}

}  // namespace
}  // namespace aerotrace::testing
