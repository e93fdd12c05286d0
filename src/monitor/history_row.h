#pragma once

#include <optional>
#include <string>

#include "core/records.h"
#include "logbook/logbook_entry.h"

namespace aerotrace {

// One line of the pilot's leg history: the loaded record and the texts the
// list draws for it.
struct HistoryRow {
  oLegRdy leg;
  std::string date;     // DepDate, "YYYY/MM/DD"
  std::string depTime;  // "HH:MM"
  std::string arrTime;  // "HH:MM"
  std::string fuel;     // FuelUsed, "0.0" + " Ltr."
  // A leg in the pilot's local store that the server does not hold yet.
  bool pending = false;
  std::int64_t storedId = 0;
  // The leg's logbook entry (0 when the logbook does not hold it), its
  // landing as "-142 fpm, 1 bounce" ("-" without one, empty without an
  // entry), and, for a leg listed from the logbook alone, its state.
  std::int64_t logbookId = 0;
  std::string landing;
  std::optional<LogbookState> logbookOnly;
};

}  // namespace aerotrace
