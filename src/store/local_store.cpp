#include "store/local_store.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "db/sqlite_file.h"
#include "db/value.h"
#include "store/store_schema.h"
#include "store/store_tables.h"

namespace aerotrace {
namespace {

using db::Value;
using namespace store_tables;

template <class Record>
std::string selectSql(const StoredColumns<Record>& columns, const std::string& from) {
  return "SELECT " + columnNames(columns) + " FROM " + from;
}

// SQLite takes file names in UTF-8, and the pilot's texts are UTF-8 bytes;
// string() would give the Windows code page.
std::string utf8(const std::filesystem::path& p) {
  const std::u8string text = p.u8string();
  return std::string(text.begin(), text.end());
}

// Many samples a statement: a whole track goes in a few statements. `key`
// names the track's owner in tables that hold more than one track.
void insertTrack(db::Driver& db, const std::string& table, const std::string& keyColumn,
                 const Value& key, const std::vector<oRoute>& track, std::size_t from) {
  constexpr std::size_t kRowsPerStatement = 500;
  const StoredColumns<oRoute>& columns = trackColumns();
  const bool keyed = !keyColumn.empty();
  const std::string names = (keyed ? keyColumn + ", " : "") + "seq, " + columnNames(columns);
  const std::size_t perRow = (keyed ? 2 : 1) + columns.size();
  const std::string rowMarks = "(" + placeholders(perRow) + ")";
  for (std::size_t begin = from; begin < track.size(); begin += kRowsPerStatement) {
    const std::size_t end = std::min(track.size(), begin + kRowsPerStatement);
    std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES ";
    StoredRow values;
    values.reserve((end - begin) * perRow);
    for (std::size_t i = begin; i < end; ++i) {
      sql += i == begin ? rowMarks : ", " + rowMarks;
      if (keyed) values.push_back(key);
      values.push_back(static_cast<std::int64_t>(i));
      appendValues(columns, track[i], values);
    }
    db.run(sql, values);
  }
}

// The journal's track, or an outbox leg's (`outboxId`), in order.
std::vector<oRoute> readTrack(db::Driver& db, std::optional<std::int64_t> outboxId) {
  const StoredColumns<oRoute>& columns = trackColumns();
  const db::StatementResult rows =
      outboxId ? db.run(selectSql(columns, kOutboxTrack) + " WHERE outbox_id = ? ORDER BY seq",
                        {*outboxId})
               : db.run(selectSql(columns, kJournalTrack) + " ORDER BY seq", {});
  std::vector<oRoute> track(rows.rows.size());
  for (std::size_t i = 0; i < track.size(); ++i) readValues(columns, rows.rows[i], track[i]);
  return track;
}

void deleteJournal(db::Driver& db) {
  for (const char* table : {kJournalTrack, kJournalCheckpoint, kJournalLeg}) {
    db.run(std::string("DELETE FROM ") + table, {});
  }
}

void deleteOutboxLeg(db::Driver& db, std::int64_t id) {
  db.run(std::string("DELETE FROM ") + kOutboxTrack + " WHERE outbox_id = ?", {id});
  db.run(std::string("DELETE FROM ") + kOutbox + " WHERE id = ?", {id});
}

// Outbox rows as `SELECT id, <columns>` gives them, tracks and all.
std::vector<OutboxLeg> outboxLegsOf(db::Driver& db, const db::StatementResult& rows) {
  std::vector<OutboxLeg> legs(rows.rows.size());
  for (std::size_t i = 0; i < legs.size(); ++i) {
    legs[i].id = db::toInteger(rows.rows[i].at(0));
    readValues(outboxColumns(), rows.rows[i], legs[i], 1);
  }
  for (OutboxLeg& leg : legs) leg.track = readTrack(db, leg.id);
  return legs;
}

std::string selectOutbox() { return "SELECT id, " + columnNames(outboxColumns()) + " FROM outbox"; }

}  // namespace

LocalStore::LocalStore(std::filesystem::path path, std::unique_ptr<db::Driver> driver)
    : path_(std::move(path)), db_(std::move(driver)) {}

LocalStore::~LocalStore() = default;

std::unique_ptr<LocalStore> LocalStore::open(const std::filesystem::path& folder) {
  if (folder.empty()) throw StoreUnusable("no data folder is known (set AEROTRACE_DATA_DIR)");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw StoreUnusable("the folder " + utf8(folder) + " cannot be made: " + ec.message());
  const std::filesystem::path file = folder / kFileName;
  const std::string shown = utf8(file);
  std::unique_ptr<db::Driver> driver;
  try {
    driver = db::openOwnSqliteFile(shown);
  } catch (const db::SqliteOpenError& e) {
    switch (e.reason()) {
      case db::SqliteOpenError::Reason::NotADatabase:
        throw StoreUnusable(shown + " is not a database");
      case db::SqliteOpenError::Reason::InUse:
        throw StoreUnusable(shown + " is in use by another copy of Aerotrace");
      case db::SqliteOpenError::Reason::Other: break;
    }
    throw StoreUnusable(shown + " cannot be opened (" + e.what() + ")");
  }
  try {
    prepareStoreSchema(*driver, kSchemaVersion, shown);
  } catch (const db::DbError& e) {
    throw StoreUnusable(shown + " cannot be read (" + e.what() + ")");
  }
  return std::unique_ptr<LocalStore>(new LocalStore(file, std::move(driver)));
}

template <class Work>
void LocalStore::inTransaction(Work&& work) {
  db_->begin();
  try {
    work(*db_);
    db_->commit();
  } catch (...) {
    try {
      db_->rollback();
    } catch (const db::DbError&) {  // the failed commit already ended it
    }
    journalTrackRows_ = -1;
    throw;
  }
}

void LocalStore::writeJournal(const JournalRecord& j, bool fresh) {
  const auto stored = static_cast<std::size_t>(journalTrackRows_);
  const bool rewriteTrack = fresh || journalTrackRows_ < 0 || stored > j.leg.track.size();
  inTransaction([&](db::Driver& db) {
    const StoredColumns<JournalRecord>& leg = journalColumns();
    StoredRow values{std::int64_t{1}};
    appendValues(leg, j, values);
    db.run(std::string("INSERT OR REPLACE INTO ") + kJournalLeg + " (id, " + columnNames(leg) +
               ") VALUES (" + placeholders(values.size()) + ")",
           values);
    db.run(std::string("DELETE FROM ") + kJournalCheckpoint, {});
    const StoredColumns<oLegDet>& cp = checkpointColumns();
    const std::string insert = std::string("INSERT INTO ") + kJournalCheckpoint + " (seq, " +
                               columnNames(cp) + ") VALUES (" + placeholders(1 + cp.size()) + ")";
    for (std::size_t i = 0; i < j.leg.checkpoints.size(); ++i) {
      StoredRow row{static_cast<std::int64_t>(i)};
      appendValues(cp, j.leg.checkpoints[i], row);
      db.run(insert, row);
    }
    if (rewriteTrack) db.run(std::string("DELETE FROM ") + kJournalTrack, {});
    insertTrack(db, kJournalTrack, "", {}, j.leg.track, rewriteTrack ? 0 : stored);
  });
  journalTrackRows_ = static_cast<std::int64_t>(j.leg.track.size());
}

std::optional<JournalRecord> LocalStore::readJournal() {
  const db::StatementResult leg =
      db_->run(selectSql(journalColumns(), kJournalLeg) + " WHERE id = 1", {});
  if (leg.rows.empty()) return std::nullopt;
  JournalRecord j;
  readValues(journalColumns(), leg.rows[0], j);
  const StoredColumns<oLegDet>& cp = checkpointColumns();
  for (const StoredRow& r :
       db_->run(selectSql(cp, kJournalCheckpoint) + " ORDER BY seq", {}).rows) {
    readValues(cp, r, j.leg.checkpoints.emplace_back());
  }
  j.leg.track = readTrack(*db_, std::nullopt);
  journalTrackRows_ = static_cast<std::int64_t>(j.leg.track.size());
  return j;
}

void LocalStore::removeJournal() {
  inTransaction([](db::Driver& db) { deleteJournal(db); });
  journalTrackRows_ = 0;
}

std::int64_t LocalStore::finishLeg(const OutboxLeg& leg, std::int64_t replacing) {
  std::int64_t id = 0;
  inTransaction([&](db::Driver& db) {
    if (replacing != 0) deleteOutboxLeg(db, replacing);
    StoredRow values;
    appendValues(outboxColumns(), leg, values);
    id = db.run(std::string("INSERT INTO ") + kOutbox + " (" + columnNames(outboxColumns()) +
                    ") VALUES (" + placeholders(values.size()) + ")",
                values)
             .insertId;
    insertTrack(db, kOutboxTrack, "outbox_id", id, leg.track, 0);
    deleteJournal(db);
  });
  journalTrackRows_ = 0;
  return id;
}

std::vector<OutboxLeg> LocalStore::outbox() {
  return outboxLegsOf(*db_, db_->run(selectOutbox() + " ORDER BY id", {}));
}

std::optional<OutboxLeg> LocalStore::outboxLeg(std::int64_t id) {
  std::vector<OutboxLeg> legs =
      outboxLegsOf(*db_, db_->run(selectOutbox() + " WHERE id = ?", {id}));
  if (legs.empty()) return std::nullopt;
  return std::move(legs.front());
}

void LocalStore::noteAttempt(std::int64_t id) {
  inTransaction([id](db::Driver& db) {
    db.run("UPDATE outbox SET attempts = attempts + 1, asked = 1 WHERE id = ?", {id});
  });
}

void LocalStore::markAsked(std::int64_t id) {
  inTransaction([id](db::Driver& db) { db.run("UPDATE outbox SET asked = 1 WHERE id = ?", {id}); });
}

void LocalStore::removeFromOutbox(std::int64_t id) {
  inTransaction([id](db::Driver& db) { deleteOutboxLeg(db, id); });
}

}  // namespace aerotrace
