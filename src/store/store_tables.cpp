#include "store/store_tables.h"

namespace aerotrace::store_tables {

// Dates and times are the program's day counts (REAL), so that a stored
// result is written to the server exactly as it was taken.

std::string Table::createSql() const {
  std::string sql = "CREATE TABLE " + name + " (" + keys;
  if (!columns.empty()) sql += ", " + columns;
  if (!constraints.empty()) sql += ", " + constraints;
  return sql + ")";
}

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
  };
  return columns;
}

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
  };
  return columns;
}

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

const StoredColumns<OutboxLeg>& outboxColumns() {
  using O = OutboxLeg;
  static const StoredColumns<O> columns{
      storedColumn<O>(
          "asked", [](auto& o) -> auto& { return o.asked; }, "NOT NULL"),
      storedColumn<O>(
          "attempts", [](auto& o) -> auto& { return o.attempts; }, "NOT NULL"),
      storedColumn<O>(
          "tour_name", [](auto& o) -> auto& { return o.tourName; }),
      storedColumn<O>(
          "tour_link", [](auto& o) -> auto& { return o.tourLink; }),
      storedColumn<O>(
          "leg_id", [](auto& o) -> auto& { return o.result.legId; }),
      storedColumn<O>(
          "vid", [](auto& o) -> auto& { return o.result.VID; }),
      storedColumn<O>(
          "descr", [](auto& o) -> auto& { return o.result.Descr; }),
      storedColumn<O>(
          "dep", [](auto& o) -> auto& { return o.result.Dep; }),
      storedColumn<O>(
          "dest", [](auto& o) -> auto& { return o.result.Dest; }),
      storedColumn<O>(
          "tour_id", [](auto& o) -> auto& { return o.result.tour_id; }),
      storedColumn<O>(
          "route", [](auto& o) -> auto& { return o.result.Route; }),
      storedColumn<O>(
          "points", [](auto& o) -> auto& { return o.result.Points; }),
      storedColumn<O>(
          "max_points", [](auto& o) -> auto& { return o.result.MaxPoints; }),
      storedColumn<O>(
          "dep_date", [](auto& o) -> auto& { return o.result.DepDate; }),
      storedColumn<O>(
          "dep_time", [](auto& o) -> auto& { return o.result.DepTime; }),
      storedColumn<O>(
          "arr_time", [](auto& o) -> auto& { return o.result.ArrTime; }),
      storedColumn<O>(
          "g_force_max", [](auto& o) -> auto& { return o.result.GForceMax; }),
      storedColumn<O>(
          "g_force_min", [](auto& o) -> auto& { return o.result.GForceMin; }),
      storedColumn<O>(
          "g_force_lnd", [](auto& o) -> auto& { return o.result.GForceLnd; }),
      storedColumn<O>(
          "fuel_used", [](auto& o) -> auto& { return o.result.FuelUsed; }),
      storedColumn<O>(
          "airplane", [](auto& o) -> auto& { return o.result.AirPlane; }),
  };
  return columns;
}

std::vector<Table> tables() {
  const std::string track = columnDefinitions(trackColumns());
  return {
      {kJournalLeg, "id INTEGER PRIMARY KEY CHECK (id = 1)", columnDefinitions(journalColumns()),
       ""},
      {kJournalCheckpoint, "seq INTEGER PRIMARY KEY", columnDefinitions(checkpointColumns()), ""},
      {kJournalTrack, "seq INTEGER PRIMARY KEY", track, ""},
      {kOutbox, "id INTEGER PRIMARY KEY AUTOINCREMENT", columnDefinitions(outboxColumns()), ""},
      {kOutboxTrack,
       "outbox_id INTEGER NOT NULL REFERENCES outbox (id) ON DELETE CASCADE, "
       "seq INTEGER NOT NULL",
       track, "PRIMARY KEY (outbox_id, seq)"},
  };
}

}  // namespace aerotrace::store_tables
