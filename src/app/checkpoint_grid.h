#pragma once

#include <vector>

#include "app/row_grid.h"
#include "monitor/leg_report.h"

namespace aerotrace {

// The report's checkpoint grid `sgRes`: rows 52 pixels high with 4-pixel
// lines, each row a checkpoint's name, outcome and points. A name or an
// outcome too long for the row ends in an ellipsis, and the pointer resting
// on the row shows them whole. Rows without a checkpoint show only their
// background.
class CheckpointGrid : public RowGrid {
 public:
  static constexpr int kRowHeight = 52;

  explicit CheckpointGrid(QWidget* parent);

  void setRows(std::vector<LegReportRow> rows) { rows_ = std::move(rows), update(); }
  // What the pointer resting on row `row` shows; empty for a row without a
  // checkpoint.
  QString rowToolTip(int row) const;

 protected:
  void drawRow(QPainter& p, int row, const QRect& cell, bool selected) override;
  bool event(QEvent* event) override;

 private:
  std::vector<LegReportRow> rows_;
};

}  // namespace aerotrace
