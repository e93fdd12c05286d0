#include "standin/in_process_xplane.h"

namespace aerotrace {

bool InProcessXPlaneSocket::sendTo(const UdpAddress& to, std::span<const std::uint8_t> bytes) {
  // Datagrams to any other port are dropped but still reported as sent.
  if (to.port == kServerPort) xplane_.take(local_, bytes);
  return true;
}

std::optional<Datagram> InProcessXPlaneSocket::receive(int timeoutMs) {
  // A zero wait never fetches new answers; it only drains what is already queued.
  if (waiting_.empty() && timeoutMs > 0) {
    for (Datagram& d : xplane_.everything(local_)) {
      d.from = {kLoopback, kServerPort};
      waiting_.push_back(std::move(d));
    }
  }
  if (waiting_.empty()) return std::nullopt;
  Datagram d = std::move(waiting_.front());
  waiting_.pop_front();
  return d;
}

}  // namespace aerotrace
