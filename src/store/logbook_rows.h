#pragma once

// The logbook's statements, run inside the store's transactions.

#include <cstdint>
#include <optional>
#include <vector>

#include "db/driver.h"
#include "logbook/logbook_entry.h"

namespace aerotrace::logbook_rows {

// Writes the entry with its checkpoints, track and trail: a new one when its
// id is 0, else over the entry with that id. Returns the id.
std::int64_t put(db::Driver& db, const LogbookEntry& entry);
// Newest departure first, without the rows of each entry.
std::vector<LogbookEntry> list(db::Driver& db);
std::optional<LogbookEntry> read(db::Driver& db, std::int64_t id);
void setState(db::Driver& db, std::int64_t id, LogbookState state, std::int32_t legRdyId = 0,
              std::int32_t tryCount = 0);
void remove(db::Driver& db, std::int64_t id);

}  // namespace aerotrace::logbook_rows
