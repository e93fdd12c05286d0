#include "replay/pilot_actions.h"

#include <cstdio>

#include "replay/replay_options.h"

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
  if (p.log.reportOpen()) return true;
  std::fprintf(stderr, "aerotrace-replay: %s: no report is open; nothing pressed\n", name);
  return false;
}

// The block panel covers UPLOAD LEG while the leg missed its minimum or an
// upload runs: there is nothing to press then.
bool uploadCovered(const SessionState& s) {
  return s.belowMinimum() || s.phase == LegPhase::Uploading;
}

void closeReport(PilotContext& p, bool uploadWhenAsked) {
  p.log.answerNextWarning(uploadWhenAsked);
  p.session.closeReport();
  p.log.answerNextWarning(true);
}

}  // namespace

void performAction(PilotWord word, PilotContext& p) {
  Session& session = p.session;
  switch (word) {
    case PilotWord::Start:
      if (!p.log.startOffered()) {
        std::fprintf(stderr, "aerotrace-replay: start: START is not shown; nothing pressed\n");
        return;
      }
      session.startLeg();
      return;
    case PilotWord::Next:
      if (panelOut(p, "next")) session.nextLeg();
      return;
    case PilotWord::Prev:
      if (panelOut(p, "prev")) session.previousLeg();
      return;
    case PilotWord::Unit:
      if (panelOut(p, "unit")) session.switchFuelUnit();
      return;
    case PilotWord::Upload:
      if (!reportOpen(p, "upload")) return;
      if (uploadCovered(session.state())) {
        std::fprintf(stderr, "aerotrace-replay: upload: the button is covered; nothing pressed\n");
        return;
      }
      session.uploadReportLeg();
      return;
    case PilotWord::Close:
      if (reportOpen(p, "close")) closeReport(p, false);
      return;
    case PilotWord::CloseUpload:
      if (reportOpen(p, "close-upload")) closeReport(p, true);
      return;
    case PilotWord::History: session.loadHistory(); return;
    case PilotWord::Repeat: session.repeatLastMessage(); return;
    case PilotWord::Text: session.switchText(); return;
    case PilotWord::Speech: session.switchSpeech(); return;
    case PilotWord::Quit: p.ending = PilotContext::Ending::Quit; return;
    case PilotWord::Crash: p.ending = PilotContext::Ending::Crash; return;
  }
}

void checkActions(const FlightFile& flight, const std::string& fileName) {
  if (auto refusal = unknownAction(flight, fileName)) throw ReplayInputError(*refusal);
}

}  // namespace aerotrace
