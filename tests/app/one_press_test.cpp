// One press, one action: START and UPLOAD LEG pressed twice while a reader
// pass runs (the presses wait for its end), or double-clicked, act once.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/harness/demo_extras.h"
#include "window_rig.h"

namespace aerotrace {
namespace {

// The two ways a second press reaches a control: two separate presses while one reader pass runs,
// or one double click sent through the window system.
enum class Press { TwiceDuringAPass, DoubleClickDuringAPass };

// Tags failure messages, since each test runs both press styles in one loop.
const char* nameOf(Press how) {
  return how == Press::TwiceDuringAPass ? "two presses during a pass" : "a double click";
}

class OnePressTest : public ::testing::Test {
 protected:
  // The log's sink parses each line into events_, and its second callable always returns 0.0;
  // events_ is declared before log_, so it exists before any line arrives.
  OnePressTest()
      : log_([this](const std::string& line) { events_.push_back(EventJson::parse(line)); },
             [] { return 0.0; }) {}

  // Clears events_ so each loop round counts only its own window's events, then waits up to ten
  // seconds for tmLeg to sit at y 20 before it hands the window back.
  std::unique_ptr<TfH> openAtTheGate() {
    events_.clear();
    MainWindowParts p = rig_.parts("123456");
    // Taken before the parts move into the window; the cast relies on the rig's opener being a
    // RecordingOpener, whose openings the upload test counts.
    opener_ = static_cast<RecordingOpener*>(p.session.opener.get());
    logWindows(p, log_);
    auto window = std::make_unique<TfH>(std::move(p));
    window->show();
    EXPECT_TRUE(window->FormShow());
    // Modal messages are answered as soon as they show.
    dismisser_ = std::make_unique<QTimer>();
    QObject::connect(dismisser_.get(), &QTimer::timeout, [w = window.get()] {
      if (w->messages()->isVisible()) w->messages()->accept();
    });
    // Polls every 20 ms and accepts any visible message, so a modal message cannot stall a press
    // or a wait.
    dismisser_->start(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->tmLeg()->y() == 20; }, 10000));
    return window;
  }

  // Both presses land while a pass runs, so both wait for its end.
  static void pressTwice(TfH& window, QWidget* control, Press how) {
    // Waiting for a running pass first is what makes both presses land inside one pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.cycle().passRunning(); }, 5000));
    if (how == Press::TwiceDuringAPass) {
      QTest::mousePress(control, Qt::LeftButton);
      QTest::mousePress(control, Qt::LeftButton);
      // Still running after both presses means the second press did not fall into a later pass.
      ASSERT_TRUE(window.cycle().passRunning()) << "both presses came during one pass";
    } else {
      // Through the window system, which makes the second press a double click.
      QWidget* top = control->window();
      QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {},
                         control->mapTo(top, control->rect().center()));
    }
  }

  // How many of this round's logged events carry the given event name; used to prove an action ran
  // exactly once.
  std::ptrdiff_t count(const char* event) const {
    return std::count_if(events_.begin(), events_.end(),
                         [&](const EventJson& e) { return e["event"] == event; });
  }

  testing::WindowRig rig_{"one-press"};
  std::vector<EventJson> events_;
  EventLog log_;
  RecordingOpener* opener_ = nullptr;
  std::unique_ptr<QTimer> dismisser_;
};

TEST_F(OnePressTest, StartPressedTwiceStartsTheLegOnce) {
  for (Press how : {Press::TwiceDuringAPass, Press::DoubleClickDuringAPass}) {
    auto window = openAtTheGate();
    QWidget* start = window->legPanel()->findChild<QWidget*>("imgStartFl");
    ASSERT_TRUE(start->isVisible());
    pressTwice(*window, start, how);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return static_cast<bool>(window->state().legActive()); }, 5000))
        << nameOf(how);
    QTest::qWait(400);  // several cycles: room for a second start
    EXPECT_EQ(count("start"), 1) << nameOf(how);
  }
}

TEST_F(OnePressTest, UploadPressedTwiceUploadsOnce) {
  for (Press how : {Press::TwiceDuringAPass, Press::DoubleClickDuringAPass}) {
    auto window = openAtTheGate();
    // A single press starts the leg, so the report below belongs to an active leg.
    QTest::mousePress(window->legPanel()->findChild<QWidget*>("imgStartFl"), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return static_cast<bool>(window->state().legActive()); }, 5000));
    // The leg ends where it stands, with enough points to upload.
    window->state().phase = LegPhase::Report;
    // 30 points and a total of 30 give the report enough points that its upload control shows
    // rather than the block.
    window->state().arrival.points = 30;
    LegReport report;
    report.total = 30;
    report.points = "30";
    window->showReport(report);
    ASSERT_TRUE(window->report()->imgUpload()->isVisible());

    pressTwice(*window, window->report()->imgUpload(), how);
    // The report closing shows the upload was handled; the 400 ms wait after it leaves room for a
    // second upload to reach the counts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->report()->isVisible(); }, 10000))
        << nameOf(how);
    QTest::qWait(400);
    EXPECT_EQ(count("upload"), 1) << nameOf(how);
    // One upload event, one opened upload and one confirmation message together keep a second
    // upload from slipping past any single count.
    EXPECT_EQ(opener_->opened().size(), 1u) << nameOf(how);
    const std::ptrdiff_t confirmed =
        std::count_if(events_.begin(), events_.end(), [](const EventJson& e) {
          return e["event"] == "message" && e["text"].get<std::string>().ends_with("uploaded...");
        });
    EXPECT_EQ(confirmed, 1) << nameOf(how);
    // After the upload the window's leg id is back to 0.
    EXPECT_EQ(window->state().leg.id, 0) << nameOf(how);
  }
}

}  // namespace
}  // namespace aerotrace
