// aerotrace-logbook over the store that a replayed demo flight leaves: what
// it prints, its exit statuses, and its GPX read back by another program
// (Debian's gpsbabel).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/date_text.h"
#include "file_text.h"
#include "replay/replay.h"
#include "store/local_store.h"
#include "temp_folder.h"

namespace aerotrace::testing {
namespace {

namespace fs = std::filesystem;

// status stays -1 unless the command ran and exited normally.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs the command through the shell, collecting standard output from the pipe and sending
// standard error to errFile, which is read only after pclose has waited for the command to end.
ToolRun run(const std::string& command, const fs::path& errFile) {
  ToolRun r;
  FILE* p = popen((command + " 2>" + errFile.string()).c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  // fread returns 0 at the end of output, which ends the loop.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = fileText(errFile);
  return r;
}

// The demo flight replayed once into a data folder of the test's own.
class LogbookCommandTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite: every test reads the store this replay leaves under data. The
  // replay reads its tours from a copy inside the folder through the sqlite: URL, and its printed
  // lines are dropped.
  static void SetUpTestSuite() {
    folder_ = new TempFolder("aerotrace-logbook-command");
    fs::create_directories(folder_->path());
    const fs::path tours = folder_->path() / "tours.sqlite";
    fs::copy_file(AEROTRACE_DEMO_TOURS_DB, tours);
    ReplayOptions o = parseReplayArguments(
        {"--data-dir", (folder_->path() / "data").string(), AEROTRACE_DEMO_FLIGHT});
    o.toursUrl = "sqlite:" + tours.string();
    Replay replay(FlightFile::load(AEROTRACE_DEMO_FLIGHT), o, [](const std::string&) {});
    replay.run();
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static fs::path data() { return folder_->path() / "data"; }
  static fs::path path(const std::string& name) { return folder_->path() / name; }
  // Each run overwrites the same stderr.txt; ToolRun.err holds only the latest run's errors.
  ToolRun logbook(const std::string& args, const fs::path& dataDir = data()) {
    return run(std::string(AEROTRACE_LOGBOOK_TOOL) + " --data-dir " + dataDir.string() + " " + args,
               path("stderr.txt"));
  }

  static TempFolder* folder_;
};

TempFolder* LogbookCommandTest::folder_ = nullptr;

TEST_F(LogbookCommandTest, ListsShowsAndExportsTheDemoFlight) {
  const ToolRun list = logbook("list");
  EXPECT_EQ(list.status, 0) << list.err;
  // The tour name and leg description are joined as "Alpine Hops 1", followed by points, landing
  // rate and upload state.
  EXPECT_EQ(list.out, "1  2026-01-01  LOWI  EDDM  Alpine Hops 1  20  -142 fpm  uploaded\n");

  const ToolRun show = logbook("show 1");
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find("Landing:     -142 fpm\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("1. Kufstein gap, below 250 kts  10 points  Wrong speed.\n"),
            std::string::npos)
      << show.out;

  // Each format is exported twice, once to standard output and once to a file; the file must hold
  // exactly what was printed, and writing the file prints nothing.
  for (const char* format : {"gpx", "kml", "csv"}) {
    const ToolRun out = logbook(std::string("export ") + format + " 1");
    EXPECT_EQ(out.status, 0) << format << out.err;
    const fs::path file = path(std::string("demo.") + format);
    const ToolRun saved = logbook(std::string("export ") + format + " 1 " + file.string());
    EXPECT_EQ(saved.status, 0) << format << saved.err;
    EXPECT_TRUE(saved.out.empty()) << format;
    EXPECT_EQ(fileText(file), out.out) << format;
  }
}

TEST_F(LogbookCommandTest, BadInputIsExitTwoWithAMessage) {
  fs::create_directories(path("not-a-store"));
  // A file under the store's name that holds text must be refused, not read as a logbook.
  std::ofstream(path("not-a-store") / LocalStore::kFileName) << "the pilot's notes\n";
  const struct {
    std::string args;
    fs::path dataDir;
    std::string message;
  } cases[] = {
      {"fly", data(), "unknown command \"fly\""},
      {"show 9", data(), "the logbook has no entry 9"},
      {"show first", data(), "\"first\" is not an entry's id"},
      {"show", data(), "show wants one entry's id"},
      {"export svg 1", data(), "\"svg\" is not an export format (gpx, kml, csv)"},
      {"list", path("nowhere"), "there is no logbook in " + path("nowhere").string()},
      {"list", path("not-a-store"), "store.sqlite is not a database"},
  };
  for (const auto& c : cases) {
    const ToolRun r = logbook(c.args, c.dataDir);
    // Status 2 marks bad input, and nothing may reach standard output then.
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
  // Listing a folder that does not exist must not create a store there.
  EXPECT_FALSE(fs::exists(path("nowhere"))) << "looking made a store";
}

TEST_F(LogbookCommandTest, AnExportToAFolderThatCannotBeWrittenLeavesNothing) {
  const fs::path locked = path("locked");
  fs::create_directories(locked);
  // Read and enter only, with no write, so saving a file into the folder fails.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // For the superuser the permission does not stop the write, so the target moves under a folder
  // that does not exist.
  const bool root = ::geteuid() == 0;  // the superuser writes anyway
  const fs::path target = root ? path("missing") / "leg.gpx" : locked / "leg.gpx";
  const ToolRun r = logbook("export gpx 1 " + target.string());
  // Write access comes back before any check, so the folder can still be cleaned up if a check
  // fails.
  fs::permissions(locked, fs::perms::owner_all);
  // Status 1, not 2: the arguments were good, and the write failed.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot save " + target.string() + ": the folder " +
                       target.parent_path().string() + " cannot be written"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::is_empty(locked));
  EXPECT_FALSE(fs::exists(path("missing")));
}

// Every trail point comes back from another program's reading, in order,
// at the same place and time.
TEST_F(LogbookCommandTest, GpsbabelReadsTheGpxBackWithEveryTrailPoint) {
  const fs::path gpx = path("babel-in.gpx");
  const fs::path back = path("babel-out.gpx");
  ASSERT_EQ(logbook("export gpx 1 " + gpx.string()).status, 0);
  const ToolRun babel = run("gpsbabel -i gpx -f " + gpx.string() + " -o gpx -F " + back.string(),
                            path("babel-stderr.txt"));
  ASSERT_EQ(babel.status, 0) << "gpsbabel (scripts/setup installs it): " << babel.err;

  std::vector<TrailPoint> trail;
  {
    // The block closes the store as soon as the trail is copied out.
    auto store = LocalStore::open(data());
    trail = store->logbookEntry(1)->trail;
  }
  // More than 300 points, so the comparison covers a long trail, not a handful.
  ASSERT_GT(trail.size(), 300u);
  const std::string text = requiredFileText(back);
  // Captures latitude, longitude and time; the elevation must be present but is not compared.
  const std::regex point(
      "<trkpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">\\s*<ele>[-0-9.]+</ele>\\s*"
      "<time>([^<]+)</time>");
  std::size_t i = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), point);
       it != std::sregex_iterator(); ++it, ++i) {
    // Stops before trail[i] would read past the end if gpsbabel gave back extra points.
    ASSERT_LT(i, trail.size());
    EXPECT_NEAR(std::stod((*it)[1]), trail[i].latitude, 1e-7) << i;
    EXPECT_NEAR(std::stod((*it)[2]), trail[i].longitude, 1e-7) << i;
    // Times are compared as text in the form the exporter writes.
    EXPECT_EQ((*it)[3], formatIsoUtc(trail[i].time)) << i;
  }
  // An equal count shows that no point was dropped.
  EXPECT_EQ(i, trail.size());
}

}  // namespace
}  // namespace aerotrace::testing
