/*
 * Keeps the pilot's data in one SQLite file in the data folder. It holds a single-row journal of
 * the leg in progress with its checkpoints, track and trail, an outbox of finished legs waiting
 * for upload with their tracks, and the logbook. openFile makes the folder, opens the file and
 * prepares the schema, turning each failure into StoreUnusable. Every change goes through
 * inTransaction, which first keeps the file in its place and then turns database failures into
 * StoreNotWritten. journalTrackRows_ and journalTrailRows_ count the journal's stored rows so
 * writeJournal can append; -1 marks them unknown.
 */
#include "store/local_store.h"

#include <optional>
#include <system_error>
#include <utility>

#include "db/sqlite_file.h"
#include "db/value.h"
#include "store/logbook_rows.h"
#include "store/store_rows.h"
#include "store/store_schema.h"
#include "store/store_tables.h"

namespace aerotrace {
namespace {

using db::Value;
using namespace store_tables;
using store_rows::Owner;

template <class Record>
std::string selectSql(const StoredColumns<Record>& columns, const std::string& from) {
  // Used for the journal's leg row; outbox queries use selectOutbox, which also puts id first.
  return "SELECT " + columnNames(columns) + " FROM " + from;
}

// SQLite takes file names in UTF-8, and the pilot's texts are UTF-8 bytes;
// string() would give the Windows code page.
std::string utf8(const std::filesystem::path& p) {
  // u8string copies the path's bytes unchanged, whatever code page Windows uses.
  const std::u8string text = p.u8string();
  return std::string(text.begin(), text.end());
}

// Outbox track rows are tied to their leg through the outbox_id column.
Owner outboxOwner(std::int64_t id) { return {"outbox_id", id}; }

// Why first, where after: the simulator's text window shows only the start.
StoreNotWritten notWritten(const std::string& why, const std::filesystem::path& where) {
  return StoreNotWritten(why + " (" + utf8(where) + ")");
}

// SQLite's own words, without the step of ours that met them.
std::string sqliteWords(const db::DbError& e) {
  // Keeps what follows the first ": "; a text without one is returned whole.
  const std::string text = e.what();
  const std::size_t colon = text.find(": ");
  return colon == std::string::npos ? text : text.substr(colon + 2);
}

void deleteJournal(db::Driver& db) {
  for (const char* table : {kJournalTrack, kJournalTrail, kJournalCheckpoint, kJournalLeg}) {
    // An empty owner selects every row of the table.
    store_rows::deleteRows(db, table, {});
  }
}

void deleteOutboxLeg(db::Driver& db, std::int64_t id) {
  // The track rows go before the leg row that owns them.
  store_rows::deleteRows(db, kOutboxTrack, outboxOwner(id));
  db.run(std::string("DELETE FROM ") + kOutbox + " WHERE id = ?", {id});
}

std::int64_t insertOutboxLeg(db::Driver& db, const OutboxLeg& leg, std::int64_t logbookId) {
  OutboxLeg stored = leg;
  // The logbook id passed in overrides the one the leg carries.
  stored.logbookId = logbookId;
  StoredRow values;
  appendValues(outboxColumns(), stored, values);
  const std::int64_t id =
      db.run(std::string("INSERT INTO ") + kOutbox + " (" + columnNames(outboxColumns()) +
                 ") VALUES (" + placeholders(values.size()) + ")",
             values)
          .insertId;
  // The new row's id owns the track rows, so this must come after the insert.
  store_rows::insertRows(db, kOutboxTrack, outboxOwner(id), trackColumns(), leg.track);
  return id;
}

// Outbox rows as `SELECT id, <columns>` gives them, tracks and all.
std::vector<OutboxLeg> outboxLegsOf(db::Driver& db, const db::StatementResult& rows) {
  std::vector<OutboxLeg> legs(rows.rows.size());
  for (std::size_t i = 0; i < legs.size(); ++i) {
    // Column 0 is the id, so the record's own columns are read from index 1.
    legs[i].id = db::toInteger(rows.rows[i].at(0));
    readValues(outboxColumns(), rows.rows[i], legs[i], 1);
  }
  for (OutboxLeg& leg : legs) {
    // Each leg's track is read with its own query.
    leg.track = store_rows::readRows(db, kOutboxTrack, outboxOwner(leg.id), trackColumns());
  }
  return legs;
}

std::string selectOutbox() {
  return "SELECT id, " + columnNames(outboxColumns()) + " FROM " + kOutbox;
}

// The logbook entry of an outbox leg, 0 when it has none or is gone.
std::int64_t logbookIdOf(db::Driver& db, std::int64_t outboxId) {
  const db::StatementResult r =
      db.run(std::string("SELECT logbook_id FROM ") + kOutbox + " WHERE id = ?", {outboxId});
  // 0 also when the outbox row no longer exists.
  return r.rows.empty() ? 0 : db::toInteger(r.rows[0].at(0));
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path folder, StoreOpening opening,
                       std::unique_ptr<db::Driver> driver)
    : folder_(std::move(folder)),
      path_(folder_ / kFileName),
      opening_(std::move(opening)),
      db_(std::move(driver)) {}

LocalStore::~LocalStore() = default;

std::unique_ptr<db::Driver> LocalStore::openFile(const std::filesystem::path& folder,
                                                 const StoreOpening& opening) {
  // An empty folder means pilotDataFolder found neither variable.
  if (folder.empty()) throw StoreUnusable("no data folder is known (set AEROTRACE_DATA_DIR)");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw StoreUnusable("the folder " + utf8(folder) + " cannot be made: " + ec.message());
  const std::string shown = utf8(folder / kFileName);
  std::unique_ptr<db::Driver> driver;
  try {
    driver = db::openOwnSqliteFile(shown);
  } catch (const db::SqliteOpenError& e) {
    // Only Other falls through to the generic message, which includes the driver's text.
    switch (e.reason()) {
      case db::SqliteOpenError::Reason::NotADatabase:
        throw StoreUnusable(shown + " is not a database");
      case db::SqliteOpenError::Reason::InUse:
        throw StoreUnusable(shown + " is in use by another copy of Aerotrace");
      case db::SqliteOpenError::Reason::Other: break;
    }
    throw StoreUnusable(shown + " cannot be opened (" + e.what() + ")");
  }
  // The wrapper is applied before the schema is prepared, so it also sees the schema statements.
  if (opening.wrapDriver) driver = opening.wrapDriver(std::move(driver));
  try {
    prepareStoreSchema(*driver, kSchemaVersion, shown, opening.afterUpgradeStatement);
  } catch (const db::DbError& e) {
    throw StoreUnusable(shown + " cannot be read (" + e.what() + ")");
  }
  return driver;
}

std::unique_ptr<LocalStore> LocalStore::open(const std::filesystem::path& folder,
                                             const StoreOpening& opening) {
  std::unique_ptr<db::Driver> driver = openFile(folder, opening);
  return std::unique_ptr<LocalStore>(new LocalStore(folder, opening, std::move(driver)));
}

void LocalStore::keepFileInPlace() {
  // Acts only when the driver reports that its file was moved or removed.
  if (!db_->fileMoved()) return;
  const std::string shown = utf8(path_);
  std::error_code ec;
  // An error from exists() counts as absent, and a copy is attempted.
  if (std::filesystem::exists(path_, ec)) {
    // Perhaps the pilot's own copy put back: it is theirs, not ours to
    // write over.
    throw notWritten("another file took its place", path_);
  }
  // The handle still reads the removed file whole: copy it to where it
  // belongs, then go on in the copy.
  std::filesystem::create_directories(folder_, ec);
  if (ec) throw notWritten("its folder cannot be made: " + ec.message(), folder_);
  try {
    // VACUUM INTO writes a full copy of the open database to the path.
    db_->run("VACUUM INTO ?", {shown});
  } catch (const db::DbError& e) {
    // A half-written copy is removed; otherwise the next call would find it and refuse it as
    // another file.
    std::filesystem::remove(path_, ec);
    throw notWritten("it cannot be made again: " + sqliteWords(e), path_);
  }
  try {
    // The old driver is released once the reopened one replaces it.
    db_ = openFile(folder_, opening_);
  } catch (const StoreUnusable& e) {
    throw StoreNotWritten(e.what());
  }
  remade_ = true;
}

template <class Work>
void LocalStore::inTransaction(Work&& work) {
  // Runs outside the try below, so its StoreNotWritten passes through and leaves the journal
  // counts as they were.
  keepFileInPlace();
  try {
    db_->begin();
    try {
      work(*db_);
      db_->commit();
    } catch (...) {
      try {
        db_->rollback();
      } catch (const db::DbError&) {  // the failed commit already ended it
      }
      throw;
    }
  } catch (const db::DbError& e) {
    // After a rollback the stored row counts are uncertain, so the next writeJournal rewrites
    // track and trail whole.
    journalTrackRows_ = -1;
    journalTrailRows_ = -1;
    throw notWritten(sqliteWords(e), path_);
  } catch (...) {
    journalTrackRows_ = -1;
    journalTrailRows_ = -1;
    throw;
  }
}

void LocalStore::writeJournal(const JournalRecord& j, bool fresh) {
  // Rows already stored are kept while the leg goes on; a new leg, a
  // shorter list or an unknown count writes them again.
  const auto appendFrom = [fresh](std::int64_t stored,
                                  std::size_t now) -> std::optional<std::size_t> {
    // An unknown count, a fresh leg or fewer rows than stored all force a rewrite. For example, 10
    // stored with 15 now appends rows 10 to 14; 20 stored with 15 now rewrites all 15.
    if (fresh || stored < 0 || static_cast<std::size_t>(stored) > now) return std::nullopt;
    return static_cast<std::size_t>(stored);
  };
  const std::optional<std::size_t> trackFrom = appendFrom(journalTrackRows_, j.leg.track.size());
  const std::optional<std::size_t> trailFrom = appendFrom(journalTrailRows_, j.leg.trail.size());
  inTransaction([&](db::Driver& db) {
    const StoredColumns<JournalRecord>& leg = journalColumns();
    // The id is always 1, so INSERT OR REPLACE keeps a single journal row.
    StoredRow values{std::int64_t{1}};
    appendValues(leg, j, values);
    db.run(std::string("INSERT OR REPLACE INTO ") + kJournalLeg + " (id, " + columnNames(leg) +
               ") VALUES (" + placeholders(values.size()) + ")",
           values);
    // Checkpoints are rewritten whole on every write.
    store_rows::deleteRows(db, kJournalCheckpoint, {});
    store_rows::insertRows(db, kJournalCheckpoint, {}, checkpointColumns(), j.leg.checkpoints);
    if (!trackFrom) store_rows::deleteRows(db, kJournalTrack, {});
    // Inserts from the stored count onward, or from 0 after the delete above.
    store_rows::insertRows(db, kJournalTrack, {}, trackColumns(), j.leg.track,
                           trackFrom.value_or(0));
    if (!trailFrom) store_rows::deleteRows(db, kJournalTrail, {});
    store_rows::insertRows(db, kJournalTrail, {}, trailColumns(), j.leg.trail,
                           trailFrom.value_or(0));
  });
  // Updated only after the commit succeeded; a failure has already set them to -1.
  journalTrackRows_ = static_cast<std::int64_t>(j.leg.track.size());
  journalTrailRows_ = static_cast<std::int64_t>(j.leg.trail.size());
}

std::optional<JournalRecord> LocalStore::readJournal() {
  const db::StatementResult leg =
      db_->run(selectSql(journalColumns(), kJournalLeg) + " WHERE id = 1", {});
  if (leg.rows.empty()) return std::nullopt;
  JournalRecord j;
  readValues(journalColumns(), leg.rows[0], j);
  j.leg.checkpoints = store_rows::readRows(*db_, kJournalCheckpoint, {}, checkpointColumns());
  j.leg.track = store_rows::readRows(*db_, kJournalTrack, {}, trackColumns());
  j.leg.trail = store_rows::readRows(*db_, kJournalTrail, {}, trailColumns());
  // Reading sets the counts to what the file holds, so the next writeJournal can append.
  journalTrackRows_ = static_cast<std::int64_t>(j.leg.track.size());
  journalTrailRows_ = static_cast<std::int64_t>(j.leg.trail.size());
  return j;
}

void LocalStore::removeJournal() {
  inTransaction([](db::Driver& db) { deleteJournal(db); });
  journalTrackRows_ = 0;
  journalTrailRows_ = 0;
}

LegEndKeys LocalStore::endLeg(const LogbookEntry& entry, const OutboxLeg* upload,
                              std::int64_t replacingUpload) {
  LegEndKeys keys;
  // One transaction writes the logbook entry, replaces or adds the upload tied to it and clears
  // the journal, so a failure leaves none of these done.
  inTransaction([&](db::Driver& db) {
    keys.logbook = logbook_rows::put(db, entry);
    // keys.outbox keeps its default when there is no upload.
    if (replacingUpload != 0) deleteOutboxLeg(db, replacingUpload);
    if (upload != nullptr) keys.outbox = insertOutboxLeg(db, *upload, keys.logbook);
    deleteJournal(db);
  });
  journalTrackRows_ = 0;
  journalTrailRows_ = 0;
  return keys;
}

std::int64_t LocalStore::finishLeg(const OutboxLeg& leg, std::int64_t replacing) {
  std::int64_t id = 0;
  inTransaction([&](db::Driver& db) {
    if (replacing != 0) deleteOutboxLeg(db, replacing);
    // Unlike endLeg, the leg keeps its own logbookId.
    id = insertOutboxLeg(db, leg, leg.logbookId);
    deleteJournal(db);
  });
  journalTrackRows_ = 0;
  journalTrailRows_ = 0;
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
    // An unknown id changes nothing and raises nothing.
    db.run("UPDATE outbox SET attempts = attempts + 1, asked = 1 WHERE id = ?", {id});
  });
}

void LocalStore::markAsked(std::int64_t id) {
  inTransaction([id](db::Driver& db) { db.run("UPDATE outbox SET asked = 1 WHERE id = ?", {id}); });
}

void LocalStore::removeFromOutbox(std::int64_t id) {
  inTransaction([id](db::Driver& db) { deleteOutboxLeg(db, id); });
}

std::int64_t LocalStore::settleUploaded(std::int64_t id, std::int32_t legRdyId,
                                        std::int32_t tryCount) {
  std::int64_t entry = 0;
  inTransaction([&](db::Driver& db) {
    // Returns the logbook id, or 0 when the leg had none; the outbox row is removed in both cases.
    entry = logbookIdOf(db, id);
    if (entry != 0) {
      logbook_rows::setState(db, entry, LogbookState::Uploaded, legRdyId, tryCount);
    }
    deleteOutboxLeg(db, id);
  });
  return entry;
}

std::int64_t LocalStore::discardFromOutbox(std::int64_t id) {
  std::int64_t entry = 0;
  inTransaction([&](db::Driver& db) {
    entry = logbookIdOf(db, id);
    // The entry is marked Discarded rather than deleted.
    if (entry != 0) logbook_rows::setState(db, entry, LogbookState::Discarded);
    deleteOutboxLeg(db, id);
  });
  return entry;
}

// Reads run outside inTransaction and so do not check whether the file was moved.
std::vector<LogbookEntry> LocalStore::logbookEntries() { return logbook_rows::list(*db_); }

std::optional<LogbookEntry> LocalStore::logbookEntry(std::int64_t id) {
  return logbook_rows::read(*db_, id);
}

void LocalStore::deleteLogbookEntry(std::int64_t id) {
  inTransaction([id](db::Driver& db) { logbook_rows::remove(db, id); });
}

}  // namespace aerotrace
