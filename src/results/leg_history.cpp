/*
 * Builds the pilot's leg history from three sources: the server's rows, uploads still waiting in
 * the local outbox, and logbook entries. loadHistory lists the pending outbox legs first, then the
 * server's rows in the server's order, each tied to an uploaded logbook entry for the same result,
 * and then every logbook entry not yet listed. It fills the list's records and keys in step and
 * hands the view the formatted rows. The helpers turn server rows and stored results into oLegRdy
 * records, and those records into display rows.
 */
#include "results/leg_history.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>

#include "core/date_text.h"
#include "core/number_text.h"
#include "core/text.h"
#include "logbook/logbook_text.h"

namespace aerotrace {

// Acceptance wins over points. An unaccepted leg with 0 points is rejected and any other count
// waits, so (false, 12) gives kStatusWaiting.
std::int32_t historyStatus(bool legAccepted, std::int32_t points) {
  if (legAccepted) return kStatusAccepted;
  if (points == 0) return kStatusRejected;
  return kStatusWaiting;
}

// Reads a stored fuel figure leniently. Space around it is trimmed, and a single leading plus is
// dropped because from_chars refuses one; "+-", empty text, trailing characters, or an
// out-of-range or non-finite value all give 0. " +12.5 " gives 12.5.
double fuelUsedValue(std::string_view text) {
  const std::string t = trimmed(text);
  std::string_view number = t;
  if (!number.empty() && number.front() == '+') {
    number.remove_prefix(1);
    if (!number.empty() && number.front() == '-') return 0;
  }
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value, std::chars_format::general);
  if (number.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return 0;
  return value;
}

oLegRdy historyRecord(const LegRdyRow& row) {
  oLegRdy e;
  e.LegId = row.legId;
  e.Descr = row.Descr;
  e.Points = row.Points;
  e.MaxPoints = row.MaxPoints;
  e.Dep = row.Dep;
  e.Dest = row.Dest;
  e.Route = row.Route;
  e.DepDate = row.DepDate;
  e.DepTime = row.DepTime;
  e.ArrTime = row.ArrTime;
  e.Status = historyStatus(row.LegAccepted, row.Points);
  e.AirPlane = row.AirPlane;
  e.FuelUsed = fuelUsedValue(row.FuelUsed);
  return e;
}

HistoryRow historyRow(const oLegRdy& leg) {
  HistoryRow row;
  row.leg = leg;
  row.date = formatYearMonthDay(leg.DepDate);
  row.depTime = formatHourMinute(leg.DepTime);
  row.arrTime = formatHourMinute(leg.ArrTime);
  row.fuel = formatFixed(leg.FuelUsed, 1) + " Ltr.";
  return row;
}

namespace {

// A result not on the server, listed with `status`.
oLegRdy keptRecord(const LegResult& r, std::int32_t status) {
  oLegRdy e;
  e.LegId = r.legId;
  e.Descr = r.Descr;
  e.Points = r.Points;
  e.MaxPoints = r.MaxPoints;
  e.Dep = r.Dep;
  e.Dest = r.Dest;
  e.Route = r.Route;
  e.DepDate = r.DepDate;
  e.DepTime = r.DepTime;
  e.ArrTime = r.ArrTime;
  e.Status = status;
  e.AirPlane = r.AirPlane;
  e.FuelUsed = fuelUsedValue(r.FuelUsed);
  return e;
}

// One row before it is shown: its record, its keys into the outbox, the logbook and the server,
// and for a logbook-only row the entry's state.
struct Listed {
  oLegRdy leg;
  HistoryKeys keys;
  std::optional<LogbookState> logbookOnly;
};

}  // namespace

void loadHistory(HistoryList& w, TfD& d, const std::string& vid, View& view,
                 const std::vector<OutboxLeg>& pending, const std::vector<LogbookEntry>& logbook) {
  w.historyCount = 0;
  std::vector<Listed> listed;
  std::set<std::int64_t> entriesListed;
  // An id of 0 never matches, so a row without a logbook entry finds none.
  const auto entry = [&](std::int64_t id) -> const LogbookEntry* {
    for (const LogbookEntry& e : logbook) {
      if (id != 0 && e.id == id) return &e;
    }
    return nullptr;
  };
  for (const OutboxLeg& leg : pending) {
    listed.push_back({keptRecord(leg.result, kStatusPending), {leg.id, leg.logbookId, 0}, {}});
    entriesListed.insert(leg.logbookId);
  }
  const auto listRestOfLogbook = [&] {
    for (const LogbookEntry& e : logbook) {
      // insert(...).second is true only for an id not seen yet, so each entry is listed at most
      // once, whether through the outbox, the server or here.
      if (entriesListed.insert(e.id).second) {
        listed.push_back({keptRecord(e.result, kStatusLogbook), {0, e.id, e.legRdyId}, e.state});
      }
    }
  };
  const auto show = [&] {
    // history and keys are rebuilt from scratch in the same order as the shown rows, so a row's
    // index also finds its record and keys.
    w.history.clear();
    w.keys.clear();
    std::vector<HistoryRow> shown;
    for (const Listed& l : listed) {
      w.history.push_back(l.leg);
      w.keys.push_back(l.keys);
      HistoryRow& row = shown.emplace_back(historyRow(l.leg));
      row.pending = l.keys.outboxId != 0;
      row.storedId = l.keys.outboxId;
      row.logbookId = l.keys.logbookId;
      if (const LogbookEntry* e = entry(l.keys.logbookId)) row.landing = landingText(e->landing);
      row.logbookOnly = l.logbookOnly;
    }
    w.historyCount = static_cast<std::int32_t>(w.history.size());
    view.showHistory(shown);
  };
  std::vector<LegRdyRow> rows;
  try {
    rows = readLegHistory(d, vid);
  } catch (...) {
    // What the store holds is listed even when the server cannot be reached.
    listRestOfLogbook();
    if (!listed.empty()) show();
    throw;
  }
  for (const LegRdyRow& r : rows) {
    // The newest entry of this upload: a leg uploaded again overwrites the
    // same row.
    std::int64_t logbookId = 0;
    for (const LogbookEntry& e : logbook) {
      if (e.state == LogbookState::Uploaded && e.legRdyId == r.LegRdyid) {
        logbookId = e.id;
        break;
      }
    }
    listed.push_back({historyRecord(r), {0, logbookId, r.LegRdyid}, {}});
    // Only an entry that was matched is marked, so an uploaded entry with no server row still
    // appears among the logbook-only rows.
    if (logbookId != 0) entriesListed.insert(logbookId);
  }
  listRestOfLogbook();
  show();
}

}  // namespace aerotrace
