// An event log read by aerotrace-leg-summary: any lines give a summary.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/leg_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  aerotrace::legSummary(lines);
  return 0;
}
