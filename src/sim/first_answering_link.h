#pragma once

// The desktop program's link: the first of its links that answers, in order
// (FSUIPC when its server is there, else X-Plane), kept while it answers.
// When the one in use fails, the pass after tries them all again, so a
// pilot who changes simulators needs no setting.

#include <memory>
#include <vector>

#include "sim/simulator_link.h"

namespace aerotrace {

class FirstAnsweringLink final : public SimulatorLink {
 public:
  explicit FirstAnsweringLink(std::vector<std::unique_ptr<SimulatorLink>> links)
      : links_(std::move(links)) {}

  ReaderPassResult pass(FlightData& fd, const ReaderPassInputs& inputs) override {
    if (inUse_ != nullptr) {
      ReaderPassResult r = inUse_->pass(fd, inputs);
      if (!fd.simConnected) inUse_ = nullptr;
      return r;
    }
    ReaderPassResult r;
    fd.simConnected = false;
    for (const auto& link : links_) {
      r = link->pass(fd, inputs);
      if (fd.simConnected) {
        inUse_ = link.get();
        break;
      }
    }
    return r;
  }

 private:
  std::vector<std::unique_ptr<SimulatorLink>> links_;
  SimulatorLink* inUse_ = nullptr;
};

}  // namespace aerotrace
