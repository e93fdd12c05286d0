/*
 * Judges the leg's checkpoints against the current flight data each time evaluateCheckpoints runs.
 * A checkpoint is captured when the aircraft is inside its range, in its ground state, and the
 * checkpoint is neither done nor the last one captured. A plain checkpoint is judged at once on
 * its altitude, heading and speed windows, while one with WaitMin runs the single wait timer in
 * s.leg.waitTimer until it passes. takeTouchdownLoad keeps the g load once the last checkpoint is
 * reached, and scoreCheckpoints totals the points after marking blank outcomes as missed.
 */
#include "monitor/checkpoint_evaluation.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/distance.h"
#include "core/messages.h"
#include "core/text.h"
#include "monitor/announcements.h"
#include "monitor/output.h"

namespace aerotrace {
namespace {

constexpr const char* kPassed = "Passed.";
constexpr const char* kWrongAltitude = " Wrong altitude. ";
constexpr const char* kWrongHeading = " Wrong heading. ";
constexpr const char* kWrongSpeed = " Wrong speed. ";
constexpr const char* kMissed = "Missed.";

bool outside(double value, std::int32_t min, std::int32_t max) {
  // The window's bounds count as inside.
  return value < static_cast<double>(min) || value > static_cast<double>(max);
}

bool captured(const SessionState& s, const oLegDet& cp, std::int32_t index) {
  const FlightData& fd = s.flightData;
  // The distance must be strictly below cRange; the check against lastCheckpoint keeps the
  // checkpoint just taken from being captured again.
  return distanceMiles(fd.latitude, fd.longitude, cp.Latitude, cp.Longitude) < cp.cRange &&
         cp.MustLand == fd.onGround && index != s.leg.lastCheckpoint && !cp.Done;
}

void judgeWindows(SessionState& s, oLegDet& cp, std::int32_t index) {
  const FlightData& fd = s.flightData;
  std::string outcome = kPassed;
  bool passed = true;
  const auto fail = [&](const char* text) {
    passed = false;
    // The first failure replaces "Passed." and later ones are appended, so altitude and speed both
    // wrong give " Wrong altitude.  Wrong speed. ".
    if (outcome == kPassed) outcome.clear();
    outcome += text;
  };
  // The checkpoint is marked done whether it passes or not, so captured() skips it afterwards.
  cp.Done = true;
  if (outside(fd.altitude, cp.MinAlt, cp.MaxAlt)) fail(kWrongAltitude);
  if (outside(fd.heading, cp.MinHdg, cp.MaxHdg)) fail(kWrongHeading);
  if (outside(fd.ias, cp.MinSpd, cp.MaxSpd)) fail(kWrongSpeed);
  cp.Ok = passed;
  cp.Result = outcome;
  s.leg.lastCheckpoint = index;
  announce(s, {cp.Descr, cp.Speak}, msg::kCheckpointSeconds);
}

void runWait(SessionState& s, oLegDet& cp, std::int32_t index, const Clock& clock, View& view) {
  oTmr& timer = s.leg.waitTimer;
  // Only one wait runs at a time, since every waiting checkpoint shares this timer.
  if (!timer.Active) {
    timer.Active = true;
    timer.Start = clock.localNow();
    announce(s, {cp.Descr, cp.Speak}, msg::kCheckpointSeconds);
  }
  const std::int64_t elapsed = wholeSecondsBetween(timer.Start, clock.localNow());
  const std::int64_t wait = std::int64_t{cp.WaitMin} * 60;
  // The wait has to be exceeded: with WaitMin 2, the checkpoint passes once elapsed reaches 121
  // seconds.
  if (elapsed > wait) {
    timer.Active = false;
    cp.Done = true;
    cp.Ok = true;
    s.leg.lastCheckpoint = index;
    cp.Result = kPassed;
    view.setTitle(msg::kTitle);
    announce(s, {msg::kReadyToGo, msg::kReadyToGo}, msg::kReadySeconds);
    return;
  }
  const std::int64_t remaining = wait - elapsed;
  // Minutes are counted up, so 90 seconds left show as 2.
  timer.Text = std::to_string(remaining / 60 + 1) + msg::kMinutesSuffix;
  // The title changes only when the minute text does, so each minute is announced once.
  if (view.title() != timer.Text) {
    view.setTitle(timer.Text);
    // The first minute only counts on the bar; the message itself was just
    // announced.
    if (elapsed >= 60) announce(s, {timer.Text, timer.Text}, msg::kCheckpointSeconds);
  }
}

}  // namespace

void takeTouchdownLoad(SessionState& s) {
  const auto count = static_cast<std::int64_t>(s.leg.checkpoints.size());
  // This holds once lastCheckpoint is the final index: with 5 checkpoints, that is 4. The flag
  // keeps the first load taken.
  if (count - 2 < s.leg.lastCheckpoint && !s.leg.touchdownCaptured) {
    s.leg.touchdownCaptured = true;
    s.leg.gTouchdown = s.flightData.gLoad;
  }
}

std::vector<std::size_t> evaluateCheckpoints(SessionState& s, const Clock& clock, View& view) {
  std::vector<std::size_t> inCircle;
  for (std::size_t i = 0; i < s.leg.checkpoints.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    oLegDet& cp = s.leg.checkpoints[i];
    if (!captured(s, cp, index)) continue;
    // All captured checkpoints are returned, including one still waiting.
    inCircle.push_back(i);
    if (cp.WaitMin <= 0) {
      judgeWindows(s, cp, index);
    } else {
      runWait(s, cp, index, clock, view);
    }
  }
  return inCircle;
}

std::int32_t scoreCheckpoints(std::vector<oLegDet>& checkpoints, std::int32_t maxPoints) {
  std::int64_t total = 0;
  for (oLegDet& cp : checkpoints) {
    if (trimmed(cp.Result).empty()) cp.Result = kMissed;
    if (cp.Ok) total += cp.Points;
    // The total is held to maxPoints after each addition; negative points can lower it again
    // afterwards.
    if (total > maxPoints) total = maxPoints;
  }
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  // The total is floored at int32's least value, so the cast cannot overflow.
  return static_cast<std::int32_t>(std::max(total, kLow));
}

}  // namespace aerotrace
