#pragma once

// A TCP socket on the loopback, the same on Winsock and POSIX, for the
// tests' stand-in servers.

#include <cstdint>

#ifdef _WIN32
#include <winsock2.h>
#endif

namespace aerotrace::testing {

#ifdef _WIN32
using Socket = SOCKET;
inline const Socket kNoSocket = INVALID_SOCKET;
#else
using Socket = int;
inline const Socket kNoSocket = -1;
#endif

void closeSocket(Socket s);

// A socket bound to a free loopback port, listening if asked, and that port;
// kNoSocket and port 0 on failure.
Socket boundLoopbackSocket(bool listening, std::uint16_t& port);

}  // namespace aerotrace::testing
