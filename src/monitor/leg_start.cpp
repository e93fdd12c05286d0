#include "monitor/leg_start.h"

#include <exception>

#include "core/messages.h"
#include "monitor/leg_keeping.h"
#include "monitor/output.h"
#include "tours/tour_reads.h"

namespace aerotrace {

std::string legAnnouncement(const oLeg& leg) {
  return msg::kTourPrefix + leg.TourName + msg::kLegInfix + leg.Descr;
}

void startLeg(MonitorContext& m) {
  SessionState& s = m.s;
  // A second press (a double click, or one queued behind a reader pass)
  // finds the leg already flying: starting it again would take a new
  // departure time and announce it twice.
  if (s.legActive()) return;
  View& view = m.view;
  view.focusRoute();
  const oLeg* offered = s.selectedLeg();
  if (offered == nullptr) return;
  ActiveLeg& leg = s.leg;
  leg.id = offered->Id;
  const std::string announcement = legAnnouncement(*offered);
  if (leg.id <= 0) return;

  leg.checkpoints.clear();
  try {
    leg.checkpoints = readCheckpoints(m.d, leg.id);
  } catch (const std::exception& e) {
    view.showError(e.what());
    return;
  }

  leg.offered = *offered;
  leg.lastCheckpoint = -1;
  leg.track.clear();
  leg.trail.clear();
  leg.landing = {};
  leg.touchdowns = {};
  leg.lastSampleLatitude = 0;
  leg.lastSampleLongitude = 0;
  // The departure instant comes after the checkpoints are in.
  leg.depDate = m.clock.utcNow();
  leg.depTime = m.clock.utcNow();
  leg.fuelAtStart = s.flightData.fuelTotal;
  s.phase = LegPhase::Flying;
  leg.touchdownCaptured = false;
  view.legStarted(leg.id);

  view.retractPanel();
  view.setWindowSize(view.panelGeometry().bar);
  if (s.speechEnabled) speakText(s, announcement);

  s.flightData.gMax = 0;
  s.flightData.gMin = 0;
  s.flightData.gLoad = 0;
  leg.gTouchdown = 0;
  journalLegStart(m);
}

}  // namespace aerotrace
