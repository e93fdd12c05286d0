#include "results/report_handlers.h"

#include <optional>
#include <string>

#include "core/text.h"
#include "monitor/leg_result.h"
#include "monitor/store_outage.h"
#include "results/outbox_uploads.h"

namespace aerotrace {
namespace {

const char* const kUploadFailed = "Leg details NOT uploaded.\r\rTry again";
const char* const kUploadPending = "Leg not uploaded.\nUpload now?";

UploadOutcome failed(ReportContext& c, const UploadOutcome& outcome) {
  c.view.showMessage(kUploadFailed);
  c.state.phase = LegPhase::Report;
  c.view.setReportBlockShown(false);
  return outcome;
}

}  // namespace

UploadOutcome uploadReportLeg(ReportContext& c) {
  SessionState& s = c.state;
  // A press that comes late (a double click, a press queued behind a reader
  // pass) finds the leg settled or the upload already running: it does
  // nothing, so a result is never written twice or with no leg.
  if (!s.uploadOffered()) return {};
  s.phase = LegPhase::Uploading;
  c.view.setReportBlockShown(true);
  const oLeg leg = s.leg.offered;

  // The result as the leg end kept it; without a store that took it, as it
  // stands now.
  std::optional<OutboxLeg>& kept = s.keeping.reportLeg;
  if (!kept) {
    kept.emplace();
    kept->result = legResultOf(s);
    kept->track = s.leg.track;
    kept->tourName = leg.TourName;
    kept->tourLink = leg.TourLink;
  }
  const UploadOutcome outcome = uploadKeptLeg(c, *kept, false);
  if (!outcome.ok) return failed(c, outcome);

  s.phase = LegPhase::None;
  s.leg.id = 0;
  releaseReportLeg(s);
  const std::string page = replacedAll(leg.TourLink, "\"", "%22");
  if (!page.empty()) c.opener.open(page);
  c.view.showMessage("Tour " + leg.TourName + " Leg " + leg.Descr + " uploaded...");
  // The block stays: the leg is settled and the window closes.
  closeReport(c);
  return outcome;
}

void closeReport(ReportContext& c) {
  SessionState& s = c.state;
  if (s.phase == LegPhase::Flying) {
    // The report of a leg that fuel ended, closed while the next one flies:
    // that leg is not this report's to end.
    c.view.hideReport();
    return;
  }
  if (s.uploadOffered() && c.view.confirmWarning(kUploadPending)) uploadReportLeg(c);
  s.leg.track.clear();
  // While a pass runs, the cycle leaves the timer to the pass's end, so this
  // never starts a second pass beside it.
  if (c.enableTimer) c.enableTimer();
  s.airportIcao.clear();
  s.phase = LegPhase::None;
  // A result not uploaded stays in the local store for the next start.
  releaseReportLeg(s);
  c.view.hideReport();
}

}  // namespace aerotrace
