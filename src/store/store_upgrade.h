#pragma once

#include <cstdint>
#include <functional>

#include "db/driver.h"

namespace aerotrace {

// Runs a statement of the upgrade (and whatever the caller watches after
// it).
using UpgradeStatement = std::function<db::StatementResult(const std::string& sql,
                                                           const std::vector<db::Value>& params)>;

// Brings a store of version `from` to the current tables with everything it
// held, inside the caller's transaction: the tables and columns it lacks are
// added, and every leg in its outbox gets its logbook entry (the result row
// and the track it will upload).
void upgradeStore(db::Driver& db, std::int64_t from, const UpgradeStatement& run);

}  // namespace aerotrace
