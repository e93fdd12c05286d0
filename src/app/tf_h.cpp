/*
 * The main window: a borderless, masked window that holds the bar, the sliding leg panel and the
 * progress strip, owns the session and the secondary windows, and carries out the view calls the
 * session makes. The constructor makes the session first, with a factory that builds the Qt cycle
 * driver and wraps its tick so the numeric locale is reset before each one. It then builds the
 * widgets, connects their signals to session methods and calls the session's create. FormShow must
 * follow construction; it places the window at the cursor and queues afterShow. The mask is
 * rebuilt whenever the bar, panel, strip or window size changes, so only those parts catch clicks.
 */
#include "app/tf_h.h"

#include <QCursor>
#include <QEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <algorithm>
#include <clocale>

#include "app/qt_text.h"
#include "app/window_look.h"
#include "app/window_move.h"
#include "map/world_map_search.h"

namespace aerotrace {
namespace {

constexpr int kPanelWidth = 431;
// The panel starts at y −365, wholly above the window and outside its mask.
constexpr int kPanelHeight = 365;

// Number texts never follow the machine's locale: "." is the decimal point.
void setNumberFormat() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace

TfH::TfH(MainWindowParts parts, QWidget* parent)
    : QWidget(parent),
      motionClock_(std::move(parts.motionClock)),
      over_(parts.viewOverWindows ? parts.viewOverWindows(*this) : nullptr),
      mapFolders_(std::move(parts.mapFolders)) {
  setObjectName("TfH");
  setWindowTitle("AEROTRACE");
  look::makeBorderless(this);
  // The colour that the mask keeps out of sight.
  look::fill(this, QColor(64, 128, 128));

  // FormCreate: the number format and the bar alone; the session then makes
  // the voice and the store and starts the first pass once the windows are
  // up.
  setNumberFormat();
  // The session comes first because the panel falls back on its clock and the VID window reads its
  // state.
  session_ =
      std::make_unique<Session>(std::move(parts.session), view(), [this](CycleDriver::Work work) {
        // The locale is set again before every tick, not only at creation.
        work.tick = [tick = std::move(work.tick)] {
          setNumberFormat();
          tick();
        };
        auto driver = std::make_unique<QtCycleDriver>(std::move(work));
        // The driver itself goes to the session inside the returned pointer; only a plain pointer
        // stays here.
        driver_ = driver.get();
        return driver;
      });

  // A motion clock given in the parts takes precedence over the session's clock.
  tmLeg_ = new TantMovablePanel(this, motionClock_ ? motionClock_.get() : &session_->clock());
  tmLeg_->setObjectName("tmLeg");
  tmLeg_->setGeometry(0, -kPanelHeight, kPanelWidth, kPanelHeight);
  look::fill(tmLeg_, look::kGrey64);
  tmLeg_->SetMoveNewStyle(true);
  tmLeg_->SetMoveFullTime(300);
  // 385 is the panel's height of 365 plus the bar's height of 20.
  tmLeg_->SetMoveLength(385);
  tmLeg_->Loaded();
  // This filter lets eventFilter rebuild the mask as the panel moves.
  tmLeg_->installEventFilter(this);
  legPanel_ = new LegPanelWidget(tmLeg_);
  pnlMain_ = new MainBar(this);
  // Raised so the bar stays on top of the panel sliding in behind it.
  pnlMain_->raise();
  strip_ = new LegProgressStrip(this);
  menu_ = new InFlightMenu(this);
  resize(MainBar::kWidth, MainBar::kHeight);

  tfMaps_ = new TfMaps(this);
  tfVid_ = new TfVID(
      session_->state().vid, session_->vids(),
      [this](const std::string& text) { view().showMessage(text); }, this);
  tfMyLegs_ = new TfMyLegs(this);
  tfSMess_ = new TfSMess(this);
  tfTrack_ = new TrackWindow(this);

  Session& s = *session_;
  connect(legPanel_, &LegPanelWidget::startPressed, this, &TfH::imgStartFlMouseDown);
  // The lambdas keep a reference to the session, which lives as long as this window.
  connect(legPanel_, &LegPanelWidget::nextLegPressed, this, [&s] { s.nextLeg(); });
  connect(legPanel_, &LegPanelWidget::previousLegPressed, this, [&s] { s.previousLeg(); });
  connect(legPanel_, &LegPanelWidget::fuelUnitPressed, this, [&s] { s.switchFuelUnit(); });
  connect(pnlMain_, &MainBar::titleDoubleClicked, this, [&s] { s.repeatLastMessage(); });
  connect(menu_->Saylastmessage1, &QAction::triggered, this, [&s] { s.repeatLastMessage(); });
  connect(menu_->ext1, &QAction::triggered, this, [&s] { s.switchText(); });
  connect(menu_->Speach1, &QAction::triggered, this, [&s] { s.switchSpeech(); });
  connect(menu_->legProgress, &QAction::triggered, this, [&s] { s.switchLegProgress(); });
  connect(menu_->MYLEGS1, &QAction::triggered, tfMyLegs_, &TfMyLegs::open);
  connect(menu_->CloseAEROTRACE1, &QAction::triggered, this, &QWidget::close);

  connect(tfMaps_, &TfMaps::uploadPressed, this, [&s] { s.uploadReportLeg(); });
  connect(tfMaps_, &TfMaps::trackPressed, this, [this, &s] { openTrack(s.reportEntry()); });
  tfTrack_->setSaveHandler(
      [&s](const LogbookEntry& entry, ExportFormat format, const std::filesystem::path& file) {
        s.saveExport(entry, format, file);
      });
  tfMaps_->setCloseHandler([&s] { s.closeReport(); });
  tfMyLegs_->setLoader([&s] { s.loadHistory(); });
  tfMyLegs_->setStoredLegHandlers([&s](int row) { s.uploadStoredLeg(row); },
                                  [&s](int row) { s.discardStoredLeg(row); },
                                  [&s](int row) { return s.storedLegAt(row); });
  tfMyLegs_->setReportPageHandler([&s](int row) { s.openTourReportPage(row); });
  tfMyLegs_->setLogbookHandlers(
      {[&s](int row, ExportFormat format, const std::filesystem::path& file) {
         s.saveExport(s.historyEntry(row), format, file);
       },
       [&s](int row) { s.deleteLogbookEntry(row); }, [&s](int row) { return s.drawableAt(row); },
       [&s](int row) { return s.logbookEntryAt(row) && !s.storedLegAt(row); },
       [this, &s](int row) { openTrack(s.historyEntry(row)); }});

  // The bar and the labels bound to it drag the window and open the menu.
  for (QWidget* w : {static_cast<QWidget*>(pnlMain_), static_cast<QWidget*>(pnlMain_->Label5())}) {
    w->installEventFilter(this);
  }
  for (QWidget* w : legPanel_->dragLabels()) w->installEventFilter(this);
  for (QWidget* w : legPanel_->menuLabels()) w->installEventFilter(this);

  session_->create();
  updateMask();
}

TfH::~TfH() = default;

bool TfH::FormShow() {
  move(QCursor::pos());
  // A false from the session makes main end the program with status 0; the lambda runs the VID
  // window as a modal dialog.
  if (!session_->show([this] { tfVid_->exec(); })) return false;
  // What the local store has to say and send, once the program is up: its
  // questions and messages are modal, and come between reader passes.
  QMetaObject::invokeMethod(
      this, [this] { session_->afterShow(); }, Qt::QueuedConnection);
  return true;
}

void TfH::openTrack(const std::optional<LogbookEntry>& entry) {
  if (!entry) return;  // the session has told the pilot why
  // The world map is read once, on the first track opened; its problem text, if any, goes to the
  // track window.
  if (!mapRead_) {
    const WorldMapLoad load = loadWorldMap(mapFolders_);
    tfTrack_->setWorldMap(load.map, toQt(load.problem));
    mapRead_ = true;
  }
  tfTrack_->showEntry(*entry);
}

void TfH::imgStartFlMouseDown() { session_->startLeg(); }

std::string TfH::title() const { return pnlMain_->Label5()->text().toStdString(); }

void TfH::setTitle(const std::string& text) { pnlMain_->Label5()->setText(toQt(text)); }

void TfH::showMessage(const std::string& text) { tfSMess_->showMessage(text); }

void TfH::showError(const std::string& text) {
  QMessageBox::critical(this, "AEROTRACE", toQt(text));
}

void TfH::showLegDisplay(const LegDisplay& display) { legPanel_->showLegDisplay(display); }

void TfH::setFuelUnitLabels(const std::string& label) { legPanel_->setFuelUnitLabels(label); }

void TfH::setLinkLamp(bool connected) { pnlMain_->setLinkLamp(connected); }

void TfH::setFuelFigure(const std::string& text) { legPanel_->setFuelFigure(text); }

void TfH::setAircraftLabel(const std::string& text) { legPanel_->setAircraft(text); }

void TfH::setAirportLabels(const std::string& name, const std::string& icao) {
  // setAirport takes the ICAO code first, the reverse of this method.
  legPanel_->setAirport(icao, name);
}

void TfH::focusRoute() { legPanel_->focusRoute(); }

PanelGeometry TfH::panelGeometry() const {
  // The panel's current y lets the session tell whether it is out, retracted or moving.
  return {tmLeg_->y(),
          {kPanelWidth, kPanelHeight},
          {MainBar::kWidth, MainBar::kHeight},
          {width(), height()}};
}

void TfH::extendPanel() { tmLeg_->DoMove(); }

void TfH::retractPanel() { tmLeg_->UndoMove(); }

void TfH::setWindowSize(WindowSize size) {
  // The strip under the bar keeps its room while it shows.
  if (strip_->isVisible()) {
    // QRect::right is left + width − 1, so a strip at x 0 that is 300 wide gives 299, and the
    // window keeps at least 300.
    size.width = std::max(size.width, strip_->geometry().right() + 1);
    size.height = std::max(size.height, strip_->geometry().bottom() + 1);
  }
  resize(size.width, size.height);
  updateMask();
  // An immediate repaint, not a queued update, so the new size and mask show at once.
  repaint();
}

void TfH::showLegProgress(const LegProgress& progress) {
  strip_->setProgress(progress);
  const QRect where(0, MainBar::kHeight, LegProgressStrip::kWidth,
                    LegProgressStrip::heightFor(progress));
  // When only the content changed, setProgress has already repainted and nothing needs resizing.
  if (strip_->isVisible() && strip_->geometry() == where) return;
  strip_->setGeometry(where);
  strip_->show();
  // The bar grows to the strip's width.
  pnlMain_->resize(LegProgressStrip::kWidth, MainBar::kHeight);
  // Passing the current size lets setWindowSize grow it to take in the strip.
  setWindowSize({width(), height()});
}

void TfH::hideLegProgress() {
  strip_->hide();
  pnlMain_->resize(MainBar::kWidth, MainBar::kHeight);
  // Back to the bar alone, unless the panel is out (or on its way).
  if (panelRetracted(panelGeometry())) {
    setWindowSize({MainBar::kWidth, MainBar::kHeight});
  } else {
    updateMask();
  }
}

void TfH::showReport(const LegReport& report) { tfMaps_->showReport(report, pos()); }

bool TfH::confirmWarning(const std::string& text) {
  return QMessageBox::warning(tfMaps_, "AEROTRACE", toQt(text),
                              QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TfH::setReportBlockShown(bool shown) { tfMaps_->setBlockVisible(shown); }

void TfH::hideReport() { tfMaps_->hide(); }

void TfH::showHistory(const std::vector<HistoryRow>& rows) { tfMyLegs_->showRows(rows); }

void TfH::storedLegsChanged() { tfMyLegs_->reload(); }

void TfH::updateMask() {
  // An empty rectangle leaves the strip out of the mask while it is hidden.
  setMask(aerotrace::visibleRegion(pnlMain_->geometry(), tmLeg_->geometry(), size(),
                                   strip_->isVisible() ? strip_->geometry() : QRect()));
}

void TfH::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateMask();
}

void TfH::openMenu(const QPoint& globalPos) {
  const MessageMenuChecks checks = session_->messageMenuChecks();
  menu_->setChecks(checks.text, checks.speech, checks.legProgress);
  menu_->popup(globalPos);
}

bool TfH::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tmLeg_) {
    // The panel slides through the window: what can be seen follows it.
    if (event->type() == QEvent::Move) updateMask();
    return QWidget::eventFilter(watched, event);
  }
  // Past this point only mouse presses are handled.
  if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // The bar and its label both drag the window and open the menu; the panel's labels do one or the
  // other, by list.
  const bool dragger = watched == pnlMain_ || watched == pnlMain_->Label5() ||
                       legPanel_->dragLabels().contains(widget);
  const bool menuOwner = watched == pnlMain_ || watched == pnlMain_->Label5() ||
                         legPanel_->menuLabels().contains(widget);
  if (mouse->button() == Qt::LeftButton && dragger) {
    startWindowMove(this);
    // Returning true consumes the press, so the widget under it never sees the drag start.
    return true;
  }
  if (mouse->button() == Qt::RightButton && menuOwner) {
    openMenu(mouse->globalPosition().toPoint());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace aerotrace
