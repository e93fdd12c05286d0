/*
 * Lists, for each kind of record the store keeps, the columns that map its fields to table
 * columns, and builds from those lists the table definitions whose createSql prepareStoreSchema
 * runs. Each list is a function-local static made on the first call and then shared by every
 * caller, so one order of columns serves both the CREATE statement and the statements that write
 * and read rows. The checkpoint, track and trail lists are each used by more than one table, which
 * keeps those tables' columns alike. tables() ties the lists to table names, key columns and
 * constraints.
 */
#include "store/store_tables.h"

namespace aerotrace::store_tables {

// Dates and times are the program's day counts (REAL), so that a stored
// result is written to the server exactly as it was taken.

namespace {

// Keeps only each column's name and SQL type, in list order, for createSql. Making a table does
// not need the accessors.
template <class Record>
std::vector<ColumnDefinition> definitions(const StoredColumns<Record>& columns) {
  std::vector<ColumnDefinition> out;
  for (const auto& c : columns) out.push_back({c.name, c.type});
  return out;
}

// The result row's columns of a record that holds one.
template <class Record, class ResultOf>
void appendResultColumns(StoredColumns<Record>& out, ResultOf result) {
  using R = Record;
  // Each column's accessor reaches its field through the record's result: `result` picks the
  // LegResult out of the record, and `field` picks the member out of that. Both are captured by
  // value because the stored accessor outlives this call.
  const auto column = [&](const char* name, auto field) {
    out.push_back(storedColumn<R>(
        name, [ result, field ](auto& r) -> auto& { return field(result(r)); }));
  };
  // Seventeen columns follow in this order. outboxColumns and logbookColumns both append them, so
  // both tables carry the same result row, and resultColumnNames gives the same names in the same
  // order.
  column(
      "leg_id", [](auto& r) -> auto& { return r.legId; });
  column(
      "vid", [](auto& r) -> auto& { return r.VID; });
  column(
      "descr", [](auto& r) -> auto& { return r.Descr; });
  column(
      "dep", [](auto& r) -> auto& { return r.Dep; });
  column(
      "dest", [](auto& r) -> auto& { return r.Dest; });
  column(
      "tour_id", [](auto& r) -> auto& { return r.tour_id; });
  column(
      "route", [](auto& r) -> auto& { return r.Route; });
  column(
      "points", [](auto& r) -> auto& { return r.Points; });
  column(
      "max_points", [](auto& r) -> auto& { return r.MaxPoints; });
  column(
      "dep_date", [](auto& r) -> auto& { return r.DepDate; });
  column(
      "dep_time", [](auto& r) -> auto& { return r.DepTime; });
  column(
      "arr_time", [](auto& r) -> auto& { return r.ArrTime; });
  column(
      "g_force_max", [](auto& r) -> auto& { return r.GForceMax; });
  column(
      "g_force_min", [](auto& r) -> auto& { return r.GForceMin; });
  column(
      "g_force_lnd", [](auto& r) -> auto& { return r.GForceLnd; });
  column(
      "fuel_used", [](auto& r) -> auto& { return r.FuelUsed; });
  column(
      "airplane", [](auto& r) -> auto& { return r.AirPlane; });
}

}  // namespace

// Joins the key clause, each column's name and type, and any trailing constraint into one CREATE
// TABLE statement. Example: a logbook-owned table gets its owner and seq columns first, then its
// data columns, then PRIMARY KEY over owner id and seq. An empty constraint string adds nothing.
std::string Table::createSql() const {
  std::string sql = "CREATE TABLE " + name + " (" + keys;
  for (const ColumnDefinition& c : columns) sql += ", " + c.name + " " + c.type;
  if (!constraints.empty()) sql += ", " + constraints;
  return sql + ")";
}

// Columns of the journal's single row: the offered leg, the active leg's progress, its wait timer,
// its touchdown and landing state, and the position, fuel and time stored beside it. The journal's
// checkpoints, track and trail live in their own tables.
const StoredColumns<JournalRecord>& journalColumns() {
  using J = JournalRecord;
  static const StoredColumns<J> columns{
      storedColumn<J>(
          "leg_id", [](auto& j) -> auto& { return j.leg.offered.Id; }),
      storedColumn<J>(
          "descr", [](auto& j) -> auto& { return j.leg.offered.Descr; }),
      storedColumn<J>(
          "dep", [](auto& j) -> auto& { return j.leg.offered.Dep; }),
      storedColumn<J>(
          "dest", [](auto& j) -> auto& { return j.leg.offered.Dest; }),
      storedColumn<J>(
          "route", [](auto& j) -> auto& { return j.leg.offered.Route; }),
      storedColumn<J>(
          "max_fuel", [](auto& j) -> auto& { return j.leg.offered.MaxFuel; }),
      storedColumn<J>(
          "min_points", [](auto& j) -> auto& { return j.leg.offered.Points; }),
      storedColumn<J>(
          "max_points", [](auto& j) -> auto& { return j.leg.offered.MaxPoints; }),
      storedColumn<J>(
          "tour_id", [](auto& j) -> auto& { return j.leg.offered.TourId; }),
      storedColumn<J>(
          "tour_name", [](auto& j) -> auto& { return j.leg.offered.TourName; }),
      storedColumn<J>(
          "tour_link", [](auto& j) -> auto& { return j.leg.offered.TourLink; }),
      storedColumn<J>(
          "active_leg_id", [](auto& j) -> auto& { return j.leg.id; }),
      storedColumn<J>(
          "last_checkpoint", [](auto& j) -> auto& { return j.leg.lastCheckpoint; }),
      storedColumn<J>(
          "wait_active", [](auto& j) -> auto& { return j.leg.waitTimer.Active; }),
      storedColumn<J>(
          "wait_start", [](auto& j) -> auto& { return j.leg.waitTimer.Start; }),
      storedColumn<J>(
          "wait_text", [](auto& j) -> auto& { return j.leg.waitTimer.Text; }),
      storedColumn<J>(
          "dep_date", [](auto& j) -> auto& { return j.leg.depDate; }),
      storedColumn<J>(
          "dep_time", [](auto& j) -> auto& { return j.leg.depTime; }),
      storedColumn<J>(
          "fuel_at_start", [](auto& j) -> auto& { return j.leg.fuelAtStart; }),
      storedColumn<J>(
          "g_max", [](auto& j) -> auto& { return j.gMax; }),
      storedColumn<J>(
          "g_min", [](auto& j) -> auto& { return j.gMin; }),
      storedColumn<J>(
          "g_touchdown", [](auto& j) -> auto& { return j.leg.gTouchdown; }),
      storedColumn<J>(
          "touchdown_captured", [](auto& j) -> auto& { return j.leg.touchdownCaptured; }),
      storedColumn<J>(
          "airport_icao", [](auto& j) -> auto& { return j.airportIcao; }),
      storedColumn<J>(
          "sample_latitude", [](auto& j) -> auto& { return j.leg.lastSampleLatitude; }),
      storedColumn<J>(
          "sample_longitude", [](auto& j) -> auto& { return j.leg.lastSampleLongitude; }),
      storedColumn<J>(
          "sample_time", [](auto& j) -> auto& { return j.leg.lastSampleTime; }),
      storedColumn<J>(
          "latitude", [](auto& j) -> auto& { return j.latitude; }),
      storedColumn<J>(
          "longitude", [](auto& j) -> auto& { return j.longitude; }),
      storedColumn<J>(
          "last_fuel", [](auto& j) -> auto& { return j.lastFuel; }),
      storedColumn<J>(
          "written_at", [](auto& j) -> auto& { return j.writtenAt; }),
      storedColumn<J>(
          "landed", [](auto& j) -> auto& { return j.leg.landing.landed; }),
      storedColumn<J>(
          "landing_rate", [](auto& j) -> auto& { return j.leg.landing.rate; }),
      storedColumn<J>(
          "bounces", [](auto& j) -> auto& { return j.leg.landing.bounces; }),
      storedColumn<J>(
          "reading_known", [](auto& j) -> auto& { return j.leg.touchdowns.readingKnown; }),
      storedColumn<J>(
          "was_on_ground", [](auto& j) -> auto& { return j.leg.touchdowns.wasOnGround; }),
      storedColumn<J>(
          "airborne_since", [](auto& j) -> auto& { return j.leg.touchdowns.airborneSince; }),
      storedColumn<J>(
          "last_touchdown", [](auto& j) -> auto& { return j.leg.touchdowns.lastTouchdown; }),
      storedColumn<J>(
          "in_landing", [](auto& j) -> auto& { return j.leg.touchdowns.inLanding; }),
  };
  return columns;
}

// The journal's checkpoint table and the logbook's both use this list, so the two tables have the
// same columns.
const StoredColumns<oLegDet>& checkpointColumns() {
  using C = oLegDet;
  static const StoredColumns<C> columns{
      storedColumn<C>(
          "points", [](auto& c) -> auto& { return c.Points; }),
      storedColumn<C>(
          "descr", [](auto& c) -> auto& { return c.Descr; }),
      storedColumn<C>(
          "speak", [](auto& c) -> auto& { return c.Speak; }),
      storedColumn<C>(
          "latitude", [](auto& c) -> auto& { return c.Latitude; }),
      storedColumn<C>(
          "longitude", [](auto& c) -> auto& { return c.Longitude; }),
      storedColumn<C>(
          "c_range", [](auto& c) -> auto& { return c.cRange; }),
      storedColumn<C>(
          "min_alt", [](auto& c) -> auto& { return c.MinAlt; }),
      storedColumn<C>(
          "max_alt", [](auto& c) -> auto& { return c.MaxAlt; }),
      storedColumn<C>(
          "min_spd", [](auto& c) -> auto& { return c.MinSpd; }),
      storedColumn<C>(
          "max_spd", [](auto& c) -> auto& { return c.MaxSpd; }),
      storedColumn<C>(
          "min_hdg", [](auto& c) -> auto& { return c.MinHdg; }),
      storedColumn<C>(
          "max_hdg", [](auto& c) -> auto& { return c.MaxHdg; }),
      storedColumn<C>(
          "check_point", [](auto& c) -> auto& { return c.CheckPoint; }),
      storedColumn<C>(
          "must_land", [](auto& c) -> auto& { return c.MustLand; }),
      storedColumn<C>(
          "ok", [](auto& c) -> auto& { return c.Ok; }),
      storedColumn<C>(
          "result", [](auto& c) -> auto& { return c.Result; }),
      storedColumn<C>(
          "done", [](auto& c) -> auto& { return c.Done; }),
      storedColumn<C>(
          "wait_min", [](auto& c) -> auto& { return c.WaitMin; }),
      // A store of the first version kept no trail: its checkpoints point
      // at none.
      storedColumn<C>(
          "trail_index", [](auto& c) -> auto& { return c.trailIndex; }, "DEFAULT -1"),
  };
  return columns;
}

// Used by the journal's, the outbox's and the logbook's track tables alike.
const StoredColumns<oRoute>& trackColumns() {
  using P = oRoute;
  static const StoredColumns<P> columns{
      storedColumn<P>(
          "latitude", [](auto& p) -> auto& { return p.Latitude; }),
      storedColumn<P>(
          "longitude", [](auto& p) -> auto& { return p.Longitude; }),
      storedColumn<P>(
          "alt", [](auto& p) -> auto& { return p.Alt; }),
      storedColumn<P>(
          "grnd_sp", [](auto& p) -> auto& { return p.GrndSp; }),
      storedColumn<P>(
          "hdg", [](auto& p) -> auto& { return p.Hdg; }),
      storedColumn<P>(
          "com1", [](auto& p) -> auto& { return p.Com1; }),
      storedColumn<P>(
          "nav1", [](auto& p) -> auto& { return p.Nav1; }),
      storedColumn<P>(
          "nav2", [](auto& p) -> auto& { return p.Nav2; }),
      storedColumn<P>(
          "qnh", [](auto& p) -> auto& { return p.QNH; }),
  };
  return columns;
}

// Used by the journal's and the logbook's trail tables. The outbox has no trail table.
const StoredColumns<TrailPoint>& trailColumns() {
  using P = TrailPoint;
  static const StoredColumns<P> columns{
      storedColumn<P>(
          "time", [](auto& p) -> auto& { return p.time; }),
      storedColumn<P>(
          "latitude", [](auto& p) -> auto& { return p.latitude; }),
      storedColumn<P>(
          "longitude", [](auto& p) -> auto& { return p.longitude; }),
      storedColumn<P>(
          "altitude", [](auto& p) -> auto& { return p.altitude; }),
      storedColumn<P>(
          "ground_speed", [](auto& p) -> auto& { return p.groundSpeed; }),
      storedColumn<P>(
          "ias", [](auto& p) -> auto& { return p.ias; }),
      storedColumn<P>(
          "heading", [](auto& p) -> auto& { return p.heading; }),
      storedColumn<P>(
          "vertical_speed", [](auto& p) -> auto& { return p.verticalSpeed; }),
      storedColumn<P>(
          "on_ground", [](auto& p) -> auto& { return p.onGround; }),
  };
  return columns;
}

const StoredColumns<OutboxLeg>& outboxColumns() {
  using O = OutboxLeg;
  // Built by a lambda that is called at once, because the result columns come from a helper rather
  // than being listed inline. The static still runs it only once. The order is asked, attempts,
  // tour_name, tour_link, the seventeen result columns, then logbook_id: twenty-two columns after
  // the key.
  static const StoredColumns<O> columns = [] {
    StoredColumns<O> c{
        storedColumn<O>(
            "asked", [](auto& o) -> auto& { return o.asked; }, "NOT NULL"),
        storedColumn<O>(
            "attempts", [](auto& o) -> auto& { return o.attempts; }, "NOT NULL"),
        storedColumn<O>(
            "tour_name", [](auto& o) -> auto& { return o.tourName; }),
        storedColumn<O>(
            "tour_link", [](auto& o) -> auto& { return o.tourLink; }),
    };
    appendResultColumns(
        c, [](auto& o) -> auto& { return o.result; });
    // Holds 0 for a leg that has no entry. logbook_rows::remove sets it back to 0 when the pilot
    // deletes the entry, so the outbox leg stays.
    c.push_back(storedColumn<O>(
        "logbook_id", [](auto& o) -> auto& { return o.logbookId; }));
    return c;
  }();
  return columns;
}

const StoredColumns<LogbookEntry>& logbookColumns() {
  using E = LogbookEntry;
  static const StoredColumns<E> columns = [] {
    // The state is written out by hand instead of through storedColumn: it goes to the file as its
    // name in TEXT and is read back by that name.
    StoredColumns<E> c{
        {"state", "TEXT NOT NULL",
         [](const E& e) -> db::Value { return std::string(logbookStateName(e.state)); },
         [](E& e, const db::Value& v) {
           // A name that logbookStateNamed does not know reads as Flown, so one such row does not
           // fail the whole read.
           e.state = logbookStateNamed(db::toText(v)).value_or(LogbookState::Flown);
         }},
        storedColumn<E>(
            "leg_rdy_id", [](auto& e) -> auto& { return e.legRdyId; }),
        storedColumn<E>(
            "try_count", [](auto& e) -> auto& { return e.tryCount; }),
        storedColumn<E>(
            "tour_name", [](auto& e) -> auto& { return e.tourName; }),
        storedColumn<E>(
            "tour_link", [](auto& e) -> auto& { return e.tourLink; }),
        storedColumn<E>(
            "min_points", [](auto& e) -> auto& { return e.minPoints; }),
        storedColumn<E>(
            "dep_located", [](auto& e) -> auto& { return e.departure.located; }),
        storedColumn<E>(
            "dep_latitude", [](auto& e) -> auto& { return e.departure.latitude; }),
        storedColumn<E>(
            "dep_longitude", [](auto& e) -> auto& { return e.departure.longitude; }),
        storedColumn<E>(
            "dest_located", [](auto& e) -> auto& { return e.destination.located; }),
        storedColumn<E>(
            "dest_latitude", [](auto& e) -> auto& { return e.destination.latitude; }),
        storedColumn<E>(
            "dest_longitude", [](auto& e) -> auto& { return e.destination.longitude; }),
        storedColumn<E>(
            "outcomes_known", [](auto& e) -> auto& { return e.outcomesKnown; }, "DEFAULT 1"),
        storedColumn<E>(
            "landed", [](auto& e) -> auto& { return e.landing.landed; }),
        storedColumn<E>(
            "landing_rate", [](auto& e) -> auto& { return e.landing.rate; }),
        storedColumn<E>(
            "bounces", [](auto& e) -> auto& { return e.landing.bounces; }),
    };
    // The result row comes after the entry's sixteen own columns. Its dep and dest also give the
    // airports' codes when entries are read.
    appendResultColumns(
        c, [](auto& e) -> auto& { return e.result; });
    return c;
  }();
  return columns;
}

// Names only the seventeen result columns, by running appendResultColumns over a bare LegResult
// with an accessor that returns the result itself. The list is built again on each call, and only
// its names are kept.
std::string resultColumnNames() {
  StoredColumns<LegResult> columns;
  appendResultColumns(
      columns, [](auto& r) -> auto& { return r; });
  return columnNames(columns);
}

// Ten tables. The journal's leg table allows only the row with id 1, so at most one journal
// exists. Its checkpoint, track and trail tables are keyed by seq alone because they hold only
// that leg. The outbox and logbook keys use AUTOINCREMENT, so SQLite never gives out the id of a
// deleted row again.
std::vector<Table> tables() {
  // The leading columns of a child table: the owner's id, which references the owner's id column
  // with ON DELETE CASCADE, and seq, the row's place in its list.
  const auto owned = [](const char* owner) {
    return std::string(owner) + "_id INTEGER NOT NULL REFERENCES " + owner +
           " (id) ON DELETE CASCADE, seq INTEGER NOT NULL";
  };
  // Each owner id and seq pair may appear only once, so writing a list again under the same owner
  // needs the old rows deleted first, as logbook_rows::put does.
  const auto ownedKey = [](const char* owner) {
    return std::string("PRIMARY KEY (") + owner + "_id, seq)";
  };
  return {
      {kJournalLeg, "id INTEGER PRIMARY KEY CHECK (id = 1)", definitions(journalColumns()), ""},
      {kJournalCheckpoint, "seq INTEGER PRIMARY KEY", definitions(checkpointColumns()), ""},
      {kJournalTrack, "seq INTEGER PRIMARY KEY", definitions(trackColumns()), ""},
      {kJournalTrail, "seq INTEGER PRIMARY KEY", definitions(trailColumns()), ""},
      {kOutbox, "id INTEGER PRIMARY KEY AUTOINCREMENT", definitions(outboxColumns()), ""},
      {kOutboxTrack, owned(kOutbox), definitions(trackColumns()), ownedKey(kOutbox)},
      {kLogbook, "id INTEGER PRIMARY KEY AUTOINCREMENT", definitions(logbookColumns()), ""},
      {kLogbookCheckpoint, owned(kLogbook), definitions(checkpointColumns()), ownedKey(kLogbook)},
      {kLogbookTrack, owned(kLogbook), definitions(trackColumns()), ownedKey(kLogbook)},
      {kLogbookTrail, owned(kLogbook), definitions(trailColumns()), ownedKey(kLogbook)},
  };
}

}  // namespace aerotrace::store_tables
