#pragma once

// The main window over the real monitor: a stand-in simulator in the process
// plays an aircraft parked at Innsbruck and the demo tours database, copied
// to a folder of the test's own, lists its legs.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/tf_h.h"
#include "harness/recording_opener.h"
#include "harness/recording_voice.h"
#include "sim/reader_pass.h"
#include "standin/in_process_transport.h"
#include "standin/standin_simulator.h"
#include "tours/memory_vid_store.h"

namespace aerotrace::testing {

class WindowRig {
 public:
  explicit WindowRig(const char* name)
      : sim_(FlightFile::parse("t,lat,lon,ground,fuel,title\n"
                               "0,47.260893,11.341861,1,800,Test Plane\n",
                               "parked.csv")) {
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("aerotrace-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::copy_file(AEROTRACE_DEMO_TOURS_DB, dir_ / "tours.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~WindowRig() { std::filesystem::remove_all(dir_); }
  WindowRig(const WindowRig&) = delete;
  WindowRig& operator=(const WindowRig&) = delete;

  MainWindowParts parts(const std::string& vid) {
    MainWindowParts p;
    SessionParts& s = p.session;
    s.clock = makeSystemClock();
    s.link = std::make_unique<FsuipcLink>(std::make_unique<InProcessTransport>(sim_));
    s.vids = std::make_unique<MemoryVidStore>(vid);
    s.opener = std::make_unique<RecordingOpener>();
    s.voice = [] { return std::make_unique<RecordingVoice>(); };
    s.toursUrl = "sqlite:" + (dir_ / "tours.sqlite").string();
    s.airportsPath = AEROTRACE_DEMO_AIRPORTS;
    return p;
  }

 private:
  StandInSimulator sim_;
  std::filesystem::path dir_;
};

}  // namespace aerotrace::testing
