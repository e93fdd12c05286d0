// Times the local store's journal writes of a leg at ten hours of flight,
// on a store in a temporary folder (or FOLDER): a trail of 7,200 points (one
// every 5 seconds), 200 track samples (one every 3 minutes) and 12
// checkpoints. Each write is one transaction synced to disk, as during a
// flight. Goal: the 10-second write within 5 ms (median).
//
//   journal_write [writes] [FOLDER]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/local_store.h"
#include "store_bench.h"

namespace {

using namespace aerotrace;
using namespace aerotrace::bench;

constexpr int kTrailPoints = 10 * 3600 / 5;
constexpr int kTrackSamples = 10 * 3600 / 180;

TrailPoint trailPoint(int i) {
  TrailPoint p;
  p.time = 46023.5 + i * 5.0 / 86400;
  p.latitude = 47 + i * 0.0005;
  p.longitude = 11 + i * 0.0005;
  p.altitude = 10000;
  p.groundSpeed = 400;
  p.ias = 250;
  p.heading = 30;
  p.verticalSpeed = 0;
  return p;
}

oRoute trackSample(int i) {
  oRoute p;
  p.Latitude = 47 + i * 0.018;
  p.Longitude = 11 + i * 0.018;
  p.Alt = 10000;
  p.GrndSp = 400;
  p.Hdg = 30;
  p.QNH = "1013";
  return p;
}

JournalRecord tenHourLeg() {
  JournalRecord j;
  j.leg.offered.Id = 1;
  j.leg.offered.Descr = "Innsbruck - Munich";
  j.leg.id = 1;
  for (int i = 0; i < 12; ++i) {
    oLegDet c;
    c.Descr = "Checkpoint " + std::to_string(i);
    c.Speak = c.Descr;
    c.Done = i < 6;
    c.Result = i < 6 ? "Passed." : "";
    c.trailIndex = i < 6 ? i * 600 : -1;
    j.leg.checkpoints.push_back(c);
  }
  for (int i = 0; i < kTrackSamples; ++i) j.leg.track.push_back(trackSample(i));
  for (int i = 0; i < kTrailPoints; ++i) j.leg.trail.push_back(trailPoint(i));
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  const int writes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const StoreFolder storeFolder(argc > 2 ? argv[2] : nullptr);
  const std::filesystem::path& folder = storeFolder.path();
  {
    auto store = LocalStore::open(folder);
    JournalRecord j = tenHourLeg();

    auto begin = Clock::now();
    store->writeJournal(j, true);
    const double first = milliseconds(Clock::now() - begin);

    // What the tick writes: every 10 seconds the trail's two new points, and
    // at a track sample the sample (with its point) at once.
    std::vector<double> periodic, sample;
    int next = kTrailPoints;
    for (int i = 0; i < writes; ++i) {
      j.leg.trail.push_back(trailPoint(next++));
      j.leg.trail.push_back(trailPoint(next++));
      begin = Clock::now();
      store->writeJournal(j);
      periodic.push_back(milliseconds(Clock::now() - begin));
      j.leg.track.push_back(trackSample(static_cast<int>(j.leg.track.size())));
      j.leg.trail.push_back(trailPoint(next++));
      begin = Clock::now();
      store->writeJournal(j);
      sample.push_back(milliseconds(Clock::now() - begin));
    }
    // The leg end: the logbook entry, the result and its track to the
    // outbox, the journal gone.
    LogbookEntry entry;
    entry.result.legId = 1;
    entry.checkpoints = j.leg.checkpoints;
    entry.track = j.leg.track;
    entry.trail = j.leg.trail;
    OutboxLeg leg;
    leg.result.legId = 1;
    leg.track = j.leg.track;
    begin = Clock::now();
    store->endLeg(entry, &leg);
    const double end = milliseconds(Clock::now() - begin);

    const double periodicMedian = median(periodic);
    std::printf("journal write at ten hours of flight: trail of %zu points, %zu track samples\n",
                j.leg.trail.size(), j.leg.track.size());
    std::printf("  (store %s)\n", store->path().string().c_str());
    std::printf("  first write (whole leg):          %8.3f ms\n", first);
    std::printf("  10-second write, median:          %8.3f ms  (max %.3f, %d writes)\n",
                periodicMedian, longest(periodic), writes);
    std::printf("  write at a track sample, median:  %8.3f ms  (max %.3f)\n", median(sample),
                longest(sample));
    std::printf("  leg end to the logbook and outbox: %7.3f ms\n", end);
    std::printf("  goal, 10-second write within 5 ms: %s\n",
                periodicMedian <= 5 ? "met" : "MISSED");
  }
  return 0;
}
