#pragma once

// Loopback TCP ports for the connection fault cases: one where nothing
// listens, and one that accepts connections (the system does, from the
// backlog) but never says a word.

#include <cstdint>

namespace aerotrace::testing {

// A port that was just free: bound, then closed again.
std::uint16_t closedLoopbackPort();

class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  // 0 when the socket could not be set up.
  std::uint16_t port() const { return port_; }

 private:
  std::intptr_t socket_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace aerotrace::testing
