/*
 * Checks QtCycleDriver, which alternates a tick callback on the window thread with a reader pass
 * on a worker thread. The driver takes four callables: the tick, a reader of the pass's inputs,
 * the pass itself and a speaker for the lines a pass returns, and the reader and speaker may be
 * left empty. The tests show that ticks never overlap a pass, that reading inputs and speaking
 * stay on the window thread, that whenNoPass defers a handler until a running pass ends, and that
 * enableTimer alone starts the ticks.
 */
#include "app/qt_cycle_driver.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace aerotrace {
namespace {

TEST(QtCycleDriverTest, TicksAndWorkerPassesTakeTurns) {
  const auto window = std::this_thread::get_id();
  // Written by the worker and read by the tick, so it is atomic; the plain vectors are touched
  // only from the window thread, which the test itself checks.
  std::atomic<bool> inPass{false};
  std::atomic<int> overlaps{0};
  std::vector<std::string> events;
  std::vector<std::thread::id> speakers;
  std::vector<std::thread::id> inputReaders;
  int ticks = 0;
  QtCycleDriver driver({[&] {
                          // A tick that sees inPass set ran while a pass was in flight.
                          if (inPass) ++overlaps;
                          events.push_back("tick");
                          ++ticks;
                        },
                        // What the pass reads of the state is taken before it starts, on the
                        // window thread, never while the state may change under it.
                        [&] {
                          EXPECT_FALSE(inPass);
                          inputReaders.push_back(std::this_thread::get_id());
                          return ReaderPassInputs{true, false};
                        },
                        [&](const ReaderPassInputs& inputs) {
                          EXPECT_TRUE(inputs.legActive);
                          inPass = true;
                          EXPECT_NE(std::this_thread::get_id(), window);
                          // The 15 ms sleep widens the span in which an overlapping tick would be
                          // caught.
                          std::this_thread::sleep_for(std::chrono::milliseconds(15));
                          inPass = false;
                          ReaderPassResult r;
                          r.opened = true;
                          r.spoken = {"Slew mode not allowed."};
                          return r;
                        },
                        [&](const std::string& text) {
                          speakers.push_back(std::this_thread::get_id());
                          events.push_back(text);
                        }});
  driver.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 10000));
  // Stops further ticks, then waits out any pass still in flight before the vectors are read.
  driver.disableTimer();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.passRunning(); }, 5000));
  EXPECT_EQ(overlaps, 0);
  // Passes only when every recorded id is the window thread's; an empty vector would pass too,
  // which is why inputReaders also gets a size check.
  EXPECT_EQ(speakers, std::vector<std::thread::id>(speakers.size(), window));
  ASSERT_GE(inputReaders.size(), 3u);
  EXPECT_EQ(inputReaders, std::vector<std::thread::id>(inputReaders.size(), window));
  // Each pass speaks its warning before the next tick.
  ASSERT_GE(events.size(), 4u);
  // start() leads with a pass, so its warning comes first, then the tick, then the next pass's
  // warning.
  EXPECT_EQ(events[0], "Slew mode not allowed.");
  EXPECT_EQ(events[1], "tick");
  EXPECT_EQ(events[2], "Slew mode not allowed.");
}

TEST(QtCycleDriverTest, HandlersDuringAPassWaitForItsEnd) {
  std::atomic<bool> inPass{false};
  std::vector<std::string> order;
  bool released = false;
  // Set after construction so the timer's lambda can reach the driver.
  QtCycleDriver* self = nullptr;
  QtCycleDriver driver({[&] { order.push_back("tick"); },
                        {},
                        [&](const ReaderPassInputs&) {
                          inPass = true;
                          std::this_thread::sleep_for(std::chrono::milliseconds(60));
                          inPass = false;
                          return ReaderPassResult{};
                        },
                        {}});
  self = &driver;
  driver.start();
  // While the first pass runs, a pilot's handler asks to touch the outbox.
  QTimer::singleShot(10, [&] {
    // At 10 ms the first 60 ms pass is still running, so the handler has to be queued rather than
    // run.
    EXPECT_TRUE(self->passRunning());
    self->whenNoPass([&] {
      EXPECT_FALSE(inPass);
      order.push_back("handler");
      released = true;
    });
    // whenNoPass returned without running the handler.
    EXPECT_FALSE(released);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() >= 2; }, 10000));
  driver.disableTimer();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.passRunning(); }, 5000));
  // The queued handler runs when the pass ends, ahead of the tick that follows it.
  EXPECT_EQ(order[0], "handler");
  EXPECT_EQ(order[1], "tick");

  // With no pass running the handler runs at once.
  bool now = false;
  // With the timer off and no pass running, whenNoPass runs the handler before it returns.
  driver.whenNoPass([&] { now = true; });
  EXPECT_TRUE(now);
}

TEST(QtCycleDriverTest, ATimerArmedByAHandlerStartsTheChain) {
  int ticks = 0;
  QtCycleDriver driver(
      {[&] { ++ticks; }, {}, [](const ReaderPassInputs&) { return ReaderPassResult{}; }, {}});
  // Nothing runs: no pass was started and Timer1 is off.
  QTest::qWait(250);
  // Constructing the driver alone runs nothing for 250 ms.
  ASSERT_EQ(ticks, 0);
  // The report's close handling arms Timer1 through the driver.
  driver.enableTimer();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
}

}  // namespace
}  // namespace aerotrace
