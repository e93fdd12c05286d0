/*
 * Paints the report's checkpoint rows by hand on top of RowGrid and answers tooltips from the same
 * rows. Each row's background comes from selection and parity. The name and outcome go on two
 * lines, cut with an ellipsis at a width left over by the points. The points are drawn
 * right-aligned in a larger font. event() takes over ToolTip events, turns the pointer's y into a
 * row with rowAt and shows that row's full texts, or hides any tip over a row without a
 * checkpoint.
 */
#include "app/checkpoint_grid.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "app/qt_text.h"
#include "app/window_look.h"

namespace aerotrace {

CheckpointGrid::CheckpointGrid(QWidget* parent) : RowGrid(parent, kRowHeight, 2) {
  setObjectName("sgRes");
  look::fill(this, look::kGrey32);
}

void CheckpointGrid::drawRow(QPainter& p, int r, const QRect& cell, bool selected) {
  // Selection wins; otherwise odd and even rows alternate between two close greys so that
  // neighbours stand apart.
  const QColor background = selected     ? look::kGrey64
                            : r % 2 == 1 ? QColor(85, 85, 85)
                                         : QColor(82, 82, 82);
  p.fillRect(cell, background);
  // Rows past the end of rows_ keep only their background.
  if (r >= static_cast<int>(rows_.size())) return;
  const LegReportRow& row = rows_[static_cast<std::size_t>(r)];
  QFont font = look::font(13, true);
  // Right-aligned so that the points and one blank end at the cell's edge;
  // the texts stop short of them.
  font.setPointSize(14);
  const QString points = toQt(row.points) + " ";
  // The points are measured at 14 points before the font drops to 10 for the texts. The texts then
  // get the cell's width less a 5-pixel left margin, the points and a 4-pixel gap: for a 300-pixel
  // cell and 40-pixel points, 251 pixels.
  const int pointsWidth = QFontMetrics(font).horizontalAdvance(points);
  const int textWidth = cell.width() - 5 - pointsWidth - 4;
  font.setPointSize(10);
  p.setFont(font);
  const auto line = [&](int top, const std::string& text) {
    const QString whole = toQt(text);
    p.drawText(QRect(cell.left() + 5, cell.top() + top, textWidth, 24),
               Qt::AlignLeft | Qt::AlignTop,
               p.fontMetrics().elidedText(whole, Qt::ElideRight, textWidth));
  };
  p.setPen(Qt::white);
  line(0, row.descr);
  p.setPen(look::kCaptionGrey);
  line(25, row.result);
  font.setPointSize(14);
  p.setFont(font);
  p.setPen(Qt::white);
  // right() is the last pixel inside the cell, so adding 1 and taking away the width ends the
  // points exactly at the edge.
  p.drawText(QPoint(cell.right() + 1 - pointsWidth, cell.top() + 10 + p.fontMetrics().ascent()),
             points);
}

QString CheckpointGrid::rowToolTip(int r) const {
  if (r < 0 || r >= static_cast<int>(rows_.size())) return {};
  const LegReportRow& row = rows_[static_cast<std::size_t>(r)];
  return toQt(row.descr) + "\n" + toQt(row.result).trimmed();
}

bool CheckpointGrid::event(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return RowGrid::event(e);
  const auto* help = static_cast<QHelpEvent*>(e);
  const QString tip = rowToolTip(rowAt(help->pos().y()));
  if (tip.isEmpty()) {
    QToolTip::hideText();
    e->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, this);
  }
  // Both branches handle the event here, so RowGrid never sees a ToolTip.
  return true;
}

}  // namespace aerotrace
