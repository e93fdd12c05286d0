/*
 * Uploads the legs kept in the local store's outbox and settles them there. uploadKeptLeg is the
 * one upload path: it notes the attempt in the store, reuses a result an earlier attempt committed
 * or stores it anew, then settles the stored leg, drops the report's copy and tells the view.
 * afterCatalogueLoad starts the retries and asks once about the legs not yet asked; retryWhenDue,
 * called from the tick, retries the asked ones once per interval. Store access goes through
 * keepWith, and a failure inside the upload ends as an outcome with ok false.
 */
#include "results/outbox_uploads.h"

#include <exception>
#include <string>
#include <vector>

#include "db/db_error.h"
#include "db/driver.h"

namespace aerotrace {
namespace {

// A copy of the outbox; it stays empty when keepWith does not run the callback.
std::vector<OutboxLeg> storedLegs(ReportContext& c) {
  std::vector<OutboxLeg> legs;
  keepWith(c.state, c.view, [&](LocalStore& store) { legs = store.outbox(); });
  return legs;
}

// The report's copy follows what happens to the same stored leg elsewhere.
void settled(ReportContext& c, std::int64_t id) {
  auto& report = c.state.keeping.reportLeg;
  // Id 0 is a leg the store never took, so it never clears the report's copy.
  if (report && report->id == id && id != 0) report.reset();
}

void retryAskedLegs(ReportContext& c) {
  for (OutboxLeg& leg : storedLegs(c)) {
    if (leg.asked) uploadKeptLeg(c, leg, true);
  }
}

// Truncated to 32 bits; retryWhenDue's unsigned subtraction still gives the right gap across the
// wrap, e.g. last 4294967000 and now 200 give 496.
std::uint32_t nowMs(ReportContext& c) { return static_cast<std::uint32_t>(c.nowMs()); }

// A value that the server's answer must hold; an answer without it is the
// database's failure like any other.
std::int32_t answered(const db::StatementResult& r, std::size_t column) {
  if (r.rows.empty() || column >= r.rows[0].size()) {
    throw db::DbError("the server's answer lacks a column");
  }
  return static_cast<std::int32_t>(db::toInteger(r.rows[0][column]));
}

}  // namespace

// Finds a result equal in leg, pilot, date, times and points, with its try and its count of stored
// track rows; nullopt when none matches. Closing disconnects on every exit, whether it returns or
// throws.
std::optional<StoredResult> findCommittedResult(TfD& d, const LegResult& r) {
  struct Closing {
    TfD& d;
    ~Closing() { d.Con.disconnect(); }
  } closing{d};
  if (!d.Con.Connected() && !d.Con.connect()) throw db::DbError("no connection with the server");
  db::Driver& db = d.Con.driver();
  const db::StatementResult found = db.run(
      "SELECT `LegRdyid`, `try` FROM `LegRdy` WHERE `legId` = ? AND `VID` = ? AND `DepDate` = ? "
      "AND `DepTime` = ? AND `ArrTime` = ? AND `Points` = ?",
      {std::int64_t{r.legId}, r.VID, db::Temporal{r.DepDate, db::Temporal::Kind::Date},
       db::Temporal{r.DepTime, db::Temporal::Kind::Time},
       db::Temporal{r.ArrTime, db::Temporal::Kind::Time}, std::int64_t{r.Points}});
  if (found.rows.empty()) return std::nullopt;
  StoredResult stored;
  stored.legRdyId = answered(found, 0);
  stored.tryCount = answered(found, 1);
  stored.trackRows = answered(db.run("SELECT count(*) FROM `LegRdyFR` WHERE `LegRdyId` = ?",
                                     {std::int64_t{stored.legRdyId}}),
                              0);
  return stored;
}

UploadOutcome uploadKeptLeg(ReportContext& c, OutboxLeg& leg, bool queued) {
  UploadOutcome outcome;
  outcome.queued = queued;
  // Only a leg tried before can have reached the server, so a first attempt skips the lookup.
  const bool mayBeOnServer = leg.attempts > 0;
  // Counted before the server sees it: a crash after the commit leaves the
  // mark that sends the next try to look first.
  ++leg.attempts;
  leg.asked = true;
  if (leg.id != 0) {
    keepWith(c.state, c.view, [&](LocalStore& store) { store.noteAttempt(leg.id); });
  }
  try {
    std::optional<StoredResult> stored;
    // Reusing a committed row keeps a retry after a lost answer from writing a second try.
    if (mayBeOnServer) stored = findCommittedResult(c.data, leg.result);
    if (!stored) stored = storeLegResult(c.data, leg.result, leg.track, c.store);
    outcome.ok = true;
    outcome.legRdyId = stored->legRdyId;
    outcome.tryCount = stored->tryCount;
    outcome.trackRows = stored->trackRows;
  } catch (const std::exception&) {
    c.view.uploadEnded(outcome);
    return outcome;
  }
  std::int64_t entry = 0;
  if (leg.id != 0) {
    keepWith(c.state, c.view, [&](LocalStore& store) {
      entry = store.settleUploaded(leg.id, outcome.legRdyId, outcome.tryCount);
    });
    settled(c, leg.id);
  }
  c.view.uploadEnded(outcome);
  if (entry != 0) c.view.logbookChanged(entry, LogbookState::Uploaded);
  return outcome;
}

void afterCatalogueLoad(ReportContext& c) {
  LegKeeping& k = c.state.keeping;
  k.retriesStarted = true;
  k.lastRetryMs = nowMs(c);
  if (!k.store) return;
  retryAskedLegs(c);
  std::vector<OutboxLeg> offered;
  for (OutboxLeg& leg : storedLegs(c)) {
    if (!leg.asked) offered.push_back(std::move(leg));
  }
  if (offered.empty()) return;
  // One question covers every leg not yet asked; a refusal leaves them stored and outside the
  // timed retries, which take only asked legs.
  if (!c.view.confirmWarning("Legs not uploaded: " + std::to_string(offered.size()) +
                             ". Upload now?")) {
    return;
  }
  for (OutboxLeg& leg : offered) uploadKeptLeg(c, leg, true);
}

void retryWhenDue(ReportContext& c) {
  LegKeeping& k = c.state.keeping;
  // No retries before afterCatalogueLoad started them, without a store, or while a leg is active.
  if (!k.retriesStarted || !k.store || c.state.legActive()) return;
  const std::uint32_t now = nowMs(c);
  if (now - k.lastRetryMs < LegKeeping::kRetryIntervalMs) return;
  k.lastRetryMs = now;
  retryAskedLegs(c);
}

void uploadStoredLeg(ReportContext& c, std::int64_t id) {
  std::optional<OutboxLeg> leg;
  keepWith(c.state, c.view, [&](LocalStore& store) { leg = store.outboxLeg(id); });
  if (leg) uploadKeptLeg(c, *leg, true);
}

void discardStoredLeg(ReportContext& c, std::int64_t id) {
  std::optional<OutboxLeg> leg;
  std::int64_t entry = 0;
  keepWith(c.state, c.view, [&](LocalStore& store) {
    leg = store.outboxLeg(id);
    if (leg) entry = store.discardFromOutbox(id);
  });
  if (!leg) return;
  settled(c, id);
  c.view.legDiscarded(leg->result.legId);
  if (entry != 0) c.view.logbookChanged(entry, LogbookState::Discarded);
}

}  // namespace aerotrace
