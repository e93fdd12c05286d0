#pragma once

// What the strip under the bar shows of the leg being flown, for pilots who
// switch it on ("Leg progress"): the next checkpoint, where it lies, what it
// asks beside what the aircraft does, and how the leg stands. As texts ready
// to show, so that the windows and the event log show the same.

#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"

namespace aerotrace {

struct SessionState;
class View;

// One of the next checkpoint's windows beside the aircraft's value.
struct WindowReading {
  std::string name;     // "ALT", "SPD", "HDG"
  std::string window;   // "7000-11000 ft"
  std::string value;    // "6540"
  bool inside = false;  // inclusive at both ends, as the judgement compares
  bool operator==(const WindowReading&) const = default;
};

struct LegProgress {
  std::int32_t next = -1;  // index of the next checkpoint; -1 when every one is done
  std::string descr;
  std::string distance;                // "12.4 mi"
  std::string bearing;                 // "047°"
  std::vector<WindowReading> windows;  // only those that constrain
  bool landHere = false;               // captured on the ground only
  std::string waitLeft;                // the countdown while a wait runs ("2 min.")
  std::int32_t done = 0;
  std::int32_t total = 0;
  std::int32_t points = 0;  // earned so far, capped as the score is
  std::string landing;      // "-142 fpm" once the aircraft has landed
  bool operator==(const LegProgress&) const = default;
};

// The first checkpoint in list order that is not done; -1 when none.
std::int32_t nextCheckpoint(const std::vector<oLegDet>& checkpoints);

// A window of 0 to a value past anything flown (as the tours write "no
// window": 0-99999 ft, 0-999 kt, 0-360 degrees) does not constrain.
bool altitudeConstrains(std::int32_t min, std::int32_t max);
bool speedConstrains(std::int32_t min, std::int32_t max);
bool headingConstrains(std::int32_t min, std::int32_t max);

// The strip's content for the state as it stands.
LegProgress legProgress(const SessionState& s);

// Each tick: while the pilot has the strip on and a leg is flown, the view
// shows it afresh; once either stops, the view hides it, once.
void showLegProgress(SessionState& s, View& view);

}  // namespace aerotrace
