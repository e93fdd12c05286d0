// The world map's file: a good one read back point for point, and every
// kind of broken one refused whole, never half-read.
#include "map/world_map_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "map/mercator.h"
#include "temp_folder.h"

namespace aerotrace::testing {
namespace {

// A grid of a hundredth of a degree from (-180, -90).
GridMap smallMap() {
  GridMap m;
  m.grid = {0.01, 0.01, -180, -90};
  // A square of land round Innsbruck, and a border across it.
  m.land = {{{19100, 13700}, {19200, 13700}, {19200, 13800}, {19100, 13800}}};
  m.borders = {{{19150, 13700}, {19150, 13800}}};
  return m;
}

GeoPoint geo(PlanePoint p) { return fromPlane(p); }

std::string whyRefused(const std::string& bytes) {
  try {
    decodeWorldMap(bytes);
  } catch (const MapFileError& e) {
    return e.what();
  }
  return "";
}

// The checksum a crafted file needs to reach the checks behind it.
std::string signed_(std::string body) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : body) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  for (int i = 0; i < 8; ++i) body += static_cast<char>((hash >> (8 * i)) & 0xffu);
  return body;
}

std::string unsigned_(const std::string& file) { return file.substr(0, file.size() - 8); }

TEST(WorldMapFileTest, AGoodFileIsReadBackPointForPoint) {
  const WorldMap map = decodeWorldMap(encodeWorldMap(smallMap()));
  ASSERT_EQ(map.land.size(), 1u);
  ASSERT_EQ(map.borders.size(), 1u);
  ASSERT_EQ(map.land[0].points.size(), 4u);
  const GeoPoint corner = geo(map.land[0].points[2]);
  EXPECT_NEAR(corner.longitude, 12.0, 1e-9);
  EXPECT_NEAR(corner.latitude, 48.0, 1e-9);
  EXPECT_NEAR(geo(map.borders[0].points[0]).longitude, 11.5, 1e-9);
  // Each line knows its box.
  EXPECT_DOUBLE_EQ(map.land[0].bounds.minX, 11.0);
  EXPECT_DOUBLE_EQ(map.land[0].bounds.maxX, 12.0);
  EXPECT_DOUBLE_EQ(map.land[0].bounds.maxY, toPlane(48, 12).y);
}

TEST(WorldMapFileTest, EveryShorterFileIsRefused) {
  const std::string good = encodeWorldMap(smallMap());
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_NE(whyRefused(good.substr(0, n)), "") << "cut at " << n;
  }
}

TEST(WorldMapFileTest, EveryChangedByteIsRefused) {
  const std::string good = encodeWorldMap(smallMap());
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const unsigned flip : {0x01u, 0x80u, 0xffu}) {
      std::string bad = good;
      bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ flip);
      EXPECT_NE(whyRefused(bad), "") << "byte " << i << " ^ " << flip;
    }
  }
  EXPECT_NE(whyRefused(good + '\0'), "") << "a byte after the checksum";
}

// Past a right checksum, what the body says is checked all the same.
TEST(WorldMapFileTest, ABodyThatBreaksTheLayoutIsRefusedWhatsoeverItsChecksum) {
  const std::string good = unsigned_(encodeWorldMap(smallMap()));
  GridMap offGlobe = smallMap();
  offGlobe.borders[0][1] = {19150, 99999};
  GridMap shortLand = smallMap();
  shortLand.land[0].resize(2);
  GridMap noGrid = smallMap();
  noGrid.grid.longitudeStep = 0;
  GridMap nanGrid = smallMap();
  nanGrid.grid.latitudeStep = std::nan("");
  // The land's count of lines, 0x7f in place of 1, says far more than follows.
  std::string overlong = good;
  overlong[8 + 32] = 0x7f;
  // A number of six bytes.
  std::string longNumber = good.substr(0, 8 + 32) + std::string(5, '\x81') + '\x01';
  const struct {
    const char* what;
    std::string file;
    const char* why;
  } cases[] = {
      {"a point off the globe", encodeWorldMap(offGlobe), "off the globe"},
      {"a land outline of two points", encodeWorldMap(shortLand), "too short"},
      {"a grid without steps", encodeWorldMap(noGrid), "grid"},
      {"a grid of NaN", encodeWorldMap(nanGrid), "grid"},
      {"a count past the end", signed_(overlong), "count"},
      {"a number too long", signed_(longNumber), "too long"},
      {"bytes after the borders", signed_(good + std::string(2, '\0')), "follow"},
      {"another program's file", "PK\x03\x04 whatever", "not a map"},
      {"an empty file", "", "not a map"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(whyRefused(c.file).find(c.why), std::string::npos)
        << c.what << ": " << whyRefused(c.file);
  }
}

TEST(WorldMapFileTest, AMissingFileCannotBeRead) {
  TempFolder dir;
  try {
    readWorldMap(dir.path() / "world-50m.map");
    FAIL() << "read a file that is not there";
  } catch (const MapFileError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
  }
  std::filesystem::create_directories(dir.path());
  const std::string bytes = encodeWorldMap(smallMap());
  std::ofstream(dir.path() / "small.map", std::ios::binary) << bytes;
  EXPECT_EQ(readWorldMap(dir.path() / "small.map").land.size(), 1u);
}

// The file the program ships: the whole world's land and its borders.
TEST(WorldMapFileTest, TheShippedMapHoldsTheWorld) {
  const WorldMap map = readWorldMap(AEROTRACE_WORLD_MAP);
  EXPECT_GT(map.land.size(), 1000u);
  EXPECT_GT(map.borders.size(), 300u);
  PlaneRect all;
  std::size_t points = 0;
  for (const MapLine& line : map.land) {
    all.include(line.bounds);
    points += line.points.size();
  }
  EXPECT_NEAR(all.minX, -180, 0.01);
  EXPECT_NEAR(all.maxX, 180, 0.01);
  EXPECT_GT(points, 50000u);
}

}  // namespace
}  // namespace aerotrace::testing
