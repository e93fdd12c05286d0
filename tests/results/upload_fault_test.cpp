// The upload against a real MariaDB server whose connection is killed while
// the track goes in (nothing of a failed attempt may stay, so the retry
// counts only real uploads), and two pilots' uploads at the same moment.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "report_rig.h"
#include "results/report_handlers.h"
#include "stored_rows.h"
#include "test_databases.h"
#include "upload_failure.h"

namespace aerotrace::testing {
namespace {

// The upload's session is killed from a second connection once the first
// batch of track rows is in.
class KillTest : public ::testing::TestWithParam<bool> {};

TEST_P(KillTest, KilledMidTrack) {
  const bool uploadedBefore = GetParam();
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  const MariaDbServer server = mariaDbServer();
  if (uploadedBefore) {
    ReportRig earlier(database.url, 21);
    earlier.state.leg.track = trackOf(5, 30.0);
    ASSERT_TRUE(uploadReportLeg(earlier.context).ok);
  }
  const auto resultsBefore = resultRows(database);
  const auto trackBefore = trackRows(database);

  ReportRig rig(database.url);
  rig.state.leg.track = trackOf(35);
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

  expectFailedAndUntouched(rig, uploadReportLeg(rig.context), 35);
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
  const UploadOutcome retry = uploadReportLeg(rig.context);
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

// Where two threads wait for each other, for at most ten seconds.
class Meeting {
 public:
  explicit Meeting(int expected) : waiting_(expected) {}
  void arriveAndWait() {
    std::unique_lock lock(mutex_);
    if (--waiting_ == 0) met_.notify_all();
    met_.wait_for(lock, std::chrono::seconds(10), [this] { return waiting_ <= 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable met_;
  int waiting_;
};

// Found by the load benchmark: two first uploads that both had written their
// result row each deleted the (empty) track of its own, which locked the
// same gap of the track's index, and then deadlocked inserting their tracks.
TEST(ConcurrentUploadTest, TwoPilotsUploadingTogetherBothGetThrough) {
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  ReportRig first(database.url), second(database.url);
  second.state.vid = "654321";
  Meeting together(2);
  for (ReportRig* rig : {&first, &second}) {
    rig->context.store.afterResultRow = [&] { together.arriveAndWait(); };
  }
  UploadOutcome a, b;
  std::thread other([&] { b = uploadReportLeg(second.context); });
  a = uploadReportLeg(first.context);
  other.join();
  EXPECT_TRUE(a.ok);
  EXPECT_TRUE(b.ok);
  EXPECT_EQ(resultRows(database).size(), 2u);
  EXPECT_EQ(trackRows(database).size(), 24u);
}

}  // namespace
}  // namespace aerotrace::testing
