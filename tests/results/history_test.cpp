// The pilot's leg history read back from both drivers through the program's
// account, and the report-page command over a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db_error.h"
#include "report_rig.h"
#include "results/leg_history.h"
#include "results/report_handlers.h"
#include "results/report_pages.h"
#include "results/server_leg_entry.h"
#include "stored_rows.h"
#include "test_databases.h"

namespace aerotrace::testing {
namespace {

const ReportPages kPages{"secure.example.org", "EU", "7", "plain.example.org", "EU", "A", "B"};

class HistoryTest : public ::testing::TestWithParam<Backend> {
 protected:
  HistoryTest() : database_(makeTestDatabase(GetParam(), currentTestName())) {}

  void store(const std::string& vid, const std::string& descr, int points, bool accepted,
             const db::Value& fuel) {
    query(database_,
          "INSERT INTO LegRdy (legId, VID, Descr, Points, MaxPoints, Dep, Dest, DepDate, DepTime, "
          "ArrTime, LegAccepted, AirPlane, FuelUsed, `try`) VALUES (4, ?, ?, ?, 30, 'LOWS', "
          "'LOWW', '2026-05-02', '07:05:09', '23:59:59', ?, 'B738', ?, 1)",
          {vid, descr, std::int64_t{points}, std::int64_t{accepted ? 1 : 0}, fuel});
  }

  TestDatabase database_;
};

TEST_P(HistoryTest, RowsOfThePilotWithStatusAndTexts) {
  store("123456", "2) Salzburg - Vienna", 25, true, std::string("12.5"));
  store("999999", "someone else", 25, false, std::string("1"));
  store("123456", "3) Waiting", 18, false, std::string(""));
  store("123456", "Zero points", 0, false, std::string("abc"));
  store("123456", "Zero but accepted", 0, true, db::Value{});

  TfD d(database_.url);
  ReportView view;
  HistoryList w;
  loadHistory(w, d, "123456", view);

  EXPECT_EQ(w.historyCount, 4);
  ASSERT_EQ(view.histories.size(), 1u);
  const std::vector<HistoryRow>& rows = view.histories[0];
  ASSERT_EQ(rows.size(), 4u);
  const HistoryRow& first = rows[0];
  EXPECT_EQ(first.leg.LegId, 4);
  EXPECT_EQ(first.leg.Descr, "2) Salzburg - Vienna");
  EXPECT_EQ(first.leg.Points, 25);
  EXPECT_EQ(first.leg.MaxPoints, 30);
  EXPECT_EQ(first.leg.Dep + "-" + first.leg.Dest, "LOWS-LOWW");
  EXPECT_EQ(first.leg.AirPlane, "B738");
  EXPECT_EQ(first.date, "2026/05/02");
  EXPECT_EQ(first.depTime, "07:05");
  EXPECT_EQ(first.arrTime, "23:59");
  EXPECT_DOUBLE_EQ(first.leg.FuelUsed, 12.5);
  EXPECT_EQ(first.fuel, "12.5 Ltr.");

  const std::vector<std::pair<std::int32_t, std::string>> statusAndFuel{
      {kStatusAccepted, "12.5 Ltr."},
      {kStatusWaiting, "0.0 Ltr."},
      {kStatusRejected, "0.0 Ltr."},
      {kStatusAccepted, "0.0 Ltr."},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].leg.Status, statusAndFuel[i].first) << rows[i].leg.Descr;
    EXPECT_EQ(rows[i].fuel, statusAndFuel[i].second) << rows[i].leg.Descr;
    EXPECT_EQ(w.history[i].Descr, rows[i].leg.Descr);
  }
  EXPECT_FALSE(d.Con.Connected());

  // The context menu on the loaded rows.
  RecordingOpener opener;
  for (std::int32_t row : {0, 1, 2, 4, -1}) openTourReportPage(w, row, opener, kPages);
  EXPECT_EQ(opener.opened(),
            (std::vector<std::string>{
                "http://plain.example.org/cgi-bin/tours.pl?function=Report&tour=A&division=EU",
                "http://plain.example.org/cgi-bin/tours.pl?function=Report&tour=B&division=EU"}));
}

TEST_P(HistoryTest, PilotWithoutLegsGetsAnEmptyListAndNoPage) {
  store("999999", "1) Someone else's", 25, false, std::string("1"));
  TfD d(database_.url);
  ReportView view;
  HistoryList w;
  loadHistory(w, d, "123456", view);
  EXPECT_EQ(w.historyCount, 0);
  ASSERT_EQ(view.histories.size(), 1u);
  EXPECT_TRUE(view.histories[0].empty());

  RecordingOpener opener;
  openTourReportPage(w, 0, opener, kPages);
  EXPECT_TRUE(opener.opened().empty());
}

TEST_P(HistoryTest, LegUploadedThreeTimesIsListedOnce) {
  ReportRig rig(database_.url, 24);
  for (int i = 0; i < 3; ++i) {
    finishLeg(rig.state, innsbruckMunich(), 2);
    ASSERT_TRUE(uploadReportLeg(rig.context).ok);
  }
  HistoryList w;
  loadHistory(w, rig.data, "123456", rig.view);
  ASSERT_EQ(w.history.size(), 1u);
  EXPECT_EQ(w.history[0].Descr, "1) Innsbruck - Munich");
  EXPECT_EQ(w.history[0].Points, 24);
  EXPECT_EQ(w.history[0].Status, kStatusWaiting);
  EXPECT_DOUBLE_EQ(w.history[0].FuelUsed, 259.4);
  const HistoryRow& row = rig.view.histories.back()[0];
  EXPECT_EQ(row.date + " " + row.depTime + " " + row.arrTime, "2026/05/01 08:15 09:02");
  EXPECT_EQ(row.fuel, "259.4 Ltr.");
  EXPECT_EQ(resultRows(database_).at(0).tryCount, 3);
}

TEST_P(HistoryTest, FailedLoadKeepsThePreviousRowsAndCountsNone) {
  store("123456", "1) Kept", 25, false, std::string("1"));
  HistoryList w;
  ReportView view;
  {
    TfD d(database_.url);
    loadHistory(w, d, "123456", view);
  }
  ASSERT_EQ(w.historyCount, 1);
  TfD unreachable(GetParam() == Backend::Sqlite ? "sqlite:/nonexistent/tours.sqlite"
                                                : "mysql://aerotrace:app-pw@127.0.0.1:1/none");
  EXPECT_THROW(loadHistory(w, unreachable, "123456", view), db::DbError);
  EXPECT_EQ(w.historyCount, 0);
  ASSERT_EQ(w.history.size(), 1u);
  EXPECT_EQ(w.history[0].Descr, "1) Kept");
  EXPECT_EQ(view.histories.size(), 1u);  // the list still shows the last load
  RecordingOpener opener;
  openTourReportPage(w, 0, opener, kPages);
  EXPECT_TRUE(opener.opened().empty());
}

LogbookEntry logbookEntry(std::int64_t id, LogbookState state, std::int32_t legRdyId,
                          Landing landing) {
  LogbookEntry e;
  e.id = id;
  e.state = state;
  e.legRdyId = legRdyId;
  e.result.Descr = "entry " + std::to_string(id);
  e.landing = landing;
  return e;
}

// The pilot's logbook beside the server's rows: a kept leg first, the
// server's rows with the newest entry of their upload, then what only the
// logbook holds; without the server, all that the store holds.
TEST_P(HistoryTest, TheLogbookFillsInTheListAroundTheServersRows) {
  ReportRig rig(database_.url, 24);
  finishLeg(rig.state, innsbruckMunich(), 3);
  const UploadOutcome uploaded = uploadReportLeg(rig.context);
  ASSERT_TRUE(uploaded.ok);

  OutboxLeg pending;
  pending.id = 8;
  pending.logbookId = 40;
  pending.result.Descr = "kept";
  const std::vector<LogbookEntry> logbook{
      logbookEntry(40, LogbookState::Flown, 0, {true, -300, 0}),
      logbookEntry(31, LogbookState::Uploaded, uploaded.legRdyId, {true, -142, 1}),
      logbookEntry(30, LogbookState::Abandoned, 0, {}),
      logbookEntry(20, LogbookState::Uploaded, uploaded.legRdyId, {true, -600, 0}),  // older try
  };
  HistoryList w;
  loadHistory(w, rig.data, "123456", rig.view, {pending}, logbook);
  const std::vector<HistoryRow>& rows = rig.view.histories.back();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].pending);
  EXPECT_EQ(rows[0].landing, "-300 fpm");
  EXPECT_EQ(rows[1].leg.Descr, "1) Innsbruck - Munich");
  EXPECT_EQ(rows[1].logbookId, 31);
  EXPECT_EQ(rows[1].landing, "-142 fpm, 1 bounce");
  EXPECT_FALSE(rows[1].logbookOnly);
  EXPECT_EQ(rows[2].leg.Descr, "entry 30");
  EXPECT_EQ(rows[2].leg.Status, kStatusLogbook);
  EXPECT_EQ(rows[2].logbookOnly, LogbookState::Abandoned);
  EXPECT_EQ(rows[2].landing, "-");
  EXPECT_EQ(rows[3].logbookOnly, LogbookState::Uploaded);
  ASSERT_EQ(w.keys.size(), 4u);
  EXPECT_EQ(w.keys[0].outboxId, 8);
  EXPECT_EQ(w.keys[1].legRdyId, uploaded.legRdyId);

  // A row of the server as an entry: its result and the track it got.
  const LogbookEntry fromServer =
      serverLegEntry(rig.data, w.history[1], w.keys[1].legRdyId, AirportDirectory());
  EXPECT_EQ(fromServer.track.size(), 3u);
  EXPECT_EQ(drawnTrail(fromServer).size(), 3u);
  EXPECT_FALSE(fromServer.outcomesKnown);
  EXPECT_EQ(fromServer.result.Points, 24);

  // Without the server, the store's legs are listed all the same.
  TfD unreachable(GetParam() == Backend::Sqlite ? "sqlite:/nonexistent/tours.sqlite"
                                                : "mysql://aerotrace:app-pw@127.0.0.1:1/none");
  EXPECT_THROW(loadHistory(w, unreachable, "123456", rig.view, {pending}, logbook), db::DbError);
  ASSERT_EQ(rig.view.histories.back().size(), 4u);
  EXPECT_EQ(rig.view.histories.back()[1].logbookOnly, LogbookState::Uploaded);
  EXPECT_EQ(rig.view.histories.back()[1].landing, "-142 fpm, 1 bounce");
}

INSTANTIATE_TEST_SUITE_P(Backends, HistoryTest, ::testing::ValuesIn(testBackends()),
                         backendParamName);

}  // namespace
}  // namespace aerotrace::testing
