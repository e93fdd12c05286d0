// The history's number reading, status and report pages, the report's
// close handling against a monitor cycle whose pass is still running, and
// the look for an earlier try against a server that answers short.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/db_error.h"
#include "one_row_driver.h"
#include "report_rig.h"
#include "results/leg_history.h"
#include "results/outbox_uploads.h"
#include "results/report_handlers.h"
#include "results/report_pages.h"

namespace aerotrace::testing {
namespace {

TEST(HistoryLogicTest, FuelUsedTextReadsAsANumberOrZero) {
  const std::vector<std::pair<std::string, double>> cases{
      {"12.5", 12.5}, {"259.4", 259.4}, {" 7 ", 7},  {"-3.25", -3.25}, {"+4", 4},
      {"", 0},        {"abc", 0},       {"12,5", 0}, {"12.5L", 0},     {"1,234.5", 0},
      {"nan", 0},     {"inf", 0},       {"+-1", 0},  {"-", 0},         {"1e3", 1000},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(fuelUsedValue(text), value) << text;
}

TEST(HistoryLogicTest, StatusFromTheVerdictAndThePoints) {
  EXPECT_EQ(historyStatus(true, 25), kStatusAccepted);
  EXPECT_EQ(historyStatus(true, 0), kStatusAccepted);
  EXPECT_EQ(historyStatus(false, 0), kStatusRejected);
  EXPECT_EQ(historyStatus(false, 25), kStatusWaiting);
  EXPECT_EQ(historyStatus(false, -5), kStatusWaiting);
}

TEST(HistoryLogicTest, ReportPageByThePrefixOfTheDescription) {
  const ReportPages pages{"secure.example.org", "EU", "7", "plain.example.org", "CE", "A", "B"};
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1) Innsbruck - Munich", "https://secure.example.org/index.php?div=EU&tourid=7&report=yes"},
      {"2) Zurich - Bern",
       "http://plain.example.org/cgi-bin/tours.pl?function=Report&tour=A&division=CE"},
      {"3) Graz - Linz",
       "http://plain.example.org/cgi-bin/tours.pl?function=Report&tour=B&division=CE"},
      {"4) Other", ""},
      {"1)Innsbruck", ""},
      {" 1) Innsbruck", ""},
      {"1)", ""},
      {"", ""},
  };
  for (const auto& [descr, page] : cases) EXPECT_EQ(reportPageOf(descr, pages), page) << descr;
}

TEST(HistoryLogicTest, ReportPageCommandSendsQuotesEscaped) {
  const ReportPages pages{"h\"1", "d", "t", "h2", "d", "t", "t"};
  HistoryList w;
  w.history.resize(2);
  w.history[0].Descr = "1) Quoted";
  w.history[1].Descr = "No prefix";
  w.historyCount = 2;
  RecordingOpener opener;
  openTourReportPage(w, 0, opener, pages);
  openTourReportPage(w, 1, opener, pages);
  openTourReportPage(w, 2, opener, pages);  // a grid row without a record
  EXPECT_EQ(opener.opened(),
            std::vector<std::string>{"https://h%221/index.php?div=d&tourid=t&report=yes"});

  w.historyCount = 0;  // a load that failed or found nothing
  openTourReportPage(w, 0, opener, pages);
  EXPECT_EQ(opener.opened().size(), 1u);
}

TEST(HistoryLogicTest, BuiltInReportPagesNameNoRealHost) {
  const ReportPages pages = builtInReportPages();
  for (const std::string& host : {pages.secureHost, pages.plainHost}) {
    EXPECT_NE(host.find("example."), std::string::npos) << host;
  }
}

// Closing the report while a reader pass runs leaves the timer to that
// pass: no tick and no second pass until it has ended.
TEST(ReportCloseTest, ClosingDuringAPassNeverRunsBesideIt) {
  ReportRig rig("sqlite:/nonexistent/tours.sqlite");
  rig.state.arrival.points = 0;  // below the minimum: no prompt, nothing to store
  rig.cycle.startReaderPass();
  ASSERT_TRUE(rig.cycle.passRunning());

  closeReport(rig.context);
  EXPECT_TRUE(rig.cycle.timerEnabled());
  EXPECT_FALSE(rig.cycle.handlerDueAt().has_value());
  EXPECT_FALSE(rig.cycle.timerFired(rig.now + 1000));
  EXPECT_EQ(rig.launched, 1);
  EXPECT_EQ(rig.ticks, 0);

  rig.cycle.passEnded(rig.now + 1000, {});
  EXPECT_TRUE(rig.cycle.timerFired(rig.now + 1100));
  EXPECT_EQ(rig.ticks, 1);
  EXPECT_EQ(rig.launched, 2);
}

TEST(ReportCloseTest, ClosingAtRestArmsTheTimerFromNow) {
  ReportRig rig("sqlite:/nonexistent/tours.sqlite");
  rig.state.arrival.points = 0;
  closeReport(rig.context);
  EXPECT_EQ(rig.cycle.handlerDueAt(), rig.now + MonitorCycle::kTimerIntervalMs);
  EXPECT_EQ(rig.launched, 0);
}

// Fuel ended a leg while its report was open, and the pilot started the
// next leg before closing it: the old report goes, and neither uploads nor
// ends the leg now flying.
TEST(ReportCloseTest, AnEarlierLegsReportClosedDuringTheNextLegLeavesThatLegAlone) {
  ReportRig rig("sqlite:/nonexistent/tours.sqlite");
  rig.state.phase = LegPhase::Flying;
  rig.view.answerOk = true;
  closeReport(rig.context);
  EXPECT_EQ(rig.view.hidden, 1);
  EXPECT_TRUE(rig.view.questions.empty());
  EXPECT_TRUE(rig.view.uploads.empty());
  EXPECT_EQ(rig.state.phase, LegPhase::Flying);
  EXPECT_EQ(rig.state.leg.track.size(), 12u);
  EXPECT_EQ(rig.state.airportIcao, "EDDM");
}

// Found by fuzzing the rows: a row without the key and the try was read
// past its end. It fails as the database failing, which the upload catches.
TEST(CommittedResultTest, AnAnswerWithoutItsColumnsIsTheDatabaseFailing) {
  for (const std::size_t width : {0, 1}) {
    TfD d("sqlite:/nonexistent");
    d.Con = db::Connection(
        std::make_unique<OneRowDriver>(std::vector<db::Value>(width, std::int64_t{4})));
    EXPECT_THROW(findCommittedResult(d, LegResult{}), db::DbError) << width;
  }
  TfD d("sqlite:/nonexistent");
  d.Con =
      db::Connection(std::make_unique<OneRowDriver>(std::vector<db::Value>(2, std::int64_t{4})));
  const auto found = findCommittedResult(d, LegResult{});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->legRdyId, 4);
  EXPECT_EQ(found->tryCount, 4);
  EXPECT_EQ(found->trackRows, 4);
}

}  // namespace
}  // namespace aerotrace::testing
