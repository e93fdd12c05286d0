#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/leg_map_widget.h"
#include "app/leg_profile_widget.h"
#include "app/title_strip.h"
#include "logbook/export_file.h"
#include "logbook/logbook_entry.h"
#include "map/world_map.h"

namespace aerotrace {

// "TRACK": one flown leg drawn whole. The map (the world, the trail by
// altitude, the checkpoints' circles by outcome, the airports), the profile
// under it, and beside the leg's name its landing, bounces, checkpoints and
// points; "Save GPX" and "Save KML" export the leg. Borderless, dragged by
// its title strip; opened from the report's TRACK and from MY LEGS.
class TrackWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TrackWindow(QWidget* parent = nullptr);

  void setWorldMap(std::shared_ptr<const WorldMap> map, const QString& problem);
  // Draws `entry`, and shows the window (raised when already open).
  void showEntry(const LogbookEntry& entry);

  // Writes the shown leg's export to the file the pilot named.
  using SaveHandler =
      std::function<void(const LogbookEntry&, ExportFormat, const std::filesystem::path&)>;
  void setSaveHandler(SaveHandler save) { save_ = std::move(save); }
  // Asks where to save (a file dialog); the tests answer for the pilot.
  using FileQuestion =
      std::function<QString(const QString& title, const QString& suggested, const QString& filter)>;
  void setFileQuestion(FileQuestion ask) { askFile_ = std::move(ask); }

  LegMapWidget* map() const { return map_; }
  LegProfileWidget* profile() const { return profile_; }
  TitleStrip* titleStrip() const { return strip_; }
  QPushButton* saveGpx() const { return saveGpx_; }
  QPushButton* saveKml() const { return saveKml_; }
  QLabel* value(const char* name) const;
  const std::optional<LogbookEntry>& entry() const { return entry_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* figure(const char* name, const QString& caption);
  void saveAs(ExportFormat format);

  TitleStrip* strip_;
  QLabel* name_;
  std::vector<QWidget*> figures_;  // caption and value, side by side
  QPushButton* saveGpx_;
  QPushButton* saveKml_;
  LegMapWidget* map_;
  LegProfileWidget* profile_;
  std::optional<LogbookEntry> entry_;
  SaveHandler save_;
  FileQuestion askFile_;
};

}  // namespace aerotrace
