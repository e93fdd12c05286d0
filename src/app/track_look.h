#pragma once

// The Track window's look: the colours, for the dark look, of the outcomes
// (passed green, wrong amber, missed red, unknown grey), the trail's
// altitudes (cyan low through blue and violet to pink high, apart from the
// outcomes' colours), and the map's sea, land, coast and borders; and the
// words shown under the pointer.

#include <QColor>
#include <QString>

#include "track/leg_scene.h"

namespace aerotrace::track_look {

inline const QColor kSea{24, 31, 41};
inline const QColor kLand{50, 56, 50};
inline const QColor kCoast{112, 124, 112};
inline const QColor kBorder{98, 98, 98};
inline const QColor kNote{255, 183, 77};

QColor outcomeColour(SceneOutcome outcome);
// "Passed", "Wrong", "Missed", "Unknown".
const char* outcomeName(SceneOutcome outcome);

// Between the lowest (0) and the highest (1) altitude of the leg.
QColor altitudeColour(double share);

// Two lines under the pointer, shown as written: a checkpoint's name such
// as "<250 kts" is no markup.
QString pointerText(const QString& first, const QString& second);

}  // namespace aerotrace::track_look
