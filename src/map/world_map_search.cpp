/*
 * Tries the folders in order; the first one holding the map as a regular file decides the result,
 * either its map or its refusal message.
 */
#include "map/world_map_search.h"

#include "map/world_map_file.h"

namespace aerotrace {

WorldMapLoad loadWorldMap(const std::vector<std::filesystem::path>& folders) {
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path file = folder / kWorldMapName;
    std::error_code error;
    // A check that fails with an error counts the same as a file that is absent.
    if (!std::filesystem::is_regular_file(file, error)) continue;
    try {
      return {std::make_shared<const WorldMap>(readWorldMap(file)), {}};
    } catch (const MapFileError& e) {
      return {nullptr, e.what()};
    }
  }
  return {nullptr, std::string("The map file ") + kWorldMapName + " is missing."};
}

}  // namespace aerotrace
