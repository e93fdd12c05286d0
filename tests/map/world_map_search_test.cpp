// Where the world map comes from: the first folder that holds it; a damaged
// one is refused with its reason, not passed over for another.
#include "map/world_map_search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "map/world_map_file.h"
#include "temp_folder.h"

namespace aerotrace::testing {
namespace {

void writeMap(const std::filesystem::path& folder, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / kWorldMapName, std::ios::binary) << bytes;
}

std::string goodMap(int lines) {
  GridMap m;
  m.grid = {0.01, 0.01, -180, -90};
  for (int i = 0; i < lines; ++i) m.land.push_back({{100, 100}, {200, 100}, {150, 200}});
  return encodeWorldMap(m);
}

TEST(WorldMapSearchTest, TheFirstFolderHoldingTheMapGivesIt) {
  TempFolder dir;
  const auto own = dir.path() / "own", build = dir.path() / "build";
  writeMap(build, goodMap(2));
  WorldMapLoad load = loadWorldMap({own, build});
  ASSERT_NE(load.map, nullptr) << load.problem;
  EXPECT_EQ(load.map->land.size(), 2u);

  writeMap(own, goodMap(1));
  load = loadWorldMap({own, build});
  ASSERT_NE(load.map, nullptr);
  EXPECT_EQ(load.map->land.size(), 1u);

  // Damaged beside the program: refused, whatever the build's folder holds.
  const std::string good = goodMap(1);
  writeMap(own, good.substr(0, good.size() - 3));
  load = loadWorldMap({own, build});
  EXPECT_EQ(load.map, nullptr);
  EXPECT_NE(load.problem.find("damaged"), std::string::npos) << load.problem;
}

TEST(WorldMapSearchTest, NoFolderHoldingItSaysTheMapIsMissing) {
  TempFolder dir;
  const WorldMapLoad load = loadWorldMap({dir.path() / "a", dir.path() / "b"});
  EXPECT_EQ(load.map, nullptr);
  EXPECT_EQ(load.problem, "The map file world-50m.map is missing.");
}

}  // namespace
}  // namespace aerotrace::testing
