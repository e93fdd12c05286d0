#pragma once

#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/history_grid.h"
#include "app/title_strip.h"
#include "logbook/export_file.h"

namespace aerotrace {

// "MY LEGS": the legs kept in the pilot's local store, then the pilot's
// uploaded legs, then the rest of the pilot's logbook. Opening it (while
// hidden) shows it and loads the list once, half a second later; "ORVANTA
// TOURS" opens the tour's report page for the selected row, "UPLOAD LEG"
// and "DISCARD LEG" act on a kept one; "TRACK" (or a double click on the
// row) draws, and "Save GPX" and "Save KML" export, a leg with a trail or a
// track; "DELETE FROM LOGBOOK" deletes a logbook leg that is not waiting for
// the server.
class TfMyLegs : public QWidget {
  Q_OBJECT

 public:
  explicit TfMyLegs(QWidget* parent = nullptr);

  // The load, run by the window's timer after each opening.
  void setLoader(std::function<void()> load) { load_ = std::move(load); }
  // The context command for the selected row.
  void setReportPageHandler(std::function<void(int row)> handler) {
    reportPage_ = std::move(handler);
  }

  // The commands on a leg kept in the local store: upload it, discard it;
  // `kept` tells whether a row is one.
  void setStoredLegHandlers(std::function<void(int row)> upload,
                            std::function<void(int row)> discard,
                            std::function<bool(int row)> kept);

  // The logbook's commands: export the row's leg to a file, delete its
  // entry, draw its leg; `drawable` tells whether a row has a leg to draw
  // and export, `deletable` whether its entry can be deleted.
  struct LogbookHandlers {
    std::function<void(int row, ExportFormat format, const std::filesystem::path& file)> save;
    std::function<void(int row)> remove;
    std::function<bool(int row)> drawable;
    std::function<bool(int row)> deletable;
    std::function<void(int row)> track;
  };
  void setLogbookHandlers(LogbookHandlers handlers) { logbook_ = std::move(handlers); }
  // Asks where to save (a file dialog); the tests answer for the pilot.
  using FileQuestion =
      std::function<QString(const QString& title, const QString& suggested, const QString& filter)>;
  void setFileQuestion(FileQuestion ask) { askFile_ = std::move(ask); }

  // "MY LEGS" from the bar's menu.
  void open();
  // The list loaded again at once, while the window is open.
  void reload() {
    if (isVisible() && load_) load_();
  }
  void showRows(std::vector<HistoryRow> rows) { sgMyLegs_->setRows(std::move(rows)); }

  HistoryGrid* sgMyLegs() const { return sgMyLegs_; }
  QAction* ORVANTATOURS1() const { return orvantaTours1_; }
  QAction* uploadLeg() const { return uploadLeg_; }
  QAction* discardLeg() const { return discardLeg_; }
  QAction* track() const { return track_; }
  QAction* saveGpx() const { return saveGpx_; }
  QAction* saveKml() const { return saveKml_; }
  QAction* deleteFromLogbook() const { return deleteFromLogbook_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // "ORVANTA TOURS" chosen: the selected row's tour report page.
  void ORVANTATOURS1Click();
  // The row's leg to a file the pilot names.
  void saveAs(ExportFormat format);
  // The row's leg in the Track window, when it has one to draw.
  void openTrack(int row);
  TitleStrip* panel2_;
  HistoryGrid* sgMyLegs_;
  QMenu* menu_;
  QAction* orvantaTours1_;
  QAction* uploadLeg_;
  QAction* discardLeg_;
  QAction* track_;
  QAction* saveGpx_;
  QAction* saveKml_;
  QAction* deleteFromLogbook_;
  QTimer timer1_;
  std::function<void()> load_;
  std::function<void(int)> reportPage_;
  std::function<void(int)> uploadStored_;
  std::function<void(int)> discardStored_;
  std::function<bool(int)> kept_;
  LogbookHandlers logbook_;
  FileQuestion askFile_;
};

}  // namespace aerotrace
