// The X-Plane link over the system's own UDP sockets (POSIX on Linux,
// Winsock on Windows and under Wine) against the stand-in X-Plane serving
// from a thread of this process, as aerotrace-simulator --xplane does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/messages.h"
#include "sim/udp_socket.h"
#include "sim/xplane_link.h"
#include "standin/flight_file.h"
#include "standin/xplane_server.h"
#include "standin/xplane_standin.h"

namespace aerotrace {
namespace {

using namespace std::chrono_literals;

std::uint16_t freePort() {
  auto probe = createSystemUdpSocket();
  if (!probe || !probe->bind({kLoopback, 0})) return 0;
  return probe->localAddress().port;
}

TEST(XPlaneUdpTest, ALinkOverRealSocketsReadsTheFlightAndSetsTheRateBack) {
  StandInSimulator sim(FlightFile::parse(
      "t,alt,ias,lat,lon,fuel,jet,rate,title\n0,2500,110.5,47.26,11.34,800,1,512,Real Plane\n",
      "flight.csv"));
  XPlaneStandIn served(sim);
  const std::uint16_t port = freePort();
  ASSERT_NE(port, 0);
  XPlaneServer server(served, port);
  ASSERT_TRUE(server.update()) << server.error();
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    while (!stop) server.serve(10);
  });

  XPlaneLink link(&createSystemUdpSocket, "127.0.0.1", port);
  FlightData fd;
  std::vector<std::string> spoken;
  for (int i = 0; i < 30 && !fd.simConnected; ++i) {
    spoken = link.pass(fd, {true, true, 0}).spoken;
  }
  ASSERT_TRUE(fd.simConnected);
  EXPECT_EQ(spoken, std::vector<std::string>{msg::kSimRateTooHigh});
  EXPECT_DOUBLE_EQ(fd.altitude, 2500);
  EXPECT_DOUBLE_EQ(fd.ias, 110.5);
  EXPECT_NEAR(fd.latitude, 47.26, 1e-5);
  EXPECT_NEAR(fd.longitude, 11.34, 1e-5);
  EXPECT_NEAR(fd.fuelTotal, 800, 1e-3);
  EXPECT_TRUE(static_cast<bool>(fd.engineIsJet));
  EXPECT_DOUBLE_EQ(fd.simRate, 512);

  // The write reaches the stand-in; within a few passes the rate is normal.
  for (int i = 0; i < 20 && fd.simRate != 256; ++i) {
    std::this_thread::sleep_for(50ms);
    link.pass(fd, {true, true, 1000});
  }
  EXPECT_DOUBLE_EQ(fd.simRate, 256);
  EXPECT_EQ(fd.aircraftTitle, "Real Plane");
  stop = true;
  serving.join();
  ASSERT_FALSE(sim.writes().empty());
  EXPECT_EQ(sim.writes()[0].what, SimWrite::What::rate);
}

}  // namespace
}  // namespace aerotrace
