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

}  // namespace aerotrace::look
