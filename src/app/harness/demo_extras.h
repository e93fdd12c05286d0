#pragma once

#include <QString>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/harness/live_pilot.h"
#include "app/program_extras.h"
#include "core/datetime.h"
#include "harness/event_log.h"
#include "standin/flight_file.h"

namespace aerotrace {

// The program's options for demonstrations and tests: --event-log,
// --pilot, --screenshots, --time-scale, --clock-origin and --headless.
class DemoExtras final : public ProgramExtras {
 public:
  void addOptions(QCommandLineParser& parser) override;
  bool takeOptions(const QCommandLineParser& parser) override;
  void fitParts(MainWindowParts& parts) override;
  void begin(TfH& window) override;

 private:
  QString eventLog_;  // "-" for standard output
  QString pilotFile_;
  QString screenshots_;
  double timeScale_ = 1;
  std::optional<DateTime> clockOrigin_;
  bool headless_ = false;
  std::vector<std::pair<double, QString>> shotsAt_;

  std::optional<FlightFile> flight_;
  // Written line by line, so that it stands whenever the program ends.
  std::ofstream logFile_;
  std::unique_ptr<EventLog> log_;
  EventLog::FlightTime flightSeconds_;
  std::unique_ptr<LivePilot> pilot_;
};

// The main window shows everything through the event log as well, and the
// log hears the texts put in the simulator's outbox.
void logWindows(MainWindowParts& parts, EventLog& log);

}  // namespace aerotrace
