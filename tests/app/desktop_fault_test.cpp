// The real program, killed with SIGKILL ten times over the demo flight on a
// MariaDB server and started again each time on the same data folder
// (tests/app/desktop_faults.sh): eight times in flight, once at the report
// and once during the upload of what it kept, after the server committed it
// and before the answer reached the program (a proxy between the two holds
// that answer). Each start in flight resumes the leg; at the end the leg is
// on the server exactly once, judged as if it had never been interrupted,
// with its whole track, and nothing is left in the pilot's store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "db/value.h"
#include "standin/flight_file.h"
#include "store/local_store.h"
#include "temp_folder.h"
#include "test_databases.h"

namespace aerotrace::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The pilot presses START once the leg panel has come to rest, and the
// panel's motion keeps real time while the flight runs faster: a slow build
// on a busy machine would see the aircraft taxi before START, and no leg
// would be flown. The first segment waits this much longer at the gate.
constexpr double kGateHold = 60;

// The flight from `from` on, its first row holding every value that stands
// then: what a simulator restarted at that moment serves. Rows after the
// pilot's START come `startHold` seconds later.
std::string tailFrom(const FlightFile& flight, double from, double startHold = 0) {
  std::ostringstream out;
  out.precision(12);
  out << "t";
  for (std::size_t c = 0; c <= static_cast<std::size_t>(FlightColumn::action); ++c) {
    out << ',' << FlightFile::columnName(static_cast<FlightColumn>(c));
  }
  out << '\n';
  const auto row = [&](double t, const FlightSample& v, const std::vector<std::string>& actions) {
    out << t;
    for (double n : v.numbers) out << ',' << n;
    out << ',' << v.title << ',';
    for (std::size_t i = 0; i < actions.size(); ++i) out << (i ? " " : "") << actions[i];
    out << '\n';
  };
  row(0, flight.sampleAt(from), {});
  double hold = 0;
  for (const FlightRow& r : flight.rows()) {
    if (r.t > from) row(r.t - from + hold, r.held, r.actions);
    if (std::find(r.actions.begin(), r.actions.end(), "start") != r.actions.end()) hold = startHold;
  }
  return out.str();
}

std::vector<json> readLog(const fs::path& file) {
  std::vector<json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) events.push_back(json::parse(line));
  }
  return events;
}

std::string textOf(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

std::vector<json> named(const std::vector<json>& log, const std::string& name) {
  std::vector<json> out;
  for (const json& e : log) {
    if (e["event"] == name) out.push_back(e);
  }
  return out;
}

TEST(DesktopFaultTest, TenKillsOverTheDemoFlightLoseNothingAndUploadOnce) {
  TestDatabase db = makeTestDatabase(Backend::MariaDb, "desktop_faults", true);
  TempFolder work("aerotrace-desktop-faults");
  fs::create_directories(work.path());
  const FlightFile flight = FlightFile::load(AEROTRACE_DEMO_FLIGHT);

  // Where each segment starts in the demo flight and how it ends. The hold
  // over Rosenheim (about 786 to 877 s) is left alone: a wait that was
  // running starts again after a resume, and the flight would not hold long
  // enough a second time. The first segment's kill counts its longer wait
  // at the gate.
  struct Segment {
    double from;
    std::string kill;
  };
  const std::vector<Segment> segments = {
      {0, std::to_string(60 + static_cast<int>(kGateHold))},
      {60, "190"},
      {250, "180"},
      {430, "190"},
      {620, "380"},
      {1000, "200"},
      {1200, "200"},
      {1400, "160"},
      {1560, "report"},
      {1690, "commit"},
      {1690, "end"},
  };
  const std::size_t killedInTheUpload = 9;  // the "commit" segment, from 0
  {
    std::ofstream list(work.path() / "segments.txt");
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const fs::path file = work.path() / ("flight-" + std::to_string(i + 1) + ".csv");
      std::ofstream(file) << tailFrom(flight, segments[i].from, i == 0 ? kGateHold : 0);
      list << file.string() << ' ' << segments[i].kill << '\n';
    }
  }
  // The script stops after the "commit" segment ("check N") until the server
  // has been looked at: the row must be there before the program starts again.
  auto admin = db.admin();
  const auto legRows = [&] {
    return admin
        ->run("SELECT LegRdyid, `try`, Points FROM LegRdy WHERE VID = '123456' AND legId = 1", {})
        .rows;
  };
  const auto trackRowsOf = [&](const db::Value& legRdyId) {
    return admin
        ->run("SELECT Latitude, Longitude FROM LegRdyFR WHERE LegRdyId = ? ORDER BY Id", {legRdyId})
        .rows;
  };
  std::vector<std::vector<db::Value>> rowsAtTheKill;
  std::size_t trackAtTheKill = 0;
  bool checked = false;
  const std::string command =
      "AEROTRACE_TOURS='" + db.url +
      "' AEROTRACE_COMMIT_PROXY='" AEROTRACE_COMMIT_PROXY "' bash '" AEROTRACE_FAULT_SCRIPT "' '" +
      work.str() + "' '" AEROTRACE_BUILD_DIR "' " AEROTRACE_FLIGHT_SPEED " 2>&1";
  std::string output;
  FILE* script = popen(command.c_str(), "r");
  ASSERT_NE(script, nullptr);
  for (char line[4096]; std::fgets(line, sizeof line, script);) {
    output += line;
    const std::string expected = "check " + std::to_string(killedInTheUpload + 1) + "\n";
    if (line != expected) continue;
    rowsAtTheKill = legRows();
    if (rowsAtTheKill.size() == 1) trackAtTheKill = trackRowsOf(rowsAtTheKill[0][0]).size();
    checked = true;
    std::ofstream(work.path() / ("checked-" + std::to_string(killedInTheUpload + 1)));
  }
  const int status = pclose(script);
  ASSERT_EQ(status, 0) << output;
  std::printf("%s", output.c_str());

  std::vector<std::vector<json>> logs;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    logs.push_back(readLog(work.path() / ("events-" + std::to_string(i + 1) + ".jsonl")));
  }
  // Started once; every start in flight resumed it, none discarded it.
  EXPECT_EQ(named(logs[0], "start").size(), 1u);
  for (std::size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(named(logs[i], "resume").size(), 1u) << "segment " << i + 1;
    EXPECT_TRUE(named(logs[i], "start").empty()) << "segment " << i + 1;
    EXPECT_TRUE(named(logs[i], "discard").empty()) << "segment " << i + 1;
  }
  // Judged as the uninterrupted flight is: each checkpoint once, 20 points.
  std::vector<std::string> checkpoints;
  for (const auto& log : logs) {
    for (const json& e : named(log, "checkpoint")) {
      checkpoints.push_back(e["descr"].get<std::string>() + (e["ok"] ? " ok" : " failed"));
    }
  }
  EXPECT_EQ(checkpoints,
            (std::vector<std::string>{"Kufstein gap, below 250 kts failed",
                                      "Hold over Rosenheim ok", "Welcome to Munich ok"}));
  ASSERT_EQ(named(logs[8], "report").size(), 1u);
  EXPECT_EQ(named(logs[8], "report")[0]["points"], "20");

  // The kill in the upload landed between the server's commit and the
  // program's receipt of it: the proxy held an OK to the COMMIT, the
  // program never logged the upload, and the row was on the server, whole,
  // before the next start.
  const fs::path killed = work.path() / ("proxy-" + std::to_string(killedInTheUpload + 1) + ".log");
  EXPECT_EQ(textOf(work.path() / ("commit-held-" + std::to_string(killedInTheUpload + 1))), "OK\n");
  EXPECT_NE(textOf(killed).find("COMMIT answered OK, held from the client"), std::string::npos)
      << textOf(killed);
  EXPECT_TRUE(named(logs[killedInTheUpload], "upload").empty());
  ASSERT_TRUE(checked);
  ASSERT_EQ(rowsAtTheKill.size(), 1u);
  EXPECT_EQ(db::toInteger(rowsAtTheKill[0][1]), 1);
  EXPECT_EQ(db::toInteger(rowsAtTheKill[0][2]), 20);

  // The next start found that row and wrote nothing: one upload, of the
  // committed row, and no COMMIT through its proxy.
  const auto uploads = named(logs.back(), "upload");
  for (std::size_t i = 0; i + 1 < logs.size(); ++i) {
    EXPECT_TRUE(named(logs[i], "upload").empty()) << "segment " << i + 1;
  }
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0]["ok"], true);
  EXPECT_EQ(uploads[0]["queued"], true);
  EXPECT_EQ(uploads[0]["try"], 1);
  EXPECT_EQ(uploads[0]["legRdyId"], db::toInteger(rowsAtTheKill[0][0]));
  EXPECT_EQ(uploads[0]["trackRows"], static_cast<std::int64_t>(trackAtTheKill));
  const std::string lastProxy =
      textOf(work.path() / ("proxy-" + std::to_string(logs.size()) + ".log"));
  EXPECT_EQ(lastProxy.find("COMMIT"), std::string::npos) << lastProxy;

  // On the server exactly once, with the whole track.
  const auto rows = legRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(db::toInteger(rows[0][0]), db::toInteger(rowsAtTheKill[0][0]));
  EXPECT_EQ(db::toInteger(rows[0][1]), 1);
  EXPECT_EQ(db::toInteger(rows[0][2]), 20);
  const auto track = trackRowsOf(rows[0][0]);
  ASSERT_GE(track.size(), 8u);
  EXPECT_EQ(track.size(), trackAtTheKill);
  EXPECT_NEAR(db::toFloat(track.front()[0]), 47.26, 0.05);  // Innsbruck
  EXPECT_NEAR(db::toFloat(track.back()[0]), 48.35, 0.1);    // Munich

  // Nothing kept: the leg left the store once the server had it.
  auto store = LocalStore::open(work.path() / "data");
  EXPECT_FALSE(store->readJournal());
  EXPECT_TRUE(store->outbox().empty());
  const auto histories = named(logs.back(), "history");
  ASSERT_FALSE(histories.empty());
  ASSERT_EQ(histories.back()["rows"].size(), 1u);
  EXPECT_FALSE(histories.back()["rows"][0].contains("pending"));
}

}  // namespace
}  // namespace aerotrace::testing
