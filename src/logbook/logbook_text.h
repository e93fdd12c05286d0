#pragma once

// The logbook as text: the one-line listing of every entry and the account
// of one, as aerotrace-logbook prints them.

#include <string>
#include <vector>

#include "logbook/logbook_entry.h"

namespace aerotrace {

// One line an entry, in the order given, columns aligned: id, date (UTC,
// "YYYY-MM-DD"), departure, destination, tour and leg, points, landing rate,
// state. Entries without their trails and checkpoints will do.
std::string logbookListing(const std::vector<LogbookEntry>& entries);

// The entry: the result, the checkpoints with their outcomes, the landing,
// the upload state and what the trail and the track hold.
std::string logbookAccount(const LogbookEntry& entry);

// "uploaded (result 12, try 2)", or the state's name alone.
std::string uploadStateText(const LogbookEntry& entry);

// "-142 fpm, 1 bounce"; "-" without a landing.
std::string landingText(const Landing& landing);

}  // namespace aerotrace
