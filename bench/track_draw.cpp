// The Track window's drawing: a 20,000-point trail with 50 checkpoints over
// the shipped world map, painted offscreen into an image the window's size.
// Prints the median and the slowest of repeated draws, each with the world
// painted again (the view moved), and with the world's layer kept (a paint
// where only the pointer's tip changed); the target is a median of at most
// 50 ms for the first.
//
//   track_draw [POINTS] [CHECKPOINTS] [DRAWS]
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/leg_map_widget.h"
#include "app/leg_profile_widget.h"
#include "map/world_map_file.h"
#include "sample_leg.h"
#include "track/leg_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  double median, slowest;
};

template <typename Draw>
Figures measure(int draws, Draw draw) {
  std::vector<double> times;
  for (int i = 0; i < draws; ++i) {
    const Clock::time_point start = Clock::now();
    draw(i);
    times.push_back(millisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int points = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int checkpoints = argc > 2 ? std::atoi(argv[2]) : 50;
  const int draws = argc > 3 ? std::max(1, std::atoi(argv[3])) : 31;

  const Clock::time_point readStart = Clock::now();
  auto world =
      std::make_shared<const aerotrace::WorldMap>(aerotrace::readWorldMap(AEROTRACE_WORLD_MAP));
  const double readMs = millisecondsSince(readStart);
  const aerotrace::LogbookEntry entry = aerotrace::testing::sampleLeg(points, checkpoints);
  const Clock::time_point sceneStart = Clock::now();
  const aerotrace::LegScene scene = aerotrace::legScene(entry);
  const double sceneMs = millisecondsSince(sceneStart);

  // The Track window's map and profile at their opening sizes.
  aerotrace::LegMapWidget map;
  map.resize(984, 442);
  map.setWorldMap(world, {});
  map.setScene(scene);
  aerotrace::LegProfileWidget profile;
  profile.resize(984, 190);
  profile.setScene(scene);
  QImage mapImage(map.size(), QImage::Format_RGB32);
  QImage profileImage(profile.size(), QImage::Format_RGB32);

  const auto drawAll = [&] {
    QPainter p(&mapImage);
    map.paintOn(p);
    QPainter q(&profileImage);
    profile.paintOn(q);
  };
  const Figures whole = measure(draws, [&](int) {
    map.setWorldMap(world, {});  // the world's layer painted again
    drawAll();
  });
  const Figures kept = measure(draws, [&](int) { drawAll(); });
  // The whole world in view: every coastline of the map.
  map.setScene({});
  const Figures worldWide = measure(draws, [&](int) {
    map.setWorldMap(world, {});
    QPainter p(&mapImage);
    map.paintOn(p);
  });

  std::printf("world map read: %.1f ms; leg of %d points and %d checkpoints made ready: %.1f ms\n",
              readMs, points, checkpoints, sceneMs);
  std::printf(
      "draw, world painted again: median %.2f ms, slowest %.2f ms (%d draws; target 50 ms)\n",
      whole.median, whole.slowest, draws);
  std::printf("draw, world layer kept:    median %.2f ms, slowest %.2f ms\n", kept.median,
              kept.slowest);
  std::printf("the whole world alone:     median %.2f ms, slowest %.2f ms\n", worldWide.median,
              worldWide.slowest);
  return whole.median <= 50 ? 0 : 1;
}
