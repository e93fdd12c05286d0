// X-Plane's datagrams: the program's X-Plane link over a socket that hands
// it the input's datagrams, pass after pass, some from another sender. The
// input is records of a control byte (bit 0: from another address; bit 1:
// the pass ends after it), a 16-bit little-endian length and that many
// bytes. The link must take what is an answer, drop the rest, and fill the
// block only with numbers. Each datagram goes through the stand-in's
// decoders too: what decodes encodes back to the same.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "sim/flight_data.h"
#include "sim/simulator_link.h"
#include "sim/udp_socket.h"
#include "sim/xplane_link.h"
#include "sim/xplane_protocol.h"

namespace {

namespace xplane = aerotrace::xplane;
using aerotrace::Datagram;
using aerotrace::UdpAddress;

constexpr std::uint16_t kPort = 49000;
constexpr UdpAddress kSimulator{aerotrace::kLoopback, kPort};
constexpr UdpAddress kStranger{0x0A000002, kPort};

// A pass's worth of datagrams; an empty optional ends the pass (the link
// finds nothing more and goes on).
struct Feed {
  std::deque<std::optional<Datagram>> queued;
};

class FeedSocket final : public aerotrace::UdpSocket {
 public:
  explicit FeedSocket(std::shared_ptr<Feed> feed) : feed_(std::move(feed)) {}
  bool bind(const UdpAddress&) override { return true; }
  UdpAddress localAddress() const override { return {aerotrace::kLoopback, 50000}; }
  bool sendTo(const UdpAddress& to, std::span<const std::uint8_t> bytes) override {
    assert(to == kSimulator);
    // The link sends subscriptions and the rate rule's writes, nothing else.
    const bool request = xplane::decodeRrefRequest(bytes).has_value();
    const auto write = xplane::decodeDref(bytes);
    assert(request || (write && write->value == 1));
    (void)request;
    (void)write;
    return true;
  }
  std::optional<Datagram> receive(int) override {
    if (feed_->queued.empty()) return std::nullopt;
    std::optional<Datagram> next = std::move(feed_->queued.front());
    feed_->queued.pop_front();
    return next;
  }

 private:
  std::shared_ptr<Feed> feed_;
};

void checkDecoders(std::span<const std::uint8_t> bytes) {
  if (const auto r = xplane::decodeRrefRequest(bytes)) {
    const auto again = xplane::decodeRrefRequest(xplane::encode(*r));
    assert(again && again->frequency == r->frequency && again->index == r->index &&
           again->dataref == r->dataref);
    (void)again;
  }
  if (const auto w = xplane::decodeDref(bytes)) {
    const auto again = xplane::decodeDref(xplane::encode(*w));
    assert(again && again->dataref == w->dataref);
    (void)again;
  }
  if (const auto a = xplane::decodeAnswer(bytes)) {
    const std::vector<std::uint8_t> back = xplane::encodeAnswer(*a);
    assert(std::equal(back.begin(), back.end(), bytes.begin(), bytes.end()));
  }
}

bool finite(const aerotrace::FlightData& fd) {
  for (const double v : {fd.latitude, fd.longitude, fd.altitude, fd.ias, fd.groundSpeed, fd.heading,
                         fd.fuelTotal, fd.qnh, fd.simRate, fd.gLoad, fd.gMax, fd.gMin,
                         fd.verticalSpeed, fd.airborneVerticalSpeed}) {
    if (!std::isfinite(v)) return false;
  }
  return fd.heading >= 0 && fd.heading < 360;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto feed = std::make_shared<Feed>();
  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::uint8_t control = data[at];
    const std::size_t length = std::size_t{data[at + 1]} | (std::size_t{data[at + 2]} << 8);
    at += 3;
    const std::size_t n = std::min(length, size - at);
    Datagram d{control & 1 ? kStranger : kSimulator, {data + at, data + at + n}};
    at += n;
    checkDecoders(d.bytes);
    feed->queued.emplace_back(std::move(d));
    if (control & 2) feed->queued.emplace_back();
  }
  aerotrace::XPlaneLink link([feed] { return std::make_unique<FeedSocket>(feed); }, "127.0.0.1",
                             kPort);
  aerotrace::FlightData fd;
  aerotrace::ReaderPassInputs inputs{true, true, 0};
  // One pass more than the feed has ends: the last finds it silent.
  for (int pass = 0; pass < 64 && (pass == 0 || !feed->queued.empty()); ++pass) {
    inputs.nowMs += 200;
    link.pass(fd, inputs);
    assert(finite(fd));
  }
  return 0;
}
