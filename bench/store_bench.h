#pragma once

// What the local store's benchmarks share: the store's folder (a
// temporary one, removed at the end, or the one given) and their figures.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace aerotrace::bench {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline double longest(const std::vector<double>& v) {
  return *std::max_element(v.begin(), v.end());
}

// The folder given on the command line, or a fresh temporary one that goes
// with this object.
class StoreFolder {
 public:
  explicit StoreFolder(const char* given) : temporary_(given == nullptr) {
    if (given != nullptr) {
      path_ = given;
      return;
    }
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("aerotrace-bench-" + std::to_string(rd()));
  }
  ~StoreFolder() {
    std::error_code ec;
    if (temporary_) std::filesystem::remove_all(path_, ec);
  }
  StoreFolder(const StoreFolder&) = delete;
  StoreFolder& operator=(const StoreFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool temporary_;
};

}  // namespace aerotrace::bench
