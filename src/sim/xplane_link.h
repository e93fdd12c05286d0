#pragma once

// The reader pass over X-Plane's own UDP interface (X-Plane 11 and 12):
// nothing to install in the simulator. The link subscribes to the datarefs
// it needs when it opens, keeps the latest of what X-Plane sends, and fills
// the same flight-data block, in the same units, as the FSUIPC link. The
// rate rule writes the simulation speed and the ground-speed multiplier
// back to 1. X-Plane has no slew mode and shows no text sent over UDP: on
// this link there is no slew rule and texts are only spoken.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/simulator_link.h"
#include "sim/udp_socket.h"
#include "sim/warning_repeat.h"

namespace aerotrace {

class XPlaneLink final : public SimulatorLink {
 public:
  using SocketFactory = std::function<std::unique_ptr<UdpSocket>()>;

  // How long a pass waits for X-Plane: for its first answer after the
  // subscriptions, and for news while the link is open. X-Plane answers
  // every frame it draws; silence this long is a simulator gone or hung.
  static constexpr int kFirstAnswerMs = 300;
  static constexpr int kSilenceMs = 1000;

  // `host` and `port`: where X-Plane listens (its own default port 49000).
  XPlaneLink(SocketFactory makeSocket, std::string host, std::uint16_t port);
  ~XPlaneLink() override;

  ReaderPassResult pass(FlightData& fd, const ReaderPassInputs& inputs) override;

  bool isOpen() const { return socket_ != nullptr; }

 private:
  bool open();
  void close();
  // Takes what X-Plane sent, waiting up to waitMs for the first of it;
  // true when anything of the simulator's came.
  bool receive(int waitMs);
  bool everyValueCame() const;
  void store(FlightData& fd) const;
  void write(std::size_t index, float value);
  std::optional<double> value(std::size_t i) const { return values_[i]; }

  SocketFactory makeSocket_;
  std::string host_;
  std::uint16_t port_;
  std::unique_ptr<UdpSocket> socket_;
  UdpAddress simulator_;
  bool answered_ = false;  // since the subscriptions were sent
  std::vector<std::optional<float>> values_;
  WarningRepeat rateWarning_;
};

}  // namespace aerotrace
