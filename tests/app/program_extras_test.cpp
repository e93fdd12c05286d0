// The program's command line in both builds: the demonstration build's
// options, and a pilot's build that knows each of them only to refuse it.
#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/harness/demo_extras.h"
#include "app/no_extras.h"

namespace aerotrace {
namespace {

// Parses ARGS after the program's name; false when the parser or the
// extras refuse them.
bool take(ProgramExtras& extras, const QStringList& args) {
  QCommandLineParser parser;
  parser.addHelpOption();
  extras.addOptions(parser);
  if (!parser.parse(QStringList{"aerotrace"} + args)) return false;
  return extras.takeOptions(parser);
}

// The options that --help shows for the demonstration build, with a value
// where they take one.
std::vector<QStringList> demoOptions() {
  DemoExtras demo;
  QCommandLineParser parser;
  demo.addOptions(parser);
  std::vector<QStringList> options;
  // Each at the start of its line: the descriptions name options too.
  const QRegularExpression option(R"(^ +--([a-z-]+)( <[^>]+>)?)",
                                  QRegularExpression::MultilineOption);
  for (auto it = option.globalMatch(parser.helpText()); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QStringList args{"--" + m.captured(1)};
    if (!m.captured(2).isEmpty()) args << "1";
    options.push_back(args);
  }
  return options;
}

TEST(ProgramExtrasTest, APilotsBuildRefusesEveryOptionOfTheDemonstrationBuildByName) {
  const std::vector<QStringList> options = demoOptions();
  ASSERT_GE(options.size(), 6u);
  for (const QStringList& args : options) {
    std::vector<QString> told;
    NoExtras pilots([&told](const QString& text) { told.push_back(text); });
    EXPECT_FALSE(take(pilots, args)) << args.join(' ').toStdString();
    ASSERT_EQ(told.size(), 1u) << args.join(' ').toStdString();
    EXPECT_TRUE(
        told[0].startsWith("aerotrace: " + args[0] + " is an option for demonstrations and tests"))
        << told[0].toStdString();
  }

  // Without them it starts, and its help shows none of them.
  std::vector<QString> told;
  NoExtras pilots([&told](const QString& text) { told.push_back(text); });
  EXPECT_TRUE(take(pilots, {}));
  EXPECT_TRUE(told.empty());
  QCommandLineParser parser;
  pilots.addOptions(parser);
  EXPECT_FALSE(parser.helpText().contains("--")) << parser.helpText().toStdString();
}

TEST(ProgramExtrasTest, TheDemonstrationBuildRefusesBadValuesBeforeAnythingStarts) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "aerotrace-program-extras";
  std::filesystem::create_directories(dir);
  const auto write = [&dir](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return QString::fromStdString((dir / name).string());
  };
  const QString good = write("good.csv", "t,action\n0,start\n5,close-upload quit\n");
  const QString unknown = write("unknown.csv", "t,action\n0,start\n5,land\n");
  const QString unreadable = QString::fromStdString((dir / "missing.csv").string());
  const QString log = QString::fromStdString((dir / "events.jsonl").string());
  const QString noFolder = QString::fromStdString((dir / "none" / "events.jsonl").string());

  const struct {
    QStringList args;
    bool taken;
  } cases[] = {
      {{}, true},
      {{"--pilot", good, "--event-log", log, "--time-scale", "20", "--headless"}, true},
      {{"--time-scale", "1000", "--clock-origin", "2026-01-01T12:00:00Z"}, true},
      {{"--time-scale", "0"}, false},
      {{"--time-scale", "1000.5"}, false},
      {{"--time-scale", "fast"}, false},
      {{"--clock-origin", "2026-02-30T12:00:00Z"}, false},
      {{"--pilot", unknown}, false},
      {{"--pilot", unreadable}, false},
      {{"--event-log", noFolder}, false},
  };
  for (const auto& c : cases) {
    DemoExtras demo;
    EXPECT_EQ(take(demo, c.args), c.taken) << c.args.join(' ').toStdString();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace aerotrace
