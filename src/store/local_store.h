#pragma once

// The pilot's local store: one SQLite file in the pilot's data folder that
// holds the active leg's journal, the outbox of finished legs and the
// pilot's logbook, so that a crash, a closed program or a server that is
// down never loses a flown leg, and every flown leg stays until the pilot
// deletes it. Every write is one transaction, synced to disk before it
// returns. The file is held exclusively while the store is open.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "db/driver.h"
#include "logbook/logbook_entry.h"
#include "store/store_records.h"

namespace aerotrace {

// The store cannot be used; the text says why, in words for the pilot.
class StoreUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A write did not reach the disk (full, read-only, the file gone); what was
// stored before stays as it was. The text says where and why.
class StoreNotWritten : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StoreOpening {
  // Called after each statement of an upgrade from an older version; the
  // tests stop the upgrade there.
  std::function<void()> afterUpgradeStatement;
  // Wraps the file's driver, also that of a file made again; the tests make
  // the disk fail there.
  std::function<std::unique_ptr<db::Driver>(std::unique_ptr<db::Driver>)> wrapDriver = {};
};

// The keys a leg end gave: its logbook entry and its outbox leg (0 when it
// has none).
struct LegEndKeys {
  std::int64_t logbook = 0;
  std::int64_t outbox = 0;
};

class LocalStore {
 public:
  static constexpr const char* kFileName = "store.sqlite";
  // 2: the logbook, the journal's trail and landing.
  static constexpr std::int32_t kSchemaVersion = 2;

  // Opens the store in `folder`, making the folder and the file when they
  // are missing, and upgrades a store of an older version in place, in one
  // transaction (a failure or a crash leaves it as it was). Refuses
  // (StoreUnusable) a file that is not a database, not this program's, from
  // a newer version, or held by another copy of the program; such a file is
  // left exactly as it was.
  static std::unique_ptr<LocalStore> open(const std::filesystem::path& folder,
                                          const StoreOpening& opening = {});

  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Every write first checks that the file is still where it was opened.
  // When its folder or the file was removed, the file is made again from
  // what the store holds open (everything kept, keys and all) before the
  // write; a file that another took the place of is not written over, and
  // every write fails (StoreNotWritten) until it is gone. True once after
  // the file was made again.
  bool takeRemade() { return std::exchange(remade_, false); }

  // Writes throw StoreNotWritten when they fail.

  // The journal. A write with `fresh` replaces a journal of an earlier leg;
  // otherwise the track samples and trail points already stored are kept
  // and only the new ones are appended.
  void writeJournal(const JournalRecord& journal, bool fresh = false);
  std::optional<JournalRecord> readJournal();
  void removeJournal();

  // The leg has ended: its logbook entry is written (over the entry with
  // its id, when it has one: a second leg end with the report open), its
  // result goes to the outbox unless `upload` is null, the outbox leg
  // `replacingUpload` that it supersedes goes, and the journal goes, in one
  // transaction.
  LegEndKeys endLeg(const LogbookEntry& entry, const OutboxLeg* upload,
                    std::int64_t replacingUpload = 0);
  // A result to the outbox without a logbook entry, the journal gone.
  std::int64_t finishLeg(const OutboxLeg& leg, std::int64_t replacing = 0);
  // The leg ended without anything to keep.
  void endLegWithoutResult() { removeJournal(); }

  // Oldest first.
  std::vector<OutboxLeg> outbox();
  std::optional<OutboxLeg> outboxLeg(std::int64_t id);
  // Before each try: counts it, and notes that the pilot asked for it.
  void noteAttempt(std::int64_t id);
  void markAsked(std::int64_t id);
  void removeFromOutbox(std::int64_t id);
  // The server holds the outbox leg: it leaves the outbox and its logbook
  // entry becomes uploaded, in one transaction. Returns the entry's id, 0
  // when it has none.
  std::int64_t settleUploaded(std::int64_t id, std::int32_t legRdyId, std::int32_t tryCount);
  // The pilot discarded the outbox leg: it leaves the outbox and its entry
  // is marked discarded. Returns the entry's id, 0 when it has none.
  std::int64_t discardFromOutbox(std::int64_t id);

  // The logbook, newest departure first, each entry without its
  // checkpoints, track and trail.
  std::vector<LogbookEntry> logbookEntries();
  // One entry whole.
  std::optional<LogbookEntry> logbookEntry(std::int64_t id);
  // The pilot deletes an entry; an outbox leg of it stays in the outbox.
  void deleteLogbookEntry(std::int64_t id);

 private:
  LocalStore(std::filesystem::path folder, StoreOpening opening,
             std::unique_ptr<db::Driver> driver);
  static std::unique_ptr<db::Driver> openFile(const std::filesystem::path& folder,
                                              const StoreOpening& opening);
  void keepFileInPlace();
  template <class Work>
  void inTransaction(Work&& work);

  std::filesystem::path folder_;
  std::filesystem::path path_;
  StoreOpening opening_;
  std::unique_ptr<db::Driver> db_;
  bool remade_ = false;
  // Track samples and trail points of the journal known to be stored; -1
  // when unknown.
  std::int64_t journalTrackRows_ = -1;
  std::int64_t journalTrailRows_ = -1;
};

}  // namespace aerotrace
