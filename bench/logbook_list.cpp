// Times `aerotrace-logbook list` over a logbook of 1,000 legs (each with an
// hour's trail, 20 track samples and 12 checkpoints) in a temporary folder
// (or FOLDER, made once and kept): the listing in this process, and the
// tool run whole. Goal: at most 100 ms.
//
//   logbook_list [runs] [FOLDER]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "logbook/logbook_text.h"
#include "store/local_store.h"
#include "store_bench.h"

namespace {

using namespace aerotrace;
using namespace aerotrace::bench;

// The size the logbook is brought up to; entries already in the store count toward it.
constexpr int kEntries = 1000;

// Builds the n-th entry with figures that vary with n: every third entry (n divisible by 3) is
// Uploaded and the rest Flown, Descr cycles through 1 to 40, the departure falls n days after the
// base day, and landing becomes {true, -100 - n % 400, n % 2}, so n = 401 gives {true, -101, 1}.
LogbookEntry leg(int n) {
  LogbookEntry e;
  e.state = n % 3 == 0 ? LogbookState::Uploaded : LogbookState::Flown;
  e.legRdyId = n;
  e.tourName = "Alpine Hops";
  e.result.Descr = std::to_string(n % 40 + 1);
  e.result.Dep = "LOWI";
  e.result.Dest = "EDDM";
  e.result.DepDate = e.result.DepTime = 46023.5 + n;
  e.result.Points = 20;
  e.landing = {true, -100 - n % 400, n % 2};
  for (int i = 0; i < 12; ++i) {
    oLegDet c;
    c.Descr = "Checkpoint " + std::to_string(i);
    c.Done = c.Ok = true;
    c.Result = "Passed.";
    e.checkpoints.push_back(c);
  }
  for (int i = 0; i < 20; ++i) {
    oRoute r;
    r.Latitude = 47 + i * 0.01;
    r.Longitude = 11;
    r.Alt = 5000;
    e.track.push_back(r);
  }
  // 720 points 5 seconds apart make the hour's trail; times are in days, so each step adds 5 /
  // 86400.
  for (int i = 0; i < 720; ++i) {
    TrailPoint p;
    p.time = e.result.DepTime + i * 5.0 / 86400;
    p.latitude = 47 + i * 0.001;
    p.longitude = 11;
    p.altitude = 5000;
    e.trail.push_back(p);
  }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const StoreFolder storeFolder(argc > 2 ? argv[2] : nullptr);
  const std::filesystem::path& folder = storeFolder.path();
  {
    // The store lives only to the end of this block, so the timed opens below start from a store
    // this process no longer holds.
    auto store = LocalStore::open(folder);
    const auto made = Clock::now();
    // Starting at the current count means a kept FOLDER is only topped up: a second run adds
    // nothing, and a folder already holding 1,000 or more entries gets none.
    for (int n = static_cast<int>(store->logbookEntries().size()); n < kEntries; ++n) {
      // The null pointer passes no outbox leg, so only the logbook grows.
      store->endLeg(leg(n), nullptr);
    }
    std::printf("logbook of %d legs (store %s), made in %.1f s\n", kEntries,
                store->path().string().c_str(),
                std::chrono::duration<double>(Clock::now() - made).count());
  }

  std::vector<double> inProcess, tool;
  std::size_t lines = 0;
  for (int i = 0; i < runs; ++i) {
    const auto begin = Clock::now();
    // Each run opens the store afresh, so the time covers opening, reading and formatting
    // together.
    const std::string text = logbookListing(LocalStore::open(folder)->logbookEntries());
    inProcess.push_back(milliseconds(Clock::now() - begin));
    // Only the last run's line count is kept for the report.
    lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  const std::string command =
      std::string(AEROTRACE_LOGBOOK_TOOL) + " --data-dir " + folder.string() + " list >/dev/null";
  for (int i = 0; i < runs; ++i) {
    const auto begin = Clock::now();
    // A nonzero exit ends the benchmark with status 1 before any figure is printed.
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "logbook_list: %s failed\n", command.c_str());
      return 1;
    }
    tool.push_back(milliseconds(Clock::now() - begin));
  }
  std::printf("  listing (open, read, format), median: %7.2f ms  (%zu lines, %d runs)\n",
              median(inProcess), lines, runs);
  std::printf("  aerotrace-logbook list, whole run:    %7.2f ms  (max %.2f)\n", median(tool),
              longest(tool));
  // The goal is judged on the whole tool run's median, not on the in-process listing.
  std::printf("  goal, list within 100 ms: %s\n", median(tool) <= 100 ? "met" : "MISSED");
  return 0;
}
