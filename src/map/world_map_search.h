#pragma once

// Where the program finds its world map: the first of a few folders (its
// own, then the build's data folder) that holds the file. A missing or
// damaged file leaves the Track window without a map, saying why.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "map/world_map.h"

namespace aerotrace {

inline constexpr const char* kWorldMapName = "world-50m.map";

struct WorldMapLoad {
  std::shared_ptr<const WorldMap> map;  // none when missing or refused
  std::string problem;                  // why there is none, for the pilot
};

// Reads the first folder's world-50m.map that exists; a damaged one is
// refused, and the later folders are not tried.
WorldMapLoad loadWorldMap(const std::vector<std::filesystem::path>& folders);

}  // namespace aerotrace
