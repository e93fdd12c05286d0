/*
 * Shared fixture for the monitor tests. TitleView answers each view call by appending to a public
 * vector, so a test can clear a vector, run one step and compare what was recorded. Title changes
 * update both the current title and the changes list. MonitorTest owns the session state, a
 * simulated clock, the view and a RecordingVoice; the voice is moved into the session, and a raw
 * pointer to it is kept for spoken().
 */
#pragma once

// A monitor with a simulated clock, a recording voice and a view that keeps
// the title label, as the checkpoint tests need it, and records what the
// tick does to the panel, the window and the leg.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/datetime.h"
#include "harness/recording_voice.h"
#include "monitor/session_state.h"
#include "monitor/view.h"
#include "quiet_view.h"

namespace aerotrace::testing {

class TitleView final : public QuietView {
 public:
  std::string title() const override { return title_; }
  // Every call is recorded, even one that sets the title it already has.
  void setTitle(const std::string& text) override {
    title_ = text;
    changes.push_back(text);
  }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void showLegDisplay(const LegDisplay& display) override { displays.push_back(display); }
  void setFuelUnitLabels(const std::string& label) override { unitLabels.push_back(label); }
  void showError(const std::string& text) override { errors.push_back(text); }
  void showReport(const LegReport& report) override {
    reports.push_back(report);
    events.push_back("report");
  }

  PanelGeometry panelGeometry() const override { return geometry; }
  // Recorded as a "size WxH" string, so tests compare window sizes as event text.
  void setWindowSize(WindowSize size) override {
    events.push_back("size " + std::to_string(size.width) + "x" + std::to_string(size.height));
  }
  void extendPanel() override { events.push_back("extend"); }
  void retractPanel() override { events.push_back("retract"); }
  void setAirportLabels(const std::string& name, const std::string& icao) override {
    events.push_back("airport " + name + " " + icao);
  }
  void setFuelFigure(const std::string& text) override { events.push_back("fuel " + text); }
  void legsLoaded(const std::vector<oLeg>& legs) override {
    events.push_back("legs " + std::to_string(legs.size()));
  }
  void checkpointDone(std::size_t index, const oLegDet&) override {
    events.push_back("done " + std::to_string(index));
  }
  void touchdownTaken(double g) override { touchdowns.push_back(g); }
  // Records the question and returns answer, which is false unless the test sets it.
  bool confirmWarning(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  void legAbandoned() override { events.push_back("abandoned"); }
  void touchdownRead(std::int32_t fpm, bool bounce) override { landings.push_back({fpm, bounce}); }
  void logbookChanged(std::int64_t entry, LogbookState state) override {
    logbook.push_back({entry, state});
  }

  std::vector<std::string> changes;
  std::vector<std::string> messages;
  std::vector<LegDisplay> displays;
  std::vector<std::string> unitLabels;
  std::vector<std::string> errors;
  std::vector<LegReport> reports;
  PanelGeometry geometry;
  std::vector<std::string> events;
  std::vector<double> touchdowns;
  std::vector<std::pair<std::int32_t, bool>> landings;  // rate, bounce
  std::vector<std::pair<std::int64_t, LogbookState>> logbook;
  std::vector<std::string> questions;
  bool answer = false;  // the pilot's answer to a question

 private:
  std::string title_ = "Aerotrace";
};

// The text now in the simulator outbox, without its padding.
inline std::string outboxText(const FlightData& fd) {
  // simText is read as 127 characters, and trailing spaces are cut. If all 127 are spaces,
  // find_last_not_of returns npos, and npos plus 1 wraps to 0, giving an empty string.
  std::string text(fd.simText.data(), 127);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class MonitorTest : public ::testing::Test {
 protected:
  MonitorTest() : clock_(encode({2026, 1, 1, 12, 0, 0, 0}), 60) {
    auto voice = std::make_unique<RecordingVoice>();
    // The pointer is taken before the move, because voice is empty afterwards. It stays valid only
    // while s_.voice holds the engine.
    voice_ = voice.get();
    s_.voice = std::move(voice);
    s_.speechAvailable = true;
    s_.speechEnabled = true;
    s_.textEnabled = true;
    // -1 means no checkpoint has been captured yet, which is where the checkpoint tests expect to
    // start.
    s_.leg.lastCheckpoint = -1;
  }

  void placeAircraft(double lat, double lon, bool onGround, double alt = 0, double ias = 0,
                     double hdg = 0) {
    FlightData& fd = s_.flightData;
    fd.latitude = lat;
    fd.longitude = lon;
    fd.onGround = onGround;
    fd.altitude = alt;
    fd.ias = ias;
    fd.heading = hdg;
  }

  const std::vector<std::string>& spoken() const { return voice_->spoken(); }

  SessionState s_;
  SimulatedClock clock_;
  TitleView view_;
  RecordingVoice* voice_ = nullptr;
};

}  // namespace aerotrace::testing
