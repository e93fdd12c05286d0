#include "monitor/store_outage.h"

#include <exception>
#include <utility>

#include "core/messages.h"
#include "monitor/output.h"
#include "monitor/session_state.h"
#include "monitor/view.h"

namespace aerotrace {
namespace {

void tell(SessionState& s, View& view, const std::string& text, const char* spoken) {
  if (!s.legActive()) {
    view.showMessage(text);
    return;
  }
  // A modal message would hold the tick until it is dismissed: during a leg
  // the pilot hears it and reads it in the simulator, as the warnings of
  // the reader pass.
  if (s.textEnabled) {
    // The checkpoint text that the same tick put there goes first.
    if (s.flightData.simTextPending) {
      s.keeping.waitingText = text;
    } else {
      showSimText(s, text, msg::kCheckpointSeconds);
    }
  }
  if (s.speechEnabled) speakText(s, spoken);
}

// The held leg ends, oldest first; each leaves the queue once written.
void writeHeld(SessionState& s, View& view) {
  LegKeeping& k = s.keeping;
  while (!k.held.empty()) {
    HeldLegEnd& end = k.held.front();
    const bool reportCopy = end.report && end.upload && k.reportLeg && k.reportLeg->id == 0;
    const OutboxLeg* upload = reportCopy ? &*k.reportLeg : end.upload ? &*end.upload : nullptr;
    const LegEndKeys keys = k.store->endLeg(end.entry, upload, end.replacingUpload);
    if (reportCopy) {
      k.reportLeg->id = keys.outbox;
      k.reportLeg->logbookId = keys.logbook;
    }
    if (end.report) k.reportEntry = keys.logbook;
    view.logbookChanged(keys.logbook, end.entry.state);
    k.held.erase(k.held.begin());
  }
}

}  // namespace

bool keepWith(SessionState& s, View& view, const std::function<void(LocalStore&)>& work) {
  LegKeeping& k = s.keeping;
  if (!k.store) return false;
  bool done = true;
  std::string failure;
  try {
    writeHeld(s, view);
    work(*k.store);
  } catch (const std::exception& e) {
    done = false;
    failure = e.what();
  }
  if (k.store->takeRemade()) {
    const std::u8string folder = k.store->path().parent_path().u8string();
    tell(s, view, kStoreRemade + std::string(folder.begin(), folder.end()),
         "The local store was removed and is kept again.");
  }
  if (done) {
    k.outage.clear();
  } else if (k.outage.empty()) {
    // Once for the outage: a journal that fails every few seconds in
    // flight must not say so every time.
    k.outage = failure;
    tell(s, view, kStoreNotWritten + failure, kStoreNotWrittenSpoken);
  }
  return done;
}

void holdLegEnd(SessionState& s, HeldLegEnd end) {
  if (end.report) {
    for (HeldLegEnd& held : s.keeping.held) {
      if (!held.report) continue;
      end.entry.id = held.entry.id;
      end.replacingUpload = held.replacingUpload;
      held = std::move(end);
      return;
    }
  }
  s.keeping.held.push_back(std::move(end));
}

void storeOutageTick(SessionState& s, View& view, std::uint32_t nowMs) {
  LegKeeping& k = s.keeping;
  if (!k.waitingText.empty() && !s.flightData.simTextPending) {
    showSimText(s, k.waitingText, msg::kCheckpointSeconds);
    k.waitingText.clear();
  }
  if (k.held.empty() || nowMs - k.lastHeldTryMs < kHeldRetryMs) return;
  k.lastHeldTryMs = nowMs;
  keepWith(s, view, [](LocalStore&) {});
}

void heldReportUploaded(SessionState& s, std::int32_t legRdyId, std::int32_t tryCount) {
  for (HeldLegEnd& held : s.keeping.held) {
    if (!held.report) continue;
    held.entry.state = LogbookState::Uploaded;
    held.entry.legRdyId = legRdyId;
    held.entry.tryCount = tryCount;
    held.upload.reset();
  }
}

void releaseReportLeg(SessionState& s) {
  LegKeeping& k = s.keeping;
  for (HeldLegEnd& held : k.held) {
    if (!held.report) continue;
    if (held.upload && k.reportLeg && k.reportLeg->id == 0) held.upload = *k.reportLeg;
    held.report = false;
  }
  k.reportLeg.reset();
}

}  // namespace aerotrace
