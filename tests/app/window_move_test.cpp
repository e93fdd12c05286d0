// The bar under Windows' own window manager code: a press on the title label
// starts the system's move command, which moves the window with the mouse
// until the button is up, and a double click on the label after the move
// still says the last message again. The mouse is driven through SendInput,
// as a pilot's hand would drive it, from a thread of its own while the
// window thread runs the move loop. Runs on a real display only (under Wine
// with its X11 driver: wine_desktop.sh).
#include <gtest/gtest.h>
#include <windows.h>

#include <QLabel>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "window_rig.h"

namespace aerotrace {
namespace {

using namespace std::chrono_literals;

void send(DWORD flags, QPoint at = {}) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    in.mi.dx = at.x() * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = at.y() * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &in, sizeof in);
}

void moveTo(QPoint at) { send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at); }

TEST(WindowMoveTest, TheTitleLabelDragsTheWindowAndADoubleClickAfterwardsRepeats) {
  testing::WindowRig rig("window-move");
  TfH window(rig.parts("123456"));
  window.show();
  ASSERT_TRUE(window.FormShow());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(500);
  QLabel* label = window.bar()->Label5();
  const QPoint grab = label->mapToGlobal(label->rect().center());
  const QPoint before = window.pos();
  const QPoint by(250, 180);

  std::atomic<bool> dragged = false, done = false;
  std::thread hand([&] {
    moveTo(grab);
    std::this_thread::sleep_for(200ms);
    send(MOUSEEVENTF_LEFTDOWN);
    std::this_thread::sleep_for(200ms);
    for (int i = 1; i <= 10; ++i) {
      moveTo(grab + by * i / 10);
      std::this_thread::sleep_for(50ms);
    }
    send(MOUSEEVENTF_LEFTUP);
    dragged = true;
    std::this_thread::sleep_for(500ms);
    for (int click = 0; click < 2; ++click) {
      send(MOUSEEVENTF_LEFTDOWN);
      send(MOUSEEVENTF_LEFTUP);
      std::this_thread::sleep_for(50ms);
    }
    done = true;
  });
  const bool finished = QTest::qWaitFor([&] { return done.load(); }, 15000);
  hand.join();
  ASSERT_TRUE(finished);
  EXPECT_TRUE(dragged);
  EXPECT_EQ(window.pos(), before + by);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return window.state().lastMessage.Text == "No last message"; }, 5000))
      << "the double click did not reach the label";
}

}  // namespace
}  // namespace aerotrace
