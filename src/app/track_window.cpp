/*
 * Builds the Track window for one logbook entry: a header with the leg's name, four figures and
 * the export buttons, then a map above an altitude profile. showEntry() keeps a copy of the entry,
 * fills the figures, builds one LegScene and hands it to both the map and the profile, and enables
 * export only when the scene has a trail. saveAs() exports the kept copy through the file question
 * and the save handler. resizeEvent() lays out the header from the right edge leftward and splits
 * the rest between the map and the fixed-height profile.
 */
#include "app/track_window.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include "app/qt_text.h"
#include "app/window_look.h"
#include "core/landing.h"
#include "track/leg_scene.h"

namespace aerotrace {
namespace {

constexpr int kHeaderHeight = 56;
constexpr int kProfileHeight = 190;
constexpr int kGap = 8;
constexpr int kFigureWidth = 104;

// Returns "-" when outcomes are unknown or there are no checkpoints; otherwise, for example, 5
// passed out of 7 gives "5 of 7", and checkpoints with any other outcome count only in the total.
QString checkpointsText(const LogbookEntry& e) {
  if (!e.outcomesKnown || e.checkpoints.empty()) return "-";
  int passed = 0;
  for (const oLegDet& c : e.checkpoints) {
    if (checkpointOutcome(c) == CheckpointOutcome::Passed) ++passed;
  }
  return QString("%1 of %2").arg(passed).arg(e.checkpoints.size());
}

}  // namespace

TrackWindow::TrackWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TrackWindow");
  setWindowTitle("TRACK");
  look::makeBorderless(this);
  look::fill(this, look::kGrey64);
  // The checkpoints' whole names under the pointer, in the dark look too.
  setStyleSheet(
      "QToolTip { color: white; background: rgb(32, 32, 32); border: 1px solid rgb(96, 96, 96); "
      "padding: 3px; }");
  strip_ = new TitleStrip("TRACK", true, this);
  strip_->setObjectName("Panel1");

  name_ = new QLabel(this);
  name_->setObjectName("lblName");
  name_->setFont(look::font(16, true));
  name_->setStyleSheet("color: white;");
  figure("lblLanding", "Landing");
  figure("lblBounces", "Bounces");
  figure("lblCheckpoints", "Checkpoints");
  figure("lblPoints", "Points");
  saveGpx_ = look::textButton("Save GPX", this);
  saveGpx_->setObjectName("SaveGpx");
  saveKml_ = look::textButton("Save KML", this);
  saveKml_->setObjectName("SaveKml");
  connect(saveGpx_, &QPushButton::clicked, this, [this] { saveAs(ExportFormat::Gpx); });
  connect(saveKml_, &QPushButton::clicked, this, [this] { saveAs(ExportFormat::Kml); });
  askFile_ = [this](const QString& title, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(this, title, suggested, filter);
  };

  map_ = new LegMapWidget(this);
  profile_ = new LegProfileWidget(this);
  resize(1000, 760);
}

// Pushes the caption and then the value, so even indices of figures_ are captions and odd indices
// are values; resizeEvent() relies on this pairing.
QLabel* TrackWindow::figure(const char* name, const QString& caption) {
  auto* c = new QLabel(caption, this);
  c->setStyleSheet("color: rgb(160, 160, 160);");
  c->setFont(look::font(11));
  c->setAlignment(Qt::AlignCenter);
  auto* v = new QLabel("-", this);
  v->setObjectName(name);
  v->setFont(look::font(15, true));
  v->setStyleSheet("color: white; background: rgb(32, 32, 32); border-radius: 6px;");
  v->setAlignment(Qt::AlignCenter);
  figures_.push_back(c);
  figures_.push_back(v);
  return v;
}

QLabel* TrackWindow::value(const char* name) const { return findChild<QLabel*>(name); }

void TrackWindow::setWorldMap(std::shared_ptr<const WorldMap> map, const QString& problem) {
  map_->setWorldMap(std::move(map), problem);
}

void TrackWindow::showEntry(const LogbookEntry& entry) {
  // saveAs() exports this copy, so the buttons always act on the entry that is shown.
  entry_ = entry;
  const QString name = toQt(entryName(entry));
  name_->setText(name);
  name_->setToolTip(name);
  value("lblLanding")->setText(toQt(landingRateText(entry.landing)));
  // Bounces are counted only for a leg that landed.
  value("lblBounces")->setText(entry.landing.landed ? QString::number(entry.landing.bounces) : "-");
  value("lblCheckpoints")->setText(checkpointsText(entry));
  value("lblPoints")->setText(QString::number(entry.result.Points));
  const LegScene scene = legScene(entry);
  map_->setScene(scene);
  profile_->setScene(scene);
  // The export buttons follow the scene's trail, so a leg with nothing to draw cannot be saved
  // from here.
  const bool drawable = !scene.trail.empty();
  saveGpx_->setEnabled(drawable);
  saveKml_->setEnabled(drawable);
  // The window is centred only when it first appears; an open window stays where the pilot moved
  // it.
  if (!isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->availableGeometry().center() - rect().center());
    }
  }
  show();
  raise();
  activateWindow();
}

void TrackWindow::saveAs(ExportFormat format) {
  // Does nothing before the first showEntry() or when no save handler is set.
  if (!entry_ || !save_) return;
  const bool gpx = format == ExportFormat::Gpx;
  // "LOWI-EDDM Alpine Hops 1.gpx" in the pilot's documents.
  const QString name = toQt(entry_->departure.icao + "-" + entry_->destination.icao + " " +
                            entryName(*entry_) + std::string(exportExtension(format)));
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString file =
      askFile_(gpx ? "Save GPX" : "Save KML", folder + "/" + QString(name).replace('/', '-'),
               gpx ? "GPX files (*.gpx)" : "KML files (*.kml)");
  if (file.isEmpty()) return;
  // The handler gets the whole kept entry, not a row index.
  save_(*entry_, format, std::filesystem::path(file.toStdU16String()));
}

void TrackWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  strip_->setGeometry(0, 0, width(), TitleStrip::kHeight);
  const int top = TitleStrip::kHeight + kGap;
  saveKml_->setGeometry(width() - kGap - 96, top + 20, 96, 30);
  saveGpx_->setGeometry(saveKml_->x() - kGap - 96, top + 20, 96, 30);
  // Example at width 1000: Save KML starts at 896 and Save GPX at 792, and four figures give x =
  // 792 - 16 - 4 * 112 = 328, so the name gets 304 pixels starting from 12.
  int x = saveGpx_->x() - 2 * kGap - static_cast<int>(figures_.size() / 2) * (kFigureWidth + kGap);
  name_->setGeometry(12, top + 14, std::max(0, x - 24), 36);
  // i + 1 < size guards against an odd count, so a caption is never placed without its value.
  for (std::size_t i = 0; i + 1 < figures_.size(); i += 2) {
    figures_[i]->setGeometry(x, top, kFigureWidth, 18);
    figures_[i + 1]->setGeometry(x, top + 20, kFigureWidth, 30);
    x += kFigureWidth + kGap;
  }
  const int mapTop = top + kHeaderHeight;
  const int profileTop = height() - kGap - kProfileHeight;
  // The map takes whatever height lies between the header and the profile (at height 760 the
  // profile starts at 562), and never less than 1 pixel.
  map_->setGeometry(kGap, mapTop, width() - 2 * kGap, std::max(1, profileTop - kGap - mapTop));
  profile_->setGeometry(kGap, profileTop, width() - 2 * kGap, kProfileHeight);
}

}  // namespace aerotrace
