#pragma once

// A file's bytes, the one way the tests and the benchmarks read a file whole.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace aerotrace::testing {

// Nothing when the file cannot be opened.
inline std::optional<std::string> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// For reading back what a program wrote: a file it has not written (yet)
// reads as empty, so the comparison that follows names the fault.
inline std::string fileText(const std::filesystem::path& path) {
  return fileBytes(path).value_or(std::string());
}

// For inputs a test cannot do without (a schema, a fixture's settings): a
// missing one is an error, not an empty text.
inline std::string requiredFileText(const std::filesystem::path& path) {
  std::optional<std::string> bytes = fileBytes(path);
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return std::move(*bytes);
}

}  // namespace aerotrace::testing
