#pragma once

// What the exports say about a leg beside its trail, alike in every format.

#include <string>

#include "logbook/logbook_entry.h"

namespace aerotrace {

// "Alpine Hops 1: LOWI - EDDM".
std::string exportTitle(const LogbookEntry& entry);
// "Passed. 10 points. Altitude 0-99999 ft, speed 0-250 kts, heading 0-360,
// radius 3 miles" (the outcome only when known).
std::string checkpointDescription(const oLegDet& checkpoint, bool outcomeKnown);
// Degrees with 7 decimals (about a centimetre), whatever the locale.
std::string degreesText(double degrees);

}  // namespace aerotrace
