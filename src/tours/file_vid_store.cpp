/*
 * Keeps named settings as name=value lines of one text file. setting rereads the whole file on
 * each call and returns the text after the first line that begins with the name and '='.
 * setSetting rereads the file, replaces that first matching line or appends one, and writes every
 * line to a temporary file that is renamed over the original. With an empty path, setting returns
 * empty and setSetting returns false.
 */
#include "tours/file_vid_store.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace aerotrace {
namespace {

// A missing or unreadable file gives no lines. A trailing CR is dropped so CRLF lines still match
// keys; the rewrite ends each line with LF only.
std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::filesystem::path FileVidStore::defaultPath() {
  std::filesystem::path base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, and HOME/.config is used instead.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return base / "ORVANTAESTRIA" / "Aerotrace.conf";
}

std::string FileVidStore::setting(const std::string& name) {
  if (file_.empty()) return {};
  const std::string key = name + "=";
  for (const std::string& line : readLines(file_)) {
    if (line.starts_with(key)) return line.substr(key.size());
  }
  return {};
}

bool FileVidStore::setSetting(const std::string& name, const std::string& value) {
  // A name with '=', or a line break in the name or value, is refused, since the next read would
  // split or misread that line.
  const bool oneLine = (name + value).find_first_of("\r\n") == std::string::npos;
  if (file_.empty() || name.empty() || name.find('=') != std::string::npos || !oneLine) {
    return false;
  }
  const std::string key = name + "=";
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return false;

  std::vector<std::string> lines = readLines(file_);
  bool replaced = false;
  for (std::string& line : lines) {
    if (line.starts_with(key)) {
      line = key + value;
      replaced = true;
      break;
    }
  }
  // Only the first matching line is rewritten; later duplicates stay, and setting never reaches
  // them.
  if (!replaced) lines.push_back(key + value);

  // Written beside the file and renamed over it, so a failed write never
  // leaves half a file behind.
  std::filesystem::path temp = file_;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace aerotrace
