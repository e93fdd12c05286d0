// The upload against a real MariaDB server that goes away: stopped before the
// upload, the connection killed while the track goes in, or the answer to
// the commit lost on its way back. Nothing of a failed attempt may stay, so
// the retry counts only real uploads, and a committed one is never written
// again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "commit_proxy.h"
#include "db/connection.h"
#include "monitor/leg_result.h"
#include "report_rig.h"
#include "results/outbox_uploads.h"
#include "results/report_handlers.h"
#include "stored_rows.h"
#include "test_databases.h"

namespace aerotrace::testing {
namespace {

const char* const kFailed = "Leg details NOT uploaded.\r\rTry again";

void expectFailedAndUntouched(const ReportRig& rig, const UploadOutcome& outcome,
                              std::size_t trackSize) {
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(rig.view.messages, std::vector<std::string>{kFailed});
  EXPECT_FALSE(rig.view.blockShown);  // the button can be pressed again
  EXPECT_EQ(rig.view.hidden, 0);      // the report stays open
  EXPECT_TRUE(rig.opener.opened().empty());
  EXPECT_TRUE(static_cast<bool>(rig.state.legActive));
  EXPECT_EQ(rig.state.activeLegId, 1);
  EXPECT_EQ(rig.state.track.size(), trackSize);
  EXPECT_EQ(rig.state.airportIcao, "EDDM");
  EXPECT_FALSE(rig.data.Con.Connected());
}

// A server of the test's own, which it may stop and start again without
// disturbing the tests that share the fixture's server.
class PrivateServer {
 public:
  PrivateServer()
      : dir_(std::filesystem::temp_directory_path() /
             ("aerotrace-private-mariadb-" + std::to_string(getpid()))) {
    run("start");
    setenv("AEROTRACE_TEST_MARIADB", dir_.c_str(), 1);
  }
  ~PrivateServer() {
    std::system(command("stop").c_str());
    if (shared_) setenv("AEROTRACE_TEST_MARIADB", shared_->c_str(), 1);
  }
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  void halt() { run("halt"); }
  void resume() { run("resume"); }

 private:
  std::string command(const char* action) const {
    return std::string("bash '") + AEROTRACE_MARIADB_SCRIPT + "' " + action + " '" + dir_.string() +
           "' >/dev/null 2>&1";
  }
  void run(const char* action) {
    if (std::system(command(action).c_str()) != 0) {
      throw std::runtime_error(std::string("mariadb_server.sh ") + action + " failed");
    }
  }

  std::filesystem::path dir_;
  std::optional<std::string> shared_ = [] {
    const char* d = std::getenv("AEROTRACE_TEST_MARIADB");
    return d ? std::optional<std::string>(d) : std::nullopt;
  }();
};

TEST(UploadFaultTest, ServerStoppedBeforeTheUpload) {
  PrivateServer server;
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  ReportRig rig(database.url);
  server.halt();

  expectFailedAndUntouched(rig, imgUploadMouseDown(rig.context), 12);

  server.resume();
  EXPECT_EQ(countOf(database, "LegRdy"), 0);
  EXPECT_EQ(countOf(database, "LegRdyFR"), 0);
  const UploadOutcome retry = imgUploadMouseDown(rig.context);
  ASSERT_TRUE(retry.ok);
  EXPECT_EQ(retry.tryCount, 1);
  EXPECT_EQ(countOf(database, "LegRdyFR"), 12);
}

// The upload's session is killed from a second connection once the first
// batch of track rows is in.
class KillTest : public ::testing::TestWithParam<bool> {};

TEST_P(KillTest, KilledMidTrack) {
  const bool uploadedBefore = GetParam();
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  const MariaDbServer server = mariaDbServer();
  if (uploadedBefore) {
    ReportRig earlier(database.url, 21);
    earlier.state.track = trackOf(5, 30.0);
    ASSERT_TRUE(imgUploadMouseDown(earlier.context).ok);
  }
  const auto resultsBefore = resultRows(database);
  const auto trackBefore = trackRows(database);

  ReportRig rig(database.url);
  rig.state.track = trackOf(35);
  rig.context.store.trackBatchRows = 10;
  std::vector<std::size_t> batches;
  rig.context.store.afterTrackBatch = [&](std::size_t stored) {
    batches.push_back(stored);
    if (batches.size() != 1) return;
    auto admin = database.admin();
    const db::StatementResult sessions =
        admin->run("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = ? AND DB = ?",
                   {server.appUser, database.url.substr(database.url.rfind('/') + 1)});
    ASSERT_EQ(sessions.rows.size(), 1u);
    admin->run("KILL CONNECTION " + std::to_string(db::toInteger(sessions.rows[0][0])), {});
  };

  expectFailedAndUntouched(rig, imgUploadMouseDown(rig.context), 35);
  EXPECT_EQ(batches, std::vector<std::size_t>{10});

  // Exactly what was there before the attempt, row for row.
  const auto resultsAfter = resultRows(database);
  ASSERT_EQ(resultsAfter.size(), resultsBefore.size());
  for (std::size_t i = 0; i < resultsAfter.size(); ++i) {
    EXPECT_EQ(resultsAfter[i].id, resultsBefore[i].id);
    EXPECT_EQ(resultsAfter[i].tryCount, resultsBefore[i].tryCount);
    EXPECT_EQ(resultsAfter[i].points, resultsBefore[i].points);
  }
  const auto trackAfter = trackRows(database);
  ASSERT_EQ(trackAfter.size(), trackBefore.size());
  for (std::size_t i = 0; i < trackAfter.size(); ++i) {
    EXPECT_DOUBLE_EQ(trackAfter[i].latitude, trackBefore[i].latitude);
  }

  rig.context.store.afterTrackBatch = {};
  rig.view.messages.clear();
  const UploadOutcome retry = imgUploadMouseDown(rig.context);
  ASSERT_TRUE(retry.ok);
  EXPECT_EQ(retry.tryCount, uploadedBefore ? 2 : 1);
  EXPECT_EQ(retry.trackRows, 35);
  EXPECT_EQ(countOf(database, "LegRdy"), 1);
  EXPECT_EQ(countOf(database, "LegRdyFR"), 35);
}

INSTANTIATE_TEST_SUITE_P(Earlier, KillTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "AfterAnEarlierUpload" : "FirstUpload";
                         });

// The tests' proxy between the upload and the fixture's server, on a thread
// of its own for the length of a test.
class ProxyRun {
 public:
  explicit ProxyRun(CommitProxy::AtCommit atCommit)
      : proxy_(server_.port, atCommit), thread_([this] { proxy_.run(); }) {}
  ~ProxyRun() {
    proxy_.stop();
    thread_.join();
  }
  ProxyRun(const ProxyRun&) = delete;
  ProxyRun& operator=(const ProxyRun&) = delete;

  // The database's address with the proxy in the server's place.
  std::string urlOf(const TestDatabase& database) const {
    std::string url = database.url;
    const std::string server = ":" + std::to_string(server_.port) + "/";
    url.replace(url.find(server), server.size(), ":" + std::to_string(proxy_.port()) + "/");
    return url;
  }
  std::vector<CommitProxy::CommitAnswer> answers() const { return proxy_.answers(); }

 private:
  MariaDbServer server_ = mariaDbServer();
  CommitProxy proxy_;
  std::thread thread_;
};

TEST(CommitProxyTest, AnUploadThroughTheIdleProxyStoresWhatADirectOneDoes) {
  ProxyRun run(CommitProxy::AtCommit::Forward);
  const TestDatabase direct = makeTestDatabase(Backend::MariaDb, "idle_proxy_direct");
  const TestDatabase proxied = makeTestDatabase(Backend::MariaDb, "idle_proxy_through");
  ReportRig straight(direct.url), through(run.urlOf(proxied));
  ASSERT_TRUE(imgUploadMouseDown(straight.context).ok);

  const UploadOutcome outcome = imgUploadMouseDown(through.context);
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.tryCount, 1);
  EXPECT_EQ(outcome.trackRows, 12);
  EXPECT_EQ(resultRows(proxied), resultRows(direct));
  EXPECT_EQ(trackRows(proxied), trackRows(direct));
  EXPECT_EQ(trackRows(proxied).size(), 12u);
  // It did see the commit, and passed its answer on.
  const auto answers = run.answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_TRUE(answers[0].delivered);
}

// The line drops after the server committed and before its answer arrives:
// the try fails, and the next one finds the row instead of writing it again.
TEST(CommitProxyTest, AnAnswerDroppedAfterTheCommitIsFoundByTheNextTry) {
  ProxyRun run(CommitProxy::AtCommit::Drop);
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  ReportRig rig(run.urlOf(database));
  OutboxLeg leg;
  leg.result = legResultOf(rig.state, innsbruckMunich(), 25);
  leg.track = trackOf(12);

  EXPECT_FALSE(uploadKeptLeg(rig.context, leg, true).ok);
  const auto committed = resultRows(database);
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_EQ(committed[0].tryCount, 1);
  EXPECT_EQ(countOf(database, "LegRdyFR"), 12);
  const auto answers = run.answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_FALSE(answers[0].delivered);

  const UploadOutcome retry = uploadKeptLeg(rig.context, leg, true);
  ASSERT_TRUE(retry.ok);
  EXPECT_EQ(retry.legRdyId, committed[0].id);
  EXPECT_EQ(retry.tryCount, 1);
  EXPECT_EQ(retry.trackRows, 12);
  EXPECT_EQ(run.answers().size(), 1u);  // the retry committed nothing
  EXPECT_EQ(resultRows(database), committed);
  EXPECT_EQ(countOf(database, "LegRdyFR"), 12);
}

}  // namespace
}  // namespace aerotrace::testing
