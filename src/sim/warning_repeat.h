#pragma once

// When a warning about a standing condition is said: as soon as the
// condition is found, then at most once every 30 s while it lasts. A
// simulator that ignores a correction would otherwise hear it every pass.

#include <cstdint>
#include <optional>

namespace aerotrace {

class WarningRepeat {
 public:
  static constexpr std::uint32_t kRepeatMs = 30000;

  // One pass's finding at the tick count `nowMs`; true when the warning is
  // due now. The difference of two tick counts holds across their wrap.
  bool due(bool found, std::uint32_t nowMs) {
    if (!found) {
      lastSaid_.reset();
      return false;
    }
    if (lastSaid_ && static_cast<std::uint32_t>(nowMs - *lastSaid_) < kRepeatMs) return false;
    lastSaid_ = nowMs;
    return true;
  }

 private:
  std::optional<std::uint32_t> lastSaid_;  // while the condition lasts
};

}  // namespace aerotrace
