#pragma once

// The world map's file, small enough to ship beside the program and read
// whole in a moment. Its layout, little-endian:
//
//   8 bytes   "AEROMAP1"
//   4 doubles the grid: degrees of longitude and of latitude a step, and
//             the longitude and latitude of step 0
//   the land, then the borders: a count of lines, then each line as its
//             count of points and its points, each point as its steps east
//             and north from the one before (the first from step 0)
//   8 bytes   FNV-1a (64 bits) of every byte before it
//
// Counts and steps are LEB128 numbers of at most five bytes, the steps
// zigzag-coded. Nothing follows the checksum. A file that breaks any of
// this, or that puts a point off the globe, is refused whole.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "map/world_map.h"

namespace aerotrace {

struct MapGrid {
  double longitudeStep = 0;
  double latitudeStep = 0;
  double longitudeOrigin = 0;
  double latitudeOrigin = 0;
};

// A line as whole steps of the grid from step 0: east, north.
using GridLine = std::vector<std::array<std::int32_t, 2>>;

// What the file holds, before it is projected.
struct GridMap {
  MapGrid grid;
  std::vector<GridLine> land;  // closed outlines, the first point not repeated
  std::vector<GridLine> borders;
};

// Why a map file was refused, in words for the pilot: "cannot be read",
// "is damaged (...)".
class MapFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string encodeWorldMap(const GridMap& map);
// The checksum the file ends with, of every byte before it.
std::uint64_t worldMapChecksum(std::string_view framed);
// Throws MapFileError.
WorldMap decodeWorldMap(std::string_view bytes);
// The file read and decoded; throws MapFileError.
WorldMap readWorldMap(const std::filesystem::path& file);

}  // namespace aerotrace
