/*
 * Overrides the View calls listed here with bodies that do nothing, so a test view can derive from
 * it and override only the calls it watches. The queries answer fixed values: a constant title, a
 * value-initialised panel geometry and a declined warning.
 */
#pragma once

// A view that shows nothing; test views override what they watch.

#include <string>
#include <vector>

#include "monitor/view.h"

namespace aerotrace::testing {

class QuietView : public View {
 public:
  // A non-empty title, so code that reads the title back gets something to work with.
  std::string title() const override { return "Aerotrace"; }
  void setTitle(const std::string&) override {}
  void showMessage(const std::string&) override {}
  void showError(const std::string&) override {}
  void showLegDisplay(const LegDisplay&) override {}
  void setFuelUnitLabels(const std::string&) override {}
  void setLinkLamp(bool) override {}
  void setFuelFigure(const std::string&) override {}
  void setAircraftLabel(const std::string&) override {}
  void setAirportLabels(const std::string&, const std::string&) override {}
  void focusRoute() override {}
  // Empty braces value-initialise the geometry, so the panel reports no size until a test view
  // overrides this.
  PanelGeometry panelGeometry() const override { return {}; }
  void extendPanel() override {}
  void retractPanel() override {}
  void setWindowSize(WindowSize) override {}
  void showReport(const LegReport&) override {}
  // Always false, so any warning put to a view that does not override this is declined.
  bool confirmWarning(const std::string&) override { return false; }
  void setReportBlockShown(bool) override {}
  void uploadEnded(const UploadOutcome&) override {}
  void hideReport() override {}
  void showHistory(const std::vector<HistoryRow>&) override {}
};

}  // namespace aerotrace::testing
