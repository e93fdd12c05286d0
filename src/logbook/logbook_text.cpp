/*
 * Turns logbook entries into text: an aligned listing with one line per entry, and a many-line
 * account of a single entry. logbookListing builds every line through listLine first, so each
 * column's width is known before any cell is padded. logbookAccount puts uploadStateText and
 * landingText together with the result's fields, then adds a checkpoint table padded to its
 * longest description.
 */
#include "logbook/logbook_text.h"

#include <algorithm>
#include <array>

#include "core/date_text.h"
#include "core/text.h"

namespace aerotrace {
namespace {

// The eight listing columns are id, date, departure, destination, name, points, landing rate and
// state; logbookListing treats columns 0 and 5 as numbers.
constexpr std::size_t kColumns = 8;
using Line = std::array<std::string, kColumns>;

// Any slash in formatYearMonthDay's text becomes a dash, so the date reads as YYYY-MM-DD.
std::string isoDate(DateTime t) { return replacedAll(formatYearMonthDay(t), "/", "-"); }

Line listLine(const LogbookEntry& e) {
  // The cell order must stay in step with kColumns and with the number columns 0 and 5 picked out
  // in logbookListing.
  return {std::to_string(e.id),
          isoDate(e.result.DepDate),
          e.result.Dep,
          e.result.Dest,
          entryName(e),
          std::to_string(e.result.Points),
          landingRateText(e.landing),
          std::string(logbookStateName(e.state))};
}

}  // namespace

std::string logbookListing(const std::vector<LogbookEntry>& entries) {
  std::vector<Line> lines;
  lines.reserve(entries.size());
  // Widths start at zero and grow to each column's longest cell; with no entries the listing is
  // the empty string.
  std::array<std::size_t, kColumns> width{};
  for (const LogbookEntry& e : entries) {
    lines.push_back(listLine(e));
    for (std::size_t c = 0; c < kColumns; ++c)
      width[c] = std::max(width[c], lines.back()[c].size());
  }
  std::string out;
  for (const Line& line : lines) {
    std::string text;
    for (std::size_t c = 0; c < kColumns; ++c) {
      std::string cell = line[c];
      // The id and the points read best aligned on the right.
      const bool number = c == 0 || c == 5;
      // This cannot underflow, since width[c] is the largest size of column c over every line.
      const std::string pad(width[c] - cell.size(), ' ');
      // Numbers are padded on the left and text on the right, except the last column, so lines end
      // without trailing spaces; with an id width of 3, id "7" becomes "  7".
      cell = number ? pad + cell : cell + (c + 1 < kColumns ? pad : "");
      // Two spaces separate columns, with none before the first.
      text += (c == 0 ? "" : "  ") + cell;
    }
    out += text + "\n";
  }
  return out;
}

std::string uploadStateText(const LogbookEntry& e) {
  std::string text(logbookStateName(e.state));
  if (e.state == LogbookState::Uploaded) {
    // Only an uploaded entry adds its result id and try count.
    text += " (result " + std::to_string(e.legRdyId) + ", try " + std::to_string(e.tryCount) + ")";
  }
  return text;
}

std::string landingText(const Landing& landing) {
  // A leg without a landing shows "-" whatever its bounce count.
  if (!landing.landed) return "-";
  std::string text = landingRateText(landing);
  if (landing.bounces > 0) {
    text +=
        ", " + std::to_string(landing.bounces) + (landing.bounces == 1 ? " bounce" : " bounces");
  }
  return text;
}

std::string logbookAccount(const LogbookEntry& e) {
  const LegResult& r = e.result;
  std::string out = "Entry " + std::to_string(e.id) + ": " + entryName(e) + "\n";
  out += "  State:       " + uploadStateText(e) + "\n";
  out += "  Flight:      " + r.Dep + " " + formatHourMinute(r.DepTime) + " to " + r.Dest + " " +
         formatHourMinute(r.ArrTime) + " UTC, " + isoDate(r.DepDate) + ", " + r.AirPlane + "\n";
  out += "  Fuel used:   " + r.FuelUsed + " l\n";
  out += "  Loads:       min " + r.GForceMin + ", max " + r.GForceMax + ", touchdown " +
         r.GForceLnd + "\n";
  out += "  Points:      " + std::to_string(r.Points) + " of " + std::to_string(r.MaxPoints) +
         " (minimum " + std::to_string(e.minPoints) + ")\n";
  out += "  Landing:     " + landingText(e.landing) + "\n";
  out += "  Checkpoints: " + std::to_string(e.checkpoints.size()) + "\n";
  // The longest description sets the width, so the points of every checkpoint line up.
  std::size_t width = 0;
  for (const oLegDet& cp : e.checkpoints) width = std::max(width, cp.Descr.size());
  for (std::size_t i = 0; i < e.checkpoints.size(); ++i) {
    const oLegDet& cp = e.checkpoints[i];
    std::string descr = cp.Descr;
    // Shorter descriptions are filled with spaces; the longest is left as it is.
    descr.resize(width, ' ');
    // While outcomes are unknown the outcome is left empty; once known, a blank outcome shows as
    // "Missed.".
    std::string outcome = e.outcomesKnown ? trimmed(cp.Result) : "";
    if (e.outcomesKnown && outcome.empty()) outcome = "Missed.";
    out += "    " + std::to_string(i + 1) + ". " + descr + "  " + std::to_string(cp.Points) +
           " points  " + outcome + "\n";
  }
  // The trail and the track are given only as counts.
  out += "  Trail:       " + std::to_string(e.trail.size()) + " points\n";
  out += "  Track:       " + std::to_string(e.track.size()) + " samples\n";
  return out;
}

}  // namespace aerotrace
