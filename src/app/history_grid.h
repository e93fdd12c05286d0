#pragma once

#include <QPixmap>
#include <vector>

#include "app/row_grid.h"
#include "monitor/history_row.h"

namespace aerotrace {

// The history grid `sgMyLegs`: one row per leg with its route, times,
// aircraft, landing (where the logbook knows it), fuel, points and status
// picture, or what the pilot's store says of a leg the server's list does
// not hold. Nothing is drawn while the list is empty but the rows'
// backgrounds.
class HistoryGrid : public RowGrid {
 public:
  explicit HistoryGrid(QWidget* parent);

  void setRows(std::vector<HistoryRow> rows);
  const std::vector<HistoryRow>& rows() const { return rows_; }

 protected:
  void drawRow(QPainter& p, int row, const QRect& cell, bool selected) override;

 private:
  std::vector<HistoryRow> rows_;
  QPixmap imgWait_, imgAcc_, imgRej_;
};

}  // namespace aerotrace
