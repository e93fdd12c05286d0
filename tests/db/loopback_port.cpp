#include "loopback_port.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace aerotrace::testing {
namespace {

#ifdef _WIN32
using Socket = SOCKET;
const Socket kNoSocket = INVALID_SOCKET;
void closeSocket(Socket s) { closesocket(s); }
using AddressLength = int;
// Connector/C starts Winsock for its own sockets; ours may come first.
bool networkReady() {
  static const bool ready = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return ready;
}
#else
using Socket = int;
const Socket kNoSocket = -1;
void closeSocket(Socket s) { close(s); }
using AddressLength = socklen_t;
bool networkReady() { return true; }
#endif

// A socket bound to a free loopback port, listening if asked; the port, or
// 0 on failure.
Socket boundSocket(bool listening, std::uint16_t& port) {
  port = 0;
  if (!networkReady()) return kNoSocket;
  const Socket s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == kNoSocket) return kNoSocket;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  AddressLength len = sizeof addr;
  if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      (listening && listen(s, 4) != 0) ||
      getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    closeSocket(s);
    return kNoSocket;
  }
  port = ntohs(addr.sin_port);
  return s;
}

}  // namespace

std::uint16_t closedLoopbackPort() {
  std::uint16_t port = 0;
  const Socket s = boundSocket(false, port);
  if (s != kNoSocket) closeSocket(s);
  return port;
}

SilentListener::SilentListener() { socket_ = static_cast<std::intptr_t>(boundSocket(true, port_)); }

SilentListener::~SilentListener() {
  if (static_cast<Socket>(socket_) != kNoSocket) closeSocket(static_cast<Socket>(socket_));
}

}  // namespace aerotrace::testing
