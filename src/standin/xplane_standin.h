#pragma once

// The stand-in simulator as X-Plane serves it over UDP: it takes RREF
// subscriptions and DREF writes, and answers each subscription with the
// flight's value at its rate. It knows no socket: a UDP server or an
// in-process socket hands it the datagrams.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/udp_socket.h"
#include "standin/standin_simulator.h"

namespace aerotrace {

class XPlaneStandIn {
 public:
  explicit XPlaneStandIn(StandInSimulator& simulator) : simulator_(simulator) {}

  StandInSimulator& simulator() { return simulator_; }

  // A datagram from a client: a subscription or a write. Anything else, and
  // everything while the simulator is not running, is ignored.
  void take(const UdpAddress& from, std::span<const std::uint8_t> bytes);

  // The answers due at `now` (seconds on the server's own clock), each
  // subscription at its rate; the datagram's address is the client's.
  std::vector<Datagram> due(double now);
  // One answer of every subscription of `client`, due or not.
  std::vector<Datagram> everything(const UdpAddress& client);

  // The flight's value of a dataref now, as X-Plane would send it.
  float value(const std::string& dataref);

  // X-Plane's ground-speed multiplier, which the flight file has no column
  // for: a test or the pilot sets it; the program's write stands until then.
  void setGroundSpeedMultiplier(float m) { groundSpeedMultiplier_ = m; }
  std::size_t subscriptions() const { return subscriptions_.size(); }
  std::uint64_t answersSent() const { return answersSent_; }

 private:
  struct Subscription {
    UdpAddress client;
    std::int32_t index;
    std::string dataref;
    double period;  // seconds
    double next;    // when it is due
  };

  // While the simulator is not running it forgets every subscription, as
  // X-Plane does when it starts again.
  bool running();
  std::vector<Datagram> answers(const UdpAddress& client,
                                const std::vector<const Subscription*>& which);

  StandInSimulator& simulator_;
  std::vector<Subscription> subscriptions_;
  float groundSpeedMultiplier_ = 1;
  std::uint64_t answersSent_ = 0;
};

}  // namespace aerotrace
