#pragma once

// The local store's tables: the columns of each stored record, listed once,
// and the keys around them. The schema, its upgrade and every statement of
// the store are made from these lists.

#include <string>
#include <vector>

#include "core/records.h"
#include "core/trail_point.h"
#include "logbook/logbook_entry.h"
#include "store/store_records.h"
#include "store/stored_columns.h"

namespace aerotrace::store_tables {

// A column as CREATE TABLE and ALTER TABLE ... ADD COLUMN declare it.
struct ColumnDefinition {
  std::string name;
  std::string type;
};

// One row a record, with the columns of its list after the table's own keys
// and before its table constraints.
struct Table {
  std::string name;
  std::string keys;  // "seq INTEGER PRIMARY KEY"
  std::vector<ColumnDefinition> columns;
  std::string constraints;  // "PRIMARY KEY (outbox_id, seq)", or empty
  std::string createSql() const;
};

// The journal of the leg being flown: one row (id 1), its checkpoints in
// list order, its track samples and its trail in order.
const StoredColumns<JournalRecord>& journalColumns();
// A checkpoint with its outcome, in the journal and in the logbook alike.
const StoredColumns<oLegDet>& checkpointColumns();
// A track sample, in the journal, the outbox and the logbook alike.
const StoredColumns<oRoute>& trackColumns();
// A point of the fine trail, in the journal and in the logbook.
const StoredColumns<TrailPoint>& trailColumns();
// A finished leg waiting for the server.
const StoredColumns<OutboxLeg>& outboxColumns();
// A leg of the logbook, without its checkpoints, track and trail.
const StoredColumns<LogbookEntry>& logbookColumns();
// The result row's columns, named alike in the outbox and the logbook.
std::string resultColumnNames();

inline constexpr const char* kJournalLeg = "journal_leg";
inline constexpr const char* kJournalCheckpoint = "journal_checkpoint";
inline constexpr const char* kJournalTrack = "journal_track";
inline constexpr const char* kJournalTrail = "journal_trail";
inline constexpr const char* kOutbox = "outbox";
inline constexpr const char* kOutboxTrack = "outbox_track";
inline constexpr const char* kLogbook = "logbook";
inline constexpr const char* kLogbookCheckpoint = "logbook_checkpoint";
inline constexpr const char* kLogbookTrack = "logbook_track";
inline constexpr const char* kLogbookTrail = "logbook_trail";

// Every table, in the order they are made.
std::vector<Table> tables();

}  // namespace aerotrace::store_tables
