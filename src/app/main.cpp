// Aerotrace: the bar over the simulator. Starts as the always-on-top bar at
// the mouse cursor; ends when it is closed.
//
// A build for demonstrations and tests (AEROTRACE_DEMO) can also write its
// event log, fly a flight file's pilot actions by itself, save pictures of
// the screen and run its clock faster than real time; see --help. A pilot's
// build has none of that.
#include <QApplication>
#include <QCommandLineParser>
#include <memory>
#include <utility>

#include "app/tf_h.h"
#include "core/voice.h"
#include "sim/desktop_link.h"
#include "store/data_folder.h"
#include "tours/tours_settings.h"
#include "tours/xplane_setting.h"

#ifdef AEROTRACE_DEMO
#include "app/harness/demo_extras.h"
using Extras = aerotrace::DemoExtras;
#else
#include "app/no_extras.h"
using Extras = aerotrace::NoExtras;
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("AEROTRACE");
  QApplication::setApplicationDisplayName("AEROTRACE");
  Q_INIT_RESOURCE(artwork);

  Extras extras;
  QCommandLineParser parser;
  parser.setApplicationDescription("AEROTRACE: the tour leg companion over the simulator.");
  parser.addHelpOption();
  extras.addOptions(parser);
  parser.process(app);
  if (!extras.takeOptions(parser)) return 2;

  aerotrace::MainWindowParts parts;
  aerotrace::SessionParts& session = parts.session;
  session.clock = aerotrace::makeSystemClock();
  session.vids = aerotrace::createSystemVidStore();
  const aerotrace::XPlaneSetting xplane = aerotrace::readXPlaneSetting(*session.vids);
  session.link = aerotrace::desktopLink(xplane.host, xplane.port);
  session.opener = aerotrace::createSystemDocumentOpener();
  session.voice = [] { return aerotrace::createSystemVoice(); };
  session.toursUrl = aerotrace::toursUrl(AEROTRACE_TOURS_URL);
  session.airportsPath = "airports.csv";  // in the current folder
  session.dataFolder = aerotrace::pilotDataFolder();
  // The world map beside the program, else in the build's data folder.
  parts.mapFolders.emplace_back(QCoreApplication::applicationDirPath().toStdU16String());
#ifdef AEROTRACE_BUILD_DATA
  parts.mapFolders.emplace_back(AEROTRACE_BUILD_DATA);
#endif
  extras.fitParts(parts);

  // The main window first: closing it ends the program. It makes the other
  // windows itself, in their order.
  aerotrace::TfH main(std::move(parts));
  main.show();
  if (!main.FormShow()) return 0;
  extras.begin(main);
  return QApplication::exec();
}
