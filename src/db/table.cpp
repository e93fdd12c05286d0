/*
 * Presents one database table as an in-memory cursor: open builds a SELECT from the layout, filter
 * and order, fetches every row into rows_, and moves the state from Closed to Browse. Reads come
 * from the current fetched row, or from buffer_ while in Insert or Edit. Writes go only into
 * buffer_ and mark changed_. post turns the marked columns into one INSERT or UPDATE keyed by the
 * layout's key column and then updates rows_ to match. Each statement goes through the
 * connection's driver with ? marks and a separate parameter list. Every column name passes the
 * layout check in column first.
 */
#include "db/table.h"

#include <limits>
#include <utility>

#include "db/db_error.h"

namespace aerotrace::db {
namespace {

// Returned by reference from read while past the last row, so it must outlive every call.
const Value kNull{};

}  // namespace

Table::Table(Connection& connection, TableLayout layout)
    : connection_(connection), layout_(std::move(layout)) {
  // The key column's index is resolved once here; a layout whose key is not one of its columns
  // throws at construction.
  key_ = column(layout_.key);
}

// Looks a name up in the layout and throws DbError for an unknown one, so every caller that passes
// a name gets this check.
std::size_t Table::column(std::string_view name) const {
  const auto i = layout_.indexOf(name);
  if (!i) throw DbError("table " + layout_.name + " has no column " + std::string(name));
  return *i;
}

// Names reach SQL only after they matched a declared column, in the declared
// spelling, so no text from outside is ever part of a statement.
std::string Table::quoted(std::string_view identifier) const {
  return "`" + layout_.columns[column(identifier)].name + "`";
}

void Table::requireOpen() const {
  if (state_ == State::Closed) throw DbError("table " + layout_.name + " is not open");
}

// Terms a = 1 and b = 2 give " WHERE `a` = ? AND `b` = ?" and push 1, then 2, so marks and values
// line up.
void Table::appendWhere(std::string& sql, std::vector<Value>& params) const {
  for (std::size_t i = 0; i < filter_.terms().size(); ++i) {
    sql += i ? " AND " : " WHERE ";
    sql += quoted(filter_.terms()[i].column) + " = ?";
    params.push_back(filter_.terms()[i].value);
  }
}

void Table::setFilterSQL(Condition condition) {
  // Closed first, so the fetched rows never disagree with the filter now in force.
  close();
  // Each term's column is checked before the filter is stored, so a bad name throws here and
  // leaves the old filter in place.
  for (const Condition::Term& t : condition.terms()) column(t.column);
  filter_ = std::move(condition);
}

void Table::setOrderFields(std::vector<std::string> columns) {
  // Checked here as well, so open never meets an unknown order column.
  for (const std::string& c : columns) column(c);
  order_ = std::move(columns);
}

void Table::open() {
  // Any pending append or edit and the old rows are dropped before the new selection.
  close();
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
    if (i) sql += ", ";
    sql += "`" + layout_.columns[i].name + "`";
  }
  sql += " FROM `" + layout_.name + "`";
  std::vector<Value> params;
  appendWhere(sql, params);
  for (std::size_t i = 0; i < order_.size(); ++i) {
    sql += i ? ", " : " ORDER BY ";
    sql += quoted(order_[i]);
  }
  StatementResult result = connection_.driver().run(sql, params);
  // A server answers with the columns it was asked for; one that does not
  // is not read past the end of its rows.
  for (const auto& row : result.rows) {
    // Checked before rows_ is replaced, so a bad answer throws and leaves the table closed, not
    // holding short rows.
    if (row.size() != layout_.columns.size()) {
      throw DbError("table " + layout_.name + ": the server answered " +
                    std::to_string(row.size()) + " columns of " +
                    std::to_string(layout_.columns.size()));
    }
  }
  rows_ = std::move(result.rows);
  // A new selection always starts on its first row; with no rows this is already past the end, so
  // eof is true.
  current_ = 0;
  state_ = State::Browse;
}

void Table::close() {
  state_ = State::Closed;
  rows_.clear();
  buffer_.clear();
  changed_.clear();
  current_ = 0;
}

void Table::first() {
  requireOpen();
  // Moving drops an append or edit that was not posted.
  cancel();
  current_ = 0;
}

void Table::next() {
  requireOpen();
  cancel();
  // Stops at one past the last row, so repeated next calls keep eof true without overrunning.
  if (current_ < rows_.size()) ++current_;
}

bool Table::eof() const { return state_ == State::Closed || current_ >= rows_.size(); }

std::int32_t Table::recordCount() const {
  requireOpen();
  return static_cast<std::int32_t>(rows_.size());
}

std::int32_t Table::recNo() const {
  requireOpen();
  // current_ is zero-based; past the last of 5 rows it reads 6.
  return static_cast<std::int32_t>(current_ + 1);
}

void Table::append() {
  requireOpen();
  // Every column starts as NULL and unchanged; only columns written later take part in the INSERT.
  buffer_.assign(layout_.columns.size(), Value{});
  changed_.assign(layout_.columns.size(), false);
  state_ = State::Insert;
}

void Table::edit() {
  requireOpen();
  // A second edit, or edit during an append, keeps the buffer and its marks as they are.
  if (state_ == State::Insert || state_ == State::Edit) return;
  if (current_ >= rows_.size()) throw DbError("table " + layout_.name + ": no current row to edit");
  // The buffer starts as a copy of the current row, so reads during the edit show unchanged
  // columns too.
  buffer_ = rows_[current_];
  changed_.assign(layout_.columns.size(), false);
  state_ = State::Edit;
}

void Table::cancel() {
  // Leaves Closed as Closed, so cancel on a closed table does not reopen it.
  if (state_ == State::Insert || state_ == State::Edit) state_ = State::Browse;
  buffer_.clear();
  changed_.clear();
}

void Table::post() {
  requireOpen();
  Driver& driver = connection_.driver();
  if (state_ == State::Insert) {
    std::string names, marks;
    std::vector<Value> params;
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
      // Only written columns are named, so unwritten ones take the server's defaults.
      if (!changed_[i]) continue;
      names += (names.empty() ? "`" : ", `") + layout_.columns[i].name + "`";
      marks += marks.empty() ? "?" : ", ?";
      params.push_back(buffer_[i]);
    }
    if (params.empty()) {  // every column at its default: a NULL key makes the server pick one
      names = "`" + layout_.key + "`";
      marks = "?";
      params.emplace_back();
    }
    const StatementResult r = driver.run(
        "INSERT INTO `" + layout_.name + "` (" + names + ") VALUES (" + marks + ")", params);
    // When the key was not written, the key the server chose is copied into the local row, so a
    // later edit or remove finds it.
    if (!changed_[key_]) buffer_[key_] = std::int64_t{r.insertId};
    // The new row goes to the end of the fetched rows and becomes current.
    rows_.push_back(std::move(buffer_));
    current_ = rows_.size() - 1;
  } else if (state_ == State::Edit) {
    std::string sets;
    std::vector<Value> params;
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
      if (!changed_[i]) continue;
      sets += (sets.empty() ? "`" : ", `") + layout_.columns[i].name + "` = ?";
      params.push_back(buffer_[i]);
    }
    // An edit that wrote nothing sends no statement.
    if (!params.empty()) {
      // The key is taken from the stored row, not the buffer, so the WHERE finds the row even when
      // the edit changed its key.
      params.push_back(rows_[current_][key_]);
      driver.run("UPDATE `" + layout_.name + "` SET " + sets + " WHERE `" + layout_.key + "` = ?",
                 params);
    }
    rows_[current_] = std::move(buffer_);
  }
  buffer_.clear();
  changed_.clear();
  state_ = State::Browse;
}

void Table::remove() {
  requireOpen();
  // Any unposted append or edit is dropped before the delete.
  cancel();
  if (current_ >= rows_.size())
    throw DbError("table " + layout_.name + ": no current row to delete");
  connection_.driver().run("DELETE FROM `" + layout_.name + "` WHERE `" + layout_.key + "` = ?",
                           {rows_[current_][key_]});
  // Erasing leaves current_ at the same index, which now holds the following row, or is past the
  // end when the last row was deleted.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
}

bool Table::anyFiltered() {
  std::string sql = "SELECT 1 FROM `" + layout_.name + "`";
  std::vector<Value> params;
  appendWhere(sql, params);
  // LIMIT 1 keeps the server from returning more than one row for the answer.
  return !connection_.driver().run(sql + " LIMIT 1", params).rows.empty();
}

std::int64_t Table::removeFiltered() {
  std::string sql = "DELETE FROM `" + layout_.name + "`";
  std::vector<Value> params;
  appendWhere(sql, params);
  const StatementResult r = connection_.driver().run(sql, params);
  // The server's rows are gone, so the fetched rows are cleared too, leaving eof true if the table
  // is open.
  cancel();
  rows_.clear();
  current_ = 0;
  return r.affectedRows;
}

void Table::insertRows(const std::vector<std::string>& columns,
                       std::vector<std::vector<Value>> rows) {
  if (rows.empty()) return;
  if (columns.empty()) throw DbError("table " + layout_.name + ": insert of rows without columns");
  std::vector<const ColumnDef*> used;
  std::string names;
  for (const std::string& c : columns) {
    // Each name goes through column first, so an unknown one throws before anything is sent.
    used.push_back(&layout_.columns[column(c)]);
    names += (names.empty() ? "`" : ", `") + used.back()->name + "`";
  }
  std::string marks = "(";
  // For two columns the group is "(?, ?)"; three rows give "(?, ?), (?, ?), (?, ?)" and six
  // values.
  for (std::size_t i = 0; i < columns.size(); ++i) marks += i ? ", ?" : "?";
  marks += ")";

  std::string sql = "INSERT INTO `" + layout_.name + "` (" + names + ") VALUES ";
  std::vector<Value> params;
  params.reserve(rows.size() * columns.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<Value>& row = rows[r];
    if (row.size() != columns.size()) {
      throw DbError("table " + layout_.name + ": a row does not match its columns");
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
      auto* text = std::get_if<std::string>(&row[i]);
      // Only texts going into String columns are cut, e.g. "ABCDEF" into a column of size 4
      // becomes "ABCD".
      if (text && used[i]->type == ColumnType::String && text->size() > used[i]->size) {
        text->resize(used[i]->size);
      }
      params.push_back(std::move(row[i]));
    }
    if (r) sql += ", ";
    sql += marks;
  }
  connection_.driver().run(sql, params);
}

const Value& Table::read(std::string_view name) const {
  requireOpen();
  const std::size_t i = column(name);
  // While appending or editing, reads show the buffer, so written values read back before post.
  if (state_ == State::Insert || state_ == State::Edit) return buffer_[i];
  if (current_ >= rows_.size()) return kNull;
  return rows_[current_][i];
}

bool Table::isNull(std::string_view column) const { return db::isNull(read(column)); }

std::int32_t Table::asInteger(std::string_view column) const {
  const std::int64_t v = toInteger(read(column));
  // Values wider than the program's 32-bit integers saturate rather than wrap.
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

std::string Table::asString(std::string_view column) const { return toText(read(column)); }
double Table::asFloat(std::string_view column) const { return toFloat(read(column)); }
bool Table::asBoolean(std::string_view column) const { return toBoolean(read(column)); }
DateTime Table::asDateTime(std::string_view column) const { return toDateTime(read(column)); }

void Table::write(std::string_view name, Value value) {
  requireOpen();
  // Writing outside append or edit throws rather than being lost.
  if (state_ != State::Insert && state_ != State::Edit) {
    throw DbError("table " + layout_.name + ": append or edit before writing " + std::string(name));
  }
  const std::size_t i = column(name);
  buffer_[i] = std::move(value);
  changed_[i] = true;
}

void Table::setInteger(std::string_view column, std::int32_t value) {
  write(column, std::int64_t{value});
}

void Table::setString(std::string_view col, std::string_view value) {
  const ColumnDef& c = layout_.columns[column(col)];
  // The cut is by bytes, the same rule insertRows applies.
  if (c.type == ColumnType::String && value.size() > c.size) value = value.substr(0, c.size);
  write(col, std::string(value));
}

void Table::setFloat(std::string_view column, double value) { write(column, value); }

void Table::setBoolean(std::string_view column, bool value) {
  write(column, std::int64_t{value ? 1 : 0});
}

void Table::setDateTime(std::string_view col, DateTime value) {
  const ColumnType type = layout_.columns[column(col)].type;
  Temporal t{value, Temporal::Kind::DateTime};
  // The column type picks the kind, so a Date column stores only the date part and a Time column
  // only the time part.
  if (type == ColumnType::Date) t.kind = Temporal::Kind::Date;
  if (type == ColumnType::Time) t.kind = Temporal::Kind::Time;
  write(col, t);
}

void Table::setNull(std::string_view column) { write(column, Value{}); }

}  // namespace aerotrace::db
