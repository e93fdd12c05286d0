#pragma once

// The desktop program's way to the simulator: FSUIPC when its server
// answers, else X-Plane at the given address, whichever answers first.

#include <cstdint>
#include <memory>
#include <string>

#include "sim/simulator_link.h"

namespace aerotrace {

// `host` and `port`: where X-Plane listens.
std::unique_ptr<SimulatorLink> desktopLink(const std::string& host, std::uint16_t port);

}  // namespace aerotrace
