/*
 * Draws the leg history list for RowGrid, which calls drawRow for each row it shows, passing that
 * row's cell. setRows stores the rows, sizes every row to three lines of the 10-point row font and
 * sets the count, so rows must be set before the grid can show anything. Each row is laid out in
 * three columns starting at thirds of the widget's width, with the points on the right. A row ends
 * with either a note for a leg kept only on this computer or a status picture.
 */
#include "app/history_grid.h"

#include <QPainter>

#include "app/qt_text.h"
#include "app/window_look.h"

namespace aerotrace {
namespace {

// Starts from the window's bold 16-point font, so the family and the boldness stay and only the
// size changes.
QFont rowFont(int points) {
  QFont f = look::font(16, true);
  f.setPointSize(points);
  return f;
}

}  // namespace

HistoryGrid::HistoryGrid(QWidget* parent)
    : RowGrid(parent, 48, 2),
      imgWait_(":/artwork/status-waiting.png"),
      imgAcc_(":/artwork/status-accepted.png"),
      imgRej_(":/artwork/status-rejected.png") {
  setObjectName("sgMyLegs");
  look::fill(this, look::kGrey64);
}

void HistoryGrid::setRows(std::vector<HistoryRow> rows) {
  rows_ = std::move(rows);
  // Three lines of the row font make a row.
  setRowHeight(3 * QFontMetrics(rowFont(10)).height());
  setRowCount(static_cast<int>(rows_.size()));
}

void HistoryGrid::drawRow(QPainter& p, int r, const QRect& cell, bool selected) {
  const int w = width();
  // A selected row takes the grid's own grey; the others alternate by index, so row 0 gets 85 and
  // row 3 gets 82.
  const QColor background = selected     ? look::kGrey64
                            : r % 2 == 0 ? QColor(85, 85, 85)
                                         : QColor(82, 82, 82);
  p.fillRect(cell, background);
  // An index past the stored rows still gets its background and nothing else.
  if (r >= static_cast<int>(rows_.size())) return;
  const HistoryRow& row = rows_[static_cast<std::size_t>(r)];
  // R and B are one past the cell's edges, because QRect's right() and bottom() are inclusive.
  const int L = cell.left(), T = cell.top(), R = cell.right() + 1, B = cell.bottom() + 1;

  p.setFont(rowFont(10));
  const int h = p.fontMetrics().height();
  const auto at = [&](int x, int y, const QString& text) {
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
  };
  p.setPen(Qt::white);
  at(L, T, toQt(row.leg.Descr));
  p.setFont(rowFont(14));
  at(L + 10, T + h, toQt(row.leg.Dep + " - " + row.leg.Dest));

  p.setFont(rowFont(10));
  p.setPen(look::kCaptionGrey);
  int x = w / 3 + L;
  at(x, T, "Date ");
  at(x, T + h, "Time Dep ");
  at(x, T + 2 * h, "Time Arr ");
  // Values start after the longest caption plus a space, so all three line up. With w = 900 and L
  // = 0, the captions sit at x = 300 and the third column at 600.
  x += p.fontMetrics().horizontalAdvance("Time Arr  ");
  p.setPen(Qt::white);
  at(x, T, toQt(row.date));
  at(x, T + h, toQt(row.depTime));
  at(x, T + 2 * h, toQt(row.arrTime));

  p.setPen(look::kCaptionGrey);
  x = (w / 3) * 2 + L;
  at(x, T, "Aircr.");
  // The landing, where the logbook knows the leg.
  if (!row.landing.empty()) at(x, T + h, "Land.");
  at(x, T + 2 * h, "Fuel. ");
  x += p.fontMetrics().horizontalAdvance("Fuel.  ");
  p.setPen(Qt::white);
  at(x, T, toQt(row.leg.AirPlane));
  if (!row.landing.empty()) at(x, T + h, toQt(row.landing));
  at(x, T + 2 * h, toQt(row.fuel));

  p.setFont(rowFont(18));
  const QString points = QString::number(row.leg.Points);
  const int tw = p.fontMetrics().horizontalAdvance(points);
  const int th = p.fontMetrics().height();
  // The number ends 60 px from the right edge, and its box is centred in the row's height; at()
  // adds the ascent to that top.
  at(R - 60 - tw, T + (B - T) / 2 - th / 2, points);

  // Kept on this computer: the server has not got it yet, or has not got
  // it in its list.
  const auto note = [&](const QString& text, const QColor& colour) {
    p.setFont(rowFont(9));
    p.setPen(colour);
    // On the line of the fuel, below the points.
    at(R - 20 - p.fontMetrics().horizontalAdvance(text), T + 2 * h, text);
  };
  // Pending is checked first, so a row that is both pending and logbook-only says NOT UPLOADED.
  // Either note returns before the status picture.
  if (row.pending) {
    note("NOT UPLOADED", QColor(230, 160, 40));
    return;
  }
  if (row.logbookOnly) {
    note(toQt(std::string(logbookStateName(*row.logbookOnly))).toUpper(), look::kCaptionGrey);
    return;
  }
  // Status 0, 1 and 2 pick the waiting, accepted and rejected pictures; any other value draws
  // none.
  const QPixmap* picture = row.leg.Status == 0   ? &imgWait_
                           : row.leg.Status == 1 ? &imgAcc_
                           : row.leg.Status == 2 ? &imgRej_
                                                 : nullptr;
  if (picture != nullptr) p.drawPixmap(R - 40, T + 10, *picture);
}

}  // namespace aerotrace
