#pragma once

#include <cstdint>
#include <functional>

#include "core/document_opener.h"
#include "monitor/session_state.h"
#include "monitor/view.h"
#include "results/result_store.h"
#include "tours/tour_data.h"

namespace aerotrace {

// What the report's handlers and the kept legs' uploads work on: the
// program's state, the data module, what the pilot sees and the browser.
// The session holds one for as long as it lives.
struct ReportContext {
  SessionState& state;
  TfD& data;
  View& view;
  DocumentOpener& opener;
  // Arms the monitor timer (Timer1) again once the report closes; may be
  // empty.
  std::function<void()> enableTimer;
  // Milliseconds of the program's clock, for the kept legs' retry interval.
  std::function<std::int64_t()> nowMs;
  StoreOptions store;
};

}  // namespace aerotrace
