#include "tours/xplane_setting.h"

#include <charconv>

namespace aerotrace {

XPlaneSetting readXPlaneSetting(VidStore& store) {
  XPlaneSetting s;
  if (std::string host = store.setting("XPlaneHost"); !host.empty()) s.host = std::move(host);
  const std::string port = store.setting("XPlanePort");
  std::uint16_t p = 0;
  const auto r = std::from_chars(port.data(), port.data() + port.size(), p);
  if (r.ec == std::errc() && r.ptr == port.data() + port.size() && p != 0) s.port = p;
  return s;
}

}  // namespace aerotrace
