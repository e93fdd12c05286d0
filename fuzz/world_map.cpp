// The world map's file: any bytes are read whole or refused with a
// MapFileError. Each input is also read with its checksum put right, so
// that the fuzzer's changes reach the grid and the lines behind it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/world_map_file.h"

namespace {

void read(std::string_view bytes) {
  try {
    const aerotrace::WorldMap map = aerotrace::decodeWorldMap(bytes);
    // What the painter relies on: closed land has three points, each line
    // lies inside its box.
    for (const auto* lines : {&map.land, &map.borders}) {
      for (const aerotrace::MapLine& line : *lines) {
        if (line.points.size() < (lines == &map.land ? 3u : 2u)) __builtin_trap();
        for (const aerotrace::PlanePoint& p : line.points) {
          if (p.x < line.bounds.minX || p.x > line.bounds.maxX || p.y < line.bounds.minY ||
              p.y > line.bounds.maxY) {
            __builtin_trap();
          }
        }
      }
    }
  } catch (const aerotrace::MapFileError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  read(bytes);
  if (bytes.size() >= 8) {
    std::string sealed = bytes.substr(0, bytes.size() - 8);
    const std::uint64_t sum = aerotrace::worldMapChecksum(sealed);
    for (int i = 0; i < 8; ++i) sealed += static_cast<char>((sum >> (8 * i)) & 0xffu);
    read(sealed);
  }
  return 0;
}
