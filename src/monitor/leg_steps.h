#pragma once

// What each tick does while a leg is active, one function a step, in the
// order the tick runs them.

#include "core/clock.h"
#include "monitor/monitor_context.h"
#include "monitor/session_state.h"

namespace aerotrace {

// Takes the touchdown load (once a leg) and tells the view when it was
// taken on this tick.
void recordTouchdownLoad(MonitorContext& m);

// Fuel added in flight ends the leg; otherwise the fuel on board becomes the
// reference for the next tick. A reading of 0 is no reading.
void endLegOnAddedFuel(MonitorContext& m);

// Faster than the release speed, the departure airport is left behind and
// arrival can be detected at the next stop.
void releaseAirportAboveReleaseSpeed(SessionState& s);

// Evaluates the checkpoints, marks where on the trail each was captured,
// and tells the view of each one done on this tick. True when one was.
bool judgeCheckpoints(MonitorContext& m);

// Adds a track point when the aircraft is far enough and long enough from
// the last one. True when a sample was taken.
bool takeTrackSample(SessionState& s, const Clock& clock);

// Stopped on the ground with no airport known: looks the airport up and ends
// the leg when it is the destination.
void detectArrival(MonitorContext& m);

}  // namespace aerotrace
