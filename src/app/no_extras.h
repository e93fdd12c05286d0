#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <functional>

#include "app/program_extras.h"

namespace aerotrace {

// A pilot's build: nothing beyond the program itself. The options of the
// demonstration build are known only to say plainly that this build has
// none of them, rather than that they are unknown.
class NoExtras final : public ProgramExtras {
 public:
  using Tell = std::function<void(const QString& text)>;
  // `tell` says the refusal; tellAtStartUp when none is given.
  explicit NoExtras(Tell tell = {});

  void addOptions(QCommandLineParser& parser) override;
  bool takeOptions(const QCommandLineParser& parser) override;
  void fitParts(MainWindowParts&) override {}
  void begin(TfH&) override {}

 private:
  QList<QCommandLineOption> demoOptions_;
  Tell tell_;
};

// Says a start-up problem where the person who started the program sees
// it: on standard error, or on Windows in a message box when standard error
// goes nowhere (a program started from its icon).
void tellAtStartUp(const QString& text);

}  // namespace aerotrace
