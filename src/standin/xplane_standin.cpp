/*
 * Plays X-Plane's UDP side on top of StandInSimulator. take() turns RREF requests into per-client
 * subscriptions, and turns DREF writes into rate writes or the ground-speed multiplier. value()
 * reads one dataref from the flight sample at the simulator's time. due() and everything() gather
 * those values into answer datagrams, split at 128 values. running() is checked first in each of
 * these paths, and it clears every subscription while the simulator is absent.
 */
#include "standin/xplane_standin.h"

#include <algorithm>
#include <cmath>

#include "core/fuel_unit.h"
#include "sim/xplane_datarefs.h"
#include "sim/xplane_protocol.h"

namespace aerotrace {

namespace {

// Values a datagram, as X-Plane splits long answers.
constexpr std::size_t kValuesADatagram = 128;

}  // namespace

bool XPlaneStandIn::running() {
  // Subscriptions are dropped each time this is called while the simulator is away, so none
  // survive a restart.
  if (!simulator_.present()) subscriptions_.clear();
  return simulator_.present();
}

void XPlaneStandIn::take(const UdpAddress& from, std::span<const std::uint8_t> bytes) {
  if (!running()) return;
  if (const auto r = xplane::decodeRrefRequest(bytes)) {
    // A new request for the same client and index replaces the old one; a frequency of 0 or less
    // only unsubscribes.
    std::erase_if(subscriptions_,
                  [&](const Subscription& s) { return s.client == from && s.index == r->index; });
    if (r->frequency > 0) {
      // The period is the inverse of the frequency, so 4 per second gives 0.25 s. next starts at
      // 0, so the first answer is due on the next due() call.
      subscriptions_.push_back({from, r->index, r->dataref, 1.0 / r->frequency, 0});
    }
  } else if (const auto w = xplane::decodeDref(bytes)) {
    using xplane::Value;
    if (w->dataref == xplane::kDatarefs[xplane::index(Value::simSpeed)]) {
      // Scaled to 1/256 units and rounded, so a speed of 2.0 writes 512.
      simulator_.writeRate(static_cast<std::uint16_t>(std::lround(w->value * 256)));
    } else if (w->dataref == xplane::kDatarefs[xplane::index(Value::groundSpeedMultiplier)]) {
      groundSpeedMultiplier_ = w->value;
      simulator_.recordWrite(SimWrite::What::groundSpeed);
    }
  }
}

float XPlaneStandIn::value(const std::string& dataref) {
  // Each test below runs in turn; a dataref matching none of them gives 0.
  const FlightSample& s = simulator_.flight().sampleAt(simulator_.time());
  using C = FlightColumn;
  using xplane::Value;
  const auto is = [&](Value v) { return dataref == xplane::kDatarefs[xplane::index(v)]; };
  const bool jet = s[C::jet] == 1;
  double v = 0;
  if (is(Value::latitude)) v = s[C::lat];
  if (is(Value::longitude)) v = s[C::lon];
  if (is(Value::altitude)) v = s[C::alt];
  if (is(Value::ias)) v = s[C::ias];
  // The flight's ground speed divided by kKnotsPerMetreSecond.
  if (is(Value::groundSpeed)) v = s[C::gs] / xplane::kKnotsPerMetreSecond;
  if (is(Value::heading)) v = s[C::hdg];
  if (is(Value::verticalSpeed)) v = s[C::vs];
  if (is(Value::onGround)) v = s[C::ground] == 1 ? 1 : 0;
  if (is(Value::fuelMass)) v = s[C::fuel] * fuelUnitFactor(3, jet);
  if (is(Value::load)) v = s[C::g] + 1;
  if (is(Value::barometer)) v = s[C::qnh] / xplane::kHectopascalsPerInch;
  if (is(Value::engineType)) v = jet ? 5 : 0;  // a high-bypass jet, or a piston
  if (is(Value::simSpeed)) v = simulator_.servedRate() / 256;
  if (is(Value::groundSpeedMultiplier)) v = groundSpeedMultiplier_;
  const std::string title = std::string(xplane::kTitle) + "[";
  if (dataref.starts_with(title) && dataref.ends_with("]")) {
    // A dataref of the title name followed by [i] gives the byte value of the title's i-th
    // character, or 0 past its end.
    const std::size_t i = std::stoul(dataref.substr(title.size()));
    v = i < s.title.size() ? static_cast<unsigned char>(s.title[i]) : 0;
  }
  return static_cast<float>(v);
}

// Values are packed 128 to a datagram, so 300 subscriptions give datagrams of 128, 128 and 44
// values. answersSent_ counts datagrams, and an empty list sends none.
std::vector<Datagram> XPlaneStandIn::answers(const UdpAddress& client,
                                             const std::vector<const Subscription*>& which) {
  std::vector<Datagram> out;
  std::vector<xplane::RrefValue> values;
  const auto flush = [&] {
    if (values.empty()) return;
    out.push_back({client, xplane::encodeAnswer(values)});
    values.clear();
    ++answersSent_;
  };
  for (const Subscription* s : which) {
    values.push_back({s->index, value(s->dataref)});
    if (values.size() == kValuesADatagram) flush();
  }
  flush();
  return out;
}

std::vector<Datagram> XPlaneStandIn::due(double now) {
  std::vector<Datagram> out;
  if (!running()) return out;
  // Clients are listed in order of their first subscription, so each client's due values go out
  // together.
  std::vector<UdpAddress> clients;
  for (const Subscription& s : subscriptions_) {
    if (std::find(clients.begin(), clients.end(), s.client) == clients.end()) {
      clients.push_back(s.client);
    }
  }
  for (const UdpAddress& client : clients) {
    std::vector<const Subscription*> which;
    for (Subscription& s : subscriptions_) {
      if (s.client != client || s.next > now) continue;
      which.push_back(&s);
      // Taking the later of the two keeps a subscription that fell behind from answering several
      // times in a row to catch up.
      s.next = std::max(s.next + s.period, now);
    }
    for (Datagram& d : answers(client, which)) out.push_back(std::move(d));
  }
  return out;
}

// Leaves each subscription's next time as it is, so the schedule of due() is not disturbed.
std::vector<Datagram> XPlaneStandIn::everything(const UdpAddress& client) {
  if (!running()) return {};
  std::vector<const Subscription*> which;
  for (const Subscription& s : subscriptions_) {
    if (s.client == client) which.push_back(&s);
  }
  return answers(client, which);
}

}  // namespace aerotrace
