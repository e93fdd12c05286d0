#pragma once

// What runs the monitor cycle for the session: the one-shot monitor timer
// (Timer1), the reader passes (on a worker thread in the program, inline on
// a simulated clock in the replay and the tests), and the pilot's presses,
// held back while a pass runs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "monitor/monitor_cycle.h"
#include "sim/simulator_link.h"

namespace aerotrace {

class CycleDriver {
 public:
  // The session's side of the cycle.
  struct Work {
    // The timer's handler between disabling the timer and starting the pass.
    std::function<void()> tick;
    // What the pass reads of the state, taken on the window thread as it
    // starts.
    std::function<ReaderPassInputs()> inputs;
    // The pass itself; it may run on a worker, and touches only the
    // flight-data block.
    std::function<ReaderPassResult(const ReaderPassInputs&)> pass;
    // The pass's warnings, on the window thread.
    std::function<void(const std::string&)> speak;
  };

  virtual ~CycleDriver() = default;

  // The creation handler's first pass.
  virtual void start() = 0;
  // Timer1 on or off.
  virtual void enableTimer() = 0;
  virtual void disableTimer() = 0;
  // Runs `action` now when no pass runs, else right after the running pass
  // has ended, before the next tick. A press named `once` that is already
  // waiting is not queued a second time: a double click during a pass is
  // one press.
  virtual void whenNoPass(std::function<void()> action, std::string_view once = {}) = 0;

  virtual MonitorCycle& cycle() = 0;
};

using CycleDriverFactory = std::function<std::unique_ptr<CycleDriver>(CycleDriver::Work)>;

}  // namespace aerotrace
