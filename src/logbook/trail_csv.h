#pragma once

#include <string>

#include "logbook/logbook_entry.h"

namespace aerotrace {

// The trail as CSV: a header line, then one row a point (time in UTC, empty
// when unknown; altitude in feet, speeds in knots, vertical speed in feet
// per minute, on ground 1 or 0).
std::string trailCsv(const LogbookEntry& entry);

}  // namespace aerotrace
