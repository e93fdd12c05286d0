#pragma once

#include <filesystem>
#include <string>

#include "tours/vid_store.h"

namespace aerotrace {

// Each setting as a line "<name>=<value>" of a small settings file (the VID
// as "VID=..."); the other lines of the file are kept when one is written.
class FileVidStore final : public VidStore {
 public:
  explicit FileVidStore(std::filesystem::path file) : file_(std::move(file)) {}
  std::string setting(const std::string& name) override;
  bool setSetting(const std::string& name, const std::string& value) override;

  // $XDG_CONFIG_HOME/ORVANTAESTRIA/Aerotrace.conf, or under ~/.config when
  // XDG_CONFIG_HOME is not set to an absolute path; empty without either.
  static std::filesystem::path defaultPath();

 private:
  std::filesystem::path file_;
};

}  // namespace aerotrace
