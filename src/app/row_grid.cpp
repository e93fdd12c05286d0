/*
 * Base widget for a one-column list that leaves each row's drawing to a subclass and keeps the
 * selection and scroll position in a GridScroll. Rows are laid out from y 0, starting at the top
 * row, one every rowHeight + 4 pixels. Every handler that moves the view first fits the count of
 * whole rows to the current height, then asks GridScroll to move and repaints.
 */
#include "app/row_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace aerotrace {

RowGrid::RowGrid(QWidget* parent, int rowHeight, int rowCount)
    : QWidget(parent), rowHeight_(std::max(1, rowHeight)) {
  // Clicks, the wheel and Tab give it the keys.
  setFocusPolicy(Qt::WheelFocus);
  // At least one row, even for an empty list, so a row is always there to select.
  scroll_.setRowCount(std::max(1, rowCount));
  fitRows();
}

void RowGrid::setRowCount(int count) {
  scroll_.setRowCount(std::max(1, count));
  update();
}

void RowGrid::selectRow(int row) {
  fitRows();
  scroll_.select(row);
  update();
}

int RowGrid::rowAt(int y) const {
  // With rows of 20 the pitch is 24: y 50 gives 50 % 24 = 2, inside the third row in view; y 22
  // gives 22, on the line below the first row, so -1.
  const int pitch = rowHeight_ + kLine;
  if (y < 0 || y % pitch >= rowHeight_) return -1;
  const int row = scroll_.topRow() + y / pitch;
  return row < scroll_.rowCount() ? row : -1;
}

void RowGrid::setRowHeight(int height) {
  rowHeight_ = std::max(1, height);
  fitRows();
  update();
}

// The geometry of a hidden grid can change without a resize event, so the
// fit is taken again wherever it counts.
void RowGrid::fitRows() { scroll_.setVisibleRows((height() + kLine) / (rowHeight_ + kLine)); }

void RowGrid::paintEvent(QPaintEvent*) {
  fitRows();
  QPainter p(this);
  const int pitch = rowHeight_ + kLine;
  // The loop also draws a partly visible row at the bottom; save and restore keep drawRow's pen
  // and font changes out of the next row.
  for (int r = scroll_.topRow(), y = 0; r < scroll_.rowCount() && y <= height(); ++r, y += pitch) {
    const QRect cell(0, y, width(), rowHeight_);
    p.save();
    drawRow(p, r, cell, r == scroll_.selectedRow());
    p.restore();
  }
}

void RowGrid::mousePressEvent(QMouseEvent* event) {
  const int y = static_cast<int>(event->position().y());
  // Unlike rowAt, a press on a line between rows selects the row above it.
  if (y >= 0) selectRow(scroll_.topRow() + y / (rowHeight_ + kLine));
  QWidget::mousePressEvent(event);
}

void RowGrid::wheelEvent(QWheelEvent* event) {
  // 120 is one notch of a wheel; finer wheels and touchpads send parts.
  wheelRest_ += event->angleDelta().y();
  // A touchpad sending 40 three times builds 40, 80, 120, which makes one notch and a rest of 0;
  // −130 makes −1 notch with −10 left over, since division truncates toward zero.
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches != 0) {
    fitRows();
    // Turning the wheel away gives a positive delta and moves toward the first rows, by the
    // system's lines per notch.
    scroll_.scroll(-notches * QApplication::wheelScrollLines());
    update();
  }
  event->accept();
}

void RowGrid::keyPressEvent(QKeyEvent* event) {
  GridScroll::Key key;
  switch (event->key()) {
    case Qt::Key_Up: key = GridScroll::Key::Up; break;
    case Qt::Key_Down: key = GridScroll::Key::Down; break;
    case Qt::Key_PageUp: key = GridScroll::Key::PageUp; break;
    case Qt::Key_PageDown: key = GridScroll::Key::PageDown; break;
    case Qt::Key_Home: key = GridScroll::Key::Home; break;
    case Qt::Key_End: key = GridScroll::Key::End; break;
    // Other keys go to the base class, which lets them reach the parent.
    default: QWidget::keyPressEvent(event); return;
  }
  fitRows();
  scroll_.key(key);
  update();
  event->accept();
}

void RowGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitRows();
}

}  // namespace aerotrace
