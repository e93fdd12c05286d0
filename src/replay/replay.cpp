#include "replay/replay.h"

#include <cmath>
#include <filesystem>
#include <random>

#include "core/clock.h"
#include "harness/heard_opener.h"
#include "harness/recording_voice.h"
#include "monitor/stepped_cycle.h"
#include "replay/pilot_actions.h"
#include "session/session.h"
#include "sim/reader_pass.h"
#include "sim/xplane_link.h"
#include "standin/in_process_transport.h"
#include "standin/in_process_xplane.h"
#include "standin/standin_simulator.h"
#include "standin/xplane_standin.h"
#include "tours/memory_vid_store.h"

namespace aerotrace {

std::string demoAirportsPath() { return AEROTRACE_DEMO_AIRPORTS; }

std::string demoToursUrl() { return std::string("sqlite:") + AEROTRACE_DEMO_TOURS_DB; }

struct Replay::Parts {
  // Members are built in declaration order, so clock is bound before the log's time callback and
  // before sessionParts(), which moves ownedClock into the session and leaves clock the only
  // handle here; tickMs and endMs are set in the body, and the wrapped pass reads tickMs only when
  // it is called.
  Parts(FlightFile f, const ReplayOptions& o, EventLog::Sink sink)
      : options(o),
        ownedClock(std::make_unique<SimulatedClock>(o.start, o.utcOffsetMinutes)),
        clock(*ownedClock),
        log(std::move(sink), [this] { return flightSeconds(); }),
        sim(std::move(f)),
        xplane(sim),
        session(sessionParts(), log, [this](CycleDriver::Work work) { return driver(work); }),
        pilot{session, log} {
    sim.setWriteListener([this](const SimWrite& w) { log.simWrite(w); });
    tickMs = static_cast<std::int64_t>(std::llround(o.tickSeconds * 1000));
    const auto& rows = sim.flight().rows();
    // The last row's time rounded up to a whole millisecond, or 0 for an empty flight: t = 12.3456
    // gives 12346.
    endMs = rows.empty() ? 0 : static_cast<std::int64_t>(std::ceil(rows.back().t * 1000));
  }

  double flightSeconds() const { return static_cast<double>(clock.elapsedMilliseconds()) / 1000; }

  SessionParts sessionParts() {
    SessionParts p;
    p.clock = std::move(ownedClock);
    if (options.link == ReplayLink::xplane) {
      p.link = std::make_unique<XPlaneLink>(inProcessXPlaneSockets(xplane), "127.0.0.1",
                                            InProcessXPlaneSocket::kServerPort);
    } else {
      p.link = std::make_unique<FsuipcLink>(std::make_unique<InProcessTransport>(sim));
    }
    auto vids = std::make_unique<MemoryVidStore>(options.vid);
    if (options.legProgress) vids->setSetting(VidStore::kLegProgress, "1");
    p.vids = std::move(vids);
    // A page the program would open in a browser is only written to the event log.
    p.opener =
        std::make_unique<HeardOpener>(nullptr, [this](const std::string& url) { log.open(url); });
    p.voice = [this] {
      auto voice = std::make_unique<RecordingVoice>();
      voice->setListener([this](const std::string& text) { log.spoken(text); });
      return voice;
    };
    p.toursUrl = options.toursUrl.empty() ? demoToursUrl() : options.toursUrl;
    p.airportsPath = options.airportsPath.empty() ? demoAirportsPath() : options.airportsPath;
    p.dataFolder = dataFolder();
    p.simTextHeard = [this](const std::string& text, std::int32_t seconds) {
      log.simTextQueued(text, seconds);
    };
    return p;
  }

  // The session's cycle on the simulated clock: a pass reads the flight as it
  // stands when the pass starts and lasts whatever the tick leaves after the
  // timer's 100 ms; the pilot acts after the tick his actions fall on.
  std::unique_ptr<CycleDriver> driver(CycleDriver::Work work) {
    // The simulator's time is set before the pass, so the pass reads the flight as it stands at
    // its start. The clock is then advanced to begin + tickMs − kTimerIntervalMs, so that together
    // with the timer's interval one whole tick passes: with a 200 ms tick and a 100 ms interval, a
    // pass starting at 1000 ms ends at 1100 ms. A pass that already took longer leaves the clock
    // alone.
    work.pass = [this, pass = std::move(work.pass)](const ReaderPassInputs& inputs) {
      const std::int64_t begin = clock.elapsedMilliseconds();
      sim.setTime(flightSeconds());
      ReaderPassResult r = pass(inputs);
      const std::int64_t ends = begin + tickMs - MonitorCycle::kTimerIntervalMs;
      if (ends > clock.elapsedMilliseconds()) {
        clock.advanceMilliseconds(ends - clock.elapsedMilliseconds());
      }
      return r;
    };
    work.tick = [this, tick = std::move(work.tick)] {
      // Once the pilot has quit or crashed, no further tick runs and no further action is
      // performed.
      if (pilot.ending != PilotContext::Ending::None) return;
      tick();
      actAfterTick();
    };
    auto made = std::make_unique<SteppedCycle>(clock, std::move(work));
    stepped = made.get();
    return made;
  }

  void actAfterTick() {
    const double now = flightSeconds();
    const auto& rows = sim.flight().rows();
    // Every row whose time this tick has reached is acted on, in order. A row counts as done only
    // after all of its words have run, so a row timed exactly at the tick is due.
    while (nextActionRow < rows.size() && rows[nextActionRow].t <= now) {
      for (const std::string& word : rows[nextActionRow].actions) {
        performAction(*pilotWord(word), pilot);  // checked when the replay was made
        // The program is gone: nothing later in this row or after it runs.
        if (pilot.ending != PilotContext::Ending::None) return;
      }
      ++nextActionRow;
    }
    // Recorded so that run() can stop after the first tick at or past endMs.
    lastTickMs = clock.elapsedMilliseconds();
  }

  // The pilot's data folder: the one given, or a fresh one of the replay's
  // own that goes when the replay does.
  std::filesystem::path dataFolder() {
    if (!options.dataDir.empty()) return options.dataDir;
    // Two random numbers in the name make it unlikely that two replays pick the same folder.
    std::random_device rd;
    ownDataDir = std::filesystem::temp_directory_path() /
                 ("aerotrace-replay-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    return ownDataDir;
  }

  ~Parts() {
    // A crashed program cleans nothing up.
    if (ownDataDir.empty() || pilot.ending == PilotContext::Ending::Crash) return;
    // The local store is reset before its folder is deleted; remove_all reports failure through ec
    // rather than throwing, so the destructor never throws.
    session.state().keeping.store.reset();
    std::error_code ec;
    std::filesystem::remove_all(ownDataDir, ec);
  }

  ReplayOptions options;
  std::unique_ptr<SimulatedClock> ownedClock;  // until the session takes it
  SimulatedClock& clock;
  EventLog log;
  StandInSimulator sim;
  XPlaneStandIn xplane;  // the same flight, as X-Plane serves it
  std::filesystem::path ownDataDir;
  SteppedCycle* stepped = nullptr;  // the session's driver
  Session session;
  PilotContext pilot;
  std::int64_t tickMs = 200;
  std::int64_t endMs = 0;
  std::int64_t lastTickMs = -1;
  std::size_t nextActionRow = 0;
};

Replay::Replay(FlightFile flight, const ReplayOptions& options, EventLog::Sink sink) {
  checkActions(flight, options.flightPath.empty() ? "flight" : options.flightPath);
  p_ = std::make_unique<Parts>(std::move(flight), options, std::move(sink));
}

Replay::~Replay() = default;

SessionState& Replay::state() { return p_->session.state(); }
TfD& Replay::data() { return p_->session.data(); }
EventLog& Replay::log() { return p_->log; }
std::uint64_t Replay::ticks() const { return p_->stepped->cycle().ticks(); }

Replay::Outcome Replay::run() {
  Parts& p = *p_;
  p.session.create();
  if (!p.session.show()) return Outcome::Closed;
  p.session.afterShow();

  // Each step runs the cycle up to its next due handler. The loop ends once a tick at or after
  // endMs has run, or once the pilot has ended the program.
  while (p.lastTickMs < p.endMs && p.pilot.ending == PilotContext::Ending::None) {
    const auto due = p.stepped->cycle().handlerDueAt();
    if (!due) break;  // cannot happen: every pass re-arms the timer
    p.stepped->runUntil(*due);
  }
  switch (p.pilot.ending) {
    case PilotContext::Ending::Quit: return Outcome::Quit;
    case PilotContext::Ending::Crash: return Outcome::Crashed;
    case PilotContext::Ending::None: break;
  }
  return Outcome::Played;
}

}  // namespace aerotrace
