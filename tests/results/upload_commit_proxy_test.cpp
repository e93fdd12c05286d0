// The upload through the tests' proxy to the fixture's server: an idle proxy
// changes nothing, and an answer to the commit lost on its way back leaves a
// committed leg that the next try finds instead of writing it again. The
// proxy speaks POSIX sockets, so these run where the tests start the server.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "commit_proxy.h"
#include "monitor/leg_result.h"
#include "report_rig.h"
#include "results/outbox_uploads.h"
#include "results/report_handlers.h"
#include "stored_rows.h"
#include "test_databases.h"

namespace aerotrace::testing {
namespace {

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
  ASSERT_TRUE(uploadReportLeg(straight.context).ok);

  const UploadOutcome outcome = uploadReportLeg(through.context);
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
  leg.result = legResultOf(rig.state);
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
