// The event log's `progress` lines: when the next checkpoint changes, and
// otherwise at most once a minute of the program's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/event_log.h"
#include "json_lines/json_line.h"

namespace aerotrace {
namespace {

LegProgress progressTo(std::int32_t next, const std::string& distance) {
  LegProgress p;
  p.next = next;
  p.distance = distance;
  p.bearing = "060\xC2\xB0";
  return p;
}

TEST(EventLogProgressTest, WrittenWhenTheNextCheckpointChangesElseOnceAMinute) {
  std::vector<EventJson> lines;
  double t = 0;
  EventLog log([&](const std::string& line) { lines.push_back(EventJson::parse(line)); },
               [&] { return t; });
  const auto step = [&](double at, std::int32_t next, const std::string& distance) {
    t = at;
    log.showLegProgress(progressTo(next, distance));
  };
  step(5, 0, "44.5 mi");     // the first: written
  step(5.2, 0, "44.5 mi");   // every tick refreshes the strip, not the log
  step(64.9, 0, "40.1 mi");  // under a minute
  step(65, 0, "40.0 mi");    // a minute on
  step(70, 1, "20.2 mi");    // the next checkpoint changed
  step(71, 1, "20.1 mi");
  log.hideLegProgress();   // the leg ended
  step(72, 1, "20.0 mi");  // a new leg's strip: written at once

  std::vector<std::string> written;
  for (const EventJson& e : lines) {
    ASSERT_EQ(e["event"], "progress");
    written.push_back(std::to_string(e["t"].get<double>()).substr(0, 4) + " " +
                      std::to_string(e["next"].get<int>()) + " " +
                      e["distance"].get<std::string>());
  }
  EXPECT_EQ(written, (std::vector<std::string>{"5.00 0 44.5 mi", "65.0 0 40.0 mi", "70.0 1 20.2 mi",
                                               "72.0 1 20.0 mi"}));
  EXPECT_EQ(lines[0]["bearing"], "060\xC2\xB0");
  EXPECT_EQ(lines[0].dump(),
            R"({"t":5.0,"event":"progress","next":0,"distance":"44.5 mi","bearing":"060°"})");
}

}  // namespace
}  // namespace aerotrace
