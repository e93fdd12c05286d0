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
// upload) written with the journal's removal. Tells the view of the entry.
LegEndKeys keepLegEnd(MonitorContext& m, const LogbookEntry& entry, const OutboxLeg* upload,
                      std::int64_t replacingUpload) {
  LegEndKeys keys;
  keepWith(m.s, m.view,
           [&](LocalStore& store) { keys = store.endLeg(entry, upload, replacingUpload); });
  if (keys.logbook != 0) m.view.logbookChanged(keys.logbook, entry.state);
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
    k.store = LocalStore::open(folder);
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

void keepWith(SessionState& s, View& view, const std::function<void(LocalStore&)>& write) {
  if (!s.keeping.store) return;
  try {
    write(*s.keeping.store);
  } catch (const std::exception& e) {
    // A disk that fills or fails mid-flight: say so once and fly on as
    // before, keeping nothing more.
    s.keeping.store.reset();
    s.keeping.unusable = e.what();
    tellStoreUnusable(s, view);
  }
}

void journalLegStart(MonitorContext& m) {
  m.s.keeping.reportLeg.reset();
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
  keepLegEnd(m, legLogbookEntry(s, LogbookState::Abandoned, result), nullptr, 0);
}

void keepFinishedLeg(MonitorContext& m) {
  SessionState& s = m.s;
  LegKeeping& k = s.keeping;
  const oLeg& leg = s.leg.offered;
  LogbookEntry entry = legLogbookEntry(s, LogbookState::Flown, legResultOf(s));
  // A second leg end with the report open supersedes the first.
  entry.id = k.reportEntry;
  if (s.belowMinimum()) {
    k.reportLeg.reset();
    k.reportEntry = keepLegEnd(m, entry, nullptr, 0).logbook;
    return;
  }
  OutboxLeg out;
  out.result = entry.result;
  out.track = s.leg.track;
  out.tourName = leg.TourName;
  out.tourLink = leg.TourLink;
  const std::int64_t replacing = k.reportLeg ? k.reportLeg->id : 0;
  const LegEndKeys keys = keepLegEnd(m, entry, &out, replacing);
  out.id = keys.outbox;
  out.logbookId = keys.logbook;
  k.reportEntry = keys.logbook;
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
  k.reportLeg.reset();
  k.reportEntry = 0;
  m.view.legResumed(j.leg.id);
  m.view.retractPanel();
  m.view.setWindowSize(m.view.panelGeometry().bar);
  writeJournal(m, false);
}

}  // namespace aerotrace
