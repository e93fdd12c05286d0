#pragma once

// Our UDP address and the system's IPv4 socket address, one into the other:
// the same on Linux and Winsock, so both socket layers share it.

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#endif

#include "sim/udp_socket.h"

namespace aerotrace {

inline sockaddr_in socketAddress(const UdpAddress& a) {
  sockaddr_in s{};
  s.sin_family = AF_INET;
  s.sin_addr.s_addr = htonl(a.ipv4);
  s.sin_port = htons(a.port);
  return s;
}

inline UdpAddress udpAddress(const sockaddr_in& s) {
  return {ntohl(s.sin_addr.s_addr), ntohs(s.sin_port)};
}

}  // namespace aerotrace
