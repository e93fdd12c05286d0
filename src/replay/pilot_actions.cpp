#include "replay/pilot_actions.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "monitor/announcements.h"
#include "monitor/leg_panel.h"
#include "monitor/leg_start.h"
#include "replay/replay_options.h"
#include "results/report_handlers.h"

namespace aerotrace {
namespace {

// The panel's controls can be pressed only while the panel is out; START
// only while it is shown. A press the pilot could not make is skipped with
// a note on standard error.
bool panelOut(PilotContext& p, const char* name) {
  if (p.log.panelOut()) return true;
  std::fprintf(stderr, "aerotrace-replay: %s: the leg panel is not out; nothing pressed\n", name);
  return false;
}

// The report's buttons exist only while it is open.
bool reportOpen(PilotContext& p, const char* name) {
  if (!p.log.reportOpen()) {
    std::fprintf(stderr, "aerotrace-replay: %s: no report is open; nothing pressed\n", name);
    return false;
  }
  p.report.points = p.log.report()->total;
  return true;
}

void closeReport(PilotContext& p, bool uploadWhenAsked) {
  p.log.answerNextWarning(uploadWhenAsked);
  FormClose(p.report);
  p.log.answerNextWarning(true);
}

}  // namespace

void performAction(PilotWord word, PilotContext& p) {
  switch (word) {
    case PilotWord::Start:
      if (!p.log.startOffered()) {
        std::fprintf(stderr, "aerotrace-replay: start: START is not shown; nothing pressed\n");
        return;
      }
      imgStartFlMouseDown(p.monitor);
      return;
    case PilotWord::Next:
      if (panelOut(p, "next")) nextLeg(p.monitor.s, p.log);
      return;
    case PilotWord::Prev:
      if (panelOut(p, "prev")) previousLeg(p.monitor.s, p.log);
      return;
    case PilotWord::Unit:
      if (panelOut(p, "unit")) switchFuelUnit(p.monitor.s, p.log);
      return;
    case PilotWord::Upload:
      if (!reportOpen(p, "upload")) return;
      // The block panel covers the button: there is nothing to press.
      if (p.log.reportBlockShown()) {
        std::fprintf(stderr, "aerotrace-replay: upload: the button is covered; nothing pressed\n");
        return;
      }
      imgUploadMouseDown(p.report);
      return;
    case PilotWord::Close:
      if (reportOpen(p, "close")) closeReport(p, false);
      return;
    case PilotWord::CloseUpload:
      if (reportOpen(p, "close-upload")) closeReport(p, true);
      return;
    case PilotWord::History:
      try {
        std::vector<OutboxLeg> pending;
        keepWith(p.monitor.s, p.log, [&](LocalStore& store) { pending = store.outbox(); });
        loadHistory(p.history, p.monitor.d, p.monitor.s.vid, p.log, pending);
      } catch (const std::exception& e) {
        p.log.showError(e.what());
      }
      return;
    case PilotWord::Repeat: repeatLastMessage(p.monitor.s); return;
    case PilotWord::Text: switchText(p.monitor.s); return;
    case PilotWord::Speech: switchSpeech(p.monitor.s); return;
    case PilotWord::Quit: p.ending = PilotContext::Ending::Quit; return;
    case PilotWord::Crash: p.ending = PilotContext::Ending::Crash; return;
  }
}

void checkActions(const FlightFile& flight, const std::string& fileName) {
  if (auto refusal = unknownAction(flight, fileName)) throw ReplayInputError(*refusal);
}

}  // namespace aerotrace
