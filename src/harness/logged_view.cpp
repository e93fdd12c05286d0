/*
 * Passes every display call of the View on to two views in turn, the event log and then the
 * program's windows, with the same arguments unchanged. None of these methods returns anything,
 * and none reads from the log. The only state is the two references, so both views must outlive
 * this one.
 */
#include "harness/logged_view.h"

namespace aerotrace {

// Every forwarder below keeps this order, log first and windows second; a method added to View
// should keep it too.
void LoggedView::setTitle(const std::string& text) {
  log_.setTitle(text);
  windows_.setTitle(text);
}

void LoggedView::showMessage(const std::string& text) {
  log_.showMessage(text);
  windows_.showMessage(text);
}

// The log and the windows get the same text; only the method called tells an error from a message.
void LoggedView::showError(const std::string& text) {
  log_.showError(text);
  windows_.showError(text);
}

// The display is passed by const reference to both views, so each sees the same object.
void LoggedView::showLegDisplay(const LegDisplay& display) {
  log_.showLegDisplay(display);
  windows_.showLegDisplay(display);
}

void LoggedView::setFuelUnitLabels(const std::string& label) {
  log_.setFuelUnitLabels(label);
  windows_.setFuelUnitLabels(label);
}

// A link change is logged even when the lamp already shows that state; nothing here compares with
// the last value.
void LoggedView::setLinkLamp(bool connected) {
  log_.setLinkLamp(connected);
  windows_.setLinkLamp(connected);
}

void LoggedView::setFuelFigure(const std::string& text) {
  log_.setFuelFigure(text);
  windows_.setFuelFigure(text);
}

void LoggedView::setAircraftLabel(const std::string& text) {
  log_.setAircraftLabel(text);
  windows_.setAircraftLabel(text);
}

void LoggedView::setAirportLabels(const std::string& name, const std::string& icao) {
  log_.setAirportLabels(name, icao);
  windows_.setAirportLabels(name, icao);
}

void LoggedView::extendPanel() {
  log_.extendPanel();
  windows_.extendPanel();
}

void LoggedView::retractPanel() {
  log_.retractPanel();
  windows_.retractPanel();
}

void LoggedView::setWindowSize(WindowSize size) {
  log_.setWindowSize(size);
  windows_.setWindowSize(size);
}

// The same report object goes to both views by const reference.
void LoggedView::showReport(const LegReport& report) {
  log_.showReport(report);
  windows_.showReport(report);
}

void LoggedView::legsLoaded(const std::vector<oLeg>& legs) {
  log_.legsLoaded(legs);
  windows_.legsLoaded(legs);
}

void LoggedView::legStarted(std::int32_t legId) {
  log_.legStarted(legId);
  windows_.legStarted(legId);
}

// The index and checkpoint go on unchanged; nothing here checks the index against the loaded legs.
void LoggedView::checkpointDone(std::size_t index, const oLegDet& checkpoint) {
  log_.checkpointDone(index, checkpoint);
  windows_.checkpointDone(index, checkpoint);
}

// A touchdown arrives in two calls, the g load when taken and the rate and bounce when read; each
// is forwarded on its own, in the order the monitor sends them.
void LoggedView::touchdownTaken(double g) {
  log_.touchdownTaken(g);
  windows_.touchdownTaken(g);
}

void LoggedView::touchdownRead(std::int32_t fpm, bool bounce) {
  log_.touchdownRead(fpm, bounce);
  windows_.touchdownRead(fpm, bounce);
}

// The entry is the store's 64-bit key, handed on as given together with its new state.
void LoggedView::logbookChanged(std::int64_t entry, LogbookState state) {
  log_.logbookChanged(entry, state);
  windows_.logbookChanged(entry, state);
}

void LoggedView::legAbandoned() {
  log_.legAbandoned();
  windows_.legAbandoned();
}

void LoggedView::showLegProgress(const LegProgress& progress) {
  log_.showLegProgress(progress);
  windows_.showLegProgress(progress);
}

void LoggedView::hideLegProgress() {
  log_.hideLegProgress();
  windows_.hideLegProgress();
}

void LoggedView::legResumed(std::int32_t legId) {
  log_.legResumed(legId);
  windows_.legResumed(legId);
}

void LoggedView::legDiscarded(std::int32_t legId) {
  log_.legDiscarded(legId);
  windows_.legDiscarded(legId);
}

// The outcome goes to the log before the windows report it.
void LoggedView::uploadEnded(const UploadOutcome& outcome) {
  log_.uploadEnded(outcome);
  windows_.uploadEnded(outcome);
}

void LoggedView::hideReport() {
  log_.hideReport();
  windows_.hideReport();
}

// An empty list of rows is forwarded like any other.
void LoggedView::showHistory(const std::vector<HistoryRow>& rows) {
  log_.showHistory(rows);
  windows_.showHistory(rows);
}

}  // namespace aerotrace
