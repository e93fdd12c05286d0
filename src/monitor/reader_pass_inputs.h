#pragma once

#include <cstdint>

#include "monitor/session_state.h"
#include "sim/simulator_link.h"

namespace aerotrace {

// The two state fields the reader pass reads, and the clock's tick count,
// taken on the window thread as the pass starts so that the pass never reads
// the state while it changes.
inline ReaderPassInputs readerPassInputs(const SessionState& s, std::uint32_t tickCount) {
  return {s.legActive(), static_cast<bool>(s.speechEnabled), tickCount};
}

}  // namespace aerotrace
