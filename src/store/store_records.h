#pragma once

// What the pilot's local store keeps: the journal of the leg being flown and
// the finished legs that the server does not hold yet.

#include <cstdint>
#include <string>
#include <vector>

#include "core/active_leg.h"
#include "core/datetime.h"
#include "core/leg_result_row.h"
#include "core/records.h"

namespace aerotrace {

// Everything a leg needs to go on after the program was closed or crashed:
// the leg as it stands, and where the program stood when it was written.
struct JournalRecord {
  ActiveLeg leg;
  double gMax = 0;  // the load extremes, as the reader pass keeps them
  double gMin = 0;
  std::string airportIcao;  // set while arrival is not yet armed
  double latitude = 0;
  double longitude = 0;
  double lastFuel = 0;     // litres
  DateTime writtenAt = 0;  // UTC
};

// A finished leg waiting for the server, with its result row and track
// exactly as the upload writes them.
struct OutboxLeg {
  std::int64_t id = 0;         // the store's key; 0 until stored
  std::int64_t logbookId = 0;  // the leg's entry in the logbook, 0 when none
  LegResult result;
  std::vector<oRoute> track;
  std::string tourName;
  std::string tourLink;
  bool asked = false;         // the pilot asked for the upload
  std::int32_t attempts = 0;  // tries begun; one may have been committed
};

}  // namespace aerotrace
