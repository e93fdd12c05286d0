#pragma once

#include <string>

#include "logbook/logbook_entry.h"

namespace aerotrace {

// KML 2.2: the trail as a LineString at absolute altitudes (metres), the
// checkpoints and the airports (where their position is known) as
// placemarks.
std::string kmlDocument(const LogbookEntry& entry);

}  // namespace aerotrace
