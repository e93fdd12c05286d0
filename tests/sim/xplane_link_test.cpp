// The X-Plane link against the stand-in X-Plane in the same process, and
// against datagrams made by hand where the stand-in would never send them.
#include "sim/xplane_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "core/messages.h"
#include "sim/xplane_datarefs.h"
#include "sim/xplane_protocol.h"
#include "standin/flight_file.h"
#include "standin/in_process_xplane.h"
#include "standin/standin_simulator.h"
#include "standin/xplane_standin.h"

namespace aerotrace::testing {
namespace {

using What = SimWrite::What;
using xplane::Value;

class XPlaneLinkTest : public ::testing::Test {
 protected:
  explicit XPlaneLinkTest(const std::string& flight, StandInOptions options = {})
      : sim_(FlightFile::parse(flight, "flight.csv"), std::move(options)),
        xplane_(sim_),
        link_(inProcessXPlaneSockets(xplane_), "127.0.0.1", InProcessXPlaneSocket::kServerPort) {}

  // Runs one link pass into fd_ with the given leg state and clock in milliseconds. fd_ is kept
  // between calls, so a later pass starts from what earlier passes read.
  ReaderPassResult run(bool legActive = false, std::uint32_t now = 0) {
    return link_.pass(fd_, {legActive, true, now});
  }
  std::vector<What> writes() const {
    std::vector<What> out;
    for (const SimWrite& w : sim_.writes()) out.push_back(w.what);
    return out;
  }

  // Declaration order matters: sim_ is built first, then xplane_ over it, then link_ over
  // xplane_'s sockets, because each constructor takes the member above it.
  StandInSimulator sim_;
  XPlaneStandIn xplane_;
  XPlaneLink link_;
  FlightData fd_;
};

class XPlaneFieldsTest : public XPlaneLinkTest {
 protected:
  // Two rows, at t=0 and t=10. The jet column flips from 1 to 0 so both fuel densities are
  // exercised, and tests step to the second row with setTime(10).
  XPlaneFieldsTest()
      : XPlaneLinkTest(
            "t,lat,lon,alt,ias,gs,hdg,ground,fuel,g,qnh,jet,title,slew\n"
            "0,47.2602,11.3439,1907,0,0,265.5,1,1234.5,0,1013.25,1,Test Plane.acf,1\n"
            "10,-33.9461,-118.4085,-35,142.25,150.5,359.75,0,990,1.5,998.5,0,Other,1\n") {}
};

TEST_F(XPlaneFieldsTest, EveryFieldComesInTheFsuipcLinksUnits) {
  const ReaderPassResult r = run(true);
  EXPECT_TRUE(r.opened);
  EXPECT_TRUE(fd_.simConnected);
  EXPECT_TRUE(r.spoken.empty());  // no slew rule over X-Plane
  EXPECT_EQ(xplane_.subscriptions(), xplane::kSubscriptions);
  EXPECT_EQ(fd_.aircraftTitle, "Test Plane");
  EXPECT_NEAR(fd_.latitude, 47.2602, 1e-5);  // X-Plane sends floats
  EXPECT_NEAR(fd_.longitude, 11.3439, 1e-5);
  EXPECT_DOUBLE_EQ(fd_.altitude, 1907);
  EXPECT_NEAR(fd_.heading, 265.5, 1e-4);
  EXPECT_TRUE(static_cast<bool>(fd_.onGround));
  EXPECT_NEAR(fd_.fuelTotal, 1234.5, 1e-3);  // kilograms of jet fuel, back to litres
  EXPECT_NEAR(fd_.qnh, 1013.25, 1e-3);
  EXPECT_TRUE(static_cast<bool>(fd_.engineIsJet));
  EXPECT_DOUBLE_EQ(fd_.simRate, 256);
  EXPECT_NEAR(fd_.gLoad, 0, 1e-6);

  sim_.setTime(10);
  run(true);
  EXPECT_EQ(fd_.aircraftTitle, "Other");
  EXPECT_NEAR(fd_.latitude, -33.9461, 1e-5);
  EXPECT_NEAR(fd_.longitude, -118.4085, 1e-4);
  EXPECT_DOUBLE_EQ(fd_.altitude, -35);
  EXPECT_DOUBLE_EQ(fd_.ias, 142.25);
  EXPECT_NEAR(fd_.groundSpeed, 150.5, 1e-4);  // from metres a second
  EXPECT_NEAR(fd_.heading, 359.75, 1e-4);
  EXPECT_FALSE(static_cast<bool>(fd_.onGround));
  EXPECT_NEAR(fd_.fuelTotal, 990, 1e-3);  // avgas's density for a piston
  EXPECT_NEAR(fd_.gLoad, 1.5, 1e-6);
  // gMax is the highest gLoad across both passes: 0 on the first pass, 1.5 on this one.
  EXPECT_NEAR(fd_.gMax, 1.5, 1e-6);
  EXPECT_NEAR(fd_.qnh, 998.5, 1e-3);
  EXPECT_FALSE(static_cast<bool>(fd_.engineIsJet));
  EXPECT_TRUE(sim_.writes().empty());
}

class XPlaneRateTest : public XPlaneLinkTest {
 protected:
  XPlaneRateTest() : XPlaneLinkTest("t,rate\n0,512\n") {}
};

// A rate of 512 is spoken once and written back as a rate write. The next pass reads 256, and with
// the rate no longer over the limit nothing is spoken.
TEST_F(XPlaneRateTest, SpeedAndGroundSpeedMultiplierAreSetBackWithOneWarning) {
  EXPECT_EQ(run().spoken, std::vector<std::string>{msg::kSimRateTooHigh});
  EXPECT_DOUBLE_EQ(fd_.simRate, 512);  // as read
  EXPECT_EQ(writes(), std::vector<What>{What::rate});
  EXPECT_TRUE(run().spoken.empty());
  EXPECT_DOUBLE_EQ(fd_.simRate, 256);

  // The pilot speeds the ground up without touching the rate.
  xplane_.setGroundSpeedMultiplier(4);
  // A ground-speed multiplier of 4 raises the same warning at 1000 ms and adds a groundSpeed
  // write. The pass at 1200 ms says nothing and writes nothing, so the count stays at 2.
  EXPECT_EQ(run(false, 1000).spoken, std::vector<std::string>{msg::kSimRateTooHigh});
  EXPECT_EQ(writes(), (std::vector<What>{What::rate, What::groundSpeed}));
  EXPECT_TRUE(run(false, 1200).spoken.empty());
  EXPECT_EQ(sim_.writes().size(), 2u);
}

class XPlaneIgnoredWritesTest : public XPlaneLinkTest {
 protected:
  static StandInOptions ignoring() {
    StandInOptions o;
    o.ignoresWrites = true;
    return o;
  }
  XPlaneIgnoredWritesTest() : XPlaneLinkTest("t,rate\n0,1024\n", ignoring()) {}
};

TEST_F(XPlaneIgnoredWritesTest, AStandingWarningIsSaidAtMostEveryThirtySeconds) {
  std::vector<std::uint32_t> saidAt;
  for (std::uint32_t now = 0; now <= 45000; now += 250) {
    if (!run(false, now).spoken.empty()) saidAt.push_back(now);
  }
  EXPECT_EQ(saidAt, (std::vector<std::uint32_t>{0, 30000}));
  EXPECT_EQ(sim_.writes().size(), 181u);  // written every pass
}

class XPlaneOutboxTest : public XPlaneLinkTest {
 protected:
  // The sim column puts the simulator present at t=0, absent at t=10 and present again at t=20.
  XPlaneOutboxTest() : XPlaneLinkTest("t,sim\n0,1\n10,0\n20,1\n") {}
};

TEST_F(XPlaneOutboxTest, TextsGoNowhereAndASimulatorThatReturnsIsFoundAgain) {
  fd_.simTextPending = true;
  EXPECT_TRUE(run().opened);
  EXPECT_FALSE(fd_.simTextPending);  // spoken already; X-Plane shows none
  EXPECT_TRUE(sim_.writes().empty());

  sim_.setTime(10);
  EXPECT_FALSE(run().opened);
  EXPECT_FALSE(fd_.simConnected);
  EXPECT_FALSE(link_.isOpen());
  EXPECT_FALSE(run().opened);  // and again while it is away

  sim_.setTime(20);
  EXPECT_TRUE(run().opened);
  EXPECT_TRUE(fd_.simConnected);
  EXPECT_EQ(xplane_.subscriptions(), xplane::kSubscriptions);  // subscribed anew
}

// A socket that hands the link the datagrams a test made.
class ScriptedSocket final : public UdpSocket {
 public:
  // Holds a reference to the test's deque, so refilling script between passes feeds this same
  // socket. receive hands out datagrams front first and returns none once the script is empty.
  explicit ScriptedSocket(std::deque<Datagram>& script) : script_(script) {}
  bool bind(const UdpAddress&) override { return true; }
  UdpAddress localAddress() const override { return {kLoopback, 50000}; }
  bool sendTo(const UdpAddress&, std::span<const std::uint8_t>) override { return true; }
  std::optional<Datagram> receive(int) override {
    if (script_.empty()) return std::nullopt;
    Datagram d = std::move(script_.front());
    script_.pop_front();
    return d;
  }

 private:
  std::deque<Datagram>& script_;
};

// The default sender is loopback port 49000, the address each datagram test gives the link as the
// simulator's.
Datagram answer(std::vector<xplane::RrefValue> values, UdpAddress from = {kLoopback, 49000}) {
  return {from, xplane::encodeAnswer(values)};
}

// Turns a Value into the signed index that RREF answers carry.
std::int32_t at(Value v) { return static_cast<std::int32_t>(xplane::index(v)); }

// Every value once, as X-Plane answers the subscriptions: the link counts
// as open only when each has come.
Datagram everyValue(float altitude) {
  std::vector<xplane::RrefValue> values;
  for (std::size_t i = 0; i < xplane::kValues; ++i)
    values.push_back({static_cast<std::int32_t>(i), 0});
  values[xplane::index(Value::altitude)].value = altitude;
  values[xplane::index(Value::simSpeed)].value = 1;
  return answer(values);
}

TEST(XPlaneLinkDatagramTest, ALinkOpensOnlyOnceEveryValueHasCome) {
  std::deque<Datagram> script;
  XPlaneLink link([&] { return std::make_unique<ScriptedSocket>(script); }, "127.0.0.1", 49000);
  FlightData fd;
  // Only latitude has come, so the link stays closed and fd keeps its zeroes.
  script = {answer({{at(Value::latitude), 47}})};
  EXPECT_FALSE(link.pass(fd, {}).opened);
  EXPECT_DOUBLE_EQ(fd.latitude, 0);  // the block is never filled half
  // The partial datagram comes first and the complete one after it. Once every value is in, the
  // link opens and fills the block from the latest values.
  script = {answer({{at(Value::latitude), 47}}), everyValue(1500)};
  EXPECT_TRUE(link.pass(fd, {}).opened);
  EXPECT_DOUBLE_EQ(fd.altitude, 1500);
}

TEST(XPlaneLinkDatagramTest, EveryValueIsCheckedBeforeUse) {
  std::deque<Datagram> script;
  XPlaneLink link([&] { return std::make_unique<ScriptedSocket>(script); }, "127.0.0.1", 49000);
  FlightData fd;
  script = {everyValue(1000), answer({{at(Value::ias), 90}})};
  ASSERT_TRUE(link.pass(fd, {}).opened);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  Datagram shortOne = answer({{at(Value::altitude), 5000}});
  shortOne.bytes.pop_back();  // a datagram of the wrong length
  // A request, not an answer, even though it comes from the simulator's own address.
  Datagram request{{kLoopback, 49000},
                   xplane::encode(xplane::RrefRequest{20, at(Value::altitude), "x"})};
  // Each datagram here is bad in one way. The link drops the datagram or the bad pair and keeps
  // any valid pair: ias 120 survives beside the unknown indices. A heading of -90 comes out as -90
  // + 360 = 270.
  script = {shortOne,
            request,
            answer({{at(Value::altitude), 6000}}, {0x0A000001, 49000}),  // not the simulator
            answer({{9999, 1}, {-1, 1}, {at(Value::ias), 120}}),         // unknown indices
            answer({{at(Value::altitude), nan}, {at(Value::latitude), inf}}),
            answer({{at(Value::heading), -90}})};
  ASSERT_TRUE(link.pass(fd, {}).opened);
  EXPECT_DOUBLE_EQ(fd.altitude, 1000);  // nothing valid said otherwise
  EXPECT_DOUBLE_EQ(fd.ias, 120);        // the good pair of a datagram stands
  EXPECT_DOUBLE_EQ(fd.latitude, 0);
  EXPECT_DOUBLE_EQ(fd.heading, 270);
  EXPECT_EQ(fd.aircraftTitle, "");  // not every character has come

  // Nothing the link can use for a whole pass: the link is lost.
  script = {shortOne, request};
  // Only the short datagram and the request arrive. The link closes and reports the simulator
  // gone, but fd keeps the last good values, as ias 120 shows.
  EXPECT_FALSE(link.pass(fd, {}).opened);
  EXPECT_FALSE(fd.simConnected);
  EXPECT_DOUBLE_EQ(fd.ias, 120);
}

// The first pass is airborne at -180. The second is on the ground at -5, so verticalSpeed follows
// the new reading while airborneVerticalSpeed keeps the last airborne value.
TEST(XPlaneLinkDatagramTest, TheAirborneVerticalSpeedStandsOnceDown) {
  std::deque<Datagram> script;
  XPlaneLink link([&] { return std::make_unique<ScriptedSocket>(script); }, "127.0.0.1", 49000);
  FlightData fd;
  script = {everyValue(0), answer({{at(Value::onGround), 0}, {at(Value::verticalSpeed), -180}})};
  link.pass(fd, {});
  script = {answer({{at(Value::onGround), 1}, {at(Value::verticalSpeed), -5}})};
  link.pass(fd, {});
  EXPECT_DOUBLE_EQ(fd.verticalSpeed, -5);
  EXPECT_DOUBLE_EQ(fd.airborneVerticalSpeed, -180);
}

}  // namespace
}  // namespace aerotrace::testing
