#pragma once

#include <QRectF>
#include <QWidget>
#include <vector>

#include "track/leg_profile.h"
#include "track/leg_scene.h"

namespace aerotrace {

// The profile under the Track window's map: the altitude flown over the
// miles flown, each checkpoint's altitude window (in its outcome's colour)
// where the trail was captured there or came closest, and the touchdowns.
// Where the pointer rests on a window, its checkpoint's whole name shows.
class LegProfileWidget : public QWidget {
 public:
  explicit LegProfileWidget(QWidget* parent = nullptr);

  void setScene(const LegScene& scene);
  void paintOn(QPainter& painter);

  // Where a checkpoint's window is drawn; empty when it has none.
  QRectF windowRect(std::size_t checkpoint) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF plot() const;
  double xAt(double miles) const;
  double yAt(double feet) const;

  LegScene scene_;
  std::vector<double> miles_;
  std::vector<ProfileWindow> windows_;
  std::vector<std::size_t> touchdowns_;
  ProfileRange range_;
};

}  // namespace aerotrace
