/*
 * Draws the leg progress strip from a LegProgress value and works out the height that drawing
 * needs. setProgress stores the value and repaints only when it differs from the last one, and the
 * owning window sizes the strip with heightFor before showing it. paintEvent walks down the strip
 * with a running y, one line at a time: the checkpoint's name (or that none is left), distance and
 * bearing on a taller line, one line per window, "land here", the wait, then the leg's totals. Any
 * text too long for its box is cut short on the right.
 */
#include "app/leg_progress_strip.h"

#include <QPainter>

#include "app/qt_text.h"
#include "app/window_look.h"

namespace aerotrace {
namespace {

constexpr int kMargin = 8;
constexpr int kLine = 18;
// With a checkpoint next, two windows, "land here" and no wait, heightFor gives 8 + 18 + 24 + 3 ×
// 18 + 18 + 8 = 130 pixels.
constexpr int kBigLine = 24;

// The lines below the checkpoint's name: its place, its windows, "land
// here", the wait; then the leg's line.
int linesOf(const LegProgress& p) {
  // With no checkpoint next, the windows and "land here" are not counted; one line is taken
  // instead.
  if (p.next < 0) return 1;
  return static_cast<int>(p.windows.size()) + (p.landHere ? 1 : 0);
}

}  // namespace

LegProgressStrip::LegProgressStrip(QWidget* parent) : QWidget(parent) {
  setObjectName("legProgressStrip");
  // Qt skips erasing the background before painting, which holds only because paintEvent fills the
  // whole rectangle first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // It stays hidden until the main window calls showLegProgress.
  hide();
}

int LegProgressStrip::heightFor(const LegProgress& p) {
  int h = kMargin + kLine;         // the checkpoint's name, or that none is left
  if (p.next >= 0) h += kBigLine;  // distance and bearing
  h += linesOf(p) * kLine;         // windows, "land here"
  if (!p.waitLeft.empty()) h += kLine;
  return h + kLine + kMargin;  // the leg's line
}

void LegProgressStrip::setProgress(const LegProgress& progress) {
  // An unchanged value costs no repaint, so the strip can be fed on every tick.
  if (progress == progress_) return;
  progress_ = progress;
  update();
}

void LegProgressStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), look::kGrey48);
  p.setPen(look::kGrey80);
  p.drawLine(0, 0, width(), 0);
  const LegProgress& lp = progress_;
  const int inner = width() - 2 * kMargin;
  int y = kMargin;

  // The lambda reads y by reference, so each call draws on the current line and the caller moves y
  // down afterwards.
  const auto text = [&](int x, int w, int h, const QColor& colour, const QFont& font,
                        const QString& s, Qt::Alignment align = Qt::AlignLeft) {
    p.setFont(font);
    p.setPen(colour);
    const QString shown = QFontMetrics(font).elidedText(s, Qt::ElideRight, w);
    p.drawText(QRect(x, y, w, h), static_cast<int>(align | Qt::AlignVCenter), shown);
  };

  if (lp.next < 0) {
    text(kMargin, inner, kLine, look::kCaptionGrey, look::font(11), "All checkpoints done");
    y += kLine;
  } else {
    // "NEXT" takes a 36-pixel column; the name fills the rest of the line.
    text(kMargin, 36, kLine, look::kCaptionGrey, look::font(11), "NEXT");
    text(kMargin + 36, inner - 36, kLine, Qt::white, look::font(12, true), toQt(lp.descr));
    y += kLine;
    // The distance fills the left half; the bearing is right-aligned in the right half.
    text(kMargin, inner / 2, kBigLine, Qt::white, look::font(18, true), toQt(lp.distance));
    text(kMargin + inner / 2, inner / 2, kBigLine, Qt::white, look::font(18, true),
         toQt(lp.bearing), Qt::AlignRight);
    y += kBigLine;
    for (const WindowReading& w : lp.windows) {
      text(kMargin, 36, kLine, look::kCaptionGrey, look::font(11), toQt(w.name));
      text(kMargin + 36, inner - 36 - 70, kLine, look::kCaptionGrey, look::font(11),
           toQt(w.window));
      // The aircraft's value sits right-aligned in the last 70 pixels, white inside the window and
      // amber outside it.
      text(kMargin + inner - 70, 70, kLine, w.inside ? QColor(Qt::white) : outsideColour(),
           look::font(13, true), toQt(w.value), Qt::AlignRight);
      y += kLine;
    }
    if (lp.landHere) {
      text(kMargin, inner, kLine, Qt::white, look::font(11, true), "land here");
      y += kLine;
    }
  }
  if (!lp.waitLeft.empty()) {
    text(kMargin, inner, kLine, Qt::white, look::font(11, true), "Wait " + toQt(lp.waitLeft));
    y += kLine;
  }
  // For 3 of 7 done and 120 points this reads "3/7 done   120 pts"; it gets half the width plus 20
  // pixels, and the landing text takes what is left on the right.
  const QString leg = QString("%1/%2 done   %3 pts").arg(lp.done).arg(lp.total).arg(lp.points);
  text(kMargin, inner / 2 + 20, kLine, look::kCaptionGrey, look::font(11), leg);
  text(kMargin + inner / 2 + 20, inner / 2 - 20, kLine, Qt::white, look::font(11, true),
       toQt(lp.landing), Qt::AlignRight);
}

}  // namespace aerotrace
