// A logbook leg in the Track window, saved as a picture: for looking at the
// window on a (virtual) display as the pilot sees it.
//
//   aerotrace-track-picture [--data-dir DIR] [--entry ID] [--zoom CHECKPOINT:NOTCHES]
//                           [--point-at CHECKPOINT] OUT.png
//
// The newest entry unless --entry names one; --zoom turns the wheel over a
// checkpoint (counted from 1), --point-at rests the pointer on one so that
// its whole name shows. The picture is taken from the screen after a
// second, with whatever lies over the window. Exit 2 on bad input.
#include <QApplication>
#include <QCommandLineParser>
#include <QHelpEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>
#include <optional>

#include "app/track_window.h"
#include "map/world_map_search.h"
#include "store/data_folder.h"
#include "store/local_store.h"
#include "track/leg_scene.h"

namespace {

using namespace aerotrace;

int fail(const QString& why) {
  std::fprintf(stderr, "aerotrace-track-picture: %s\n", why.toLocal8Bit().constData());
  return 2;
}

QPoint checkpointOnMap(const TrackWindow& window, int checkpoint) {
  const LegScene scene = legScene(*window.entry());
  const ScreenPoint s =
      window.map()->view().toScreen(scene.checkpoints[static_cast<std::size_t>(checkpoint)].centre);
  return QPointF(s.x, s.y).toPoint();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(artwork);
  QCommandLineParser parser;
  const QCommandLineOption dataDir("data-dir", "The pilot's data folder.", "DIR");
  const QCommandLineOption entryId("entry", "The logbook entry's id.", "ID");
  const QCommandLineOption zoom("zoom", "Wheel notches over a checkpoint.", "CHECKPOINT:NOTCHES");
  const QCommandLineOption pointAt("point-at", "Rest the pointer on a checkpoint.", "CHECKPOINT");
  parser.addOptions({dataDir, entryId, zoom, pointAt});
  parser.addPositionalArgument("OUT.png", "The picture.");
  parser.addHelpOption();
  parser.process(app);
  if (parser.positionalArguments().size() != 1) return fail("one picture file wanted");
  const QString out = parser.positionalArguments().front();

  const std::filesystem::path folder =
      parser.isSet(dataDir) ? std::filesystem::path(parser.value(dataDir).toStdU16String())
                            : pilotDataFolder();
  std::optional<LogbookEntry> entry;
  try {
    const std::unique_ptr<LocalStore> store = LocalStore::open(folder);
    std::int64_t id = parser.value(entryId).toLongLong();
    if (!parser.isSet(entryId)) {
      const std::vector<LogbookEntry> all = store->logbookEntries();
      if (all.empty()) return fail("the logbook is empty");
      id = all.front().id;
    }
    entry = store->logbookEntry(id);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  if (!entry) return fail("no such logbook entry");

  TrackWindow window;
  const WorldMapLoad map = loadWorldMap({QCoreApplication::applicationDirPath().toStdU16String(),
                                         std::filesystem::path(AEROTRACE_BUILD_DATA)});
  window.setWorldMap(map.map, QString::fromStdString(map.problem));
  window.showEntry(*entry);
  const int count = static_cast<int>(entry->checkpoints.size());
  int status = 0;
  QTimer::singleShot(500, &window, [&] {
    if (parser.isSet(zoom)) {
      const QStringList parts = parser.value(zoom).split(':');
      const int k = parts.front().toInt() - 1;
      const int notches = parts.size() > 1 ? parts[1].toInt() : 3;
      if (k < 0 || k >= count) {
        status = fail("no such checkpoint to zoom at");
        QApplication::quit();
        return;
      }
      const QPointF at = checkpointOnMap(window, k);
      QWheelEvent wheel(at, window.map()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(window.map(), &wheel);
    }
    if (parser.isSet(pointAt)) {
      const int k = parser.value(pointAt).toInt() - 1;
      if (k >= 0 && k < count) {
        const QPoint at = checkpointOnMap(window, k);
        QCursor::setPos(window.map()->mapToGlobal(at));
        QHelpEvent help(QEvent::ToolTip, at, window.map()->mapToGlobal(at));
        QApplication::sendEvent(window.map(), &help);
      }
    }
  });
  QTimer::singleShot(1500, &window, [&] {
    if (status != 0) return;
    const QRect frame = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (!shot.save(out)) status = fail("cannot write " + out);
    QApplication::quit();
  });
  QApplication::exec();
  return status;
}
