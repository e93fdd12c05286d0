// Makes the world map's file (map/world_map_file.h) from a TopoJSON world
// with the objects "countries" and "land", such as world-atlas's
// countries-50m.json (Natural Earth's countries, with their land merged):
//
//   aerotrace-make-world-map COUNTRIES.json OUT.map
//
// The land's outlines come from "land"; the borders are the arcs that two
// countries share. Both keep TopoJSON's quantized grid. Exit 0; 2 on bad
// input or a file that cannot be written, with a message on standard error.
// scripts/make-world-map runs it.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/world_map_file.h"

namespace {

using aerotrace::GridLine;
using nlohmann::json;

// The arcs' points as whole steps of the grid (TopoJSON stores each arc's
// points as steps from the one before).
std::vector<GridLine> gridArcs(const json& topology) {
  std::vector<GridLine> arcs;
  for (const json& arc : topology.at("arcs")) {
    GridLine line;
    std::int32_t east = 0, north = 0;
    for (const json& step : arc) {
      east += step.at(0).get<std::int32_t>();
      north += step.at(1).get<std::int32_t>();
      line.push_back({east, north});
    }
    arcs.push_back(std::move(line));
  }
  return arcs;
}

// Every ring (a list of arc numbers; ~n is arc n backwards) of a Polygon or
// MultiPolygon.
std::vector<json> ringsOf(const json& geometry) {
  std::vector<json> rings;
  const std::string type = geometry.at("type").get<std::string>();
  if (type == "Polygon") {
    for (const json& ring : geometry.at("arcs")) rings.push_back(ring);
  } else if (type == "MultiPolygon") {
    for (const json& polygon : geometry.at("arcs")) {
      for (const json& ring : polygon) rings.push_back(ring);
    }
  }
  return rings;
}

std::size_t arcNumber(int n) { return static_cast<std::size_t>(n < 0 ? ~n : n); }

GridLine ringLine(const json& ring, const std::vector<GridLine>& arcs) {
  GridLine line;
  for (const json& number : ring) {
    const int n = number.get<int>();
    GridLine arc = arcs.at(arcNumber(n));
    if (n < 0) std::reverse(arc.begin(), arc.end());
    // Each arc begins where the one before ended.
    line.insert(line.end(), arc.begin() + (line.empty() ? 0 : 1), arc.end());
  }
  if (line.size() > 1 && line.front() == line.back()) line.pop_back();
  return line;
}

aerotrace::GridMap gridMap(const json& topology) {
  const std::vector<GridLine> arcs = gridArcs(topology);
  aerotrace::GridMap map;
  const json& transform = topology.at("transform");
  map.grid.longitudeStep = transform.at("scale").at(0).get<double>();
  map.grid.latitudeStep = transform.at("scale").at(1).get<double>();
  map.grid.longitudeOrigin = transform.at("translate").at(0).get<double>();
  map.grid.latitudeOrigin = transform.at("translate").at(1).get<double>();

  const json& objects = topology.at("objects");
  for (const json& geometry : objects.at("land").at("geometries")) {
    for (const json& ring : ringsOf(geometry)) {
      GridLine line = ringLine(ring, arcs);
      if (line.size() >= 3) map.land.push_back(std::move(line));
    }
  }

  // Which countries each arc bounds: an arc of two is a border.
  std::map<std::size_t, std::set<std::size_t>> countriesOfArc;
  const json& countries = objects.at("countries").at("geometries");
  for (std::size_t c = 0; c < countries.size(); ++c) {
    for (const json& ring : ringsOf(countries[c])) {
      for (const json& n : ring) countriesOfArc[arcNumber(n.get<int>())].insert(c);
    }
  }
  for (const auto& [arc, owners] : countriesOfArc) {
    if (owners.size() >= 2 && arcs.at(arc).size() >= 2) map.borders.push_back(arcs.at(arc));
  }
  return map;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: aerotrace-make-world-map COUNTRIES.json OUT.map\n", stderr);
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const aerotrace::GridMap map = gridMap(json::parse(in));
    const std::string bytes = aerotrace::encodeWorldMap(map);
    // Read back as the program reads it: what cannot be drawn is not written.
    aerotrace::decodeWorldMap(bytes);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      throw std::runtime_error(std::string("cannot write ") + argv[2]);
    }
    std::printf("%zu land outlines, %zu borders, %zu bytes\n", map.land.size(), map.borders.size(),
                bytes.size());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aerotrace-make-world-map: %s\n", e.what());
    return 2;
  }
}
