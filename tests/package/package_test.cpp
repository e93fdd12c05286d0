// The Windows package, unpacked into an empty folder and run from there
// under Wine with a clean environment and a fresh prefix (run_package.sh,
// a CTest fixture before this program): the program links to the stand-in
// simulator, lists the legs of its built-in MariaDB tours database (over
// TLS, the server's certificate verified through Windows' store), shows
// the bar and the panel, loads every DLL of the package and no DLL from
// anywhere but the package and Windows itself, and has none of the options
// for demonstrations and tests; and making the package changed nothing in
// the build under test.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "screen_shot.h"
#include "xwd_image.h"

namespace {

namespace fs = std::filesystem;
using namespace aerotrace::testing;

const fs::path kOut = AEROTRACE_PACKAGE_OUT;

// The screen as it stood still once the program had linked.
const QImage& screen() {
  static const QImage image = xwdImage(fileText(kOut / "screen.xwd"));
  return image;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// The Windows paths of the DLLs in Wine's loaddll record, in lower case:
//   ...build_module Loaded L"C:\\windows\\system32\\kernel32.dll" at ...: builtin
std::set<std::string> loadedDlls() {
  std::set<std::string> out;
  for (const std::string& line : lines(fileText(kOut / "loaddll.txt"))) {
    const auto begin = line.find("Loaded L\"");
    if (begin == std::string::npos) continue;
    const auto end = line.find('"', begin + 9);
    std::string path = line.substr(begin + 9, end - begin - 9);
    std::string plain;
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\') ++i;
      plain += path[i];
    }
    out.insert(lower(plain));
  }
  return out;
}

TEST(PackageTest, LoadsEveryDllOfThePackageAndNoneFromElsewhere) {
  std::set<std::string> packaged;  // as "platforms\qwindows.dll"
  for (std::string file : lines(fileText(kOut / "files.txt"))) {
    std::replace(file.begin(), file.end(), '/', '\\');
    if (lower(file).ends_with(".dll")) packaged.insert(lower(file));
  }
  ASSERT_FALSE(packaged.empty());

  std::set<std::string> fromPackage, fromElsewhere;
  for (const std::string& path : loadedDlls()) {
    const auto at = path.find("\\unpacked\\aerotrace-");
    if (at != std::string::npos) {
      const std::string file = path.substr(path.find('\\', at + 11) + 1);
      if (file.ends_with(".dll")) fromPackage.insert(file);
    } else if (!path.starts_with("c:\\windows\\")) {
      fromElsewhere.insert(path);
    }
  }
  EXPECT_EQ(fromPackage, packaged);
  EXPECT_TRUE(fromElsewhere.empty()) << *fromElsewhere.begin();
  // The program itself, the Windows platform and the styles at least.
  for (const char* dll : {"qt6core.dll", "qt6widgets.dll", "libmariadb.dll",
                          "platforms\\qwindows.dll", "styles\\qwindowsvistastyle.dll"}) {
    EXPECT_TRUE(packaged.contains(dll)) << dll;
  }
}

TEST(PackageTest, HoldsTheWorldListTheWorldMapAndThePilotsTexts) {
  const std::vector<std::string> files = lines(fileText(kOut / "files.txt"));
  for (const char* file : {"aerotrace.exe", "airports.csv", "world-50m.map", "READ-ME.txt",
                           "licenses/LGPL-3.0-only.txt", "licenses/LGPL-2.1.txt",
                           "licenses/sqlite.txt", "licenses/README.txt"}) {
    EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
  }
}

TEST(PackageTest, LinksAndListsTheLegsFromMariaDb) {
  ASSERT_FALSE(screen().isNull()) << "see " << (kOut / "wine.log");
  const QPoint window = drawn(screen()).topLeft();
  // The lamp on the bar is green.
  EXPECT_EQ(screen().pixel(window + QPoint(8, 10)), qRgb(0, 128, 0));

  // START is offered on the panel, under the bar, only with a leg from the
  // database to fly: the package's program knows no other than MariaDB's.
  const QImage start = QImage(AEROTRACE_START_PICTURE).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(start.isNull());
  const QPoint at = window + QPoint(347, 20 + 321);
  int opaque = 0, same = 0;
  for (int y = 0; y < start.height(); ++y) {
    for (int x = 0; x < start.width(); ++x) {
      if (qAlpha(start.pixel(x, y)) != 255) continue;
      ++opaque;
      same += screen().pixel(at + QPoint(x, y)) == start.pixel(x, y) ? 1 : 0;
    }
  }
  ASSERT_GT(opaque, 0);
  EXPECT_EQ(same, opaque) << "START is not shown where it stands on the panel";
}

TEST(PackageTest, ShowsTheBarWithThePanelOutAndNothingElse) {
  const QImage& panel = screen();
  ASSERT_FALSE(panel.isNull());
  const QRect area = drawn(panel);
  // The bar over the panel, which is as wide as the panel; beside the
  // narrow bar the screen shows through.
  EXPECT_EQ(area.size(), QSize(431, 20 + 365));
  const QRect besideBar(area.left() + 71, area.top(), 431 - 71, 20);
  EXPECT_EQ(rootPixels(panel, besideBar), besideBar.width() * besideBar.height());
  EXPECT_EQ(rootPixels(panel, area.adjusted(0, 20, 0, 0)), 0);
}

// Packaging only reads the build under test: its configuration and its
// build record are as they were.
TEST(PackageTest, LeavesTheBuildUnderTestAsItWas) {
  const std::string before = fileText(kOut / "build-before.txt");
  EXPECT_NE(before.find("CMakeCache.txt"), std::string::npos) << before;
  EXPECT_EQ(fileText(kOut / "build-after.txt"), before);
}

TEST(PackageTest, RefusesTheOptionsForDemonstrationsAndTests) {
  const std::string said = fileText(kOut / "refusal.err");
  EXPECT_EQ(fileText(kOut / "refusal.status"), "2\n");
  EXPECT_NE(said.find("--pilot is an option for demonstrations and tests"), std::string::npos)
      << said;
}

}  // namespace
