/*
 * Reads and writes logbook entries: the entry's own row in the logbook table, and its checkpoints,
 * track and trail in three child tables keyed by logbook_id and seq. The column lists come from
 * store_tables and the child rows go through store_rows. None of these functions begins a
 * transaction, so the caller runs them inside one.
 */
#include "store/logbook_rows.h"

#include <string>

#include "store/store_rows.h"
#include "store/store_tables.h"

namespace aerotrace::logbook_rows {
namespace {

using namespace store_tables;
using store_rows::Owner;

Owner owner(std::int64_t id) { return {"logbook_id", id}; }

std::string selectEntries() {
  return "SELECT id, " + columnNames(logbookColumns()) + " FROM " + kLogbook;
}

std::vector<LogbookEntry> entriesOf(const db::StatementResult& rows) {
  std::vector<LogbookEntry> entries(rows.rows.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Column 0 is the id that selectEntries puts first, so the stored columns are read starting at
    // position 1.
    entries[i].id = db::toInteger(rows.rows[i].at(0));
    readValues(logbookColumns(), rows.rows[i], entries[i], 1);
    // The airports' codes are the result's.
    entries[i].departure.icao = entries[i].result.Dep;
    entries[i].destination.icao = entries[i].result.Dest;
  }
  return entries;
}

// The child tables' key is (logbook_id, seq), so an entry written again must lose its old rows
// first, or writing seq 0, 1, ... again would collide.
void removeRows(db::Driver& db, std::int64_t id) {
  for (const char* table : {kLogbookCheckpoint, kLogbookTrack, kLogbookTrail}) {
    store_rows::deleteRows(db, table, owner(id));
  }
}

}  // namespace

std::int64_t put(db::Driver& db, const LogbookEntry& e) {
  StoredRow values;
  std::int64_t id = e.id;
  // With an id, the id leads the values and INSERT OR REPLACE writes over that row. With 0, no id
  // column is named and SQLite assigns one, which is read back from insertId. Example: a new entry
  // with three checkpoints gets, say, id 7, then checkpoint rows 7/0, 7/1 and 7/2.
  if (id != 0) {
    removeRows(db, id);
    values.emplace_back(id);
  }
  appendValues(logbookColumns(), e, values);
  const std::string names = (id != 0 ? "id, " : "") + columnNames(logbookColumns());
  const db::StatementResult r = db.run(std::string("INSERT OR REPLACE INTO ") + kLogbook + " (" +
                                           names + ") VALUES (" + placeholders(values.size()) + ")",
                                       values);
  if (id == 0) id = r.insertId;
  store_rows::insertRows(db, kLogbookCheckpoint, owner(id), checkpointColumns(), e.checkpoints);
  store_rows::insertRows(db, kLogbookTrack, owner(id), trackColumns(), e.track);
  store_rows::insertRows(db, kLogbookTrail, owner(id), trailColumns(), e.trail);
  return id;
}

std::vector<LogbookEntry> list(db::Driver& db) {
  // Entries with the same departure time come newest id first. entriesOf leaves checkpoints, track
  // and trail empty.
  return entriesOf(db.run(selectEntries() + " ORDER BY dep_time DESC, id DESC", {}));
}

std::optional<LogbookEntry> read(db::Driver& db, std::int64_t id) {
  std::vector<LogbookEntry> entries = entriesOf(db.run(selectEntries() + " WHERE id = ?", {id}));
  if (entries.empty()) return std::nullopt;
  LogbookEntry& e = entries.front();
  // The child rows are loaded only for a found entry, each list in seq order.
  e.checkpoints = store_rows::readRows(db, kLogbookCheckpoint, owner(id), checkpointColumns());
  e.track = store_rows::readRows(db, kLogbookTrack, owner(id), trackColumns());
  e.trail = store_rows::readRows(db, kLogbookTrail, owner(id), trailColumns());
  return std::move(e);
}

void setState(db::Driver& db, std::int64_t id, LogbookState state, std::int32_t legRdyId,
              std::int32_t tryCount) {
  // An id with no row changes nothing, and nothing reports it.
  db.run(
      std::string("UPDATE ") + kLogbook +
          " SET state = ?, leg_rdy_id = ?, try_count = ? WHERE id = ?",
      {std::string(logbookStateName(state)), std::int64_t{legRdyId}, std::int64_t{tryCount}, id});
}

void remove(db::Driver& db, std::int64_t id) {
  removeRows(db, id);
  db.run(std::string("DELETE FROM ") + kLogbook + " WHERE id = ?", {id});
  // An outbox leg of it goes on without an entry.
  db.run(std::string("UPDATE ") + kOutbox + " SET logbook_id = 0 WHERE logbook_id = ?", {id});
}

}  // namespace aerotrace::logbook_rows
