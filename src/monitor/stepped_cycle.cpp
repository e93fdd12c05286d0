/*
 * Drives MonitorCycle against a simulated clock. The pass hook runs the pass inline and reports
 * its end at once, and runUntil moves the clock to each due time before firing the handler.
 */
#include "monitor/stepped_cycle.h"

#include <utility>

namespace aerotrace {

SteppedCycle::SteppedCycle(SimulatedClock& clock, Work work)
    : clock_(clock),
      work_(std::move(work)),
      cycle_({work_.tick,
              [this] {
                // Without an inputs source, the pass gets default inputs.
                const ReaderPassInputs inputs = work_.inputs ? work_.inputs() : ReaderPassInputs{};
                const ReaderPassResult result = work_.pass(inputs);
                cycle_.passEnded(now(), result);
              },
              work_.speak}) {}

void SteppedCycle::whenNoPass(std::function<void()> action, std::string_view) { action(); }

void SteppedCycle::runUntil(std::int64_t untilMs) {
  for (;;) {
    const auto due = cycle_.handlerDueAt();
    if (!due || *due > untilMs) break;
    // A due time already past fires without moving the clock back.
    if (*due > now()) clock_.advanceMilliseconds(*due - now());
    cycle_.timerFired(now());
  }
  if (untilMs > now()) clock_.advanceMilliseconds(untilMs - now());
}

}  // namespace aerotrace
