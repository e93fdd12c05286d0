#pragma once

#include <string>

#include "logbook/logbook_entry.h"

namespace aerotrace {

// GPX 1.1: both airports (where their position is known) and the
// checkpoints as waypoints, then the trail as one track segment, elevation
// in metres and time in UTC.
std::string gpxDocument(const LogbookEntry& entry);

}  // namespace aerotrace
