#include "app/no_extras.h"

#include <cstdio>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <QMessageBox>
#endif

namespace aerotrace {
namespace {

// The options of app/harness/demo_extras.cpp, each with its value's name (none
// for a switch), so that "--pilot FLIGHT.csv" is read as one option and
// refused as one.
struct DemoOption {
  const char* name;
  const char* value;
};
constexpr DemoOption kDemoOptions[] = {
    {"event-log", "FILE"},
    {"pilot", "FLIGHT.csv"},
    {"screenshots", "DIR"},
    {"time-scale", "X"},
    {"clock-origin", "ISO-8601"},
    {"headless", ""},
    {"screenshot-at", "SECONDS:NAME"},
};

QString refusal(const QString& option) {
  return QStringLiteral(
             "aerotrace: --%1 is an option for demonstrations and tests, and this build of the "
             "program has none of them (it is built without AEROTRACE_DEMO).")
      .arg(option);
}

}  // namespace

NoExtras::NoExtras(Tell tell) : tell_(tell ? std::move(tell) : Tell(tellAtStartUp)) {
  for (const DemoOption& o : kDemoOptions) {
    QCommandLineOption option(QString::fromLatin1(o.name), QString(), QString::fromLatin1(o.value));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    demoOptions_.append(option);
  }
}

void NoExtras::addOptions(QCommandLineParser& parser) { parser.addOptions(demoOptions_); }

bool NoExtras::takeOptions(const QCommandLineParser& parser) {
  for (const QCommandLineOption& option : demoOptions_) {
    if (!parser.isSet(option)) continue;
    tell_(refusal(option.names().first()));
    return false;
  }
  return true;
}

void tellAtStartUp(const QString& text) {
#ifdef _WIN32
  // A GUI program started from its icon or from a console without
  // redirection has no standard error to write to.
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err == nullptr || err == INVALID_HANDLE_VALUE || GetFileType(err) == FILE_TYPE_UNKNOWN) {
    QMessageBox::critical(nullptr, QStringLiteral("AEROTRACE"), text);
    return;
  }
#endif
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace aerotrace
