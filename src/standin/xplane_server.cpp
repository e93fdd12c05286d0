#include "standin/xplane_server.h"

#include <thread>

namespace aerotrace {

XPlaneServer::XPlaneServer(XPlaneStandIn& xplane, std::uint16_t port)
    : xplane_(xplane), port_(port) {}

double XPlaneServer::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool XPlaneServer::update() {
  const bool present = xplane_.simulator().present();
  if (present && !socket_) {
    socket_ = createSystemUdpSocket();
    if (!socket_ || !socket_->bind({kLoopback, port_})) {
      socket_.reset();
      error_ = "127.0.0.1:" + std::to_string(port_) + ": the port cannot be had";
      return false;
    }
  } else if (!present && socket_) {
    socket_.reset();
    xplane_.due(now());  // forgets the subscriptions, as X-Plane going away does
  }
  return true;
}

void XPlaneServer::serve(int timeoutMs) {
  if (!socket_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return;
  }
  // Every datagram that waits first, as X-Plane takes its network's input
  // once a frame, then what is due: a write takes effect in the next answer.
  const auto due = [this] {
    for (const Datagram& out : xplane_.due(now())) socket_->sendTo(out.from, out.bytes);
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (auto d = socket_->receive(timeoutMs); d; d = socket_->receive(0)) {
    xplane_.take(d->from, d->bytes);
    // A flood of datagrams does not hold the answers back.
    if (std::chrono::steady_clock::now() >= until) due();
  }
  due();
}

}  // namespace aerotrace
