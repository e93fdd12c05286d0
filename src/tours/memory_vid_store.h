#pragma once

#include <map>
#include <string>

#include "tours/vid_store.h"

namespace aerotrace {

// A VID store in memory; it can be told to refuse writes.
class MemoryVidStore final : public VidStore {
 public:
  explicit MemoryVidStore(std::string vid = {}) : vid_(std::move(vid)) {}
  std::string read() override { return vid_; }
  bool write(const std::string& vid) override {
    if (failing_) return false;
    vid_ = vid;
    ++writes_;
    return true;
  }
  std::string readSetting(const std::string& name) override {
    const auto it = settings_.find(name);
    return it == settings_.end() ? std::string() : it->second;
  }
  void setSetting(const std::string& name, const std::string& value) { settings_[name] = value; }
  void setFailing(bool failing) { failing_ = failing; }
  int writes() const { return writes_; }

 private:
  std::string vid_;
  std::map<std::string, std::string> settings_;
  bool failing_ = false;
  int writes_ = 0;
};

}  // namespace aerotrace
