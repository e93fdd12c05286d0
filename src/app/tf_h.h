#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/leg_panel_widget.h"
#include "app/leg_progress_strip.h"
#include "app/main_bar.h"
#include "app/movable_panel.h"
#include "app/qt_cycle_driver.h"
#include "app/tf_maps.h"
#include "app/tf_my_legs.h"
#include "app/tf_smess.h"
#include "app/tf_vid.h"
#include "app/track_window.h"
#include "core/clock.h"
#include "monitor/session_state.h"
#include "monitor/view.h"
#include "session/session.h"
#include "session/session_parts.h"

namespace aerotrace {

// What the main window is made of: the session's parts, and what only the
// windows need. Handed in so tests can use their own.
struct MainWindowParts {
  SessionParts session;
  // What the panel's motion counts in; the session's clock when none.
  std::unique_ptr<Clock> motionClock;
  // For demonstrations and tests (the event log): when given, what the
  // session shows goes through the view it makes over the windows.
  std::function<std::unique_ptr<View>(View& windows)> viewOverWindows;
  // Where the Track window looks for the world map, in order; none when
  // empty (the window then says the map is missing).
  std::vector<std::filesystem::path> mapFolders;
};

// The main window: a narrow always-on-top bar with the leg panel sliding out
// under it. It drives the program's session, owns the other windows and
// shows what the session decides; only the bar and the panel can be seen and
// clicked, the rest lets clicks through to the simulator below.
class TfH : public QWidget, public View {
  Q_OBJECT

 public:
  explicit TfH(MainWindowParts parts, QWidget* parent = nullptr);
  ~TfH() override;

  // The show handling: at the mouse cursor, the session's show (the VID
  // window when no VID is stored), then what the local store has to say.
  // False when the program must end (no valid VID).
  bool FormShow();

  Session& session() { return *session_; }
  SessionState& state() { return session_->state(); }
  QtCycleDriver& cycle() { return *driver_; }
  MainBar* bar() const { return pnlMain_; }
  TantMovablePanel* tmLeg() const { return tmLeg_; }
  LegPanelWidget* legPanel() const { return legPanel_; }
  LegProgressStrip* progressStrip() const { return strip_; }
  TfMaps* report() const { return tfMaps_; }
  TfMyLegs* history() const { return tfMyLegs_; }
  TrackWindow* track() const { return tfTrack_; }
  TfSMess* messages() const { return tfSMess_; }
  InFlightMenu* menu() const { return menu_; }

  // View
  std::string title() const override;
  void setTitle(const std::string& text) override;
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  void showLegDisplay(const LegDisplay& display) override;
  void setFuelUnitLabels(const std::string& label) override;
  void setLinkLamp(bool connected) override;
  void setFuelFigure(const std::string& text) override;
  void setAircraftLabel(const std::string& text) override;
  void setAirportLabels(const std::string& name, const std::string& icao) override;
  void focusRoute() override;
  PanelGeometry panelGeometry() const override;
  void extendPanel() override;
  void retractPanel() override;
  void setWindowSize(WindowSize size) override;
  void showReport(const LegReport& report) override;
  void showLegProgress(const LegProgress& progress) override;
  void hideLegProgress() override;
  bool confirmWarning(const std::string& text) override;
  void setReportBlockShown(bool shown) override;
  void uploadEnded(const UploadOutcome&) override {}
  void hideReport() override;
  void showHistory(const std::vector<HistoryRow>& rows) override;
  void storedLegsChanged() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // START on the leg panel.
  void imgStartFlMouseDown();
  // Where the session shows things: the windows, or the view made over them.
  View& view() { return over_ ? *over_ : *this; }
  void updateMask();
  void openMenu(const QPoint& globalPos);
  // A leg in the Track window; the world map is read at the first.
  void openTrack(const std::optional<LogbookEntry>& entry);

  std::unique_ptr<Clock> motionClock_;
  std::unique_ptr<View> over_;
  std::vector<std::filesystem::path> mapFolders_;
  bool mapRead_ = false;
  QtCycleDriver* driver_ = nullptr;  // the session's
  std::unique_ptr<Session> session_;

  MainBar* pnlMain_;
  TantMovablePanel* tmLeg_;
  LegPanelWidget* legPanel_;
  LegProgressStrip* strip_;
  InFlightMenu* menu_;
  // The other windows, made once in their order and kept until the end.
  TfMaps* tfMaps_;
  TfVID* tfVid_;
  TfMyLegs* tfMyLegs_;
  TfSMess* tfSMess_;
  TrackWindow* tfTrack_;
};

}  // namespace aerotrace
