// The cost of one reader pass on the Linux transport, against one bare round
// trip on the same transport, and their ratio. The stand-in simulator serves
// from a thread of this process over the real socket and shared memory; the
// link is opened once (the handshake's 100 ms wait skipped: counted, not
// slept) and kept open, as the program keeps it.
//
//   sim_pass [passes]
//
// The same figures for the in-process transport follow, for comparison, and
// then the program's pass as it runs (waits included) against a stand-in
// that answers once every 33 ms frame, as an interface module inside a
// simulator does: exchanges a pass, pass time and samples a second.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "sim/forwarding_transport.h"
#include "sim/ipc_client.h"
#include "sim/reader_pass.h"
#include "standin/in_process_transport.h"
#include "standin/socket_server.h"
#include "standin/standin_simulator.h"

namespace {

using namespace aerotrace;
using Clock = std::chrono::steady_clock;

class NoWaits final : public ForwardingTransport {
 public:
  using ForwardingTransport::ForwardingTransport;
  void sleepMilliseconds(std::uint32_t ms) override { skipped += ms; }
  std::uint64_t skipped = 0;
};

const char* kFlight =
    "t,lat,lon,alt,ias,gs,hdg,ground,fuel,g,qnh,jet,title\n"
    "0,47.26,11.34,5000,150,160,90,0,800,0.2,1013,1,Bench Plane\n";

// Best of three rounds of `n` calls, in microseconds per call.
double microsPerCall(int n, const std::function<bool()>& call) {
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
      if (!call()) {
        std::fprintf(stderr, "sim_pass: a call failed\n");
        std::exit(1);
      }
    }
    const std::chrono::duration<double, std::micro> took = Clock::now() - start;
    best = std::min(best, took.count() / n);
  }
  return best;
}

void measure(const char* name, IpcTransport& transport, int passes) {
  IpcClient client(transport);
  RWFSUIPC pass(client);
  FlightData fd;
  const double perPass = microsPerCall(passes, [&] {
    pass.Execute(fd, {true, true});
    return static_cast<bool>(fd.simConnected);
  });

  // The pass keeps the link open: the bare round trips go over it too.
  IpcResult r;
  std::int32_t alt = 0;
  const double perTrip = microsPerCall(
      passes * 32, [&] { return client.ipcRead(0x3324, 4, &alt, r) && client.ipcProcess(r); });
  client.ipcClose();

  std::printf("%s:\n", name);
  std::printf("  one pass (33 reads in one exchange, over the link kept open):  %8.1f us\n",
              perPass);
  std::printf("  one bare round trip (a 4-byte read):                            %8.2f us\n",
              perTrip);
  std::printf("  pass / round trip:                                              %8.1f\n",
              perPass / perTrip);
}

// The program's pass, waits and all, against a stand-in that answers only
// once a frame: what a pass costs the simulator and how often the program
// samples the aircraft.
void measureFramePaced(const std::filesystem::path& dir, int frameMs, int passes) {
  ::setenv("AEROTRACE_IPC_DIR", dir.c_str(), 1);
  StandInSimulator served(FlightFile::parse(kFlight, "bench.csv"));
  SocketServer server(served, dir.string());
  server.setFramePeriod(frameMs);
  if (!server.update()) {
    std::fprintf(stderr, "sim_pass: %s\n", server.error().c_str());
    std::exit(1);
  }
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    while (!stop) server.serve(5);
  });

  auto transport = createSystemIpcTransport();
  IpcClient client(*transport);
  RWFSUIPC pass(client);
  FlightData fd;
  const auto first = Clock::now();
  pass.Execute(fd, {true, true});
  const std::chrono::duration<double, std::milli> firstTook = Clock::now() - first;
  const std::uint64_t firstExchanges = served.blocksServed();
  if (!fd.simConnected) {
    std::fprintf(stderr, "sim_pass: the frame-paced stand-in did not answer\n");
    std::exit(1);
  }
  // The monitor timer's 100 ms lie between two passes, as in the program,
  // so a pass meets the simulator's frame wherever it happens to be.
  std::chrono::duration<double, std::milli> took{0};
  for (int i = 0; i < passes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = Clock::now();
    pass.Execute(fd, {true, true});
    took += Clock::now() - start;
  }
  stop = true;
  serving.join();

  const double perPass = took.count() / passes;
  const double exchanges = static_cast<double>(served.blocksServed() - firstExchanges) / passes;
  // The monitor timer's 100 ms come between two passes.
  const double samples = 1000.0 / (perPass + 100.0);
  std::printf("frame-paced stand-in, %d ms frames, %d passes after the first:\n", frameMs, passes);
  std::printf("  first pass (opens the link): %llu exchanges, %.1f ms\n",
              static_cast<unsigned long long>(firstExchanges), firstTook.count());
  std::printf("  exchanges a pass (the simulator's main thread interrupted): %.1f\n", exchanges);
  std::printf("  pass time: %.1f ms\n", perPass);
  std::printf("  samples a second (pass + the timer's 100 ms): %.2f\n", samples);
  std::printf("  exchanges a second: %.1f\n", exchanges * samples);
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

  char tmpl[] = "/tmp/aerotrace-bench-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  ::setenv("AEROTRACE_IPC_DIR", dir.c_str(), 1);

  StandInSimulator served(FlightFile::parse(kFlight, "bench.csv"));
  SocketServer server(served, dir.string());
  if (!server.update()) {
    std::fprintf(stderr, "sim_pass: %s\n", server.error().c_str());
    return 1;
  }
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    while (!stop) server.serve(5);
  });

  std::printf("passes: %d, round trips: %d, best of 3 rounds\n", passes, passes * 32);
  {
    auto real = createSystemIpcTransport();
    NoWaits transport(*real);
    measure("Linux transport (local socket + POSIX shared memory)", transport, passes);
    std::printf("  handshake waits skipped: %llu ms\n",
                static_cast<unsigned long long>(transport.skipped));
  }
  stop = true;
  serving.join();

  StandInSimulator inProcess(FlightFile::parse(kFlight, "bench.csv"));
  InProcessTransport local(inProcess);
  measure("in-process transport", local, passes);

  measureFramePaced(dir / "paced", 33, std::max(5, std::min(passes, 20)));

  std::filesystem::remove_all(dir);
  return 0;
}
