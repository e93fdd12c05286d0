// The desktop's link: FSUIPC when its server answers, else X-Plane, kept
// while it answers.
#include "sim/first_answering_link.h"

#include <gtest/gtest.h>

#include "sim/reader_pass.h"
#include "sim/xplane_link.h"
#include "standin/flight_file.h"
#include "standin/in_process_transport.h"
#include "standin/in_process_xplane.h"
#include "standin/standin_simulator.h"
#include "standin/xplane_standin.h"

namespace aerotrace::testing {
namespace {

TEST(FirstAnsweringLinkTest, TakesTheFirstThatAnswersAndKeepsItWhileItAnswers) {
  // An FSUIPC simulator that comes at 10 s; an X-Plane that runs until 20 s.
  StandInSimulator fsuipc(FlightFile::parse("t,sim,alt\n0,0,100\n10,1,\n", "f.csv"));
  StandInSimulator xplane(FlightFile::parse("t,sim,alt\n0,1,200\n20,0,\n", "x.csv"));
  XPlaneStandIn xplaneServed(xplane);
  std::vector<std::unique_ptr<SimulatorLink>> links;
  links.push_back(std::make_unique<FsuipcLink>(std::make_unique<InProcessTransport>(fsuipc)));
  links.push_back(std::make_unique<XPlaneLink>(inProcessXPlaneSockets(xplaneServed), "127.0.0.1",
                                               InProcessXPlaneSocket::kServerPort));
  FirstAnsweringLink link(std::move(links));
  FlightData fd;

  struct Step {
    double t;
    bool connected;
    double altitude;
  };
  const Step steps[] = {
      {0, true, 200},    // FSUIPC absent: X-Plane
      {10, true, 200},   // FSUIPC came, but X-Plane answers still
      {20, false, 200},  // X-Plane gone: the lamp maroon for a pass
      {20, true, 100},   // then the first that answers: FSUIPC
  };
  for (const Step& s : steps) {
    fsuipc.setTime(s.t);
    xplane.setTime(s.t);
    link.pass(fd, {});
    EXPECT_EQ(fd.simConnected, s.connected) << s.t;
    EXPECT_DOUBLE_EQ(fd.altitude, s.altitude) << s.t;
  }
}

}  // namespace
}  // namespace aerotrace::testing
