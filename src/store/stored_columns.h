#pragma once

// A stored record's columns, each written once: its name, its SQL type and
// the field it keeps. The statements, their placeholders, the bound values
// and the records read back all follow from the list, so a field and its
// column cannot drift apart.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/flag.h"
#include "db/value.h"

namespace aerotrace {

using StoredRow = std::vector<db::Value>;

template <class Record>
struct StoredColumn {
  std::string name;
  std::string type;  // as CREATE TABLE declares it
  std::function<db::Value(const Record&)> write;
  std::function<void(Record&, const db::Value&)> read;
};

template <class Record>
using StoredColumns = std::vector<StoredColumn<Record>>;

namespace stored {

// How a field's type is stored: whole numbers and flags as INTEGER (a flag
// as its stored integer, a bool as 0 or 1), real numbers and the program's
// date-times as REAL, texts as TEXT.
template <class T>
constexpr const char* sqlType() {
  if constexpr (std::is_same_v<T, double>) {
    return "REAL";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "TEXT";
  } else {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                      std::is_same_v<T, bool> || std::is_same_v<T, Flag>,
                  "a stored field is a number, a text, a bool or a flag");
    return "INTEGER";
  }
}

template <class T>
db::Value toValue(const T& v) {
  if constexpr (std::is_same_v<T, Flag>) {
    return std::int64_t{v.raw()};
  } else if constexpr (std::is_same_v<T, bool>) {
    return std::int64_t{v ? 1 : 0};
  } else if constexpr (std::is_integral_v<T>) {
    return std::int64_t{v};
  } else {
    return v;
  }
}

template <class T>
T fromValue(const db::Value& v) {
  if constexpr (std::is_same_v<T, Flag>) {
    return Flag::fromRaw(static_cast<std::int32_t>(db::toInteger(v)));
  } else if constexpr (std::is_same_v<T, bool>) {
    return db::toInteger(v) != 0;
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(db::toInteger(v));
  } else if constexpr (std::is_same_v<T, double>) {
    return db::toFloat(v);
  } else {
    return db::toText(v);
  }
}

}  // namespace stored

// A column kept in the field that `field` reaches: a generic lambda such as
// [](auto& r) -> auto& { return r.leg.depDate; }, so that one accessor serves
// both the write and the read. `constraint` follows the type in CREATE TABLE
// ("NOT NULL").
template <class Record, class Field>
StoredColumn<Record> storedColumn(std::string name, Field field, std::string constraint = {}) {
  using T = std::remove_cvref_t<decltype(field(std::declval<Record&>()))>;
  std::string type = stored::sqlType<T>();
  if (!constraint.empty()) type += " " + constraint;
  return {std::move(name), std::move(type),
          [field](const Record& r) { return stored::toValue<T>(field(r)); },
          [field](Record& r, const db::Value& v) { field(r) = stored::fromValue<T>(v); }};
}

// "a, b, c"
template <class Record>
std::string columnNames(const StoredColumns<Record>& columns) {
  std::string out;
  for (const auto& c : columns) out += (out.empty() ? "" : ", ") + c.name;
  return out;
}

// "a INTEGER, b TEXT NOT NULL", for CREATE TABLE.
template <class Record>
std::string columnDefinitions(const StoredColumns<Record>& columns) {
  std::string out;
  for (const auto& c : columns) out += (out.empty() ? "" : ", ") + c.name + " " + c.type;
  return out;
}

// Appends the record's values in the columns' order.
template <class Record>
void appendValues(const StoredColumns<Record>& columns, const Record& record, StoredRow& out) {
  for (const auto& c : columns) out.push_back(c.write(record));
}

// Reads the columns' fields from `row`, starting at `from`.
template <class Record>
void readValues(const StoredColumns<Record>& columns, const StoredRow& row, Record& record,
                std::size_t from = 0) {
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i].read(record, row.at(from + i));
}

// "?, ?, ?"
std::string placeholders(std::size_t n);

}  // namespace aerotrace
