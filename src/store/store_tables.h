#pragma once

// The local store's tables: the columns of each stored record, listed once,
// and the keys around them. The schema and every statement of the store are
// made from these lists.

#include <string>
#include <vector>

#include "core/records.h"
#include "store/store_records.h"
#include "store/stored_columns.h"

namespace aerotrace::store_tables {

// One row a record, with the columns of its list between the table's own
// keys (before) and its table constraints (after).
struct Table {
  std::string name;
  std::string keys;         // "seq INTEGER PRIMARY KEY"
  std::string columns;      // from the record's list
  std::string constraints;  // "PRIMARY KEY (outbox_id, seq)", or empty
  std::string createSql() const;
};

// The journal of the leg being flown: one row (id 1), its checkpoints in
// list order, its track samples in order.
const StoredColumns<JournalRecord>& journalColumns();
const StoredColumns<oLegDet>& checkpointColumns();
// A track sample, in the journal and in the outbox alike.
const StoredColumns<oRoute>& trackColumns();
// A finished leg waiting for the server.
const StoredColumns<OutboxLeg>& outboxColumns();

inline constexpr const char* kJournalLeg = "journal_leg";
inline constexpr const char* kJournalCheckpoint = "journal_checkpoint";
inline constexpr const char* kJournalTrack = "journal_track";
inline constexpr const char* kOutbox = "outbox";
inline constexpr const char* kOutboxTrack = "outbox_track";

// Every table, in the order they are made.
std::vector<Table> tables();

}  // namespace aerotrace::store_tables
