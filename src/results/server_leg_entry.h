#pragma once

#include <cstdint>

#include "core/records.h"
#include "logbook/logbook_entry.h"
#include "tours/airport_directory.h"
#include "tours/tour_data.h"

namespace aerotrace {

// A leg that only the server knows (uploaded before the logbook, or from
// another computer) as a logbook entry, so that it can be drawn and
// exported: its result row as the history read it, its uploaded track
// (LegRdyFR) and its leg's checkpoints (LegDet), their outcomes unknown.
// Raises db::DbError.
LogbookEntry serverLegEntry(TfD& d, const oLegRdy& leg, std::int32_t legRdyId,
                            const AirportDirectory& airports);

}  // namespace aerotrace
