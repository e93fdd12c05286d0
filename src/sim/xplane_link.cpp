#include "sim/xplane_link.h"

#include <chrono>
#include <cmath>

#include "core/fuel_unit.h"
#include "core/messages.h"
#include "sim/conversions.h"
#include "sim/xplane_datarefs.h"
#include "sim/xplane_protocol.h"

namespace aerotrace {

namespace {

using xplane::Value;

// A pass takes what has come; this many datagrams at most, should a
// sender never stop.
constexpr int kMostDatagramsAPass = 1000;

std::int32_t rateOf(std::size_t i) {
  return i < xplane::kValues ? xplane::kValueRate : xplane::kTitleRate;
}

}  // namespace

XPlaneLink::XPlaneLink(SocketFactory makeSocket, std::string host, std::uint16_t port)
    : makeSocket_(std::move(makeSocket)), host_(std::move(host)), port_(port) {}

XPlaneLink::~XPlaneLink() { close(); }

bool XPlaneLink::open() {
  const auto where = resolveUdpAddress(host_, port_);
  if (!where) return false;
  std::unique_ptr<UdpSocket> socket = makeSocket_();
  if (!socket || !socket->bind({0, 0})) return false;
  socket_ = std::move(socket);
  simulator_ = *where;
  answered_ = false;
  values_.assign(xplane::kSubscriptions, std::nullopt);
  for (std::size_t i = 0; i < xplane::kSubscriptions; ++i) {
    socket_->sendTo(simulator_,
                    xplane::encode(xplane::RrefRequest{rateOf(i), static_cast<std::int32_t>(i),
                                                       xplane::datarefAt(i)}));
  }
  return true;
}

void XPlaneLink::close() {
  if (!socket_) return;
  // A simulator that is still there stops sending to a socket that goes.
  for (std::size_t i = 0; i < xplane::kSubscriptions; ++i) {
    socket_->sendTo(simulator_, xplane::encode(xplane::RrefRequest{0, static_cast<std::int32_t>(i),
                                                                   xplane::datarefAt(i)}));
  }
  socket_.reset();
}

bool XPlaneLink::everyValueCame() const {
  for (std::size_t i = 0; i < xplane::kValues; ++i) {
    if (!values_[i]) return false;
  }
  return true;
}

bool XPlaneLink::receive(int waitMs) {
  bool news = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (int n = 0; n < kMostDatagramsAPass; ++n) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    // Once news came, only what is there already; a link just opened waits
    // on until every value has come once, so the block is never filled
    // half from the simulator.
    const bool waitMore = !news || (!answered_ && !everyValueCame());
    const auto d = socket_->receive(!waitMore || left < 0 ? 0 : static_cast<int>(left));
    if (!d) break;
    if (d->from.ipv4 != simulator_.ipv4) continue;  // not the simulator's
    if (const auto values = xplane::decodeAnswer(d->bytes)) {
      news = true;
      for (const xplane::RrefValue& v : *values) {
        // An index we never asked for, or a value that is no number, is
        // dropped; the rest of the datagram stands.
        if (v.index < 0 || static_cast<std::size_t>(v.index) >= values_.size()) continue;
        if (!std::isfinite(v.value)) continue;
        values_[static_cast<std::size_t>(v.index)] = v.value;
      }
    }
  }
  return news && (answered_ || everyValueCame());
}

void XPlaneLink::store(FlightData& fd) const {
  const auto at = [this](Value v) { return value(xplane::index(v)); };
  if (const auto v = at(Value::latitude)) fd.latitude = *v;
  if (const auto v = at(Value::longitude)) fd.longitude = *v;
  if (const auto v = at(Value::altitude)) fd.altitude = *v;
  if (const auto v = at(Value::ias)) fd.ias = *v;
  if (const auto v = at(Value::groundSpeed)) fd.groundSpeed = *v * xplane::kKnotsPerMetreSecond;
  if (const auto v = at(Value::heading)) {
    const double h = std::fmod(*v, 360.0);
    fd.heading = h < 0 ? h + 360.0 : h;
  }
  if (const auto v = at(Value::onGround)) fd.onGround = *v != 0;
  if (const auto v = at(Value::engineType)) fd.engineIsJet = xplane::isJetEngine(*v);
  // Litres from kilograms, with the fuel's density as the fuel units count
  // it: jet fuel for a jet, avgas for the rest.
  if (const auto v = at(Value::fuelMass)) {
    fd.fuelTotal = *v / fuelUnitFactor(3, static_cast<bool>(fd.engineIsJet));
  }
  if (const auto v = at(Value::load)) applyLoad(fd, *v - 1.0);
  if (const auto v = at(Value::barometer)) fd.qnh = *v * xplane::kHectopascalsPerInch;
  if (const auto v = at(Value::simSpeed)) fd.simRate = *v * 256.0;
  if (const auto v = at(Value::verticalSpeed)) {
    fd.verticalSpeed = *v;
    // As the simulator's last airborne value: it stands once down.
    if (!fd.onGround) fd.airborneVerticalSpeed = *v;
  }

  // The title once every character of it has come: up to its first zero.
  std::vector<std::uint8_t> title;
  for (std::size_t i = 0; i < xplane::kTitleChars; ++i) {
    const auto c = value(xplane::kValues + i);
    if (!c) return;
    if (*c < 1 || *c > 255) break;
    title.push_back(static_cast<std::uint8_t>(*c));
  }
  fd.aircraftTitle = aircraftTitleFromBytes(title);
}

void XPlaneLink::write(std::size_t index, float value) {
  socket_->sendTo(simulator_, xplane::encode(xplane::DrefWrite{value, xplane::kDatarefs[index]}));
}

ReaderPassResult XPlaneLink::pass(FlightData& fd, const ReaderPassInputs& inputs) {
  if (!socket_ && !open()) {
    fd.simConnected = false;
    return {};
  }
  if (!receive(answered_ ? kSilenceMs : kFirstAnswerMs)) {
    close();
    fd.simConnected = false;
    return {};
  }
  answered_ = true;
  store(fd);
  fd.simConnected = true;

  ReaderPassResult out;
  out.opened = true;
  // X-Plane shows no text sent over UDP: the outbox's texts were spoken,
  // and go nowhere else.
  fd.simTextPending = false;

  // The rate rule: a faster simulation, or more ground covered at the same
  // rate, is set back to normal every pass it is found.
  const auto speed = value(xplane::index(Value::simSpeed));
  const auto ground = value(xplane::index(Value::groundSpeedMultiplier));
  const bool fast = speed && *speed > 1;
  const bool covering = ground && *ground > 1;
  if (fast) write(xplane::index(Value::simSpeed), 1);
  if (covering) write(xplane::index(Value::groundSpeedMultiplier), 1);
  if (rateWarning_.due(fast || covering, inputs.nowMs) && inputs.speechEnabled) {
    out.spoken.emplace_back(msg::kSimRateTooHigh);
  }
  return out;
}

}  // namespace aerotrace
