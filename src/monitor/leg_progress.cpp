/*
 * Builds the leg progress strip from the session state: the count of done checkpoints, the capped
 * points and the wait countdown always, and, while a checkpoint is left, its distance, bearing and
 * the windows that constrain beside the aircraft's readings. showLegProgress tracks in
 * legProgressShown whether the strip is on screen, so that hiding is asked for once.
 */
#include "monitor/leg_progress.h"

#include <cmath>
#include <cstdio>

#include "core/distance.h"
#include "core/number_text.h"
#include "monitor/session_state.h"
#include "monitor/view.h"

namespace aerotrace {
namespace {

// Past the highest an aircraft of the tours flies, the fastest it flies
// indicated, and a whole turn.
constexpr std::int32_t kNoAltitudeLimit = 60000;
constexpr std::int32_t kNoSpeedLimit = 700;
constexpr std::int32_t kNoHeadingLimit = 360;

bool inside(double value, std::int32_t min, std::int32_t max) {
  return value >= static_cast<double>(min) && value <= static_cast<double>(max);
}

// Minimum 7000, maximum 11000 and unit " ft" give the window "7000-11000 ft"; the value is rounded
// to a whole number.
WindowReading reading(const char* name, std::int32_t min, std::int32_t max, const char* unit,
                      double value) {
  return {name, std::to_string(min) + "-" + std::to_string(max) + unit,
          std::to_string(roundHalfEven(value)), inside(value, min, max)};
}

std::string bearingText(double degrees) {
  // 359.6 reads as 000, not 360.
  const int whole = static_cast<int>(std::lround(degrees)) % 360;
  char text[8];
  std::snprintf(text, sizeof text, "%03d", whole);
  return std::string(text) + "\xC2\xB0";  // the degree sign, UTF-8
}

std::int32_t pointsSoFar(const std::vector<oLegDet>& checkpoints, std::int32_t maxPoints) {
  std::int64_t total = 0;
  for (const oLegDet& cp : checkpoints) {
    if (cp.Ok) total += cp.Points;
    // Capped after each checkpoint: with a maximum of 100 and passed checkpoints of 60, 50 and 30,
    // the total goes 60, 100, 100.
    if (total > maxPoints) total = maxPoints;
  }
  return static_cast<std::int32_t>(total);
}

}  // namespace

std::int32_t nextCheckpoint(const std::vector<oLegDet>& checkpoints) {
  for (std::size_t i = 0; i < checkpoints.size(); ++i) {
    if (!checkpoints[i].Done) return static_cast<std::int32_t>(i);
  }
  return -1;
}

bool altitudeConstrains(std::int32_t min, std::int32_t max) {
  // A tour's 0-99999 ft window is no constraint; 0-12000 ft is one, since 12000 is below the
  // limit, and so is 500-99999 ft.
  return min > 0 || max < kNoAltitudeLimit;
}

bool speedConstrains(std::int32_t min, std::int32_t max) { return min > 0 || max < kNoSpeedLimit; }

bool headingConstrains(std::int32_t min, std::int32_t max) {
  return min > 0 || max < kNoHeadingLimit;
}

LegProgress legProgress(const SessionState& s) {
  const FlightData& fd = s.flightData;
  const std::vector<oLegDet>& checkpoints = s.leg.checkpoints;
  LegProgress p;
  p.total = static_cast<std::int32_t>(checkpoints.size());
  for (const oLegDet& cp : checkpoints) p.done += cp.Done ? 1 : 0;
  p.points = pointsSoFar(checkpoints, s.leg.offered.MaxPoints);
  if (s.leg.waitTimer.Active) p.waitLeft = s.leg.waitTimer.Text;
  p.next = nextCheckpoint(checkpoints);
  // With every checkpoint done the strip keeps only the counts, the points and the wait;
  // description, distance, bearing and windows stay empty.
  if (p.next < 0) return p;

  const oLegDet& cp = checkpoints[static_cast<std::size_t>(p.next)];
  p.descr = cp.Descr;
  p.distance =
      formatFixed(distanceMiles(fd.latitude, fd.longitude, cp.Latitude, cp.Longitude), 1) + " mi";
  p.bearing =
      bearingText(initialBearingDegrees(fd.latitude, fd.longitude, cp.Latitude, cp.Longitude));
  if (altitudeConstrains(cp.MinAlt, cp.MaxAlt)) {
    p.windows.push_back(reading("ALT", cp.MinAlt, cp.MaxAlt, " ft", fd.altitude));
  }
  if (speedConstrains(cp.MinSpd, cp.MaxSpd)) {
    p.windows.push_back(reading("SPD", cp.MinSpd, cp.MaxSpd, " kt", fd.ias));
  }
  if (headingConstrains(cp.MinHdg, cp.MaxHdg)) {
    p.windows.push_back(reading("HDG", cp.MinHdg, cp.MaxHdg, "\xC2\xB0", fd.heading));
  }
  p.landHere = static_cast<bool>(cp.MustLand);
  return p;
}

void showLegProgress(SessionState& s, View& view) {
  if (s.legProgress && s.phase == LegPhase::Flying) {
    view.showLegProgress(legProgress(s));
    s.legProgressShown = true;
  } else if (s.legProgressShown) {
    view.hideLegProgress();
    s.legProgressShown = false;
  }
}

}  // namespace aerotrace
