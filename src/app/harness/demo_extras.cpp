/*
 * Adds options for demonstrations and tests to the command line, checks them, and then rewires the
 * main window's parts. The order matters: addOptions runs before parsing and takeOptions after it.
 * takeOptions loads the pilot's flight and opens the log file. fitParts runs before the window is
 * built and replaces the session's clock, web opener and voice factory. It also creates
 * flightSeconds_, which begin later hands to the LivePilot driving the finished window. Any
 * refused option makes takeOptions print one line to standard error and return false.
 */
#include "app/harness/demo_extras.h"

#include <QCommandLineOption>
#include <QDir>
#include <cstdio>
#include <exception>
#include <iostream>
#include <utility>

#include "app/tf_h.h"
#include "core/scaled_clock.h"
#include "harness/heard_opener.h"
#include "harness/heard_voice.h"
#include "harness/logged_view.h"
#include "harness/pilot_words.h"

namespace aerotrace {
namespace {

const QCommandLineOption kEventLog(
    "event-log", "Writes the event log (JSON lines) to FILE (- for standard output).", "FILE");
const QCommandLineOption kPilot(
    "pilot", "Performs the pilot actions of FLIGHT.csv at their times, then closes.", "FLIGHT.csv");
const QCommandLineOption kScreenshots("screenshots",
                                      "With --pilot: saves pictures of the screen into DIR.",
                                      "DIR");
const QCommandLineOption kTimeScale(
    "time-scale",
    "Runs the clock X times faster than real time, to keep pace with a faster simulator.", "X",
    "1");
const QCommandLineOption kHeadless("headless", "Speech and web pages go only to the event log.");
const QCommandLineOption kScreenshotAt(
    "screenshot-at",
    "With --pilot and --screenshots: also saves NAME.png once the flight reaches SECONDS "
    "(may be given more than once).",
    "SECONDS:NAME");
const QCommandLineOption kClockOrigin("clock-origin",
                                      "With --time-scale: the faster clock counts from this UTC "
                                      "instant, so that programs started one after another agree.",
                                      "ISO-8601");

}  // namespace

void DemoExtras::addOptions(QCommandLineParser& parser) {
  parser.addOptions(
      {kEventLog, kPilot, kScreenshots, kTimeScale, kHeadless, kClockOrigin, kScreenshotAt});
}

bool DemoExtras::takeOptions(const QCommandLineParser& parser) {
  eventLog_ = parser.value(kEventLog);
  pilotFile_ = parser.value(kPilot);
  screenshots_ = parser.value(kScreenshots);
  headless_ = parser.isSet(kHeadless);
  // "480:kufstein" gives a shot at 480 seconds named kufstein.png. "480:" is refused for its empty
  // name, and ":x" because a colon at 0 leaves ok false. Names with slashes are refused so that
  // each shot stays inside the screenshots directory.
  for (const QString& at : parser.values(kScreenshotAt)) {
    const qsizetype colon = at.indexOf(':');
    bool ok = false;
    const double seconds = colon > 0 ? at.left(colon).toDouble(&ok) : 0;
    const QString name = colon > 0 ? at.mid(colon + 1) : QString();
    if (!ok || name.isEmpty() || name.contains('/') || name.contains('\\')) {
      std::fprintf(stderr, "aerotrace: --screenshot-at wants SECONDS:NAME, such as 480:kufstein\n");
      return false;
    }
    shotsAt_.push_back({seconds, name + ".png"});
  }
  if (parser.isSet(kClockOrigin)) {
    clockOrigin_ = parseUtcInstant(parser.value(kClockOrigin).toStdString());
    if (!clockOrigin_) {
      std::fprintf(stderr,
                   "aerotrace: --clock-origin wants a UTC instant such as 2026-01-01T12:00:00Z\n");
      return false;
    }
  }
  bool ok = false;
  timeScale_ = parser.value(kTimeScale).toDouble(&ok);
  // The negated comparison also refuses NaN, which fails every comparison.
  if (!ok || !(timeScale_ > 0) || timeScale_ > 1000) {
    std::fprintf(stderr, "aerotrace: --time-scale wants a number above 0 and up to 1000\n");
    return false;
  }

  if (!pilotFile_.isEmpty()) {
    const std::string path = pilotFile_.toStdString();
    try {
      flight_ = FlightFile::load(path);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "aerotrace: %s\n", e.what());
      return false;
    }
    // A loaded flight whose rows hold a word that unknownAction refuses stops the program before
    // any window opens.
    if (const auto refusal = unknownAction(*flight_, path)) {
      std::fprintf(stderr, "aerotrace: %s\n", refusal->c_str());
      return false;
    }
  }
  if (!screenshots_.isEmpty()) QDir().mkpath(screenshots_);

  if (!eventLog_.isEmpty() && eventLog_ != "-") {
    // Truncated, so that each run's log starts empty.
    logFile_.open(eventLog_.toStdString(), std::ios::binary | std::ios::trunc);
    if (!logFile_) {
      std::fprintf(stderr, "aerotrace: cannot write %s\n", eventLog_.toLocal8Bit().constData());
      return false;
    }
  }
  return true;
}

void DemoExtras::fitParts(MainWindowParts& parts) {
  SessionParts& session = parts.session;
  // The session's own clock moves to motionClock, and the session gets a ScaledClock over the
  // system clock that runs timeScale_ times faster, counting from clockOrigin_ when one is given.
  if (timeScale_ != 1) {
    parts.motionClock = std::move(session.clock);
    session.clock = std::make_unique<ScaledClock>(makeSystemClock(), timeScale_, clockOrigin_);
  }
  const Clock* clock = session.clock.get();
  const std::uint32_t tick0 = clock->tickCount();
  // Seconds since fitParts ran. The unsigned difference survives the tick counter wrapping: a
  // tick0 of 4294967000 and a later count of 200 give 496 ms, or 0.496 s.
  flightSeconds_ = [clock, tick0] {
    return static_cast<double>(static_cast<std::uint32_t>(clock->tickCount() - tick0)) / 1000;
  };

  if (!eventLog_.isEmpty()) {
    // The lambda keeps a reference to the stream. logFile_ is declared before log_, so it is
    // destroyed after the log that writes to it.
    std::ostream& out = eventLog_ == "-" ? std::cout : logFile_;
    log_ = std::make_unique<EventLog>(
        [&out](const std::string& line) { out << line << '\n'
                                              << std::flush; }, flightSeconds_);
    logWindows(parts, *log_);
  }
  EventLog* heard = log_.get();
  // Without a log and without --headless, the opener and voice stay as the session built them.
  if (heard == nullptr && !headless_) return;  // speech and pages as the machine has them

  HeardOpener::Listener openHeard;
  if (heard != nullptr) openHeard = [heard](const std::string& url) { heard->open(url); };
  // Headless drops the real opener, so pages reach only the log. With a log but not headless,
  // pages open and are logged as well.
  session.opener = std::make_unique<HeardOpener>(headless_ ? nullptr : std::move(session.opener),
                                                 std::move(openHeard));
  // Headless with no log yields no voice at all. With a log, whatever is said is reported through
  // HeardVoice, even when headless and there is no engine under it.
  session.voice = [heard, headless = headless_]() -> std::unique_ptr<Voice> {
    std::unique_ptr<Voice> engine = headless ? nullptr : createSystemVoice();
    // Without a log, or without a speech engine on the desktop, speech is
    // what the machine has.
    if (heard == nullptr || (!headless && !engine)) return engine;
    return std::make_unique<HeardVoice>(std::move(engine),
                                        [heard](const std::string& text) { heard->spoken(text); });
  };
}

void DemoExtras::begin(TfH& window) {
  if (!flight_) return;
  // flight_ is set only when --pilot was given, so without it there is no pilot.
  pilot_ = std::make_unique<LivePilot>(window, *flight_, flightSeconds_, screenshots_);
  for (const auto& [seconds, name] : shotsAt_) pilot_->takeShotAt(seconds, name);
  // The pilot's end closes the window, which ends the run.
  QObject::connect(pilot_.get(), &LivePilot::finished, &window, &QWidget::close);
  pilot_->begin();
}

void logWindows(MainWindowParts& parts, EventLog& log) {
  // Both hooks keep a reference to log, so it has to outlive the window's parts.
  parts.viewOverWindows = [&log](View& windows) {
    return std::make_unique<LoggedView>(windows, log);
  };
  parts.session.simTextHeard = [&log](const std::string& text, std::int32_t seconds) {
    log.simTextQueued(text, seconds);
  };
}

}  // namespace aerotrace
