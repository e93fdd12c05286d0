// The real program under a virtual X display flies the demo leg over the
// stand-in simulator, the pilot's actions performed by the program itself:
// on Linux on a fresh copy of the SQLite demo database (scripts/fly-desktop,
// run from here); on Windows under Wine against MariaDB
// (scripts/fly-desktop-windows, run by a CTest fixture before this program).
// The flight waits half a minute longer at the gate than the demo flight
// and has slew mode on and a doubled rate on its first row in the air. The event log must judge the
// leg as the replay does, the simulator must have got the texts and the two corrections, and the
// screenshots must show the bar, the panel and the report and nothing else of the window: the
// display's root is magenta, a colour the program never draws. Built with
// AEROTRACE_FLY_XPLANE, the same flight is served as X-Plane serves it, which
// the program finds by itself: no texts and no slew rule there.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "screen_shot.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace aerotrace::testing;

const fs::path kOut = AEROTRACE_FLIGHT_OUT;

#ifdef AEROTRACE_FLY_XPLANE
constexpr bool kXPlane = true;
constexpr const char* kLinkOption = "--xplane";
#else
constexpr bool kXPlane = false;
[[maybe_unused]] constexpr const char* kLinkOption = "";
#endif

constexpr int kBarWidth = 71, kBarHeight = 20;
constexpr int kPanelWidth = 431, kPanelHeight = 365;
constexpr int kReportWidth = 677, kReportHeight = 445;

// What both must agree on: the leg started, its checkpoints, the report's
// scores, the upload and the history list, without times of day or fuel
// figures, which depend on the tick at which things happen.
json judgement(const std::vector<json>& log) {
  json out = json::array();
  for (const json& e : log) {
    const std::string name = e["event"];
    if (name == "start") {
      out.push_back({{"start", e["leg"]}});
    } else if (name == "checkpoint") {
      out.push_back({{"checkpoint", e["index"]}, {"descr", e["descr"]}, {"ok", e["ok"]}});
    } else if (name == "report") {
      json rows = json::array();
      for (const json& r : e["rows"]) rows.push_back({r["descr"], r["result"], r["points"]});
      out.push_back({{"report", e["points"]},
                     {"block", e["block"]},
                     {"dep", e["dep"]},
                     {"arr", e["arr"]},
                     {"plane", e["plane"]},
                     {"rows", rows}});
    } else if (name == "upload") {
      out.push_back({{"upload", e["ok"]}, {"legRdyId", e["legRdyId"]}, {"try", e["try"]}});
    } else if (name == "history") {
      json rows = json::array();
      for (const json& r : e["rows"]) rows.push_back({r["legId"], r["points"], r["status"]});
      out.push_back({{"history", rows}});
    }
  }
  return out;
}

class DesktopFlightTest : public ::testing::Test {
 protected:
#ifdef AEROTRACE_FLY_DESKTOP
  static void SetUpTestSuite() {
    const std::string command = std::string("'") + AEROTRACE_FLY_DESKTOP +
                                "' --headless --build '" + AEROTRACE_BUILD_DIR + "' --out '" +
                                kOut.string() + "' --speed " + AEROTRACE_FLIGHT_SPEED + " " +
                                kLinkOption + " '" + AEROTRACE_DEMO_FLIGHT + "' >/dev/null";
    status_ = std::system(command.c_str());
  }

  void SetUp() override { ASSERT_EQ(status_, 0) << "see " << (kOut / "aerotrace.log"); }

  static int status_;
#endif

  static QImage shot(const char* name) { return screenShot(kOut / name); }
};

#ifdef AEROTRACE_FLY_DESKTOP
int DesktopFlightTest::status_ = -1;
#endif

TEST_F(DesktopFlightTest, TheProgramJudgesTheDemoLegAsTheReplayDoes) {
  const std::vector<json> log = readLog(kOut / "events.jsonl");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front()["event"], "lamp");
  EXPECT_EQ(log.front()["connected"], true);

  const json desktop = judgement(log);
  const json replay = judgement(readLog(AEROTRACE_REPLAY_EVENTS));
  ASSERT_EQ(replay.size(), 7u);  // start, three checkpoints, report, upload, history
  EXPECT_EQ(desktop, replay) << desktop.dump(1);

  // The simulator got the checkpoints' texts from the program, and one
  // correction of each kind: once written, slew and rate stay normal.
  // X-Plane takes no text and has no slew mode: the rate alone.
  std::map<std::string, int> writes;
  for (const json& e : readLog(kOut / "simulator.jsonl")) ++writes[e["what"].get<std::string>()];
  EXPECT_EQ(writes["text"], kXPlane ? 0 : 4);  // three checkpoints and "Ready to go."
  EXPECT_EQ(writes["slew"], kXPlane ? 0 : 1);
  EXPECT_EQ(writes["rate"], 1);

  std::map<std::string, int> spoken;
  for (const json& e : log) {
    if (e["event"] == "speak") ++spoken[e["text"].get<std::string>()];
  }
  EXPECT_EQ(spoken["Slew mode not allowed."], kXPlane ? 0 : 1);
  EXPECT_EQ(spoken["Simulation speed to high, setting to minimums"], 1);
  EXPECT_EQ(spoken["Ready to go."], 1);
}

TEST_F(DesktopFlightTest, OnlyTheBarAndThePanelAreDrawn) {
  // In flight: the bar alone, with its lamp green.
  const QImage bar = shot("bar.png");
  ASSERT_FALSE(bar.isNull());
  const QRect barRect = drawn(bar);
  ASSERT_EQ(barRect.size(), QSize(kBarWidth, kBarHeight));
  EXPECT_EQ(rootPixels(bar, barRect), 0);
  EXPECT_EQ(QColor(bar.pixel(barRect.topLeft() + QPoint(8, 10))), QColor(0, 128, 0));

  // At the gate: the panel out under the bar. The window spans both, but
  // beside the narrow bar it lets the screen show through.
  const QImage panel = shot("panel.png");
  ASSERT_FALSE(panel.isNull());
  const QRect panelArea(barRect.left(), barRect.bottom() + 1, kPanelWidth, kPanelHeight);
  EXPECT_EQ(drawn(panel), barRect | panelArea);
  EXPECT_EQ(rootPixels(panel, barRect), 0);
  EXPECT_EQ(rootPixels(panel, panelArea), 0);
  const QRect besideBar(barRect.right() + 1, barRect.top(), kPanelWidth - kBarWidth, kBarHeight);
  EXPECT_EQ(rootPixels(panel, besideBar), besideBar.width() * besideBar.height());
}

TEST_F(DesktopFlightTest, TheReportOpensAtTheBar) {
  const QImage report = shot("report.png");
  ASSERT_FALSE(report.isNull());
  const QRect barRect = drawn(shot("bar.png"));
  EXPECT_EQ(drawn(report), QRect(barRect.topLeft(), QSize(kReportWidth, kReportHeight)));
}

}  // namespace
