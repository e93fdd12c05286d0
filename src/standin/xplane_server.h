#pragma once

// The stand-in X-Plane behind a UDP port of this machine (127.0.0.1), for
// other processes: the port is open while the flight says the simulator
// runs, and each subscription is answered at its rate.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "sim/udp_socket.h"
#include "standin/xplane_standin.h"

namespace aerotrace {

class XPlaneServer {
 public:
  XPlaneServer(XPlaneStandIn& xplane, std::uint16_t port);

  // Opens or closes the port as the simulator comes and goes at the current
  // flight time. False, with error(), when the port cannot be had.
  bool update();
  // Takes the datagrams that come within timeoutMs and sends what is due.
  void serve(int timeoutMs);

  bool listening() const { return socket_ != nullptr; }
  const std::string& error() const { return error_; }

 private:
  double now() const;

  XPlaneStandIn& xplane_;
  std::uint16_t port_;
  std::unique_ptr<UdpSocket> socket_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::string error_;
};

}  // namespace aerotrace
