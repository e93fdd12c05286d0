// UDP on Windows: a Winsock IPv4 datagram socket.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstring>

#include "sim/socket_address.h"
#include "sim/udp_socket.h"

namespace aerotrace {
namespace {

// Winsock is started once a process and left running until it ends.
bool winsockStarted() {
  // Puts a Winsock IPv4 datagram socket behind the UdpSocket seam. WSAStartup for version 2.2 runs
  // at most once, in this function-local static's initializer. Its result is kept, so a failed
  // start is never tried again, and createSystemUdpSocket and resolveUdpAddress both return none
  // after it. WinsockUdpSocket owns the SOCKET and closes it when destroyed. receive polls against
  // one deadline into a buffer kept across calls, and the lookup keeps the first IPv4 answer.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

class WinsockUdpSocket final : public UdpSocket {
 public:
  explicit WinsockUdpSocket(SOCKET s) : socket_(s) {}
  ~WinsockUdpSocket() override { closesocket(socket_); }
  WinsockUdpSocket(const WinsockUdpSocket&) = delete;
  // Copying is deleted because two owners would close the same socket twice.
  WinsockUdpSocket& operator=(const WinsockUdpSocket&) = delete;

  bool bind(const UdpAddress& local) override {
    const sockaddr_in s = socketAddress(local);
    return ::bind(socket_, reinterpret_cast<const sockaddr*>(&s), sizeof s) == 0;
  }

  UdpAddress localAddress() const override {
    sockaddr_in s{};
    int n = sizeof s;
    // When getsockname fails, the result is the zero address {0, 0}.
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&s), &n) != 0) return {};
    return udpAddress(s);
  }

  bool sendTo(const UdpAddress& to, std::span<const std::uint8_t> bytes) override {
    const sockaddr_in s = socketAddress(to);
    // Sizes pass as int, as Winsock takes them. A send that takes fewer bytes than the datagram
    // counts as failed.
    return sendto(socket_, reinterpret_cast<const char*>(bytes.data()),
                  static_cast<int>(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&s),
                  sizeof s) == static_cast<int>(bytes.size());
  }

  std::optional<Datagram> receive(int timeoutMs) override {
    // The deadline is fixed once, so retrying after a read error never lengthens the total wait. A
    // timeoutMs of 0 only checks what is already there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      WSAPOLLFD p{socket_, POLLRDNORM, 0};
      const int ready = WSAPoll(&p, 1, left > 0 ? static_cast<INT>(left) : 0);
      // A timeout and any poll failure both end the wait with no datagram.
      if (ready <= 0) return std::nullopt;
      sockaddr_in from{};
      int n = sizeof from;
      const int got =
          recvfrom(socket_, reinterpret_cast<char*>(buf_.data()), static_cast<int>(buf_.size()), 0,
                   reinterpret_cast<sockaddr*>(&from), &n);
      // Windows reports a port that refused an earlier datagram
      // (WSAECONNRESET) here: no datagram.
      if (got < 0) {
        // Past the deadline the error ends the wait; before it, the loop polls again for the rest
        // of the time.
        if (left <= 0) return std::nullopt;
        continue;
      }
      Datagram d;
      d.from = udpAddress(from);
      // Only the got bytes are copied out; the buffer stays for the next call.
      d.bytes.assign(buf_.begin(), buf_.begin() + got);
      return d;
    }
  }

 private:
  SOCKET socket_;
  std::vector<std::uint8_t> buf_ = std::vector<std::uint8_t>(65536);
};

}  // namespace

std::unique_ptr<UdpSocket> createSystemUdpSocket() {
  if (!winsockStarted()) return nullptr;
  const SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  // A socket the system refuses gives no object, so nothing needs to be closed.
  if (s == INVALID_SOCKET) return nullptr;
  return std::make_unique<WinsockUdpSocket>(s);
}

std::optional<UdpAddress> resolveUdpAddress(const std::string& host, std::uint16_t port) {
  // An empty host and a failed Winsock start both fail without a lookup.
  if (!winsockStarted() || host.empty()) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return std::nullopt;
  sockaddr_in s{};
  // The hints allow only AF_INET, so the first result is a sockaddr_in. The caller's port replaces
  // its port.
  std::memcpy(&s, found->ai_addr, sizeof s);
  freeaddrinfo(found);
  return UdpAddress{ntohl(s.sin_addr.s_addr), port};
}

}  // namespace aerotrace
