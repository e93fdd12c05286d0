/*
 * Turns the event log's JSON lines back into a plain-text account of each leg. legSummary parses
 * every line, opens a LegStory at each start or resume event, and lets later abandon, report and
 * upload events update the story most recently opened. tell then writes each story in order: the
 * report's rows as an aligned table, the route, the landing, the points, the verdict and the last
 * upload attempt. Lines that are not JSON objects, and events before the first start or resume,
 * are skipped.
 */
#include "replay/leg_summary.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/text.h"
#include "json_lines/json_line.h"

namespace aerotrace {
namespace {

// One leg as the log tells it, from its start or resume event up to the next one; a later report
// or upload event replaces the one kept before.
struct LegStory {
  std::int64_t legId = 0;
  double startedAt = 0;
  bool resumed = false;  // started in an earlier run, resumed in this one
  bool abandoned = false;
  std::optional<EventJson> report;  // the last one
  std::optional<EventJson> upload;  // the last attempt
};

// The log may come from anywhere: a field that is missing or of another
// type reads as empty, 0 or false, never as a fault.
std::string text(const EventJson& e, const char* key) {
  const auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double real(const EventJson& e, const char* key) {
  const auto it = e.find(key);
  return it != e.end() && it->is_number() ? it->get<double>() : 0.0;
}

// A whole number, or one written with a fraction that fits.
std::int64_t integer(const EventJson& e, const char* key) {
  const auto it = e.find(key);
  if (it == e.end() || !it->is_number()) return 0;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  const double d = it->get<double>();
  // A fraction is truncated toward zero, so 41.9 gives 41; a value beyond about ±9.2e18 would
  // overflow std::int64_t and reads as 0 instead.
  return d > -9.2e18 && d < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
}

bool flag(const EventJson& e, const char* key) {
  const auto it = e.find(key);
  return it != e.end() && it->is_boolean() && it->get<bool>();
}

const EventJson& rowsOf(const EventJson& report) {
  // A shared empty array, so a report without a usable rows field iterates over nothing while the
  // returned reference stays valid.
  static const EventJson none = EventJson::array();
  const auto it = report.find("rows");
  return it != report.end() && it->is_array() ? *it : none;
}

std::string seconds(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", t);
  return buf;
}

void tell(std::string& out, const LegStory& leg) {
  out += "Leg " + std::to_string(leg.legId) + (leg.resumed ? ", resumed at " : ", started at ") +
         seconds(leg.startedAt) + "\n";
  // Without a report the leg never reached its end, so only the reason is told, abandonment or a
  // stopped flight.
  if (!leg.report) {
    out += leg.abandoned ? "  abandoned: fuel was added in flight\n"
                         : "  not ended: the flight stopped before the destination\n";
    return;
  }
  const EventJson& r = *leg.report;
  // The first pass finds the longest description so that the second can pad each one to that width
  // and line up the points column; descriptions of length 5 and 9 are both padded to 9.
  std::size_t width = 0;
  for (const auto& row : rowsOf(r)) width = std::max(width, text(row, "descr").size());
  for (const auto& row : rowsOf(r)) {
    std::string descr = text(row, "descr");
    descr.resize(width, ' ');
    out += "  " + descr + "  " + text(row, "points") + " points  " + trimmed(text(row, "result")) +
           "\n";
  }
  out += "  " + text(r, "dep") + " " + text(r, "depTime") + " to " + text(r, "arr") + " " +
         text(r, "arrTime") + " UTC, fuel used " + text(r, "fuelUsed") + " l\n";
  if (r.contains("landingRate")) {
    // Bounces default to 0 when absent; one bounce is written singular, more plural, and none adds
    // nothing to the landing line.
    const std::int64_t bounces = r.value("bounces", std::int64_t{0});
    out += "  Landing: " + text(r, "landingRate");
    if (bounces > 0)
      out += ", " + std::to_string(bounces) + (bounces == 1 ? " bounce" : " bounces");
    out += "\n";
  }
  out += "  Points: " + text(r, "points") + "\n";
  const bool block = flag(r, "block");
  out += block ? "  Verdict: not enough points (\"Not enough points. Try again.\")\n"
               : "  Verdict: enough points; the leg can be uploaded\n";
  if (leg.abandoned) out += "  (fuel added after the report: the leg was abandoned)\n";
  if (leg.upload) {
    const EventJson& u = *leg.upload;
    out += flag(u, "ok") ? "  Uploaded: result " + std::to_string(integer(u, "legRdyId")) +
                               ", try " + std::to_string(integer(u, "try")) + ", " +
                               std::to_string(integer(u, "trackRows")) + " track samples\n"
                         : std::string("  Upload failed\n");
  }
}

}  // namespace

std::string legSummary(const std::vector<std::string>& lines) {
  std::vector<LegStory> legs;
  for (const std::string& line : lines) {
    // Parsed without exceptions: a malformed line yields a value that is not an object and is
    // skipped.
    const EventJson e = EventJson::parse(line, nullptr, false);
    if (!e.is_object()) continue;
    const std::string event = text(e, "event");
    if (event == "start" || event == "resume") {
      legs.push_back(
          {integer(e, "leg"), real(e, "t"), event == "resume", false, std::nullopt, std::nullopt});
    } else if (legs.empty()) {
      continue;
    } else if (event == "abandon") {
      legs.back().abandoned = true;
    } else if (event == "report") {
      legs.back().report = e;
    } else if (event == "upload") {
      legs.back().upload = e;
    }
  }
  if (legs.empty()) return "No leg was started.\n";
  std::string out;
  for (const LegStory& leg : legs) tell(out, leg);
  return out;
}

}  // namespace aerotrace
