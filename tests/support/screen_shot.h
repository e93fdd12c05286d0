#pragma once

// Reading what the desktop program left behind: its event log, and
// pictures of a virtual display whose root is magenta, a colour the program
// never draws.

#include <QImage>
#include <QRect>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace aerotrace::testing {

inline const QRgb kRoot = qRgb(255, 0, 255);

inline std::vector<nlohmann::json> readLog(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line != "\r") events.push_back(nlohmann::json::parse(line));
  }
  return events;
}

inline QImage screenShot(const std::filesystem::path& file) {
  QImage image(QString::fromStdString(file.string()));
  return image.convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that is not the root's.
inline QRect drawn(const QImage& shot) {
  QRect box;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixel(x, y) != kRoot) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

inline int rootPixels(const QImage& shot, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += shot.pixel(x, y) == kRoot ? 1 : 0;
  }
  return n;
}

}  // namespace aerotrace::testing
