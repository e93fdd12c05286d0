/*
 * Checks the leg report window, TfMaps, and the MY LEGS history window, TfMyLegs. The report tests
 * cover the labels filled from a LegReport, the checkpoint grid that takes its rows after a delay,
 * the block over the upload control, the bounces label, elided names with whole tooltips, and
 * scrolling by keys and wheel. The history tests cover scrolling forty rows, the delayed load
 * after each opening, and logbook commands enabled per row. report() builds a three-checkpoint
 * LegReport, and apply() drives any RowGrid with one key or some wheel notches.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/tf_maps.h"
#include "app/tf_my_legs.h"
#include "app/window_look.h"

namespace aerotrace {
namespace {

// Three checkpoints, the first with a status padded by spaces; block chooses whether the report
// covers its upload control.
LegReport report(bool block) {
  LegReport r;
  r.total = 20;
  r.points = "20";
  r.block = block;
  r.fuelStart = "3000";
  r.fuelUsed = "195";
  r.fuelEnd = "2805";
  r.date = "01-01-2026";
  r.plane = "Demo Caravan";
  r.dep = "LOWI";
  r.arr = "EDDM";
  r.depTime = "12:00";
  r.arrTime = "12:28";
  r.gMin = "-0.500";
  r.gMax = "0.349";
  r.gTouch = "0.349";
  r.landingRate = "-142 fpm";
  r.rows = {{"Kufstein", " Wrong speed. ", "10"},
            {"Rosenheim", "Passed.", "10"},
            {"Munich", "Passed.", "10"}};
  return r;
}

// What moves a grid: a key, or turns of the wheel (down when negative, as
// the wheel reports them).
struct Move {
  // Key_unknown means no key, and apply() then turns the wheel instead.
  Qt::Key key = Qt::Key_unknown;
  // Each notch is 120 units of angle delta, so -1 scrolls one notch down.
  int notches = 0;
};

void apply(RowGrid* grid, const Move& m) {
  if (m.key != Qt::Key_unknown) {
    QTest::keyClick(grid, m.key);
    return;
  }
  // The wheel turns over the grid's centre, and sendEvent delivers it before apply() returns, so
  // the caller can read the result at once.
  const QPointF at(grid->width() / 2.0, grid->height() / 2.0);
  QWheelEvent wheel(at, grid->mapToGlobal(at), QPoint(), QPoint(0, 120 * m.notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid, &wheel);
}

TEST(ReportWindowTest, FilledAtTheBarAndTheGridTakesItsRowsHalfASecondLater) {
  TfMaps window;
  window.showReport(report(false), QPoint(120, 80));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.pos(), QPoint(120, 80));
  EXPECT_EQ(window.size(), QSize(677, 445));
  EXPECT_EQ(window.value("lblTot")->text(), "20");
  EXPECT_EQ(window.value("lblFuelUsed")->text(), "195");
  EXPECT_EQ(window.value("lblGMin")->text(), "-0.500");
  EXPECT_EQ(window.value("lblArrTime")->text(), "12:28");
  EXPECT_EQ(window.value("lblLanding")->text(), "-142 fpm");
  // report() sets no bounces, so the label stays hidden.
  EXPECT_FALSE(window.findChild<QLabel*>("lblBounces")->isVisible()) << "no bounce, no word";
  EXPECT_TRUE(window.imgUpload()->isVisible());
  EXPECT_FALSE(window.blockVisible());
  // Read right after showReport, the grid holds 2 rows; its three checkpoints arrive later, which
  // the wait of up to five seconds catches.
  EXPECT_EQ(window.sgRes()->rowCount(), 2) << "the grid's first row count";
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.sgRes()->rowCount() == 3; }, 5000));

  QSignalSpy upload(&window, &TfMaps::uploadPressed);
  QTest::mousePress(window.imgUpload(), Qt::LeftButton);
  // A press alone, without a release, emits uploadPressed once.
  EXPECT_EQ(upload.count(), 1);
}

TEST(ReportWindowTest, TheBlockCoversTheUploadButtonAndClosingRunsTheHandler) {
  TfMaps window;
  int closed = 0;
  window.setCloseHandler([&] { ++closed; });
  window.showReport(report(true), QPoint(0, 0));
  EXPECT_TRUE(window.blockVisible());
  EXPECT_FALSE(window.imgUpload()->isVisible());
  EXPECT_EQ(window.pnlBlock()->text(), "Not enough points. Try again.");
  // Hiding the block brings the upload control back.
  window.setBlockVisible(false);
  EXPECT_TRUE(window.imgUpload()->isVisible());
  window.close();
  // close() runs the handler exactly once and hides the window.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window.isVisible());

  // A leg without checkpoints keeps one empty row.
  LegReport empty = report(false);
  empty.rows.clear();
  window.showReport(empty, QPoint(0, 0));
  // Even with no rows the grid settles on one, after the same delay.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.sgRes()->rowCount() == 1; }, 5000));
}

TEST(ReportWindowTest, TheBouncesShowUnderTheLandingWhenThereAreAny) {
  TfMaps window;
  LegReport r = report(false);
  for (const auto& [bounces, text] :
       {std::pair{1, "1 bounce"}, std::pair{3, "3 bounces"}, std::pair{0, ""}}) {
    r.bounces = bounces;
    window.showReport(r, QPoint(0, 0));
    const QLabel* label = window.findChild<QLabel*>("lblBounces");
    // Shown only for a positive count, with the singular for one.
    EXPECT_EQ(label->isVisible(), bounces > 0) << bounces;
    if (bounces > 0) {
      EXPECT_EQ(label->text(), text);
    }
  }
}

// A name too long for its row ends in an ellipsis; the pointer resting on
// the row shows it whole.
TEST(ReportWindowTest, ALongCheckpointNameIsElidedAndWholeUnderThePointer) {
  LegReport r = report(false);
  r.rows = {{"Kufstein gap, below 250 kts and above the valley floor", " Wrong speed. ", "10"},
            {"Munich", "Passed.", "10"}};
  TfMaps window;
  window.showReport(r, QPoint(0, 0));
  CheckpointGrid* grid = window.sgRes();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->rowCount() == 2; }, 5000));
  // One row plus the line under it; rowAt maps a y to a row, or to -1 on the line itself or below
  // the last checkpoint.
  const int pitch = CheckpointGrid::kRowHeight + RowGrid::kLine;
  EXPECT_EQ(grid->rowAt(5), 0);
  EXPECT_EQ(grid->rowAt(pitch + 5), 1);
  EXPECT_EQ(grid->rowAt(CheckpointGrid::kRowHeight + 1), -1) << "the line between rows";
  EXPECT_EQ(grid->rowAt(2 * pitch + 5), -1) << "past the last checkpoint";
  // The tooltip joins the whole name and the status, trimmed of its spaces, with a newline; past
  // the rows it is empty.
  EXPECT_EQ(grid->rowToolTip(0),
            "Kufstein gap, below 250 kts and above the valley floor\nWrong speed.");
  EXPECT_EQ(grid->rowToolTip(2), "");

  // The first row's name ends before the points' column begins (above the
  // points' digits, rows 2 to 12 hold the name alone).
  QFont pointsFont = look::font(13, true);
  pointsFont.setPointSize(14);
  // The points' column starts where the width of "10 " in the points' font, measured back from the
  // right edge, begins.
  const int pointsLeft = grid->width() - QFontMetrics(pointsFont).horizontalAdvance("10 ");
  const QImage drawn = grid->grab().toImage();
  const QColor background(64, 64, 64);  // the first row is the selected one
  int lastInk = 0;
  for (int x = 0; x < drawn.width(); ++x) {
    // Scans pixel rows 2 to 11 of the first row for the rightmost pixel that is not the selection
    // background.
    for (int y = 2; y < 12; ++y) {
      if (QColor(drawn.pixel(x, y)) != background) lastInk = std::max(lastInk, x);
    }
  }
  EXPECT_LT(lastInk, pointsLeft) << "the name runs into the points' column";
  // Between 30 pixels short of the column and the column itself: the elided name uses nearly all
  // its room without crossing into the points.
  EXPECT_GT(lastInk, pointsLeft - 30) << "the name stops short of its room";
}

// A leg of 20 checkpoints: seven rows fit, the rest are reached by the keys
// and the wheel, with no scroll bar.
TEST(ReportWindowTest, TwentyCheckpointsScrollByKeysAndWheel) {
  LegReport r = report(false);
  r.rows.clear();
  for (int i = 1; i <= 20; ++i)
    r.rows.push_back({"Checkpoint " + std::to_string(i), "Passed.", "5"});
  TfMaps window;
  window.showReport(r, QPoint(0, 0));
  CheckpointGrid* grid = window.sgRes();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->rowCount() == 20; }, 5000));
  // (389 + 4) / (52 + 4) = 393 / 56 gives 7 whole rows, so the top row can go no further than 20 -
  // 7 = 13.
  ASSERT_EQ(grid->visibleRows(), 7);  // 389 pixels of 52-pixel rows and 4-pixel lines
  // A notch scrolls by this many rows, so the expected top row follows the platform setting.
  const int lines = QApplication::wheelScrollLines();

  struct Step {
    const char* what;
    Move move;
    int selected, top;
  };
  // Each step starts where the last one left off: Page Down from 0 moves selection and top by the
  // 7 visible rows, the wheel moves only the top and stops at 13 however far it turns, Up from 7
  // with the top at 13 selects 6 and scrolls it into view, and Page Up from 6 stops at 0.
  const Step steps[] = {
      {"End", {Qt::Key_End}, 19, 13},
      {"Home", {Qt::Key_Home}, 0, 0},
      {"Page Down", {Qt::Key_PageDown}, 7, 7},
      {"Down", {Qt::Key_Down}, 8, 7},
      {"Up", {Qt::Key_Up}, 7, 7},
      {"wheel down", {Qt::Key_unknown, -1}, 7, 7 + lines},
      {"wheel far down", {Qt::Key_unknown, -20}, 7, 13},
      {"Up, out of view", {Qt::Key_Up}, 6, 6},
      {"Page Up", {Qt::Key_PageUp}, 0, 0},
      {"wheel up at the top", {Qt::Key_unknown, 1}, 0, 0},
      {"End", {Qt::Key_End}, 19, 13},
      {"Down at the end", {Qt::Key_Down}, 19, 13},
  };
  for (const Step& step : steps) {
    apply(grid, step.move);
    EXPECT_EQ(grid->selectedRow(), step.selected) << step.what;
    EXPECT_EQ(grid->topRow(), step.top) << step.what;
  }

  // The last checkpoint, selected, is drawn whole as the grid's seventh row.
  const QImage drawn = grid->grab().toImage();
  const int pitch = CheckpointGrid::kRowHeight + RowGrid::kLine;
  // Row 19 sits in view row 6, so y = 6 × pitch + kRowHeight - 2 lies near its bottom and must
  // show the selection background.
  EXPECT_EQ(QColor(drawn.pixel(150, 6 * pitch + CheckpointGrid::kRowHeight - 2)),
            QColor(64, 64, 64));
  // The row's bottom edge still lies inside the grid, so none of it is cut off.
  EXPECT_LT(6 * pitch + CheckpointGrid::kRowHeight, grid->height());

  // A new report starts from its first checkpoint.
  window.showReport(r, QPoint(0, 0));
  // Showing a report again resets the selection and the scroll to the first checkpoint.
  EXPECT_EQ(grid->selectedRow(), 0);
  EXPECT_EQ(grid->topRow(), 0);
}

// MY LEGS with 40 legs: the keys reach the oldest, and the report page
// command follows the selection.
TEST(HistoryWindowTest, FortyLegsScrollAndTheSelectedOneGetsItsPage) {
  TfMyLegs window;
  std::vector<int> pages;
  window.setReportPageHandler([&](int row) { pages.push_back(row); });
  window.open();
  std::vector<HistoryRow> rows(40);
  for (int i = 0; i < 40; ++i)
    rows[static_cast<std::size_t>(i)].leg.Descr = "1) Leg " + std::to_string(i);
  window.showRows(rows);
  HistoryGrid* grid = window.sgMyLegs();
  const int visible = grid->visibleRows();
  ASSERT_GT(visible, 1);
  ASSERT_LT(visible, 40);
  // The same count as the report grid: the height plus one line, divided by a row plus its line,
  // rounded down.
  EXPECT_EQ(visible, (grid->height() + RowGrid::kLine) / (grid->rowHeight() + RowGrid::kLine));

  apply(grid, {Qt::Key_End});
  EXPECT_EQ(grid->selectedRow(), 39);
  // End selects the last leg and scrolls it to the bottom of the view.
  EXPECT_EQ(grid->topRow(), 40 - visible);
  // The report page action hands the selected row, 39, to the handler.
  window.ORVANTATOURS1()->trigger();
  apply(grid, {Qt::Key_unknown, 1});
  // One notch up moves the top back by wheelScrollLines rows.
  EXPECT_EQ(grid->topRow(), 40 - visible - QApplication::wheelScrollLines());
  EXPECT_EQ(grid->selectedRow(), 39) << "the wheel leaves the selection";
  apply(grid, {Qt::Key_PageUp});
  // Page Up moves the selection back by one page of visible rows.
  EXPECT_EQ(grid->selectedRow(), 39 - visible);
  // A click picks the row under it, in the scrolled view.
  QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(10, grid->rowHeight() + RowGrid::kLine + 5));
  // The click at y = row pitch + 5 lands in the second visible row, so the row picked is counted
  // from the scrolled top.
  EXPECT_EQ(grid->selectedRow(), grid->topRow() + 1);
  window.ORVANTATOURS1()->trigger();
  EXPECT_EQ(pages, (std::vector<int>{39, grid->topRow() + 1}));
}

TEST(HistoryWindowTest, LoadsOnceAfterEachOpeningAndHandsTheSelectedRow) {
  TfMyLegs window;
  int loads = 0;
  std::vector<int> pages;
  window.setLoader([&] { ++loads; });
  window.setReportPageHandler([&](int row) { pages.push_back(row); });
  window.open();
  EXPECT_EQ(loads, 0) << "the load waits half a second";
  EXPECT_TRUE(QTest::qWaitFor([&] { return loads == 1; }, 5000));
  window.open();  // already open: brought forward, not loaded again
  // 700 ms covers the delayed load, so a second load would have shown up by now.
  QTest::qWait(700);
  EXPECT_EQ(loads, 1);

  HistoryRow row;
  row.leg.Descr = "1) Innsbruck - Munich";
  row.leg.Status = 2;
  window.showRows({row, row});
  EXPECT_EQ(window.sgMyLegs()->rowCount(), 2);
  window.sgMyLegs()->selectRow(1);
  window.ORVANTATOURS1()->trigger();
  EXPECT_EQ(pages, std::vector<int>{1});

  window.showRows({});
  EXPECT_EQ(window.sgMyLegs()->rowCount(), 1) << "an empty list keeps one blank row";
  window.close();
  // Closing and opening again schedules a fresh delayed load.
  window.open();
  EXPECT_TRUE(QTest::qWaitFor([&] { return loads == 2; }, 5000));
}

// TRACK, Save GPX, Save KML and DELETE FROM LOGBOOK on the selected row:
// offered only where the row has a leg to draw or an entry to delete, and
// the file named as the pilot answers. A double click on a row draws its
// leg, when it has one.
TEST(HistoryWindowTest, TheLogbookCommandsActOnTheSelectedRow) {
  TfMyLegs window;
  std::vector<std::pair<int, ExportFormat>> saved;
  std::vector<std::filesystem::path> files;
  std::vector<int> removed;
  std::vector<int> drawn;
  // Five handlers: save, delete, two predicates that accept only row 1, and draw; row 0 thus has
  // nothing to draw or delete.
  window.setLogbookHandlers({[&](int row, ExportFormat format, const std::filesystem::path& file) {
                               saved.push_back({row, format});
                               files.push_back(file);
                             },
                             [&](int row) { removed.push_back(row); },
                             [](int row) { return row == 1; }, [](int row) { return row == 1; },
                             [&](int row) { drawn.push_back(row); }});
  QStringList asked;
  QString answer = "/tmp/legs/leg.gpx";
  window.setFileQuestion([&](const QString& title, const QString& suggested, const QString&) {
    asked << title << suggested;
    return answer;
  });
  window.open();
  HistoryRow row;
  row.leg.Dep = "LOWI";
  row.leg.Dest = "EDDM";
  row.date = "2026/01/01";
  window.showRows({row, row});

  for (const int selected : {0, 1}) {
    window.sgMyLegs()->selectRow(selected);
    // The context menu request decides which of the four commands are enabled for the selected
    // row.
    emit window.sgMyLegs()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(window.track()->isEnabled(), selected == 1);
    EXPECT_EQ(window.saveGpx()->isEnabled(), selected == 1);
    EXPECT_EQ(window.saveKml()->isEnabled(), selected == 1);
    EXPECT_EQ(window.deleteFromLogbook()->isEnabled(), selected == 1);
  }
  // Closes whatever menus the requests opened before the commands are triggered directly.
  for (QMenu* menu : window.findChildren<QMenu*>()) menu->hide();

  window.track()->trigger();
  const int pitch = window.sgMyLegs()->rowHeight() + RowGrid::kLine;
  QTest::mouseDClick(window.sgMyLegs(), Qt::LeftButton, {}, QPoint(20, 5));  // no leg to draw
  QTest::mouseDClick(window.sgMyLegs(), Qt::LeftButton, {}, QPoint(20, pitch + 5));
  // One draw from TRACK and one from the double click on row 1; the double click on row 0 adds
  // nothing.
  EXPECT_EQ(drawn, (std::vector<int>{1, 1}));

  window.saveGpx()->trigger();
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0], "Save GPX");
  // The suggested name is built from departure, destination and the row's date, with the date's
  // slashes turned to dashes.
  EXPECT_TRUE(asked[1].endsWith("/LOWI-EDDM 2026-01-01.gpx")) << asked[1].toStdString();
  answer = "/tmp/legs/leg.kml";
  window.saveKml()->trigger();
  answer.clear();  // the pilot cancels
  window.saveKml()->trigger();
  // The cancelled KML question saves nothing, so only two saves are recorded, both for row 1.
  EXPECT_EQ(saved, (std::vector<std::pair<int, ExportFormat>>{{1, ExportFormat::Gpx},
                                                              {1, ExportFormat::Kml}}));
  EXPECT_EQ(files, (std::vector<std::filesystem::path>{"/tmp/legs/leg.gpx", "/tmp/legs/leg.kml"}));
  window.deleteFromLogbook()->trigger();
  EXPECT_EQ(removed, std::vector<int>{1});
}

}  // namespace
}  // namespace aerotrace
