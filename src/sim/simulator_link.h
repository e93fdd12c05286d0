#pragma once

// The way to the simulator, as one seam: a reader pass fills the flight-data
// block from the simulator and writes the corrections back. FSUIPC over the
// IPC transport (RWFSUIPC) and X-Plane over UDP (XPlaneLink) are the two
// links; the desktop program takes whichever answers (FirstAnsweringLink).

#include <cstdint>
#include <string>
#include <vector>

#include "sim/flight_data.h"

namespace aerotrace {

// What the pass reads of the main window's state, taken when it starts.
struct ReaderPassInputs {
  bool legActive = false;
  bool speechEnabled = false;
  // The program's millisecond tick count as the pass starts (it wraps after
  // 49 days): how often a standing warning is said again is counted in it.
  std::uint32_t nowMs = 0;
};

struct ReaderPassResult {
  bool opened = false;  // the pass reached the simulator
  // The warnings to speak, in order. The pass runs off the window thread,
  // and the voice is touched only there, so the caller speaks them.
  std::vector<std::string> spoken;
};

class SimulatorLink {
 public:
  virtual ~SimulatorLink() = default;

  // One reader pass. Opens the link when it is not open and keeps it open
  // for the next pass; a failed exchange closes it, clears simConnected and
  // leaves every other field as it was.
  virtual ReaderPassResult pass(FlightData& fd, const ReaderPassInputs& inputs) = 0;
};

}  // namespace aerotrace
