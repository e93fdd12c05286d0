#pragma once

#include <map>
#include <string>

#include "tours/vid_store.h"

namespace aerotrace {

// A VID store in memory; it can be told to refuse writes.
class MemoryVidStore final : public VidStore {
 public:
  explicit MemoryVidStore(std::string vid = {}) { settings_[kVid] = std::move(vid); }
  std::string setting(const std::string& name) override {
    const auto it = settings_.find(name);
    return it == settings_.end() ? std::string() : it->second;
  }
  bool setSetting(const std::string& name, const std::string& value) override {
    if (failing_) return false;
    settings_[name] = value;
    ++writes_;
    return true;
  }
  void setFailing(bool failing) { failing_ = failing; }
  int writes() const { return writes_; }

 private:
  std::map<std::string, std::string> settings_;
  bool failing_ = false;
  int writes_ = 0;
};

}  // namespace aerotrace
