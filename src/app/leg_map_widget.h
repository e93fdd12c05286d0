#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "map/map_view.h"
#include "map/world_map.h"
#include "track/altitude_scale.h"
#include "track/leg_scene.h"

namespace aerotrace {

// The Track window's map: the world under the leg, the trail, the
// checkpoints' circles and the airports. It opens fitted to the leg; the
// wheel zooms about the pointer and a left drag pans. Without a world map
// it draws the leg on plain sea and says why the map is missing. Where the
// pointer rests on a circle, its checkpoint's whole name and outcome show.
class LegMapWidget : public QWidget {
 public:
  explicit LegMapWidget(QWidget* parent = nullptr);

  // `problem` says why there is no map when `map` is none.
  void setWorldMap(std::shared_ptr<const WorldMap> map, const QString& problem);
  void setScene(const LegScene& scene);

  const MapView& view() const { return view_; }
  // What the map says of itself: empty, or why it is missing.
  QString mapNote() const;
  // The whole picture, as the window paints it.
  void paintOn(QPainter& painter);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void fitToLeg();
  // The world's layer for the view, painted again only when the view moved.
  const QImage& worldLayer();

  std::shared_ptr<const WorldMap> map_;
  QString problem_;
  LegScene scene_;
  AltitudeScale scale_ = AltitudeScale::forTrail({});
  MapView view_;
  bool moved_ = false;  // by the pilot: a resize no longer fits the leg
  std::optional<QPoint> dragFrom_;
  QImage layer_;
  struct LayerKey {
    double x, y, scale, width, height;
    bool operator==(const LayerKey&) const = default;
  };
  std::optional<LayerKey> layerKey_;
};

}  // namespace aerotrace
