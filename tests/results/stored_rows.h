/*
 * Reads back what uploads left in LegRdy and LegRdyFR through the test database's admin account,
 * turning each statement result into plain structs with a defaulted ==, so a test can compare
 * whole tables between two databases or against expected values. query runs any SQL with bound
 * parameters, and countOf, resultRows and trackRows build on it. Both row readers sort by the
 * table's key, so two databases filled by the same uploads line up row for row.
 */
#pragma once

// Reading back what an upload left on the server, through the tests' own
// account.

#include <cstdint>
#include <string>
#include <vector>

#include "db/driver.h"
#include "test_databases.h"

namespace aerotrace::testing {

inline db::StatementResult query(const TestDatabase& t, const std::string& sql,
                                 const std::vector<db::Value>& params = {}) {
  return t.admin()->run(sql, params);
}

inline std::int64_t countOf(const TestDatabase& t, const std::string& table) {
  // The table name is joined into the SQL text rather than bound, so callers pass fixed table
  // names; the count is the single cell of the single row, and .at throws if the answer has none.
  return db::toInteger(query(t, "SELECT COUNT(*) FROM " + table).rows.at(0).at(0));
}

// Every result row, oldest first, with the columns named.
struct StoredResultRow {
  std::int64_t id, legId, points, maxPoints, tryCount, tourId;
  bool accepted;
  std::string vid, descr, dep, dest, route, depDate, depTime, arrTime, airPlane, gMax, gMin, gTouch,
      fuel;
  bool operator==(const StoredResultRow&) const = default;
};

// Aggregate initialisation fills the struct by position, so the column order in this SELECT must
// match the field order of StoredResultRow; a new column goes in at the same place in both.
inline std::vector<StoredResultRow> resultRows(const TestDatabase& t) {
  const db::StatementResult r = query(
      t,
      "SELECT LegRdyid, legId, Points, MaxPoints, `try`, tour_id, LegAccepted, VID, Descr, Dep, "
      "Dest, Route, DepDate, DepTime, ArrTime, AirPlane, GForceMax, GForceMin, GForceLnd, "
      "FuelUsed FROM LegRdy ORDER BY LegRdyid");
  std::vector<StoredResultRow> out;
  for (const auto& v : r.rows) {
    // LegAccepted is read with toBoolean and every column from VID on as text, matching the
    // struct's string fields.
    out.push_back(
        {db::toInteger(v[0]), db::toInteger(v[1]), db::toInteger(v[2]), db::toInteger(v[3]),
         db::toInteger(v[4]), db::toInteger(v[5]), db::toBoolean(v[6]), db::toText(v[7]),
         db::toText(v[8]),    db::toText(v[9]),    db::toText(v[10]),   db::toText(v[11]),
         db::toText(v[12]),   db::toText(v[13]),   db::toText(v[14]),   db::toText(v[15]),
         db::toText(v[16]),   db::toText(v[17]),   db::toText(v[18]),   db::toText(v[19])});
  }
  return out;
}

struct StoredTrackRow {
  std::int64_t legRdyId;
  double latitude, longitude;
  std::int64_t alt, grndSp, hdg;
  std::string com1, nav1, nav2, qnh;
  bool operator==(const StoredTrackRow&) const = default;
};

// Ordered by Id, the track comes back in the order its rows were inserted, which the tests compare
// sample by sample against trackOf.
inline std::vector<StoredTrackRow> trackRows(const TestDatabase& t) {
  const db::StatementResult r =
      query(t,
            "SELECT LegRdyId, Latitude, Longitude, Alt, GrndSp, Hdg, Com1, Nav1, Nav2, QNH FROM "
            "LegRdyFR ORDER BY Id");
  std::vector<StoredTrackRow> out;
  for (const auto& v : r.rows) {
    // Same positional rule as for results: the ten selected columns map to the ten fields in
    // order.
    out.push_back({db::toInteger(v[0]), db::toFloat(v[1]), db::toFloat(v[2]), db::toInteger(v[3]),
                   db::toInteger(v[4]), db::toInteger(v[5]), db::toText(v[6]), db::toText(v[7]),
                   db::toText(v[8]), db::toText(v[9])});
  }
  return out;
}

}  // namespace aerotrace::testing
