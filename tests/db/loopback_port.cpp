#include "loopback_port.h"

#include "loopback_socket.h"

namespace aerotrace::testing {

std::uint16_t closedLoopbackPort() {
  std::uint16_t port = 0;
  const Socket s = boundLoopbackSocket(false, port);
  if (s != kNoSocket) closeSocket(s);
  return port;
}

SilentListener::SilentListener() {
  socket_ = static_cast<std::intptr_t>(boundLoopbackSocket(true, port_));
}

SilentListener::~SilentListener() {
  if (static_cast<Socket>(socket_) != kNoSocket) closeSocket(static_cast<Socket>(socket_));
}

}  // namespace aerotrace::testing
