#pragma once

// Runs the monitor cycle on one thread against a simulated clock: each pass
// runs inline when the handler starts it, and the clock moves only from one
// due time to the next (and by whatever the pass itself lets pass). The
// replay and the tests drive the cycle this way.

#include <cstdint>
#include <functional>

#include "core/clock.h"
#include "monitor/cycle_driver.h"
#include "monitor/monitor_cycle.h"

namespace aerotrace {

class SteppedCycle final : public CycleDriver {
 public:
  SteppedCycle(SimulatedClock& clock, Work work);

  MonitorCycle& cycle() override { return cycle_; }
  std::int64_t now() const { return clock_.elapsedMilliseconds(); }

  void start() override { cycle_.startReaderPass(); }
  void enableTimer() override { cycle_.enableTimer(now()); }
  void disableTimer() override { cycle_.disableTimer(); }
  // No pass runs between the handler's turns: the action runs at once.
  void whenNoPass(std::function<void()> action, std::string_view once = {}) override;

  // Fires the handler at every due time up to `untilMs`, then sets the clock
  // there (or leaves it later, if a pass ran past it).
  void runUntil(std::int64_t untilMs);

 private:
  SimulatedClock& clock_;
  Work work_;
  MonitorCycle cycle_;
};

}  // namespace aerotrace
