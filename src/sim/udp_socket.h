#pragma once

// A UDP socket, as one seam: POSIX sockets on Linux, Winsock on Windows, and
// the stand-in X-Plane in the same process for the replay and the tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace aerotrace {

// An IPv4 address and port, in host order.
struct UdpAddress {
  std::uint32_t ipv4 = 0;
  std::uint16_t port = 0;
  bool operator==(const UdpAddress&) const = default;
};

inline constexpr std::uint32_t kLoopback = 0x7F000001;  // 127.0.0.1

struct Datagram {
  UdpAddress from;
  std::vector<std::uint8_t> bytes;
};

class UdpSocket {
 public:
  virtual ~UdpSocket() = default;

  // Binds to `local` (port 0: any free port); false when it cannot.
  virtual bool bind(const UdpAddress& local) = 0;
  // The address bound to, once bound.
  virtual UdpAddress localAddress() const = 0;
  virtual bool sendTo(const UdpAddress& to, std::span<const std::uint8_t> bytes) = 0;
  // The next datagram, waiting up to timeoutMs (0: only one already there).
  virtual std::optional<Datagram> receive(int timeoutMs) = 0;
};

// The platform's own socket (one implementation file per platform); none
// when the system refuses one.
std::unique_ptr<UdpSocket> createSystemUdpSocket();

// A dotted IPv4 address or a host name; none when it does not resolve.
std::optional<UdpAddress> resolveUdpAddress(const std::string& host, std::uint16_t port);

}  // namespace aerotrace
