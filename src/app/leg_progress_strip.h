#pragma once

#include <QWidget>

#include "monitor/leg_progress.h"

namespace aerotrace {

// The strip that hangs under the bar while a leg is flown, for pilots who
// switch on "Leg progress": the next checkpoint, its distance and bearing,
// its windows beside the aircraft's values (white inside, amber outside),
// the wait, and how the leg stands. It only draws what it is given.
class LegProgressStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 300;

  explicit LegProgressStrip(QWidget* parent);

  // The strip's content; its height follows it.
  void setProgress(const LegProgress& progress);
  const LegProgress& progress() const { return progress_; }

  // The height the strip takes for `progress`.
  static int heightFor(const LegProgress& progress);

  static QColor outsideColour() { return {255, 176, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LegProgress progress_;
};

}  // namespace aerotrace
