// The stand-in simulator: serves a flight file to the program through the
// simulator interface on this machine, in real time or faster, and prints
// every write it receives as a sim-write event line.
//
//   aerotrace-simulator [--speed X] [--wait-for-link] [--frame-ms N] [--class NAME]
//                       [--server-version HEX] [--simulator-version HEX] FLIGHT.csv
//   aerotrace-simulator --xplane [--port N] [--speed X] [--wait-for-link] FLIGHT.csv
//
// On Linux the server is a local socket in $AEROTRACE_IPC_DIR (else
// $XDG_RUNTIME_DIR/aerotrace, else /tmp/aerotrace-<uid>), class FS98MAIN by
// default; on Windows a hidden top-level window, class UIPCMAIN by default.
// With --xplane it serves as X-Plane does instead: RREF subscriptions and
// DREF writes on UDP port N of 127.0.0.1 (49000 by default).
// The versions let a test play an older interface module. With
// --wait-for-link the flight holds its first moment until the program first
// reaches the simulator, so a program started a little later still sees the
// whole flight from the start; "linked" on standard error says when. With
// --frame-ms the requests that wait are answered only every N ms, as an
// interface module inside a simulator's main loop answers once a frame. After
// the last row the flight holds its last values until the program is
// stopped (SIGINT or SIGTERM; on Windows also WM_CLOSE to the window). Exit 2
// on bad input, 1 when it cannot serve.

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "sim/xplane_protocol.h"
#include "standin/flight_file.h"
#include "standin/standin_simulator.h"
#include "standin/xplane_server.h"
#include "standin/xplane_standin.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "standin/window_server.h"
#else
#include "sim/ipc_socket_wire.h"
#include "standin/socket_server.h"
#endif

namespace {

volatile std::sig_atomic_t gStop = 0;

void onSignal(int) { gStop = 1; }

int usage() {
  std::fprintf(stderr,
               "usage: aerotrace-simulator [--speed X] [--wait-for-link] [--frame-ms N] "
               "[--class NAME] [--server-version HEX] [--simulator-version HEX] FLIGHT.csv\n"
               "       aerotrace-simulator --xplane [--port N] [--speed X] [--wait-for-link] "
               "FLIGHT.csv\n");
  return 2;
}

bool parseHex(std::string v, std::uint32_t& out) {
  if (v.starts_with("0x") || v.starts_with("0X")) v = v.substr(2);
  const auto r = std::from_chars(v.data(), v.data() + v.size(), out, 16);
  return !v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size();
}

#ifdef _WIN32
using Server = aerotrace::WindowServer;
constexpr const char* kDefaultClass = "UIPCMAIN";
Server makeServer(aerotrace::StandInSimulator& s) { return Server(s); }
std::string where(const Server& s) { return "window class " + s.className(); }
bool closeRequested(const Server& s) { return s.closeRequested(); }
void setUpProcess() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // The event lines end in "\n" as on Linux: whoever compares them needs
  // the same bytes.
  _setmode(_fileno(stdout), _O_BINARY);
}
#else
using Server = aerotrace::SocketServer;
constexpr const char* kDefaultClass = "FS98MAIN";
Server makeServer(aerotrace::StandInSimulator& s) {
  return Server(s, aerotrace::ipcwire::socketDirectory());
}
std::string where(const Server& s) { return s.path(); }
bool closeRequested(const Server&) { return false; }
void setUpProcess() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}
#endif

// Plays the flight in real time (or faster) through `server` until stopped.
template <typename Served>
int play(aerotrace::StandInSimulator& simulator, Served& server, const std::string& where,
         const char* path, double speed, bool waitForLink, const std::function<bool()>& linked,
         const std::function<bool()>& closeAsked) {
  if (!server.update()) {
    std::fprintf(stderr, "aerotrace-simulator: %s\n", server.error().c_str());
    return 1;
  }
  std::fprintf(stderr, "aerotrace-simulator: serving %s on %s\n", path, where.c_str());

  auto start = std::chrono::steady_clock::now();
  bool waiting = waitForLink;
  while (gStop == 0 && !closeAsked()) {
    const auto now = std::chrono::steady_clock::now();
    if (waiting && linked()) {
      waiting = false;
      start = now;
      // Scripts that watch a program without a log of its own wait for this.
      std::fprintf(stderr, "aerotrace-simulator: linked; the flight plays\n");
    }
    std::chrono::duration<double> elapsed{0};
    if (!waiting) elapsed = now - start;
    simulator.setTime(elapsed.count() * speed);
    if (!server.update()) {
      std::fprintf(stderr, "aerotrace-simulator: %s\n", server.error().c_str());
      return 1;
    }
    server.serve(10);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double speed = 1;
  bool waitForLink = false;
  int frameMs = 0;
  bool xplane = false;
  std::uint16_t port = aerotrace::xplane::kDefaultPort;
  aerotrace::StandInOptions options;
  options.serverClass = kDefaultClass;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--speed" && hasValue) {
      const std::string v = argv[++i];
      const auto r = std::from_chars(v.data(), v.data() + v.size(), speed);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !(speed > 0) ||
          !std::isfinite(speed)) {
        std::fprintf(stderr, "aerotrace-simulator: --speed wants a number above 0, not \"%s\"\n",
                     v.c_str());
        return 2;
      }
    } else if (arg == "--frame-ms" && hasValue) {
      const std::string v = argv[++i];
      const auto r = std::from_chars(v.data(), v.data() + v.size(), frameMs);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || frameMs < 1 || frameMs > 10000) {
        std::fprintf(stderr, "aerotrace-simulator: --frame-ms wants 1 to 10000, not \"%s\"\n",
                     v.c_str());
        return 2;
      }
    } else if (arg == "--xplane") {
      xplane = true;
    } else if (arg == "--port" && hasValue) {
      const std::string v = argv[++i];
      const auto r = std::from_chars(v.data(), v.data() + v.size(), port);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || port == 0) {
        std::fprintf(stderr, "aerotrace-simulator: --port wants 1 to 65535, not \"%s\"\n",
                     v.c_str());
        return 2;
      }
    } else if (arg == "--wait-for-link") {
      waitForLink = true;
    } else if (arg == "--class" && hasValue) {
      options.serverClass = argv[++i];
      if (options.serverClass != "UIPCMAIN" && options.serverClass != "FS98MAIN") {
        std::fprintf(stderr, "aerotrace-simulator: --class wants UIPCMAIN or FS98MAIN\n");
        return 2;
      }
    } else if ((arg == "--server-version" || arg == "--simulator-version") && hasValue) {
      std::uint32_t& v =
          arg == "--server-version" ? options.serverVersion : options.simulatorVersion;
      if (!parseHex(argv[++i], v)) {
        std::fprintf(stderr, "aerotrace-simulator: %s wants a hexadecimal number\n", arg.c_str());
        return 2;
      }
    } else if (path == nullptr && !arg.starts_with("--")) {
      path = argv[i];
    } else {
      return usage();
    }
  }
  if (path == nullptr) return usage();

  aerotrace::FlightFile flight;
  try {
    flight = aerotrace::FlightFile::load(path);
  } catch (const aerotrace::FlightFileError& e) {
    std::fprintf(stderr, "aerotrace-simulator: %s\n", e.what());
    return 2;
  }

  aerotrace::StandInSimulator simulator(std::move(flight), options);
  simulator.setWriteListener([](const aerotrace::SimWrite& w) {
    std::printf("%s\n", aerotrace::simWriteEventLine(w).c_str());
    std::fflush(stdout);
  });
  setUpProcess();
  if (xplane) {
    aerotrace::XPlaneStandIn served(simulator);
    aerotrace::XPlaneServer server(served, port);
    return play(
        simulator, server, "127.0.0.1:" + std::to_string(port) + " (X-Plane)", path, speed,
        waitForLink, [&] { return served.answersSent() > 0; }, [] { return false; });
  }
  Server server = makeServer(simulator);
  server.setFramePeriod(frameMs);
  return play(
      simulator, server, where(server), path, speed, waitForLink,
      [&] { return simulator.blocksServed() > 0; }, [&] { return closeRequested(server); });
}
