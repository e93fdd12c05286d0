#include "monitor/leg_keeping.h"

#include <exception>

#include "core/distance.h"
#include "monitor/leg_logbook_entry.h"
#include "monitor/leg_result.h"
#include "monitor/monitor_context.h"

namespace aerotrace {
namespace {

const char* const kUnusable = "The local store cannot be used: ";

void writeJournal(MonitorContext& m, bool fresh) {
  SessionState& s = m.s;
  if (!s.keeping.store) return;
  const FlightData& fd = s.flightData;
  const JournalRecord j{s.leg,       fd.gMax,      fd.gMin,    s.airportIcao,
                        fd.latitude, fd.longitude, s.lastFuel, m.clock.utcNow()};
  // A write that fails is not held: the leg is in the state, and the next
  // write puts it whole.
  keepWith(s, m.view, [&](LocalStore& store) { store.writeJournal(j, fresh); });
  s.keeping.lastJournalMs = m.clock.tickCount();
}

// The journaled leg goes on where the program left it.
void restore(SessionState& s, const JournalRecord& j, DateTime localNow) {
  s.leg = j.leg;
  // The pilot cannot have held over the fix while the program was away.
  if (s.leg.waitTimer.Active) s.leg.waitTimer.Start = localNow;
  s.legs = {j.leg.offered};
  s.legIndex = 0;
  s.flightData.gMax = j.gMax;
  s.flightData.gMin = j.gMin;
  s.airportIcao = j.airportIcao;
  s.lastFuel = j.lastFuel;
  s.phase = LegPhase::Flying;
}

void discard(MonitorContext& m, const JournalRecord& j) {
  keepWith(m.s, m.view, [](LocalStore& store) { store.removeJournal(); });
  m.view.legDiscarded(j.leg.id);
}

// The leg has ended: its entry (and its result, when there is one to
// upload) written with the journal's removal, or held when the store cannot
// take it. Tells the view of the entry written.
LegEndKeys keepLegEnd(MonitorContext& m, HeldLegEnd end) {
  LegKeeping& k = m.s.keeping;
  LegEndKeys keys;
  const auto supersede = [&k](HeldLegEnd& e) {
    if (!e.report) return;
    e.entry.id = k.reportEntry;
    e.replacingUpload = k.reportLeg ? k.reportLeg->id : 0;
  };
  // What it supersedes is read as the write runs: held ends written just
  // before it may have given the report's leg its keys.
  const bool kept = keepWith(m.s, m.view, [&](LocalStore& store) {
    supersede(end);
    keys = store.endLeg(end.entry, end.upload ? &*end.upload : nullptr, end.replacingUpload);
  });
  if (kept) {
    if (keys.logbook != 0) m.view.logbookChanged(keys.logbook, end.entry.state);
  } else if (k.store) {
    supersede(end);
    holdLegEnd(m.s, std::move(end));
  }
  return keys;
}

}  // namespace

std::string resumeQuestion(const JournalRecord& j) {
  return "Resume leg " + j.leg.offered.TourName + " " + j.leg.offered.Descr + "?";
}

std::string cannotResumeMessage(const JournalRecord& j) {
  return "Leg " + j.leg.offered.TourName + " " + j.leg.offered.Descr + " cannot be resumed here.";
}

void openLocalStore(SessionState& s, const std::filesystem::path& folder) {
  LegKeeping& k = s.keeping;
  try {
    k.store = LocalStore::open(folder, k.opening);
    k.toResume = k.store->readJournal();
  } catch (const std::exception& e) {
    // StoreUnusable says why in the pilot's words; a journal that cannot be
    // read says what the database said.
    k.store.reset();
    k.unusable = e.what();
  }
}

void tellStoreUnusable(SessionState& s, View& view) {
  if (s.keeping.unusable.empty()) return;
  const std::string reason = std::move(s.keeping.unusable);
  s.keeping.unusable.clear();
  view.showMessage(kUnusable + reason);
}

void journalLegStart(MonitorContext& m) {
  releaseReportLeg(m.s);
  m.s.keeping.reportEntry = 0;
  writeJournal(m, true);
}

void journalDuringLeg(MonitorContext& m, bool changed) {
  LegKeeping& k = m.s.keeping;
  if (m.s.phase != LegPhase::Flying) return;
  if (!changed && m.clock.tickCount() - k.lastJournalMs < LegKeeping::kJournalIntervalMs) return;
  writeJournal(m, false);
}

void journalLegAbandoned(MonitorContext& m) {
  const SessionState& s = m.s;
  const LegResult result = abandonedResultOf(s, m.clock.utcNow());
  keepLegEnd(m, {legLogbookEntry(s, LogbookState::Abandoned, result), std::nullopt, 0, false});
}

void keepFinishedLeg(MonitorContext& m) {
  SessionState& s = m.s;
  LegKeeping& k = s.keeping;
  const oLeg& leg = s.leg.offered;
  HeldLegEnd end{legLogbookEntry(s, LogbookState::Flown, legResultOf(s)), std::nullopt, 0, true};
  if (!s.belowMinimum()) {
    OutboxLeg& out = end.upload.emplace();
    out.result = end.entry.result;
    out.track = s.leg.track;
    out.tourName = leg.TourName;
    out.tourLink = leg.TourLink;
  }
  // A second leg end with the report open supersedes the first, its entry
  // and its outbox leg.
  std::optional<OutboxLeg> out = end.upload;
  const LegEndKeys keys = keepLegEnd(m, std::move(end));
  k.reportEntry = keys.logbook;
  if (out) {
    out->id = keys.outbox;
    out->logbookId = keys.logbook;
  }
  k.reportLeg = std::move(out);
}

void resumeWhenSimReady(MonitorContext& m) {
  SessionState& s = m.s;
  LegKeeping& k = s.keeping;
  const FlightData& fd = s.flightData;
  if (!k.toResume || !fd.simConnected || (fd.latitude == 0 && fd.longitude == 0)) return;
  const JournalRecord j = std::move(*k.toResume);
  k.toResume.reset();
  const bool near =
      distanceMiles(fd.latitude, fd.longitude, j.latitude, j.longitude) <= kResumeRadiusMiles;
  const bool notRefuelled = fd.fuelTotal <= j.lastFuel + kResumeFuelLitres;
  if (!near || !notRefuelled) {
    m.view.showMessage(cannotResumeMessage(j));
    discard(m, j);
    return;
  }
  if (!m.view.confirmWarning(resumeQuestion(j))) {
    discard(m, j);
    return;
  }
  restore(s, j, m.clock.localNow());
  releaseReportLeg(s);
  k.reportEntry = 0;
  m.view.legResumed(j.leg.id);
  m.view.retractPanel();
  m.view.setWindowSize(m.view.panelGeometry().bar);
  writeJournal(m, false);
}

}  // namespace aerotrace
