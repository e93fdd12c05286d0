/*
 * Decides, from the file's application_id, its user_version and whether sqlite_schema lists
 * anything, whether to create the store, refuse the file, leave it as it is, or upgrade it.
 * Creating and upgrading each run in a single transaction.
 */
#include "store/store_schema.h"

#include "db/db_error.h"
#include "db/value.h"
#include "store/local_store.h"
#include "store/store_tables.h"
#include "store/store_upgrade.h"

namespace aerotrace {
namespace {

std::int64_t pragma(db::Driver& db, const char* name) {
  const db::StatementResult r = db.run(std::string("PRAGMA ") + name, {});
  return r.rows.empty() || r.rows[0].empty() ? 0 : db::toInteger(r.rows[0][0]);
}

}  // namespace

void prepareStoreSchema(db::Driver& db, std::int32_t version, const std::string& shownName,
                        const std::function<void()>& afterUpgradeStatement) {
  const std::int64_t applicationId = pragma(db, "application_id");
  const std::int64_t stored = pragma(db, "user_version");
  const db::StatementResult tables = db.run("SELECT count(*) FROM sqlite_schema", {});
  const bool empty = db::toInteger(tables.rows.at(0).at(0)) == 0;

  // A file counts as new only when it has no id, no version and nothing in sqlite_schema. A file
  // that has tables but no id is refused below as another program's.
  if (applicationId == 0 && stored == 0 && empty) {
    db.begin();
    try {
      for (const store_tables::Table& table : store_tables::tables()) {
        db.run(table.createSql(), {});
      }
      db.run("PRAGMA application_id = " + std::to_string(kStoreApplicationId), {});
      db.run("PRAGMA user_version = " + std::to_string(version), {});
      db.commit();
    } catch (...) {
      db.rollback();
      throw;
    }
    return;
  }
  if (applicationId != kStoreApplicationId) {
    throw StoreUnusable(shownName + " is a database of another program");
  }
  // This check runs only after the id matched, so a newer store of this program gets its own
  // message.
  if (stored > version) {
    throw StoreUnusable(shownName + " was written by a newer version of Aerotrace (store version " +
                        std::to_string(stored) + ", this one reads " + std::to_string(version) +
                        ")");
  }
  if (stored == version) return;
  // All of it or nothing: the old store stays as it was until the commit.
  db.begin();
  try {
    // Every upgrade statement passes through this lambda, so the hook runs right after each one,
    // still inside the transaction. A throw from the hook rolls the whole upgrade back.
    upgradeStore(db, stored, [&](const std::string& sql, const std::vector<db::Value>& params) {
      db::StatementResult r = db.run(sql, params);
      if (afterUpgradeStatement) afterUpgradeStatement();
      return r;
    });
    db.run("PRAGMA user_version = " + std::to_string(version), {});
    db.commit();
  } catch (...) {
    try {
      db.rollback();
    } catch (const db::DbError&) {  // the failed commit already ended it
    }
    throw;
  }
}

}  // namespace aerotrace
