#pragma once

#include <QCommandLineParser>

namespace aerotrace {

class TfH;
struct MainWindowParts;

// What a build of the program adds to it beyond what a pilot needs: the
// options for demonstrations and tests (the event log, a pilot who flies a
// flight file, a faster clock), which live in the harness. A pilot's build
// has none of them (NoExtras); which one a program has is decided when it
// is built.
class ProgramExtras {
 public:
  virtual ~ProgramExtras() = default;

  // Before the command line is read.
  virtual void addOptions(QCommandLineParser& parser) = 0;
  // After: false when the program must end (status 2); it has said why.
  virtual bool takeOptions(const QCommandLineParser& parser) = 0;
  // The main window's parts as the options want them.
  virtual void fitParts(MainWindowParts& parts) = 0;
  // Once the main window is up and the pilot known.
  virtual void begin(TfH& window) = 0;
};

}  // namespace aerotrace
