#pragma once

#include "monitor/session_state.h"
#include "sim/reader_pass.h"

namespace aerotrace {

// The two state fields the reader pass reads, taken on the window thread as
// the pass starts so that the pass never reads the state while it changes.
inline ReaderPassInputs readerPassInputs(const SessionState& s) {
  return {s.legActive(), static_cast<bool>(s.speechEnabled)};
}

}  // namespace aerotrace
