/*
 * Ties the monitor, the report and the history window to one program state, data module and view.
 * The cycle driver calls tick on its timer and runs the reader pass on a worker. Commands that
 * touch that state are handed to whenNoPass, so they run only between passes. create opens speech
 * and the local store and starts the driver; show reads the start-up settings and loads the tour
 * catalogue; afterShow then starts the outbox's uploads. The history commands work on the rows and
 * keys of the last loadHistory.
 */
#include "session/session.h"

#include <exception>
#include <utility>
#include <vector>

#include "monitor/airport_list_step.h"
#include "monitor/leg_keeping.h"
#include "monitor/leg_logbook_entry.h"
#include "monitor/leg_panel.h"
#include "monitor/leg_result.h"
#include "monitor/leg_start.h"
#include "monitor/monitor_tick.h"
#include "monitor/output.h"
#include "monitor/pilot_identity_steps.h"
#include "monitor/reader_pass_inputs.h"
#include "results/outbox_uploads.h"
#include "results/report_handlers.h"
#include "results/report_pages.h"
#include "results/server_leg_entry.h"
#include "tours/pilot_identity.h"

namespace aerotrace {

Session::Session(SessionParts parts, View& view, const CycleDriverFactory& makeDriver)
    : parts_(std::move(parts)),
      view_(view),
      d_(parts_.toursUrl),
      driver_(makeDriver({[this] { tick(); },
                          [this] { return readerPassInputs(s_, parts_.clock->tickCount()); },
                          // On the worker: the flight-data block and the link are all it
                          // touches.
                          [this](const ReaderPassInputs& inputs) {
                            return parts_.link->pass(s_.flightData, inputs);
                          },
                          [this](const std::string& text) { speakText(s_, text); }})),
      monitor_{s_, d_, *parts_.clock, view_, [this] { driver_->disableTimer(); }},
      report_{s_,
              d_,
              view_,
              *parts_.opener,
              [this] { driver_->enableTimer(); },
              [this] { return static_cast<std::int64_t>(parts_.clock->tickCount()); },
              {}} {
  s_.simTextHeard = parts_.simTextHeard;
}

Session::~Session() = default;

void Session::create() {
  speechStartUp(s_, parts_.voice);
  if (parts_.dataFolder) openLocalStore(s_, *parts_.dataFolder);
  driver_->start();
}

bool Session::show(const std::function<void()>& askVid) {
  s_.fuelUnit = 0;
  readVidAtStart(s_, *parts_.vids);
  readLegProgressAtStart(s_, *parts_.vids);
  loadAirportsAtStart(s_, parts_.airportsPath, view_);
  // The VID is asked only when it is incomplete; one still not ready ends show with false before
  // the timer is armed.
  if (askVid && !vidComplete(s_.vid)) askVid();
  if (!vidReadyOrClosing(s_, view_)) return false;
  driver_->enableTimer();
  switchSetUp(s_);
  loadTourCatalogue(s_, d_, view_);
  return true;
}

void Session::afterShow() {
  // Runs between passes, so the stored legs' first uploads and the question about them never
  // overlap a reader pass.
  driver_->whenNoPass([this] {
    tellStoreUnusable(s_, view_);
    afterCatalogueLoad(report_);
  });
}

void Session::tick() {
  timerHandlerWork(monitor_);
  // Between passes, as all database work: the outbox's retries.
  retryWhenDue(report_);
}

void Session::startLeg() {
  // Queued rather than run at once, so it never meets a running pass on the shared state.
  driver_->whenNoPass([this] { aerotrace::startLeg(monitor_); }, "start");
}

void Session::nextLeg() {
  driver_->whenNoPass([this] { aerotrace::nextLeg(s_, view_); });
}

void Session::previousLeg() {
  driver_->whenNoPass([this] { aerotrace::previousLeg(s_, view_); });
}

void Session::switchFuelUnit() {
  driver_->whenNoPass([this] { aerotrace::switchFuelUnit(s_, view_); });
}

void Session::repeatLastMessage() {
  driver_->whenNoPass([this] { aerotrace::repeatLastMessage(s_); });
}

void Session::switchText() {
  driver_->whenNoPass([this] { aerotrace::switchText(s_); });
}

void Session::switchSpeech() {
  driver_->whenNoPass([this] { aerotrace::switchSpeech(s_); });
}

void Session::switchLegProgress() {
  driver_->whenNoPass([this] { aerotrace::switchLegProgress(s_, *parts_.vids); });
}

void Session::uploadReportLeg() {
  driver_->whenNoPass([this] { aerotrace::uploadReportLeg(report_); }, "upload");
}

void Session::closeReport() {
  driver_->whenNoPass([this] { aerotrace::closeReport(report_); }, "close");
}

void Session::loadHistory() {
  try {
    std::vector<OutboxLeg> pending;
    std::vector<LogbookEntry> logbook;
    // Both lists are read before the server is asked; if keepWith does not run the callback, both
    // stay empty.
    keepWith(s_, view_, [&](LocalStore& store) {
      pending = store.outbox();
      logbook = store.logbookEntries();
    });
    aerotrace::loadHistory(history_, d_, s_.vid, view_, pending, logbook);
  } catch (const std::exception& e) {
    view_.showError(e.what());
  }
}

const HistoryKeys* Session::keysAt(int row) const {
  // row is checked non-negative before the converted index is compared, so -1 gives null; the
  // pointer lasts until the next load.
  const auto at = static_cast<std::size_t>(row);
  return row >= 0 && at < history_.keys.size() ? &history_.keys[at] : nullptr;
}

std::int64_t Session::storedLegId(int row) const {
  const HistoryKeys* keys = keysAt(row);
  return keys ? keys->outboxId : 0;
}

bool Session::storedLegAt(int row) const { return storedLegId(row) != 0; }

void Session::onStoredLeg(int row, void (*command)(ReportContext&, std::int64_t)) {
  const std::int64_t id = storedLegId(row);
  if (id == 0) return;
  // The id, not the row, is captured: a reload between the press and the run cannot turn the
  // command onto another leg.
  driver_->whenNoPass([this, id, command] {
    command(report_, id);
    view_.storedLegsChanged();
  });
}

void Session::uploadStoredLeg(int row) { onStoredLeg(row, &aerotrace::uploadStoredLeg); }

void Session::discardStoredLeg(int row) { onStoredLeg(row, &aerotrace::discardStoredLeg); }

void Session::openTourReportPage(int row) {
  aerotrace::openTourReportPage(history_, row, *parts_.opener, builtInReportPages());
}

bool Session::logbookEntryAt(int row) const {
  const HistoryKeys* keys = keysAt(row);
  return keys && keys->logbookId != 0;
}

bool Session::drawableAt(int row) const {
  const HistoryKeys* keys = keysAt(row);
  // A row can be drawn from its logbook entry or, lacking one, from the server's result row.
  return keys && (keys->logbookId != 0 || keys->legRdyId != 0);
}

std::optional<LogbookEntry> Session::historyEntry(int row) {
  const HistoryKeys* keys = keysAt(row);
  if (!keys) return std::nullopt;
  std::optional<LogbookEntry> entry;
  if (keys->logbookId != 0) {
    // The logbook copy comes first; when it cannot be read, the server row is used instead.
    keepWith(s_, view_, [&](LocalStore& store) { entry = store.logbookEntry(keys->logbookId); });
    if (entry) return entry;
  }
  if (keys->legRdyId == 0) return std::nullopt;
  try {
    // at() throws when history is shorter than the keys, which ends in the same error message as a
    // database failure.
    const oLegRdy& leg = history_.history.at(static_cast<std::size_t>(row));
    return serverLegEntry(d_, leg, keys->legRdyId, s_.airports);
  } catch (const std::exception& e) {
    view_.showError(e.what());
    return std::nullopt;
  }
}

std::optional<LogbookEntry> Session::reportEntry() {
  std::optional<LogbookEntry> entry;
  // First the entry kept for the report; otherwise, while a leg is in any phase, one built now as
  // Flown from the current result. With no phase there is no entry.
  if (const std::int64_t id = s_.keeping.reportEntry; id != 0) {
    keepWith(s_, view_, [&](LocalStore& store) { entry = store.logbookEntry(id); });
  }
  if (!entry && s_.phase != LegPhase::None) {
    entry = legLogbookEntry(s_, LogbookState::Flown, legResultOf(s_));
  }
  return entry;
}

bool Session::saveExport(const std::optional<LogbookEntry>& entry, ExportFormat format,
                         const std::filesystem::path& file) {
  if (!entry) return false;
  try {
    aerotrace::saveExport(*entry, format, file);
    return true;
  } catch (const ExportError& e) {
    view_.showMessage(e.what());
    return false;
  }
}

void Session::deleteLogbookEntry(int row) {
  const HistoryKeys* keys = keysAt(row);
  // A leg still in the outbox is not deleted from here, nor is a row without a logbook entry.
  if (!keys || keys->logbookId == 0 || keys->outboxId != 0) return;
  const std::int64_t id = keys->logbookId;
  // The description is copied now, since the queued work runs later and history_ may be reloaded
  // by then.
  const std::string descr = history_.history.at(static_cast<std::size_t>(row)).Descr;
  driver_->whenNoPass([this, id, descr] {
    // The confirmation runs inside the queued work, between passes.
    if (!view_.confirmWarning("Delete leg " + descr + " from the logbook?")) return;
    keepWith(s_, view_, [id](LocalStore& store) { store.deleteLogbookEntry(id); });
    view_.storedLegsChanged();
  });
}

MessageMenuChecks Session::messageMenuChecks() const { return aerotrace::messageMenuChecks(s_); }

}  // namespace aerotrace
