#pragma once

// Where X-Plane listens, a setting beside the VID: "XPlaneHost" (a name or
// a dotted address) and "XPlanePort". Without them, or with a port that is
// no number from 1 to 65535, X-Plane's own default on this machine.

#include <cstdint>
#include <string>

#include "tours/vid_store.h"

namespace aerotrace {

struct XPlaneSetting {
  std::string host = "127.0.0.1";
  std::uint16_t port = 49000;
};

XPlaneSetting readXPlaneSetting(VidStore& store);

}  // namespace aerotrace
