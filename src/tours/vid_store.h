#pragma once

#include <memory>
#include <string>

namespace aerotrace {

// Where the pilot's VID and his few other settings are kept between runs:
// the registry on Windows, a settings file on Linux, memory in tests.
class VidStore {
 public:
  static constexpr const char* kVid = "VID";
  // "1" while the pilot has the leg progress strip switched on.
  static constexpr const char* kLegProgress = "LegProgress";

  virtual ~VidStore() = default;
  // A setting by its name; empty when it is not stored or cannot be read.
  virtual std::string setting(const std::string& name) = 0;
  // Stores the setting as given; false when it could not be written.
  virtual bool setSetting(const std::string& name, const std::string& value) = 0;

  // The stored VID; empty when nothing is stored or the store cannot be read.
  std::string read() { return setting(kVid); }
  // Stores the VID as given; false when it could not be written.
  bool write(const std::string& vid) { return setSetting(kVid, vid); }
};

// The store of this platform.
std::unique_ptr<VidStore> createSystemVidStore();

}  // namespace aerotrace
