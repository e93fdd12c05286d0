#include "app/harness/live_pilot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/image_button.h"
#include "app/tf_h.h"
#include "app/title_strip.h"
#include "harness/pilot_words.h"

namespace aerotrace {
namespace {

constexpr int kPollMs = 20;
// While no action is due for a while, the pilot looks less often: its own
// polling is not what a pilot's program costs.
constexpr int kIdlePollMs = 200;
constexpr double kDueSoonSeconds = 5;
// Long enough for a window to be drawn, and for the report's rows, which
// come half a second after it shows.
constexpr qint64 kSettleMs = 1000;

void note(const std::string& word, const char* what) {
  std::fprintf(stderr, "aerotrace: pilot: %s: %s\n", word.c_str(), what);
}

}  // namespace

LivePilot::LivePilot(TfH& window, const FlightFile& flight, FlightTime time, QString screenshotDir,
                     QObject* parent)
    : QObject(parent), window_(window), time_(std::move(time)), shotDir_(std::move(screenshotDir)) {
  for (const FlightRow& row : flight.rows()) {
    for (const std::string& word : row.actions) actions_.push_back({row.t, word});
  }
  if (!flight.rows().empty()) endT_ = flight.rows().back().t;

  // The bar alone, in flight: once the panel has gone home after START.
  shots_.push_back({"bar.png", [this] {
                      return startPressedAt_ && clock_.elapsed() - *startPressedAt_ > kSettleMs &&
                             panelStill() && window_.tmLeg()->y() < 0;
                    }});
  shots_.push_back({"report.png", [this] { return reportReadable(); }});
  shots_.push_back({"history.png", [this] {
                      return historyOpenedAt_ && window_.history()->isVisible() &&
                             clock_.elapsed() - *historyOpenedAt_ > kSettleMs;
                    }});

  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &LivePilot::poll);
}

void LivePilot::takeShotAt(double seconds, const QString& name) {
  shots_.push_back({name, [this, seconds] { return time_() >= seconds; }});
}

void LivePilot::begin() {
  clock_.start();
  poll_.start();
}

bool LivePilot::panelStill() const { return !window_.tmLeg()->isMoving(); }

bool LivePilot::reportReadable() const {
  return reportSeenAt_ && window_.report()->isVisible() &&
         clock_.elapsed() - *reportSeenAt_ > kSettleMs;
}

void LivePilot::poll() {
  if (dismissModal()) return;
  // A press can open a modal window, whose own event loop polls again:
  // that poll may only dismiss it.
  if (acting_) return;
  acting_ = true;
  act();
  acting_ = false;
}

void LivePilot::act() {
  // The report's moment starts when it shows.
  if (!window_.report()->isVisible()) {
    reportSeenAt_.reset();
  } else if (!reportSeenAt_) {
    reportSeenAt_ = clock_.elapsed();
  }
  for (auto it = shots_.begin(); it != shots_.end();) {
    if (it->ready()) {
      take(it->name);
      it = shots_.erase(it);
    } else {
      ++it;
    }
  }

  // One action a poll, so that the next finds this one's windows up.
  const double now = time_();
  const bool dueSoon = next_ < actions_.size() && actions_[next_].t - now < kDueSoonSeconds;
  poll_.setInterval(dueSoon || QApplication::activeModalWidget() != nullptr ? kPollMs
                                                                            : kIdlePollMs);
  if (next_ < actions_.size() && actions_[next_].t <= now) {
    const Action& a = actions_[next_];
    if (!perform(a.word)) {
      if (now - a.t <= kPatienceSeconds) return;  // wait for the control
      note(a.word, "the control did not appear; nothing pressed");
    }
    ++next_;
    return;
  }

  if (next_ < actions_.size() || now < endT_) return;
  if (!doneAt_) doneAt_ = clock_.elapsed();
  // Time for the last windows to be drawn and pictured.
  if (!shots_.empty() && clock_.elapsed() - *doneAt_ < 3 * kSettleMs) return;
  poll_.stop();
  emit finished();
}

bool LivePilot::perform(const std::string& name) {
  const std::optional<PilotWord> word = pilotWord(name);
  if (!word) {
    note(name, "not an action of the pilot");
    return true;
  }
  LegPanelWidget* panel = window_.legPanel();
  const bool panelOut = window_.tmLeg()->isMovedOut() && panelStill();
  InFlightMenu* menu = window_.menu();
  switch (*word) {
    case PilotWord::Start: {
      auto* start = panel->findChild<QWidget*>("imgStartFl");
      if (!panelOut || !start->isVisible()) return false;
      take("panel.png");
      click(&window_, start);
      startPressedAt_ = clock_.elapsed();
      return true;
    }
    case PilotWord::Next: return pressOnPanel(panelOut, "imgLegR");
    case PilotWord::Prev: return pressOnPanel(panelOut, "imLegL");
    case PilotWord::Unit: return pressOnPanel(panelOut, "Label1");
    case PilotWord::Upload: {
      if (!reportReadable()) return false;
      // Where the button is: under the block panel the press reaches the block.
      TfMaps* report = window_.report();
      click(report, report->imgUpload());
      return true;
    }
    case PilotWord::Close:
    case PilotWord::CloseUpload: {
      if (!reportReadable()) return false;
      uploadWhenAsked_ = *word == PilotWord::CloseUpload;
      TfMaps* report = window_.report();
      click(report, report->findChild<TitleStrip*>("Panel1")->closeImage());
      return true;
    }
    case PilotWord::History:
      choose(menu->MYLEGS1);
      historyOpenedAt_ = clock_.elapsed();
      return true;
    case PilotWord::Repeat: choose(menu->Saylastmessage1); return true;
    case PilotWord::Text: choose(menu->ext1); return true;
    case PilotWord::Speech: choose(menu->Speach1); return true;
    case PilotWord::Quit: choose(menu->CloseAEROTRACE1); return true;
    case PilotWord::Crash:
      // As if killed: nothing more is written and nothing is cleaned up.
      std::fflush(nullptr);
      std::_Exit(3);
  }
  return true;
}

bool LivePilot::pressOnPanel(bool panelOut, const char* control) {
  if (!panelOut) return false;
  click(&window_, window_.legPanel()->findChild<QWidget*>(control));
  return true;
}

void LivePilot::choose(QAction* choice) {
  // Outside this poll, like every press: see click().
  QMetaObject::invokeMethod(choice, &QAction::trigger, Qt::QueuedConnection);
}

bool LivePilot::dismissModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return false;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    QAbstractButton* answer =
        box->button(QMessageBox::Cancel) != nullptr
            ? box->button(uploadWhenAsked_ ? QMessageBox::Ok : QMessageBox::Cancel)
            : box->button(QMessageBox::Ok);
    uploadWhenAsked_ = true;
    if (answer != nullptr) answer->click();
    return true;
  }
  if (auto* message = qobject_cast<TfSMess*>(modal)) {
    click(message, message->findChild<ImageButton*>("Image1"));
    return true;
  }
  return false;
}

void LivePilot::click(QWidget* window, QWidget* control) {
  // Pressed from the event loop, not from this poll: a timer is never fired
  // again while its own handler runs, so a modal window that the press opens
  // could not be dismissed from inside it.
  QMetaObject::invokeMethod(
      this,
      [window = QPointer<QWidget>(window), control = QPointer<QWidget>(control)] {
        if (window && control) pressAt(window, control);
      },
      Qt::QueuedConnection);
}

void LivePilot::pressAt(QWidget* window, QWidget* control) {
  // The press lands on whatever is on top at the control's centre, as the
  // pilot's would.
  const QPoint centre = control->mapTo(window, control->rect().center());
  QWidget* target = window->childAt(centre);
  if (target == nullptr) target = window;
  const QPoint local = target->mapFrom(window, centre);
  const QPoint global = target->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

void LivePilot::take(const QString& name) {
  if (shotDir_.isEmpty()) return;
  QScreen* screen = window_.screen();
  if (screen == nullptr) return;
  // A window's last change is painted from the event loop, after this poll
  // has seen it: paint it now, so that the screen shows what the state is.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible()) top->repaint();
  }
  const QString path = QDir(shotDir_).filePath(name);
  if (!screen->grabWindow(0).save(path, "PNG")) {
    std::fprintf(stderr, "aerotrace: pilot: cannot save %s\n", path.toLocal8Bit().constData());
  }
}

}  // namespace aerotrace
