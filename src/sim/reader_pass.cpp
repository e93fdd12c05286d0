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

// Everything one pass reads, in one exchange.
struct PassReads {
  std::array<std::uint8_t, offsets::kAircraftTitle.size> title{};
  Raw slew{kSlew};
  Raw rate{offsets::kSimRate};
  Raw onGround{offsets::kOnGround};
  Raw heading{offsets::kHeading};
  Raw ias{offsets::kIas};
  Raw altitude{offsets::kAltitude};
  Raw load{offsets::kLoad};
  Raw qnh{offsets::kQnh};
  Raw groundSpeed{offsets::kGroundSpeed};
  Raw longitude{offsets::kLongitude};
  Raw latitude{offsets::kLatitude};
  Raw engineType{offsets::kEngineType};
  std::array<Raw, kTankCount> tankLevels{};
  std::array<Raw, kTankCount> tankCapacities{};

  PassReads() {
    for (std::size_t i = 0; i < kTankCount; ++i) {
      tankLevels[i].at = offsets::kTanks[i].level;
      tankCapacities[i].at = offsets::kTanks[i].capacity;
    }
  }

  // The pass's reads in the order they are queued; a new value is one line
  // here and one member above.
  template <typename Queue>
  bool queueAll(Queue&& read) {
    bool ok = read(offsets::kAircraftTitle, title.data());
    for (Raw* r : {&slew, &rate, &onGround, &heading, &ias, &altitude, &load, &qnh, &groundSpeed,
                   &longitude, &latitude, &engineType}) {
      ok = ok && read(r->at, r->bytes.data());
    }
    for (std::size_t i = 0; i < kTankCount; ++i) {
      ok = ok && read(tankLevels[i].at, tankLevels[i].bytes.data()) &&
           read(tankCapacities[i].at, tankCapacities[i].bytes.data());
    }
    return ok;
  }

  void store(FlightData& fd) const {
    fd.aircraftTitle = aircraftTitleFromBytes(title);
    fd.simRate = simRateFromRaw(rate.value());
    fd.onGround = onGroundFromRaw(onGround.value());
    fd.heading = headingFromRaw(heading.value());
    fd.ias = iasFromRaw(ias.value());
    fd.altitude = altitudeFromRaw(altitude.value());
    applyLoadReading(fd, static_cast<std::uint32_t>(load.value()));
    fd.qnh = qnhFromRaw(qnh.value());
    fd.groundSpeed = groundSpeedFromRaw(groundSpeed.value());
    fd.longitude = longitudeFromRaw(longitude.value());
    fd.latitude = latitudeFromRaw(latitude.value());
    fd.engineIsJet = engineIsJetFromRaw(engineType.value());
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
  const bool slewOn = reads.slew.value() == 1 && inputs.legActive;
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
