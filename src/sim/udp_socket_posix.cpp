// UDP on Linux: a plain IPv4 datagram socket.

#include <arpa/inet.h>
#include <errno.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "sim/socket_address.h"
#include "sim/udp_socket.h"

namespace aerotrace {
namespace {

// Puts a POSIX IPv4 datagram socket behind the UdpSocket seam. createSystemUdpSocket opens the
// descriptor and hands it to PosixUdpSocket, which owns it and closes it when destroyed. bind,
// localAddress and sendTo convert between UdpAddress and sockaddr_in through the shared helpers.
// receive polls against one deadline and reads into a buffer kept across calls. resolveUdpAddress
// asks getaddrinfo for IPv4 only and keeps the first answer.
class PosixUdpSocket final : public UdpSocket {
 public:
  explicit PosixUdpSocket(int fd) : fd_(fd) {}
  ~PosixUdpSocket() override { ::close(fd_); }
  // Copying is deleted because two owners would close the same descriptor twice.
  PosixUdpSocket(const PosixUdpSocket&) = delete;
  PosixUdpSocket& operator=(const PosixUdpSocket&) = delete;

  bool bind(const UdpAddress& local) override {
    const sockaddr_in s = socketAddress(local);
    return ::bind(fd_, reinterpret_cast<const sockaddr*>(&s), sizeof s) == 0;
  }

  UdpAddress localAddress() const override {
    sockaddr_in s{};
    socklen_t n = sizeof s;
    // When getsockname fails, the result is the zero address {0, 0}.
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&s), &n) != 0) return {};
    return udpAddress(s);
  }

  bool sendTo(const UdpAddress& to, std::span<const std::uint8_t> bytes) override {
    const sockaddr_in s = socketAddress(to);
    // A send that takes fewer bytes than the datagram counts as failed.
    return ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&s),
                    sizeof s) == static_cast<ssize_t>(bytes.size());
  }

  std::optional<Datagram> receive(int timeoutMs) override {
    // The deadline is fixed once, so retries after EINTR or a read error never lengthen the total
    // wait. A timeoutMs of 0 makes left 0 at once, so poll only checks what is already there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      pollfd p{fd_, POLLIN, 0};
      const int ready = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
      // An interrupted poll tries again with the time still left.
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return std::nullopt;
      sockaddr_in from{};
      socklen_t n = sizeof from;
      const ssize_t got =
          ::recvfrom(fd_, buf_.data(), buf_.size(), 0, reinterpret_cast<sockaddr*>(&from), &n);
      // An error (a port that refused an earlier datagram) is no datagram.
      if (got < 0) {
        // Past the deadline the error ends the wait; before it, the loop polls again for the rest
        // of the time.
        if (left <= 0) return std::nullopt;
        continue;
      }
      return Datagram{udpAddress(from), {buf_.begin(), buf_.begin() + got}};
    }
  }

 private:
  int fd_;
  // 65536 bytes hold any IPv4 UDP payload, so recvfrom never has to cut a datagram short.
  std::vector<std::uint8_t> buf_ = std::vector<std::uint8_t>(65536);
};

}  // namespace

std::unique_ptr<UdpSocket> createSystemUdpSocket() {
  // SOCK_CLOEXEC keeps the descriptor out of any program started with exec.
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixUdpSocket>(fd);
}

std::optional<UdpAddress> resolveUdpAddress(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // An empty host fails here without a lookup.
  if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
    return std::nullopt;
  }
  sockaddr_in s{};
  // The hints allow only AF_INET, so the first result's address is a sockaddr_in. Its port is
  // ignored, and the caller's port is used instead.
  std::memcpy(&s, found->ai_addr, sizeof s);
  ::freeaddrinfo(found);
  return UdpAddress{ntohl(s.sin_addr.s_addr), port};
}

}  // namespace aerotrace
