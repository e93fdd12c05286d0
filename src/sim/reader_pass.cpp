#include "sim/reader_pass.h"

#include <array>
#include <span>

#include "core/messages.h"
#include "sim/conversions.h"
#include "sim/offsets.h"

namespace aerotrace {

namespace {

constexpr std::uint32_t kSimTextOffset = 0x3380;
constexpr std::uint32_t kSimTextSecondsOffset = 0x32FA;
constexpr offsets::Offset kSlew{0x05DC, 2};

// One value's raw bytes as the exchange leaves them.
struct Raw {
  offsets::Offset at;
  std::array<std::uint8_t, 8> bytes{};
  std::int64_t value() const { return rawInteger(std::span(bytes.data(), at.size)); }
};

using Store = void (*)(FlightData&, std::int64_t);
struct ValueRead {
  offsets::Offset at;
  Store store;  // what the value becomes in the block; none: the pass's own
};

// The pass's reads of single values, in the order they are queued, each
// with what it becomes: a new value is one line here.
constexpr ValueRead kValueReads[] = {
    {kSlew, nullptr},  // for the slew rule
    {offsets::kSimRate, [](FlightData& fd, std::int64_t r) { fd.simRate = simRateFromRaw(r); }},
    {offsets::kOnGround, [](FlightData& fd, std::int64_t r) { fd.onGround = onGroundFromRaw(r); }},
    {offsets::kHeading, [](FlightData& fd, std::int64_t r) { fd.heading = headingFromRaw(r); }},
    {offsets::kIas, [](FlightData& fd, std::int64_t r) { fd.ias = iasFromRaw(r); }},
    {offsets::kAltitude, [](FlightData& fd, std::int64_t r) { fd.altitude = altitudeFromRaw(r); }},
    {offsets::kVerticalSpeed,
     [](FlightData& fd, std::int64_t r) { fd.verticalSpeed = verticalSpeedFromRaw(r); }},
    {offsets::kAirborneVerticalSpeed,
     [](FlightData& fd, std::int64_t r) { fd.airborneVerticalSpeed = verticalSpeedFromRaw(r); }},
    {offsets::kLoad,
     [](FlightData& fd, std::int64_t r) { applyLoadReading(fd, static_cast<std::uint32_t>(r)); }},
    {offsets::kQnh, [](FlightData& fd, std::int64_t r) { fd.qnh = qnhFromRaw(r); }},
    {offsets::kGroundSpeed,
     [](FlightData& fd, std::int64_t r) { fd.groundSpeed = groundSpeedFromRaw(r); }},
    {offsets::kLongitude,
     [](FlightData& fd, std::int64_t r) { fd.longitude = longitudeFromRaw(r); }},
    {offsets::kLatitude, [](FlightData& fd, std::int64_t r) { fd.latitude = latitudeFromRaw(r); }},
    {offsets::kEngineType,
     [](FlightData& fd, std::int64_t r) { fd.engineIsJet = engineIsJetFromRaw(r); }},
};
constexpr std::size_t kSlewRead = 0;

// Everything one pass reads, in one exchange: the title, the values above,
// then the tanks.
struct PassReads {
  std::array<std::uint8_t, offsets::kAircraftTitle.size> title{};
  std::array<Raw, std::size(kValueReads)> values{};
  std::array<Raw, kTankCount> tankLevels{};
  std::array<Raw, kTankCount> tankCapacities{};

  PassReads() {
    for (std::size_t i = 0; i < values.size(); ++i) values[i].at = kValueReads[i].at;
    for (std::size_t i = 0; i < kTankCount; ++i) {
      tankLevels[i].at = offsets::kTanks[i].level;
      tankCapacities[i].at = offsets::kTanks[i].capacity;
    }
  }

  std::int64_t slew() const { return values[kSlewRead].value(); }

  template <typename Queue>
  bool queueAll(Queue&& read) {
    bool ok = read(offsets::kAircraftTitle, title.data());
    for (Raw& r : values) ok = ok && read(r.at, r.bytes.data());
    for (std::size_t i = 0; i < kTankCount; ++i) {
      ok = ok && read(tankLevels[i].at, tankLevels[i].bytes.data()) &&
           read(tankCapacities[i].at, tankCapacities[i].bytes.data());
    }
    return ok;
  }

  void store(FlightData& fd) const {
    fd.aircraftTitle = aircraftTitleFromBytes(title);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (kValueReads[i].store != nullptr) kValueReads[i].store(fd, values[i].value());
    }
    for (std::size_t i = 0; i < kTankCount; ++i) {
      fd.tanks[i].level = tankLevelFromRaw(tankLevels[i].value());
      fd.tanks[i].capacity = tankCapacityFromRaw(tankCapacities[i].value());
    }
    fd.fuelTotal = fuelTotalFromTanks(fd.tanks);
  }
};

}  // namespace

ReaderPassResult RWFSUIPC::lost(FlightData& fd) {
  ipc_.ipcClose();
  fd.simConnected = false;
  return {};
}

ReaderPassResult RWFSUIPC::Execute(FlightData& fd, const ReaderPassInputs& inputs) {
  IpcResult r;
  if (!ipc_.isOpen() && !ipc_.ipcOpen(0, r)) return lost(fd);

  // The reads land in the pass's own buffers, and reach the block only
  // when the whole exchange succeeded.
  PassReads reads;
  const bool queued = reads.queueAll(
      [&](offsets::Offset o, void* into) { return ipc_.ipcRead(o.address, o.size, into, r); });
  if (!queued || !ipc_.ipcProcess(r)) return lost(fd);
  reads.store(fd);
  fd.simConnected = true;

  ReaderPassResult out;
  out.opened = true;

  // The corrections found in this pass, and the outbox, in one more
  // exchange. The flag is cleared before the bytes are taken, so a text
  // written meanwhile stays pending.
  bool writing = false;
  bool textSent = false;
  if (fd.simTextPending) {
    fd.simTextPending = false;
    textSent = true;
    const std::uint16_t seconds = static_cast<std::uint16_t>(fd.simTextSeconds & 0xFFFF);
    writing |= ipc_.ipcWrite(kSimTextOffset, static_cast<std::uint32_t>(fd.simText.size()),
                             fd.simText.data(), r);
    writing |= ipc_.ipcWrite(kSimTextSecondsOffset, 2, &seconds, r);
  }
  const bool slewOn = reads.slew() == 1 && inputs.legActive;
  if (slewOn) {
    const std::uint16_t off = kSlewOff;
    writing |= ipc_.ipcWrite(kSlew.address, kSlew.size, &off, r);
  }
  const bool rateHigh = fd.simRate > kNormalRate;
  if (rateHigh) {
    const std::uint16_t normal = kNormalRate;
    writing |= ipc_.ipcWrite(offsets::kSimRate.address, offsets::kSimRate.size, &normal, r);
  }
  if (writing && !ipc_.ipcProcess(r)) {
    // The text was not shown: it waits for the next link.
    if (textSent) fd.simTextPending = true;
    return lost(fd);
  }

  // Said when found, then every 30 s while it lasts: the correction is
  // written every pass, but a simulator that ignores it is not nagged.
  if (slewWarning_.due(slewOn, inputs.nowMs) && inputs.speechEnabled) {
    out.spoken.emplace_back(msg::kSlewNotAllowed);
  }
  if (rateWarning_.due(rateHigh, inputs.nowMs) && inputs.speechEnabled) {
    out.spoken.emplace_back(msg::kSimRateTooHigh);
  }
  return out;
}

}  // namespace aerotrace
