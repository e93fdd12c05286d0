#pragma once

#include "logbook/logbook_entry.h"
#include "monitor/session_state.h"

namespace aerotrace {

// The logbook entry of the leg as the state holds it now, with `result` as
// its result row: its checkpoints (scored, for a leg that ended), track,
// trail, landing and the two airports where the airport list knows them.
LogbookEntry legLogbookEntry(const SessionState& s, LogbookState state, const LegResult& result);

// The airport of that code, with its position when the list has it.
LogbookAirport logbookAirport(const AirportDirectory& airports, const std::string& icao);

}  // namespace aerotrace
