/*
 * Builds the MY LEGS window: a title strip over a history grid, with a context menu whose commands
 * all go to handlers set from outside. Each time the menu is requested, the enabled state of every
 * command is worked out again for the selected row from the kept, drawable and deletable
 * predicates, so the grid itself knows nothing of stores or logbooks. open() shows the window
 * centred and starts a single-shot timer whose timeout runs the loader. Double clicks on the grid
 * are caught through an event filter and take the same track path as the menu's TRACK.
 */
#include "app/tf_my_legs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>

#include "app/qt_text.h"
#include "app/window_look.h"

namespace aerotrace {

TfMyLegs::TfMyLegs(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TfMyLegs");
  setWindowTitle("MY LEGS");
  // Borderless, but unlike the others not kept on top.
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  resize(1009, 699);
  look::fill(this, look::kGrey32);
  panel2_ = new TitleStrip("MY LEGS", true, this);
  panel2_->setObjectName("Panel2");
  sgMyLegs_ = new HistoryGrid(this);
  sgMyLegs_->setContextMenuPolicy(Qt::CustomContextMenu);
  menu_ = new QMenu(this);
  orvantaTours1_ = menu_->addAction("ORVANTA TOURS");
  orvantaTours1_->setObjectName("ORVANTATOURS1");
  uploadLeg_ = menu_->addAction("UPLOAD LEG");
  uploadLeg_->setObjectName("UploadLeg");
  discardLeg_ = menu_->addAction("DISCARD LEG");
  discardLeg_->setObjectName("DiscardLeg");
  menu_->addSeparator();
  track_ = menu_->addAction("TRACK");
  track_->setObjectName("Track");
  saveGpx_ = menu_->addAction("Save GPX");
  saveGpx_->setObjectName("SaveGpx");
  saveKml_ = menu_->addAction("Save KML");
  saveKml_->setObjectName("SaveKml");
  deleteFromLogbook_ = menu_->addAction("DELETE FROM LOGBOOK");
  deleteFromLogbook_->setObjectName("DeleteFromLogbook");
  // The commands follow the selected row, not the row under `at`, which only places the menu. A
  // predicate that was never set counts as false, so its commands are disabled.
  connect(sgMyLegs_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int row = sgMyLegs_->selectedRow();
    const bool kept = kept_ && kept_(row);
    uploadLeg_->setEnabled(kept);
    discardLeg_->setEnabled(kept);
    // One predicate gates TRACK, Save GPX and Save KML together.
    const bool drawable = logbook_.drawable && logbook_.drawable(row);
    track_->setEnabled(drawable);
    saveGpx_->setEnabled(drawable);
    saveKml_->setEnabled(drawable);
    deleteFromLogbook_->setEnabled(logbook_.deletable && logbook_.deletable(row));
    menu_->popup(sgMyLegs_->mapToGlobal(at));
  });
  // This is the same openTrack() a double click uses, so the drawable check applies to both.
  connect(track_, &QAction::triggered, this, [this] { openTrack(sgMyLegs_->selectedRow()); });
  // The filter lets eventFilter() take the grid's double clicks before the grid handles them.
  sgMyLegs_->installEventFilter(this);
  connect(saveGpx_, &QAction::triggered, this, [this] { saveAs(ExportFormat::Gpx); });
  connect(saveKml_, &QAction::triggered, this, [this] { saveAs(ExportFormat::Kml); });
  connect(deleteFromLogbook_, &QAction::triggered, this, [this] {
    if (logbook_.remove) logbook_.remove(sgMyLegs_->selectedRow());
  });
  // By default this asks with a modal save dialog, which returns an empty string on cancel;
  // setFileQuestion() replaces it.
  askFile_ = [this](const QString& title, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(this, title, suggested, filter);
  };
  connect(uploadLeg_, &QAction::triggered, this, [this] {
    if (uploadStored_) uploadStored_(sgMyLegs_->selectedRow());
  });
  connect(discardLeg_, &QAction::triggered, this, [this] {
    if (discardStored_) discardStored_(sgMyLegs_->selectedRow());
  });
  connect(orvantaTours1_, &QAction::triggered, this, &TfMyLegs::ORVANTATOURS1Click);
  // Single shot: the load runs once per opening, half a second after show().
  timer1_.setSingleShot(true);
  timer1_.setInterval(500);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    if (load_) load_();
  });
}

void TfMyLegs::setStoredLegHandlers(std::function<void(int)> upload,
                                    std::function<void(int)> discard,
                                    std::function<bool(int)> kept) {
  uploadStored_ = std::move(upload);
  discardStored_ = std::move(discard);
  kept_ = std::move(kept);
}

void TfMyLegs::open() {
  // When the window is already open it is only brought to the front; the timer is not restarted,
  // so nothing is loaded again.
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Example: for an available area of 1920 by 1040, the centre (959, 519) minus the window's
    // (504, 349) moves it to (455, 170).
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
  sgMyLegs_->setFocus();  // the keys scroll the legs
  timer1_.start();
}

void TfMyLegs::ORVANTATOURS1Click() {
  if (reportPage_) reportPage_(sgMyLegs_->selectedRow());
}

void TfMyLegs::saveAs(ExportFormat format) {
  const int row = sgMyLegs_->selectedRow();
  const std::vector<HistoryRow>& rows = sgMyLegs_->rows();
  // A missing save handler, no selection (-1) or a row past the grid's rows returns without
  // asking.
  if (!logbook_.save || row < 0 || row >= static_cast<int>(rows.size())) return;
  const oLegRdy& leg = rows[static_cast<std::size_t>(row)].leg;
  const bool gpx = format == ExportFormat::Gpx;
  // "LOWI-EDDM 2026-01-01.gpx" in the pilot's documents.
  const QString name =
      toQt(leg.Dep + "-" + leg.Dest + " " + rows[static_cast<std::size_t>(row)].date) +
      toQt(std::string(exportExtension(format)));
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Only the name's slashes become '-', so a '/' inside a field cannot open a sub-folder; the
  // folder part keeps its separators.
  const QString file =
      askFile_(gpx ? "Save GPX" : "Save KML", folder + "/" + QString(name).replace('/', '-'),
               gpx ? "GPX files (*.gpx)" : "KML files (*.kml)");
  // The pilot cancelled, so nothing is written.
  if (file.isEmpty()) return;
  // toStdU16String() keeps any non-ASCII characters of the chosen path.
  logbook_.save(row, format, std::filesystem::path(file.toStdU16String()));
}

void TfMyLegs::openTrack(int row) {
  // Needs both the track handler and a drawable row; anything else does nothing.
  if (logbook_.track && logbook_.drawable && logbook_.drawable(row)) logbook_.track(row);
}

bool TfMyLegs::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgMyLegs_ && event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Uses the row under the click, not the selected one; a click below the last row gives a
    // negative row, and the event passes on.
    const int row = sgMyLegs_->rowAt(mouse->position().toPoint().y());
    if (mouse->button() == Qt::LeftButton && row >= 0) {
      openTrack(row);
      // Returning true consumes the double click, so the grid does not also handle it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TfMyLegs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The strip spans the full width, and the grid fills everything under it at any size.
  panel2_->setGeometry(0, 0, width(), TitleStrip::kHeight);
  sgMyLegs_->setGeometry(0, TitleStrip::kHeight, width(), height() - TitleStrip::kHeight);
}

}  // namespace aerotrace
