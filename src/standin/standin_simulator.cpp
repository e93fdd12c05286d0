/*
 * Serves a flight file through a 64 KiB image of the offset space. serveBlock first refills the
 * image from the flight's sample at the current time, then walks the block's read and write
 * records. Reads copy out of the image. Writes land in it unless writes are ignored, and a few
 * offsets also become Overrides, recorded writes or pending text. An Override keeps a written
 * value until the flight sets that column on a later row; overridden() checks this against the
 * sample on each refresh. Each recorded write is stamped with the flight time, kept in writes_ and
 * handed to the listener when one is set.
 */
#include "standin/standin_simulator.h"

#include <algorithm>
#include <cstring>

#include "sim/inverse_conversions.h"
#include "sim/ipc_protocol.h"
#include "sim/offsets.h"

namespace aerotrace {

namespace {

// The size of the image; read and write clip every record at this end.
constexpr std::size_t kSpace = 0x10000;
constexpr std::uint32_t kServerVersionAt = 0x3304;
constexpr std::uint32_t kSimulatorVersionAt = 0x3308;
constexpr std::uint32_t kClientVersionAt = 0x330A;
constexpr std::uint32_t kSlewAt = 0x05DC;
constexpr std::uint32_t kTextAt = 0x3380;
constexpr std::uint32_t kTextSize = 128;
constexpr std::uint32_t kTextSecondsAt = 0x32FA;

// Copies v's bytes as they lie in memory, with no bounds check: the caller keeps at + sizeof v
// within the image.
template <typename T>
void put(std::vector<std::uint8_t>& image, std::uint32_t at, T v) {
  std::memcpy(image.data() + at, &v, sizeof v);
}

// True when [at, at + size) meets [from, to). The sum is taken in 64 bits so an offset near the
// top of the 32-bit range cannot wrap. For example, at 0x3302 with size 4 reaches 0x3306 and so
// meets a range starting at 0x3304.
bool overlaps(std::uint32_t at, std::size_t size, std::uint32_t from, std::uint32_t to) {
  return at < to && std::uint64_t{at} + size > from;
}

}  // namespace

StandInSimulator::StandInSimulator(FlightFile flight, StandInOptions options)
    : flight_(std::move(flight)), options_(std::move(options)), image_(kSpace, 0) {
  // Carries forward the vertical speed of the last row not on the ground, one entry per row, so
  // refresh can index it by rowAt. Rows before any airborne row get 0. For example, rows with vs
  // 500 (air), -300 (air) and 0 (ground) give 500, -300, -300.
  double last = 0;
  for (const FlightRow& row : flight_.rows()) {
    if (row.held[FlightColumn::ground] != 1) last = row.held[FlightColumn::vs];
    airborneVs_.push_back(last);
  }
}

bool StandInSimulator::present() const { return flight_.sampleAt(t_)[FlightColumn::sim] == 1; }

double StandInSimulator::overridden(Override& o, FlightColumn c, const FlightSample& s) {
  // An override ends once the row that last set the column is later than the row it was written
  // at. It stays ended even if the time later moves back.
  if (o.active && s.lastSetBy(c) > o.row) o.active = false;
  return o.active ? o.value : s[c];
}

double StandInSimulator::servedRate() {
  return overridden(rate_, FlightColumn::rate, flight_.sampleAt(t_));
}

void StandInSimulator::writeRate(std::uint16_t rate) {
  // With ignoresWrites the write is still recorded, but the served rate stays the flight's.
  if (!options_.ignoresWrites) rate_ = {true, rate, flight_.rowAt(t_)};
  record({0, SimWrite::What::rate, {}, 0});
}

// Rewrites only the served offsets, on every block. A client's write to one of them therefore
// lasts only until the next block, unless an Override keeps it.
void StandInSimulator::refresh() {
  const FlightSample& s = flight_.sampleAt(t_);
  using C = FlightColumn;
  const auto title = rawTitle(s.title);
  std::copy(title.begin(), title.end(), image_.begin() + offsets::kAircraftTitle.address);
  put(image_, offsets::kSimRate.address, static_cast<std::uint16_t>(servedRate()));
  put(image_, kSlewAt, static_cast<std::uint16_t>(overridden(slew_, C::slew, s)));
  put(image_, offsets::kOnGround.address, rawOnGround(s[C::ground] == 1));
  put(image_, offsets::kHeading.address, rawHeading(s[C::hdg]));
  put(image_, offsets::kIas.address, rawIas(s[C::ias]));
  put(image_, offsets::kAltitude.address, rawAltitude(s[C::alt]));
  put(image_, offsets::kLoad.address, rawLoad(s[C::g]));
  put(image_, offsets::kQnh.address, rawQnh(s[C::qnh]));
  put(image_, offsets::kGroundSpeed.address, rawGroundSpeed(s[C::gs]));
  put(image_, offsets::kLongitude.address, rawLongitude(s[C::lon]));
  put(image_, offsets::kLatitude.address, rawLatitude(s[C::lat]));
  put(image_, offsets::kEngineType.address, rawEngineIsJet(s[C::jet] == 1));
  put(image_, offsets::kVerticalSpeed.address, rawVerticalSpeed(s[C::vs]));
  // rowAt is negative before the first row; the airborne vertical speed is served as 0 then.
  const int row = flight_.rowAt(t_);
  put(image_, offsets::kAirborneVerticalSpeed.address,
      rawVerticalSpeed(row < 0 ? 0 : airborneVs_[static_cast<std::size_t>(row)]));
  // All the fuel in the centre tank, the other tanks empty.
  for (const auto& tank : offsets::kTanks) {
    put(image_, tank.level.address, std::uint32_t{0});
    put(image_, tank.capacity.address, std::uint32_t{0});
  }
  const RawTank centre = rawTankHolding(s[C::fuel]);
  // The first tank is written after the loop cleared it, so it alone holds the flight's fuel.
  put(image_, offsets::kTanks[0].level.address, centre.level);
  put(image_, offsets::kTanks[0].capacity.address, centre.capacity);
  // Written on every refresh, so a change made through options() shows from the next block.
  put(image_, kServerVersionAt, options_.serverVersion);
  put(image_, kSimulatorVersionAt, options_.simulatorVersion);
}

void StandInSimulator::read(std::uint32_t offset, std::span<std::uint8_t> out) const {
  // Zero-filled first, so bytes past the end of the space read as 0. For example, offset 0xFFFE
  // with 4 bytes copies 2 and leaves 2 zero; an offset at or past the end reads all zeros.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  if (offset >= kSpace) return;
  const std::size_t n = std::min<std::size_t>(out.size(), kSpace - offset);
  std::copy_n(image_.begin() + offset, n, out.begin());
}

void StandInSimulator::record(SimWrite w) {
  // The time is set here, so callers pass 0; the listener sees the copy stored in writes_.
  w.t = t_;
  writes_.push_back(w);
  if (listener_) listener_(writes_.back());
}

void StandInSimulator::emitText() {
  SimWrite w;
  w.what = SimWrite::What::text;
  w.text = pendingText_;
  w.seconds = textSeconds_;
  record(std::move(w));
}

void StandInSimulator::write(std::uint32_t offset, std::span<const std::uint8_t> data,
                             bool& textWritten) {
  // Reads up to two bytes in host order; bytes the record lacks stay 0.
  const auto u16 = [&] {
    std::uint16_t v = 0;
    std::memcpy(&v, data.data(), std::min<std::size_t>(data.size(), 2));
    return v;
  };
  // The versions are the server's own; the client's version is kept apart
  // so that it never shows through the simulator's version.
  if (offset == kClientVersionAt && data.size() == 2) {
    clientVersion_ = u16();
    return;
  }
  // Any write touching the version bytes is dropped whole, image and effects alike. A
  // client-version write that is not exactly two bytes falls inside this range and is dropped too.
  if (overlaps(offset, data.size(), kServerVersionAt, kSimulatorVersionAt + 4)) return;

  if (offset < kSpace && !options_.ignoresWrites) {
    const std::size_t n = std::min<std::size_t>(data.size(), kSpace - offset);
    std::copy_n(data.begin(), n, image_.begin() + offset);
  }
  // The row in force when the write arrives, kept so the Override can tell when a later row of the
  // flight takes over.
  const int row = flight_.rowAt(t_);
  if (offset == kSlewAt && data.size() == 2) {
    if (!options_.ignoresWrites) slew_ = {true, u16(), row};
    record({0, SimWrite::What::slew, {}, 0});
  } else if (offset == offsets::kSimRate.address && data.size() == 2) {
    writeRate(u16());
  } else if (offset == kTextAt && data.size() <= kTextSize) {
    std::string text(data.begin(), data.end());
    text = text.substr(0, text.find('\0'));
    text.erase(text.find_last_not_of(' ') + 1);
    pendingText_ = text;
    textWritten = true;
  } else if (offset == kTextSecondsAt && data.size() == 2) {
    textSeconds_ = u16();
    // The seconds follow the text and make it show.
    if (textWritten) {
      emitText();
      textWritten = false;
    }
  }
}

// Records lie back to back: an id, an offset and a size at pos, pos + 4 and pos + 8, with the data
// after the header. The walk stops at a zero id with answer 1, or at the first malformed record
// with 0; records before that point have already taken effect.
std::uint32_t StandInSimulator::serveBlock(std::span<std::uint8_t> block) {
  ++blocksServed_;
  refresh();
  bool textWritten = false;
  std::uint32_t answer = 0;
  std::size_t pos = 0;
  for (;;) {
    // A block that runs out before a zero id answers 0.
    if (pos + 4 > block.size()) break;
    const std::uint32_t id = ipc::load32(&block[pos]);
    if (id == 0) {
      answer = 1;
      break;
    }
    // The header size is picked before the id is checked; an unknown id fails the test on the next
    // line either way.
    const std::size_t header = id == ipc::kReadId ? ipc::kReadHeader : ipc::kWriteHeader;
    if ((id != ipc::kReadId && id != ipc::kWriteId) || pos + header > block.size()) break;
    const std::uint32_t offset = ipc::load32(&block[pos + 4]);
    const std::uint32_t size = ipc::load32(&block[pos + 8]);
    // Compared against the bytes that remain, which cannot underflow because pos + header was
    // checked just above.
    if (size > block.size() - pos - header) break;
    const auto data = block.subspan(pos + header, size);
    if (id == ipc::kReadId) {
      read(offset, data);
    } else {
      write(offset, data, textWritten);
    }
    pos += header + size;
  }
  // Text written without a seconds record in this block is still shown, with the seconds last set.
  if (textWritten) emitText();
  return answer;
}

}  // namespace aerotrace
