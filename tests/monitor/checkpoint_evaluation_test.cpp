/*
 * Tests evaluateCheckpoints against checkpoints whose range and altitude, speed and heading
 * windows each test sets. The tests cover when a checkpoint is captured, what result it gets, what
 * is shown and spoken, how a wait counts down after capture, when the touchdown load is taken, and
 * how scoreCheckpoints totals points under a cap. CheckpointTest places the aircraft and runs one
 * evaluation. WaitTest steps the simulated clock in 0.2 s ticks and records each simulator text
 * and each title change with the second it came at.
 */
#include "monitor/checkpoint_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "core/distance.h"
#include "fixture.h"

namespace aerotrace {
namespace {

using testing::outboxText;

// A checkpoint at 10N 20E with windows wide enough to be met unless a test
// narrows them.
oLegDet checkpoint(const std::string& name, int points = 10) {
  // The windows are 3000 to 5000 ft, 200 to 240 kt and heading 80 to 100, with a range of 2.
  // flyOver's defaults of 4000, 220 and 90 sit inside all three.
  oLegDet cp;
  cp.Points = points;
  cp.Descr = name + " text";
  cp.Speak = name + " speech";
  cp.Latitude = 10;
  cp.Longitude = 20;
  cp.cRange = 2;
  cp.MinAlt = 3000, cp.MaxAlt = 5000;
  cp.MinSpd = 200, cp.MaxSpd = 240;
  cp.MinHdg = 80, cp.MaxHdg = 100;
  return cp;
}

class CheckpointTest : public testing::MonitorTest {
 protected:
  // In the air at the checkpoint, inside every window of checkpoint().
  void flyOver(double alt = 4000, double ias = 220, double hdg = 90) {
    placeAircraft(10, 20, false, alt, ias, hdg);
  }
  void evaluate() { evaluateCheckpoints(s_, clock_, view_); }
};

TEST_F(CheckpointTest, CaptureNeedsToBeStrictlyInsideTheRange) {
  s_.leg.checkpoints = {checkpoint("a")};
  placeAircraft(10.02, 20, false, 4000, 220, 90);
  // The aircraft is 0.02 degrees of latitude north of the checkpoint. A range equal to that
  // distance must not capture, but the next representable double above it must.
  const double d = distanceMiles(10.02, 20, 10, 20);
  s_.leg.checkpoints[0].cRange = d;
  evaluate();
  EXPECT_FALSE(s_.leg.checkpoints[0].Done) << "distance equal to the range";
  s_.leg.checkpoints[0].cRange = std::nextafter(d, 100.0);
  evaluate();
  EXPECT_TRUE(s_.leg.checkpoints[0].Done);
  EXPECT_EQ(s_.leg.checkpoints[0].Result, "Passed.");
  EXPECT_EQ(s_.leg.lastCheckpoint, 0);

  // A zero range captures nothing, not even standing on the point.
  s_.leg.checkpoints = {checkpoint("b")};
  s_.leg.checkpoints[0].cRange = 0;
  // Reset so that the new list starts with nothing captured.
  s_.leg.lastCheckpoint = -1;
  flyOver();
  evaluate();
  EXPECT_FALSE(s_.leg.checkpoints[0].Done);
}

TEST_F(CheckpointTest, MustLandOnlyOnTheGroundOthersOnlyInTheAir) {
  const struct {
    bool mustLand, onGround, captured;
  } cases[] = {
      {true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& c : cases) {
    s_.leg.checkpoints = {checkpoint("a")};
    s_.leg.checkpoints[0].MustLand = c.mustLand;
    s_.leg.lastCheckpoint = -1;
    placeAircraft(10, 20, c.onGround, 4000, 220, 90);
    evaluate();
    EXPECT_EQ(static_cast<bool>(s_.leg.checkpoints[0].Done), c.captured)
        << "mustLand " << c.mustLand << " onGround " << c.onGround;
  }
}

TEST_F(CheckpointTest, WindowBoundsBelongToTheWindow) {
  const struct {
    double alt, ias, hdg;
    const char* result;
  } cases[] = {
      {3000, 220, 90, "Passed."},
      {5000, 220, 90, "Passed."},
      {4000, 200, 90, "Passed."},
      {4000, 240, 90, "Passed."},
      {4000, 220, 80, "Passed."},
      {4000, 220, 100, "Passed."},
      {2999.9, 220, 90, " Wrong altitude. "},
      {5000.1, 220, 90, " Wrong altitude. "},
      {4000, 199.99, 90, " Wrong speed. "},
      {4000, 240.01, 90, " Wrong speed. "},
      {4000, 220, 79.9, " Wrong heading. "},
      {4000, 220, 100.5, " Wrong heading. "},
      {2000, 250, 90, " Wrong altitude.  Wrong speed. "},
      {0, 0, 0, " Wrong altitude.  Wrong heading.  Wrong speed. "},
  };
  for (const auto& c : cases) {
    s_.leg.checkpoints = {checkpoint("a")};
    s_.leg.lastCheckpoint = -1;
    flyOver(c.alt, c.ias, c.hdg);
    evaluate();
    const oLegDet& cp = s_.leg.checkpoints[0];
    EXPECT_EQ(cp.Result, c.result) << c.alt << " ft " << c.ias << " kt " << c.hdg << " deg";
    EXPECT_EQ(static_cast<bool>(cp.Ok), std::string(c.result) == "Passed.") << c.result;
    EXPECT_TRUE(cp.Done);
  }
}

TEST_F(CheckpointTest, HeadingWindowAcrossNorthCanNeverBeMet) {
  for (double hdg : {355.0, 0.0, 5.0, 350.0, 10.0, 180.0}) {
    s_.leg.checkpoints = {checkpoint("a")};
    // MinHdg 350 is above MaxHdg 10, so no heading lies between the two bounds, and even 0 and 355
    // are judged wrong.
    s_.leg.checkpoints[0].MinHdg = 350;
    s_.leg.checkpoints[0].MaxHdg = 10;
    s_.leg.lastCheckpoint = -1;
    flyOver(4000, 220, hdg);
    evaluate();
    EXPECT_EQ(s_.leg.checkpoints[0].Result, " Wrong heading. ") << hdg;
  }
}

TEST_F(CheckpointTest, MissedWindowsScoreNothing) {
  s_.leg.checkpoints = {checkpoint("a", 10)};
  // Altitude 2000 and speed 250 both miss, so the checkpoint's 10 points are not counted.
  flyOver(2000, 250, 90);
  evaluate();
  EXPECT_FALSE(s_.leg.checkpoints[0].Ok);
  EXPECT_EQ(scoreCheckpoints(s_.leg.checkpoints, 100), 0);
}

TEST_F(CheckpointTest, ACapturedCheckpointIsNeverJudgedAgain) {
  s_.leg.checkpoints = {checkpoint("a")};
  // This first evaluation captures with a wrong altitude. The evaluation after it is inside the
  // windows, but it must neither judge the checkpoint again nor speak again.
  flyOver(2000);  // wrong altitude first
  evaluate();
  s_.leg.lastCheckpoint = -1;  // even when no longer the last one captured
  flyOver(4000);
  evaluate();
  EXPECT_EQ(s_.leg.checkpoints[0].Result, " Wrong altitude. ");
  EXPECT_EQ(spoken().size(), 1u);
}

TEST_F(CheckpointTest, TwoCapturesInOneTickShowTheSecondAndSpeakBoth) {
  // Both checkpoints are at the same place, so one evaluation captures both in list order. The
  // simulator text is overwritten by the second, the voice hears both, and lastCheckpoint becomes
  // 1.
  s_.leg.checkpoints = {checkpoint("first"), checkpoint("second")};
  flyOver();
  evaluate();
  EXPECT_EQ(outboxText(s_.flightData), "second text");
  EXPECT_EQ(spoken(), (std::vector<std::string>{"first speech", "second speech"}));
  EXPECT_EQ(s_.lastMessage.Text, "second text");
  EXPECT_EQ(s_.leg.lastCheckpoint, 1);
}

// Every announcement of a wait, with the second after capture it came at.
struct Heard {
  std::int64_t second;
  std::string text;
  int seconds;
  friend bool operator==(const Heard&, const Heard&) = default;
};

class WaitTest : public CheckpointTest {
 protected:
  // Ticks every 0.2 s from now for `seconds`, evaluating at each tick and
  // collecting what reaches the simulator and the bar.
  void fly(double seconds) {
    // Rounded to the nearest whole tick: 302 s gives 1510 ticks, and 0.2 s gives 1.
    const int ticks = static_cast<int>(std::lround(seconds / 0.2));
    for (int i = 0; i < ticks; ++i) {
      // Cleared before each evaluation, so a pending text afterwards means this tick put it there.
      s_.flightData.simTextPending = false;
      // Title changes from this index on were made by this tick.
      const std::size_t titles = view_.changes.size();
      evaluate();
      const std::int64_t at = clock_.elapsedMilliseconds() / 1000;
      if (s_.flightData.simTextPending) {
        heard.push_back({at, outboxText(s_.flightData), s_.flightData.simTextSeconds});
      }
      for (std::size_t k = titles; k < view_.changes.size(); ++k) {
        titlesAt.emplace_back(at, view_.changes[k]);
      }
      clock_.advanceSeconds(0.2);
    }
  }

  std::vector<Heard> heard;
  std::vector<std::pair<std::int64_t, std::string>> titlesAt;
};

oLegDet waiting(const std::string& name, int minutes) {
  oLegDet cp = checkpoint(name);
  cp.WaitMin = minutes;
  // MustLand, so an aircraft placed on the ground captures it.
  cp.MustLand = true;
  return cp;
}

TEST_F(WaitTest, FiveMinuteCountdown) {
  s_.leg.checkpoints = {waiting("hold", 5)};
  placeAircraft(10, 20, true);
  // Captured at second 0. The title shows 6 min. at capture and 5 min. a second later, then counts
  // down a minute at a time from second 61. 4 to 1 min. are also shown for 30 s and spoken, while
  // 5 min. is not. Ready to go. comes at 301 for 10 s, and the title returns to Aerotrace.
  fly(302);
  const std::vector<std::pair<std::int64_t, std::string>> titles = {
      {0, "6 min."},   {1, "5 min."},   {61, "4 min."},    {121, "3 min."},
      {181, "2 min."}, {241, "1 min."}, {301, "Aerotrace"}};
  EXPECT_EQ(titlesAt, titles);
  const std::vector<Heard> expected = {{0, "hold text", 30}, {61, "4 min.", 30},
                                       {121, "3 min.", 30},  {181, "2 min.", 30},
                                       {241, "1 min.", 30},  {301, "Ready to go.", 10}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(spoken(), (std::vector<std::string>{"hold speech", "4 min.", "3 min.", "2 min.",
                                                "1 min.", "Ready to go."}));
  const oLegDet& cp = s_.leg.checkpoints[0];
  EXPECT_TRUE(cp.Done);
  EXPECT_TRUE(cp.Ok);
  EXPECT_EQ(cp.Result, "Passed.");
  EXPECT_FALSE(s_.leg.waitTimer.Active);
  EXPECT_EQ(s_.lastMessage.Speech, "Ready to go.");
}

TEST_F(WaitTest, OneMinuteWaitCountsTwoThenOneUnannounced) {
  s_.leg.checkpoints = {waiting("hold", 1)};
  placeAircraft(10, 20, true);
  // With a one minute wait, the title shows 2 and then 1 min., but no minute is announced. Only
  // the capture and Ready to go. at second 61 are heard.
  fly(62);
  const std::vector<std::pair<std::int64_t, std::string>> titles = {
      {0, "2 min."}, {1, "1 min."}, {61, "Aerotrace"}};
  EXPECT_EQ(titlesAt, titles);
  const std::vector<Heard> expected = {{0, "hold text", 30}, {61, "Ready to go.", 10}};
  EXPECT_EQ(heard, expected);
}

TEST_F(WaitTest, LeavingTheRangeDoesNotStopTheTimer) {
  s_.leg.checkpoints = {waiting("hold", 3)};
  placeAircraft(10, 20, true);
  fly(30);
  // Away from 30 s to 130 s, out of range. The return at 130 s shows 1 min., counted from the
  // capture at 0. The second absence runs past the 3 minutes, so the next return passes at once.
  placeAircraft(11, 20, true);  // away
  fly(100);
  EXPECT_FALSE(s_.leg.checkpoints[0].Done);
  placeAircraft(10, 20, true);
  fly(0.2);  // back at 130 s: count continues from the first capture
  EXPECT_EQ(view_.title(), "1 min.");
  placeAircraft(11, 20, true);
  fly(100);
  placeAircraft(10, 20, true);
  fly(0.2);  // back after the wait ran out: passed at once
  EXPECT_TRUE(s_.leg.checkpoints[0].Ok);
  EXPECT_EQ(heard.back().text, "Ready to go.");
  EXPECT_EQ(heard.front().text, "hold text");
  EXPECT_EQ(heard.size(), 3u) << "capture, 1 min. on the way back, ready";
}

TEST_F(WaitTest, SecondWaitStartsAfreshOnlyWhenTheFirstCompleted) {
  // Completed first wait: the second one announces itself and waits its own time.
  s_.leg.checkpoints = {waiting("first", 1), waiting("second", 1)};
  s_.leg.checkpoints[1].Latitude = 10.5;
  placeAircraft(10, 20, true);
  // In the first part, the first wait completes, so the second capture announces its own text and
  // needs a further 61 s. In the second part, the aircraft leaves at 30 s; the second capture is
  // silent and passes 31 s later, 61 s after the first capture, while the first checkpoint is
  // never done.
  fly(62);
  ASSERT_TRUE(s_.leg.checkpoints[0].Ok);
  placeAircraft(10.5, 20, true);
  fly(0.2);
  EXPECT_EQ(heard.back().text, "second text");
  fly(61);
  EXPECT_TRUE(s_.leg.checkpoints[1].Ok);

  // Left before completion: the second inherits the running timer.
  heard.clear();
  s_.leg.checkpoints = {waiting("first", 1), waiting("second", 1)};
  s_.leg.checkpoints[1].Latitude = 10.5;
  s_.leg.lastCheckpoint = -1;
  placeAircraft(10, 20, true);
  fly(30);
  placeAircraft(10.5, 20, true);
  fly(0.2);
  EXPECT_EQ(heard.size(), 1u) << "no announcement of its own";
  fly(31);
  EXPECT_TRUE(s_.leg.checkpoints[1].Ok) << "measured from the first capture";
  EXPECT_FALSE(s_.leg.checkpoints[0].Done);
}

TEST_F(CheckpointTest, TouchdownLoadIsTakenOnceAfterTheLastCapture) {
  s_.leg.checkpoints = {checkpoint("a"), checkpoint("b"), checkpoint("c")};
  // With three checkpoints, lastCheckpoint -1, 0 or 1 means the last one is not yet captured, so
  // no load is taken.
  for (int last : {-1, 0, 1}) {
    s_.leg.lastCheckpoint = last;
    takeTouchdownLoad(s_);
    EXPECT_FALSE(s_.leg.touchdownCaptured) << last;
  }
  s_.leg.lastCheckpoint = 2;
  s_.flightData.gLoad = 1.3;
  // At 2 the first call takes 1.3, and the second call leaves it unchanged.
  takeTouchdownLoad(s_);
  s_.flightData.gLoad = 0.2;
  takeTouchdownLoad(s_);
  EXPECT_TRUE(s_.leg.touchdownCaptured);
  EXPECT_DOUBLE_EQ(s_.leg.gTouchdown, 1.3);

  // Without checkpoints it is the load of the first tick.
  SessionState empty;
  // With no checkpoints, -1 already counts as after the last capture, so the first call takes 0.7.
  empty.leg.lastCheckpoint = -1;
  empty.flightData.gLoad = 0.7;
  takeTouchdownLoad(empty);
  EXPECT_DOUBLE_EQ(empty.leg.gTouchdown, 0.7);
}

// scoreCheckpoints caps the running sum after each checkpoint. For 20, 20, -10: 40 is capped to
// 30, and minus 10 gives 20. For -10, 20, 20: -10, 10, then 30, which the cap keeps. An empty list
// scores 0.
TEST(ScoreTest, CapAfterEachCheckpointAndMissedMarks) {
  auto legOf = [](std::vector<int> points) {
    std::vector<oLegDet> cps;
    for (int p : points) {
      oLegDet cp;
      cp.Points = p;
      cp.Ok = true;
      cp.Result = "Passed.";
      cps.push_back(cp);
    }
    return cps;
  };
  auto three = legOf({10, 10, 10});
  EXPECT_EQ(scoreCheckpoints(three, 25), 25);
  EXPECT_LT(scoreCheckpoints(three, 25), 30) << "a minimum of 30 fails";
  // With negative points the order matters, the cap being applied as it goes.
  auto late = legOf({20, 20, -10});
  EXPECT_EQ(scoreCheckpoints(late, 30), 20);
  auto early = legOf({-10, 20, 20});
  EXPECT_EQ(scoreCheckpoints(early, 30), 30);
  std::vector<oLegDet> none;
  EXPECT_EQ(scoreCheckpoints(none, 100), 0);

  auto mixed = legOf({5, 7, 9});
  mixed[1].Ok = false;
  mixed[1].Result = " Wrong speed. ";
  mixed[2].Ok = false;
  mixed[2].Result = "  ";  // blanks only count as never captured
  // Only Ok checkpoints score, so 5 out of 5, 7, 9. The call also rewrites results: a failure text
  // is kept, but a blank-only result becomes Missed.
  EXPECT_EQ(scoreCheckpoints(mixed, 100), 5);
  EXPECT_EQ(mixed[1].Result, " Wrong speed. ");
  EXPECT_EQ(mixed[2].Result, "Missed.");
}

}  // namespace
}  // namespace aerotrace
