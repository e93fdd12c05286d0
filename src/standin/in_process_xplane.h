#pragma once

// A UDP socket whose far end is the stand-in X-Plane in the same process: a
// send is a direct call, and a wait for an answer gets one of every
// subscription at the flight's present moment, as if one period had passed.
// The real X-Plane link then runs deterministically on one thread.

#include <cstdint>
#include <deque>
#include <memory>

#include "sim/udp_socket.h"
#include "standin/xplane_standin.h"

namespace aerotrace {

class InProcessXPlaneSocket final : public UdpSocket {
 public:
  // The stand-in answers from 127.0.0.1 at this port.
  static constexpr std::uint16_t kServerPort = 49000;

  InProcessXPlaneSocket(XPlaneStandIn& xplane, std::uint16_t port)
      : xplane_(xplane), local_{kLoopback, port} {}

  bool bind(const UdpAddress&) override { return true; }
  UdpAddress localAddress() const override { return local_; }
  bool sendTo(const UdpAddress& to, std::span<const std::uint8_t> bytes) override;
  std::optional<Datagram> receive(int timeoutMs) override;

 private:
  XPlaneStandIn& xplane_;
  UdpAddress local_;
  std::deque<Datagram> waiting_;
};

// Makes a socket of its own for every open of a link, each at a port of its
// own, as the system does.
inline auto inProcessXPlaneSockets(XPlaneStandIn& xplane) {
  return [&xplane, port = std::uint16_t{50000}]() mutable -> std::unique_ptr<UdpSocket> {
    return std::make_unique<InProcessXPlaneSocket>(xplane, port++);
  };
}

}  // namespace aerotrace
