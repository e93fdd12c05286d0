/*
 * Maps a checkpoint outcome to its colour and its name, a share of the leg's altitude range to a
 * colour blended between four stops, and two lines of text to rich text with their markup escaped.
 * Any outcome not listed falls back to grey and "Unknown".
 */
#include "app/track_look.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace aerotrace::track_look {

QColor outcomeColour(SceneOutcome outcome) {
  switch (outcome) {
    case SceneOutcome::Passed: return {102, 199, 106};
    case SceneOutcome::Wrong: return {255, 179, 0};
    case SceneOutcome::Missed: return {239, 83, 80};
    case SceneOutcome::Unknown: break;
  }
  return {176, 176, 176};
}

const char* outcomeName(SceneOutcome outcome) {
  switch (outcome) {
    case SceneOutcome::Passed: return "Passed";
    case SceneOutcome::Wrong: return "Wrong";
    case SceneOutcome::Missed: return "Missed";
    case SceneOutcome::Unknown: break;
  }
  return "Unknown";
}

QColor altitudeColour(double share) {
  static const std::array<QColor, 4> stops{QColor(0, 206, 255), QColor(84, 128, 255),
                                           QColor(176, 96, 255), QColor(255, 112, 214)};
  // Example: a share of 0.5 gives at = 1.5, so i = 1 and t = 0.5, halfway between the second and
  // third stops: (130, 112, 255).
  const double at = std::clamp(share, 0.0, 1.0) * (stops.size() - 1);
  // The min keeps share 1 (at = 3) on the last pair with t = 1, instead of indexing past the end.
  const auto i = std::min(static_cast<std::size_t>(at), stops.size() - 2);
  const double t = at - static_cast<double>(i);
  const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  const QColor& a = stops[i];
  const QColor& b = stops[i + 1];
  return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

QString pointerText(const QString& first, const QString& second) {
  return "<qt>" + first.toHtmlEscaped() + "<br>" + second.toHtmlEscaped() + "</qt>";
}

}  // namespace aerotrace::track_look
