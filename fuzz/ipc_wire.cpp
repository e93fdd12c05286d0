// The Linux transport's packets between the program and the simulator
// process: a packet either decodes to what encodes to it again, or to nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/ipc_socket_wire.h"

namespace wire = aerotrace::ipcwire;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view packet(reinterpret_cast<const char*>(data), size);
  if (const auto request = wire::decodeRequest(packet)) {
    const auto again = wire::decodeRequest(wire::encode(*request));
    if (!again || again->sequence != request->sequence || again->message != request->message ||
        again->wParam != request->wParam || again->lParam != request->lParam ||
        again->atomName != request->atomName) {
      __builtin_trap();
    }
  }
  if (const auto reply = wire::decodeReply(packet)) {
    const auto again = wire::decodeReply(wire::encode(*reply));
    if (!again || again->sequence != reply->sequence || again->answer != reply->answer) {
      __builtin_trap();
    }
  }
  return 0;
}
