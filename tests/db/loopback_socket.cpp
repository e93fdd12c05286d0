#include "loopback_socket.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace aerotrace::testing {
namespace {

#ifdef _WIN32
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
using AddressLength = socklen_t;
bool networkReady() { return true; }
#endif

}  // namespace

void closeSocket(Socket s) {
#ifdef _WIN32
  closesocket(s);
#else
  close(s);
#endif
}

Socket boundLoopbackSocket(bool listening, std::uint16_t& port) {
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

}  // namespace aerotrace::testing
