#include "app/window_look.h"

#include <QPalette>

namespace aerotrace::look {

QFont font(int pixelSize, bool bold) {
  // Windows has Segoe UI; Linux and Wine have DejaVu Sans through
  // fontconfig. Without a family it knows, Wine's font mapping ends in a
  // serif face, whatever the style hint says.
  QFont f;
  f.setFamilies({"Segoe UI Semibold", "DejaVu Sans"});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

void fill(QWidget* widget, const QColor& colour) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, colour);
  widget->setPalette(p);
  widget->setAutoFillBackground(true);
}

void makeBorderless(QWidget* window) {
  window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint |
                         Qt::WindowStaysOnTopHint);
}

QPushButton* textButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFont(font(12, true));
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(
      "QPushButton { color: white; background: rgb(32, 32, 32); border: 1px solid rgb(96, 96, "
      "96); border-radius: 6px; padding: 2px 10px; }"
      "QPushButton:hover { background: rgb(80, 80, 80); }"
      "QPushButton:pressed { background: rgb(20, 20, 20); }");
  return button;
}

}  // namespace aerotrace::look
