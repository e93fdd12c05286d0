/*
 * Upgrades an older store in place. For a store older than version 2, upgradeStore first creates
 * each listed table the file lacks and adds each missing column to the tables it has, then copies
 * every outbox leg that has no logbook link into the logbook. Which tables and columns exist is
 * read through the driver directly, while every statement that changes the store goes through the
 * caller's run callback. The table step must come first, because the copy writes logbook tables
 * and the outbox's logbook_id column, which it may have just added.
 */
#include "store/store_upgrade.h"

#include <set>
#include <string>

#include "db/value.h"
#include "store/store_tables.h"

namespace aerotrace {
namespace {

using namespace store_tables;

std::set<std::string> existingTables(db::Driver& db) {
  std::set<std::string> names;
  for (const auto& row : db.run("SELECT name FROM sqlite_schema WHERE type = 'table'", {}).rows) {
    names.insert(db::toText(row.at(0)));
  }
  return names;
}

std::set<std::string> existingColumns(db::Driver& db, const std::string& table) {
  std::set<std::string> names;
  // table_info gives cid, name, type, ...; the table name comes from our own
  // list, never from the file.
  for (const auto& row : db.run("PRAGMA table_info(" + table + ")", {}).rows) {
    names.insert(db::toText(row.at(1)));
  }
  return names;
}

// A missing table is created whole from its createSql, so its columns are not checked. An existing
// table only gains the listed columns it lacks, each added with its listed type.
void addMissingTables(db::Driver& db, const UpgradeStatement& run) {
  const std::set<std::string> present = existingTables(db);
  for (const Table& table : tables()) {
    if (!present.contains(table.name)) {
      run(table.createSql(), {});
      continue;
    }
    const std::set<std::string> columns = existingColumns(db, table.name);
    for (const ColumnDefinition& c : table.columns) {
      if (!columns.contains(c.name)) {
        run("ALTER TABLE " + table.name + " ADD COLUMN " + c.name + " " + c.type, {});
      }
    }
  }
}

// The outbox's legs were flown before there was a logbook: each gets its
// entry, as flown, with the result and the track it holds.
void enterOutboxLegs(db::Driver& db, const UpgradeStatement& run) {
  const std::string result = resultColumnNames();
  const std::string track = columnNames(trackColumns());
  const db::StatementResult legs =
      db.run(std::string("SELECT id FROM ") + kOutbox +
                 " WHERE logbook_id IS NULL OR logbook_id = 0 " + "ORDER BY id",
             {});
  // For each selected leg: a 'flown' logbook row copies the outbox's tour name, link and result
  // columns. The outbox row then gets that entry's id, so a later pass skips it. Finally its track
  // rows are copied under the new entry, keeping their seq.
  for (const auto& row : legs.rows) {
    const std::int64_t outboxId = db::toInteger(row.at(0));
    const std::int64_t entry =
        run(std::string("INSERT INTO ") + kLogbook + " (state, tour_name, tour_link, " + result +
                ") SELECT 'flown', tour_name, tour_link, " + result + " FROM " + kOutbox +
                " WHERE id = ?",
            {outboxId})
            .insertId;
    run(std::string("UPDATE ") + kOutbox + " SET logbook_id = ? WHERE id = ?", {entry, outboxId});
    run(std::string("INSERT INTO ") + kLogbookTrack + " (logbook_id, seq, " + track +
            ") SELECT ?, seq, " + track + " FROM " + kOutboxTrack + " WHERE outbox_id = ?",
        {entry, outboxId});
  }
}

}  // namespace

void upgradeStore(db::Driver& db, std::int64_t from, const UpgradeStatement& run) {
  // Stores of version 2 or later need nothing here.
  if (from < 2) {
    addMissingTables(db, run);
    enterOutboxLegs(db, run);
  }
}

}  // namespace aerotrace
