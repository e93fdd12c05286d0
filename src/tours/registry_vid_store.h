#pragma once

#include <string>

#include "tours/vid_store.h"

namespace aerotrace {

// Each setting as a string value of its name (the VID as "VID") under a key
// of HKEY_CURRENT_USER. Reading never creates the key; writing creates it
// when missing. A value is never deleted.
class RegistryVidStore final : public VidStore {
 public:
  static constexpr const char* kProgramKey = "Software\\ORVANTAESTRIA\\Aerotrace\\";

  explicit RegistryVidStore(std::string subKey = kProgramKey) : subKey_(std::move(subKey)) {}
  std::string setting(const std::string& name) override;
  bool setSetting(const std::string& name, const std::string& value) override;

 private:
  std::string subKey_;
};

}  // namespace aerotrace
