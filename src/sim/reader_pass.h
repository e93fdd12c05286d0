#pragma once

// The reader pass over FSUIPC: the link is opened (with its handshake) when
// it is not open and kept open between passes; every read of the pass goes
// in one exchange, and the simulator text and the slew and rate corrections
// in at most one more, only when there is something to write. A failed
// exchange closes the link; a later pass opens it again.

#include <cstdint>
#include <memory>

#include "sim/flight_data.h"
#include "sim/ipc_client.h"
#include "sim/simulator_link.h"
#include "sim/warning_repeat.h"

namespace aerotrace {

class RWFSUIPC final : public SimulatorLink {
 public:
  static constexpr std::uint16_t kSlewOff = 0;
  static constexpr std::uint16_t kNormalRate = 256;

  explicit RWFSUIPC(IpcClient& ipc) : ipc_(ipc) {}

  // Leaves re-arming the monitor timer to the caller, which does it as soon
  // as this returns.
  ReaderPassResult Execute(FlightData& fd, const ReaderPassInputs& inputs);
  ReaderPassResult pass(FlightData& fd, const ReaderPassInputs& inputs) override {
    return Execute(fd, inputs);
  }

 private:
  // Fails the pass: the link closes and only simConnected changes.
  ReaderPassResult lost(FlightData& fd);

  IpcClient& ipc_;
  WarningRepeat slewWarning_;
  WarningRepeat rateWarning_;
};

// The IPC client with the transport it runs on, as one link.
class FsuipcLink final : public SimulatorLink {
 public:
  explicit FsuipcLink(std::unique_ptr<IpcTransport> transport)
      : transport_(std::move(transport)), client_(*transport_), pass_(client_) {}
  ReaderPassResult pass(FlightData& fd, const ReaderPassInputs& inputs) override {
    return pass_.Execute(fd, inputs);
  }
  IpcClient& client() { return client_; }

 private:
  std::unique_ptr<IpcTransport> transport_;
  IpcClient client_;
  RWFSUIPC pass_;
};

}  // namespace aerotrace
