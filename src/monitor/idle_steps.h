#pragma once

// What each tick does while no leg is active, one function a step, in the
// order the tick runs them.

#include "monitor/monitor_context.h"
#include "monitor/session_state.h"
#include "monitor/view.h"

namespace aerotrace {

// A leg panel taller than the window makes the window tall enough for the
// panel and the bar.
void growWindowToPanel(View& view);

// A change of fuel on board updates the fuel figure and the leg display,
// which decides whether START is offered.
void showFuelWhenChanged(SessionState& s, View& view);

// Moving or airborne: forgets the airport and retracts the leg panel. True
// when the aircraft is moving, so that the tick stops here.
bool leaveAirportWhileMoving(SessionState& s, View& view);

// Stopped on the ground with no airport known yet: looks the airport up and
// offers its legs on the extended panel, or keeps the panel retracted when
// there is none.
void offerLegsAtStop(MonitorContext& m);

}  // namespace aerotrace
