/*
 * Implements the program's view and document opener without a screen: each call becomes one JSON
 * line built by event and passed to the sink. Some calls only change state that later calls or
 * queries read: the panel labels, whether the panel is out, the window size, the open report.
 * Title, link lamp and progress events are written only when they differ from what was last
 * written, so repeated calls do not fill the log.
 */
#include "harness/event_log.h"

#include <utility>

#include "core/messages.h"

namespace aerotrace {

EventLog::EventLog(Sink sink, FlightTime time)
    : sink_(std::move(sink)), time_(std::move(time)), title_(msg::kTitle) {}

void EventLog::write(const EventJson& event) { sink_(eventLine(event)); }

void EventLog::textEvent(std::string_view name, const std::string& text) {
  EventJson e = event(name);
  e["text"] = jsonText(text);
  write(e);
}

void EventLog::spoken(const std::string& text) { textEvent("speak", text); }

void EventLog::simTextQueued(const std::string& text, int seconds) {
  EventJson e = event("simtext");
  e["text"] = jsonText(text);
  e["seconds"] = seconds;
  write(e);
}

void EventLog::simWrite(const SimWrite& w) { sink_(simWriteEventLine(w)); }

void EventLog::setTitle(const std::string& text) {
  // A title equal to the current one writes nothing; the first title is compared with the
  // program's own title.
  if (text == title_) return;
  title_ = text;
  textEvent("title", text);
}

void EventLog::showMessage(const std::string& text) { textEvent("message", text); }

void EventLog::showError(const std::string& text) { textEvent("error", text); }

void EventLog::showLegDisplay(const LegDisplay& d) {
  // The tour, leg and fuel texts are kept when absent from this display; every other label is
  // replaced each call.
  if (d.tourName) labels_.tour = *d.tourName;
  if (d.legName) labels_.leg = *d.legName;
  if (d.fuel) labels_.fuel = *d.fuel;
  labels_.dest = d.destination;
  labels_.maxFuel = d.maxFuel;
  labels_.minPoints = d.minimumPoints;
  labels_.totalPoints = d.totalPoints;
  labels_.route = d.route;
  labels_.start = d.startVisible;
  labels_.overload = d.overloadVisible;

  EventJson e = event("display");
  e["tour"] = jsonText(labels_.tour);
  e["leg"] = jsonText(labels_.leg);
  e["dest"] = jsonText(labels_.dest);
  e["maxFuel"] = labels_.maxFuel;
  e["minPoints"] = labels_.minPoints;
  e["totalPoints"] = labels_.totalPoints;
  e["fuel"] = labels_.fuel;
  // The unit comes from setFuelUnitLabels and stays "Ltr" until that is called.
  e["unit"] = labels_.unit;
  e["route"] = jsonText(labels_.route);
  e["start"] = labels_.start;
  e["overload"] = labels_.overload;
  write(e);
}

void EventLog::setLinkLamp(bool connected) {
  // lamp_ starts empty, so the first call always writes, whatever its value.
  if (lamp_ == connected) return;
  lamp_ = connected;
  EventJson e = event("lamp");
  e["connected"] = connected;
  write(e);
}

void EventLog::setAirportLabels(const std::string& name, const std::string& icao) {
  EventJson e = event("airport");
  e["icao"] = jsonText(icao);
  e["name"] = jsonText(name);
  write(e);
}

PanelGeometry EventLog::panelGeometry() const {
  // The panel's top is the bar's height when out and minus the panel's height when in, i.e. 46 or
  // -330.
  return {panelOut_ ? kBar.height : -kPanel.height, kPanel, kBar, window_};
}

void EventLog::extendPanel() {
  panelOut_ = true;
  EventJson e = event("panel");
  e["state"] = "out";
  write(e);
}

void EventLog::retractPanel() {
  panelOut_ = false;
  EventJson e = event("panel");
  e["state"] = "in";
  write(e);
}

void EventLog::showReport(const LegReport& r) {
  report_ = r;
  EventJson e = event("report");
  e["points"] = r.points;
  e["block"] = r.block;
  // Shares its name with the layout, so a layout with the same key column reads as that column
  // when asked.
  e["fuelStart"] = r.fuelStart;
  e["fuelUsed"] = r.fuelUsed;
  e["fuelEnd"] = r.fuelEnd;
  e["date"] = r.date;
  e["plane"] = jsonText(r.plane);
  e["dep"] = jsonText(r.dep);
  e["arr"] = jsonText(r.arr);
  e["depTime"] = r.depTime;
  e["arrTime"] = r.arrTime;
  e["gMin"] = r.gMin;
  e["gMax"] = r.gMax;
  e["gTouch"] = r.gTouch;
  e["landingRate"] = r.landingRate;
  e["bounces"] = r.bounces;
  EventJson rows = EventJson::array();
  for (const LegReportRow& row : r.rows) {
    EventJson item = EventJson::object();
    item["descr"] = jsonText(row.descr);
    item["result"] = jsonText(row.result);
    item["points"] = row.points;
    rows.push_back(std::move(item));
  }
  e["rows"] = std::move(rows);
  write(e);
}

void EventLog::legsLoaded(const std::vector<oLeg>& legs) {
  EventJson ids = EventJson::array();
  for (const oLeg& leg : legs) ids.push_back(leg.Id);
  EventJson e = event("legs");
  e["ids"] = std::move(ids);
  write(e);
}

void EventLog::showLegProgress(const LegProgress& p) {
  constexpr double kQuietSeconds = 60;
  const double now = time_();
  // With next 3 written at t = 10, another next 3 at t = 50 is skipped and at t = 70 written; next
  // 4 at t = 20 is written at once.
  if (lastProgress_ && lastProgress_->next == p.next && now - lastProgress_->t < kQuietSeconds) {
    return;
  }
  lastProgress_ = ProgressWritten{p.next, now};
  EventJson e = event("progress");
  e["next"] = p.next;
  e["distance"] = jsonText(p.distance);
  e["bearing"] = jsonText(p.bearing);
  write(e);
}

void EventLog::legStarted(std::int32_t legId) {
  EventJson e = event("start");
  e["leg"] = legId;
  write(e);
}

void EventLog::checkpointDone(std::size_t index, const oLegDet& cp) {
  EventJson e = event("checkpoint");
  e["index"] = index;
  e["descr"] = jsonText(cp.Descr);
  // Written as a JSON true or false whatever type Ok has.
  e["ok"] = static_cast<bool>(cp.Ok);
  e["result"] = jsonText(cp.Result);
  write(e);
}

void EventLog::touchdownTaken(double g) {
  EventJson e = event("touchdown");
  e["g"] = g;
  write(e);
}

void EventLog::touchdownRead(std::int32_t fpm, bool bounce) {
  EventJson e = event("landing");
  e["fpm"] = fpm;
  e["bounce"] = bounce;
  write(e);
}

void EventLog::legAbandoned() { write(event("abandon")); }

void EventLog::legResumed(std::int32_t legId) {
  EventJson e = event("resume");
  e["leg"] = legId;
  write(e);
}

void EventLog::legDiscarded(std::int32_t legId) {
  EventJson e = event("discard");
  e["leg"] = legId;
  write(e);
}

void EventLog::logbookChanged(std::int64_t entry, LogbookState state) {
  EventJson e = event("logbook");
  e["entry"] = entry;
  e["state"] = std::string(logbookStateName(state));
  write(e);
}

bool EventLog::confirmWarning(const std::string&) {
  // The question is a standard dialog, not a message of the program's own;
  // only its answer matters to the log.
  return std::exchange(warningAnswer_, true);
}

void EventLog::uploadEnded(const UploadOutcome& outcome) {
  EventJson e = event("upload");
  e["ok"] = outcome.ok;
  // The leg-ready id, try count and track rows are written only for a successful upload.
  if (outcome.ok) {
    e["legRdyId"] = outcome.legRdyId;
    e["try"] = outcome.tryCount;
    e["trackRows"] = outcome.trackRows;
  }
  e["queued"] = outcome.queued;
  write(e);
}

void EventLog::hideReport() {
  // Cleared before the event, so reportOpen is false by the time the line is written.
  report_.reset();
  write(event("report-closed"));
}

void EventLog::showHistory(const std::vector<HistoryRow>& rows) {
  EventJson list = EventJson::array();
  for (const HistoryRow& row : rows) {
    EventJson item = EventJson::object();
    item["legId"] = row.leg.LegId;
    item["descr"] = jsonText(row.leg.Descr);
    item["points"] = row.leg.Points;
    item["dep"] = jsonText(row.leg.Dep);
    item["dest"] = jsonText(row.leg.Dest);
    item["date"] = row.date;
    item["depTime"] = row.depTime;
    item["arrTime"] = row.arrTime;
    item["airplane"] = jsonText(row.leg.AirPlane);
    item["fuel"] = row.fuel;
    item["status"] = row.leg.Status;
    // pending and logbook keys appear only when set, so a plain row carries neither.
    if (row.pending) item["pending"] = true;
    if (row.logbookOnly) item["logbook"] = std::string(logbookStateName(*row.logbookOnly));
    list.push_back(std::move(item));
  }
  EventJson e = event("history");
  e["rows"] = std::move(list);
  write(e);
}

void EventLog::open(const std::string& url) {
  EventJson e = event("open");
  e["url"] = jsonText(url);
  write(e);
}

}  // namespace aerotrace
