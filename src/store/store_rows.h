#pragma once

// The rows that belong to one record (a track, a trail, checkpoints), written
// and read in order by their `seq`: in tables that hold them for many
// records, under the owner's key.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "db/driver.h"
#include "store/stored_columns.h"

namespace aerotrace::store_rows {

// The owner's key column and its value; none for the journal's tables,
// which hold one leg.
struct Owner {
  std::string column;  // "outbox_id"
  std::int64_t key = 0;
  bool any() const { return !column.empty(); }
};

// Appends rows[from..] with their sequence numbers, many rows a statement,
// so that a long trail goes in a few statements.
template <class Record>
void insertRows(db::Driver& db, const std::string& table, const Owner& owner,
                const StoredColumns<Record>& columns, const std::vector<Record>& rows,
                std::size_t from = 0) {
  constexpr std::size_t kRowsPerStatement = 500;
  const std::string names =
      (owner.any() ? owner.column + ", " : "") + "seq, " + columnNames(columns);
  const std::size_t perRow = (owner.any() ? 2 : 1) + columns.size();
  const std::string rowMarks = "(" + placeholders(perRow) + ")";
  for (std::size_t begin = from; begin < rows.size(); begin += kRowsPerStatement) {
    const std::size_t end = std::min(rows.size(), begin + kRowsPerStatement);
    std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES ";
    StoredRow values;
    values.reserve((end - begin) * perRow);
    for (std::size_t i = begin; i < end; ++i) {
      sql += i == begin ? rowMarks : ", " + rowMarks;
      if (owner.any()) values.emplace_back(owner.key);
      values.emplace_back(static_cast<std::int64_t>(i));
      appendValues(columns, rows[i], values);
    }
    db.run(sql, values);
  }
}

// Every row of the owner, in order.
template <class Record>
std::vector<Record> readRows(db::Driver& db, const std::string& table, const Owner& owner,
                             const StoredColumns<Record>& columns) {
  std::string sql = "SELECT " + columnNames(columns) + " FROM " + table;
  StoredRow params;
  if (owner.any()) {
    sql += " WHERE " + owner.column + " = ?";
    params.emplace_back(owner.key);
  }
  const db::StatementResult rows = db.run(sql + " ORDER BY seq", params);
  std::vector<Record> out(rows.rows.size());
  for (std::size_t i = 0; i < out.size(); ++i) readValues(columns, rows.rows[i], out[i]);
  return out;
}

inline void deleteRows(db::Driver& db, const std::string& table, const Owner& owner) {
  if (owner.any()) {
    db.run("DELETE FROM " + table + " WHERE " + owner.column + " = ?", {owner.key});
  } else {
    db.run("DELETE FROM " + table, {});
  }
}

}  // namespace aerotrace::store_rows
