#pragma once

// One run of the program without its windows: the state, the data module,
// the simulator link and its reader pass, the monitor and report contexts,
// the start-up steps, the tick and the pilot's commands. The Qt main window
// and the replay each drive one: they make it with a cycle driver and a
// view, call its start-up steps, and forward the pilot's presses; what the
// pilot sees reaches them through the view.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "logbook/export_file.h"
#include "logbook/logbook_entry.h"
#include "monitor/announcements.h"
#include "monitor/cycle_driver.h"
#include "monitor/monitor_context.h"
#include "monitor/session_state.h"
#include "monitor/view.h"
#include "results/leg_history.h"
#include "results/report_context.h"
#include "session/session_parts.h"
#include "tours/tour_data.h"

namespace aerotrace {

class Session {
 public:
  // `view` shows everything and must outlive the session; `makeDriver`
  // makes the driver that runs the cycle's work.
  Session(SessionParts parts, View& view, const CycleDriverFactory& makeDriver);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The creation handler (FormCreate): the voice, the pilot's local store,
  // then the first reader pass.
  void create();
  // The show handling (FormShow) up to the tour catalogue: the pilot's VID
  // (`askVid` may let the pilot give one when none is stored), the airports,
  // the monitor timer, the message switches, the catalogue. False when the
  // program must end: there is no valid VID.
  bool show(const std::function<void()>& askVid = {});
  // Once the program is up, between reader passes: what the local store has
  // to say, and the uploads of the legs it keeps.
  void afterShow();

  // The pilot's commands; each runs between reader passes.
  void startLeg();
  void nextLeg();
  void previousLeg();
  void switchFuelUnit();
  void repeatLastMessage();
  void switchText();
  void switchSpeech();
  void switchLegProgress();
  void uploadReportLeg();
  void closeReport();
  // MY LEGS: the list, and the commands on one of its rows.
  void loadHistory();
  bool storedLegAt(int row) const;
  void uploadStoredLeg(int row);
  void discardStoredLeg(int row);
  void openTourReportPage(int row);

  // The pilot's logbook, for the pictures and exports of a leg. A MY LEGS
  // row's leg: its logbook entry whole, or for a leg only the server holds
  // the entry made from its result, its track and its checkpoints (a
  // failing server is shown and gives none). The report's leg: its entry
  // as written at the leg end, or as the state holds it when the store
  // could not take it.
  bool logbookEntryAt(int row) const;
  bool drawableAt(int row) const;
  std::optional<LogbookEntry> historyEntry(int row);
  std::optional<LogbookEntry> reportEntry();
  // Writes the entry's export whole; a file that cannot be written is told
  // to the pilot ("Cannot save ...") and leaves nothing behind. True when
  // written.
  bool saveExport(const std::optional<LogbookEntry>& entry, ExportFormat format,
                  const std::filesystem::path& file);
  // Asks, then deletes the row's logbook entry; MY LEGS loads again.
  void deleteLogbookEntry(int row);

  MessageMenuChecks messageMenuChecks() const;

  SessionState& state() { return s_; }
  const SessionState& state() const { return s_; }
  // The tours database, so that tests can put a driver of their own under it.
  TfD& data() { return d_; }
  VidStore& vids() { return *parts_.vids; }
  Clock& clock() { return *parts_.clock; }
  CycleDriver& driver() { return *driver_; }
  const HistoryList& history() const { return history_; }

 private:
  // The timer's work between disabling the timer and the pass.
  void tick();
  const HistoryKeys* keysAt(int row) const;
  std::int64_t storedLegId(int row) const;
  // A MY LEGS command on the kept leg of `row`, then the list again.
  void onStoredLeg(int row, void (*command)(ReportContext&, std::int64_t));

  SessionParts parts_;
  View& view_;
  SessionState s_;
  TfD d_;
  HistoryList history_;
  std::unique_ptr<CycleDriver> driver_;
  MonitorContext monitor_;
  ReportContext report_;
};

}  // namespace aerotrace
