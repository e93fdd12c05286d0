// The Track window offscreen: it opens fitted to the leg with its figures,
// the wheel zooms about the pointer and a drag pans, a missing map is said
// and the leg still drawn, an empty trail draws, the whole checkpoint name
// shows under the pointer, and the exports go to the file the pilot names.
#include "app/track_window.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include "app/tf_maps.h"
#include "app/track_look.h"
#include "app/world_painter.h"
#include "map/mercator.h"
#include "map/world_map_file.h"
#include "sample_leg.h"

namespace aerotrace {
namespace {

using testing::sampleLeg;

// Read once and shared by every test that draws the world; AEROTRACE_WORLD_MAP names the map file.
std::shared_ptr<const WorldMap> shippedMap() {
  static const auto map = std::make_shared<const WorldMap>(readWorldMap(AEROTRACE_WORLD_MAP));
  return map;
}

// Screen position of a plane point in the view, as a QPointF for Qt geometry.
QPointF screen(const MapView& view, PlanePoint p) {
  const ScreenPoint s = view.toScreen(p);
  return {s.x, s.y};
}

// Counts pixels exactly equal to colour, with both ends of the rectangle included; anti-aliased
// edges in other shades do not count.
int pixelsOf(const QImage& image, const QColor& colour, const QRect& where) {
  int n = 0;
  for (int y = where.top(); y <= where.bottom(); ++y) {
    for (int x = where.left(); x <= where.right(); ++x) n += image.pixelColor(x, y) == colour;
  }
  return n;
}

TEST(TrackWindowTest, OpensFittedToTheLegWithItsFigures) {
  TrackWindow window;
  window.setWorldMap(shippedMap(), {});
  window.showEntry(sampleLeg(400, 6));
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(window.value("lblName")->text(), "Alpine Hops 1");
  EXPECT_EQ(window.value("lblLanding")->text(), "-142 fpm");
  EXPECT_EQ(window.value("lblBounces")->text(), "1");
  EXPECT_EQ(window.value("lblCheckpoints")->text(), "2 of 6");
  EXPECT_EQ(window.value("lblPoints")->text(), "420");

  // The whole leg, circles and airports included, in view and filling it.
  const LegScene scene = legScene(*window.entry());
  const MapView& view = window.map()->view();
  const QPointF low = screen(view, {scene.bounds.minX, scene.bounds.minY});
  const QPointF high = screen(view, {scene.bounds.maxX, scene.bounds.maxY});
  // normalized() orders the corners whichever way the view turns the y axis.
  const QRectF shown = QRectF(low, high).normalized();
  EXPECT_TRUE(QRectF(window.map()->rect()).contains(shown)) << shown.x() << " " << shown.y();
  // Filling means the leg's bounds take more than 80% of the map's height.
  EXPECT_GT(shown.height(), window.map()->height() * 0.8);

  // Over the Alps the world is drawn: land and no note.
  const QImage image = window.map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Over 1000 land pixels and an empty note show that the shipped map was drawn.
  EXPECT_GT(pixelsOf(image, track_look::kLand, image.rect()), 1000);
  EXPECT_EQ(window.map()->mapNote(), "");
}

// A leg across the date line is drawn past 180 degrees: the world goes on
// there. Over the Bering Strait, Chukotka lies on both sides of the line.
TEST(TrackWindowTest, TheWorldGoesOnPastTheDateLine) {
  MapView view;
  view.setViewport(400, 200);
  PlaneRect chukotka;
  chukotka.include(toPlane(64, 170));
  // The box runs from 170 to 190, past 180, the way a leg across the line does.
  chukotka.include(toPlane(68, 190));
  view.fit(chukotka, 0);
  QImage image(400, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  paintSea(painter, view);
  paintWorld(painter, *shippedMap(), view);
  painter.end();
  const ScreenPoint line = view.toScreen(toPlane(66, 180));
  const int x = static_cast<int>(line.x);
  // Land is counted left and right of the 180 line's screen x, leaving 2 pixels out on each side
  // so that the line itself counts for neither.
  EXPECT_GT(pixelsOf(image, track_look::kLand, QRect(0, 0, x - 2, 200)), 500);
  EXPECT_GT(pixelsOf(image, track_look::kLand, QRect(x + 2, 0, 400 - x - 2, 200)), 500);
}

TEST(TrackWindowTest, TheWheelZoomsAboutThePointerAndADragPans) {
  TrackWindow window;
  window.showEntry(sampleLeg(400, 6));
  LegMapWidget* map = window.map();
  const QPointF pointer(300, 150);
  const PlanePoint under = map->view().toPlane({pointer.x(), pointer.y()});
  const double scale = map->view().pixelsPerUnit();
  // 240 units are two notches; each multiplies the scale by 1.25 about the point under the
  // pointer.
  QWheelEvent wheel(pointer, map->mapToGlobal(pointer), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(map, &wheel);
  EXPECT_NEAR(map->view().pixelsPerUnit(), scale * 1.25 * 1.25, scale * 1e-9);
  const QPointF after = screen(map->view(), under);
  // The plane point that was under the pointer is still under it after the zoom.
  EXPECT_NEAR(after.x(), pointer.x(), 1e-6);
  EXPECT_NEAR(after.y(), pointer.y(), 1e-6);

  QTest::mousePress(map, Qt::LeftButton, {}, QPoint(300, 150));
  QTest::mouseMove(map, QPoint(340, 170));
  QTest::mouseMove(map, QPoint(380, 210));
  QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(380, 210));
  const QPointF dragged = screen(map->view(), under);
  // A drag of (80, 60) moves the point that was at (300, 150) to (380, 210).
  EXPECT_NEAR(dragged.x(), 380, 1e-6);
  EXPECT_NEAR(dragged.y(), 210, 1e-6);

  // Once the pilot has moved the map, a resize keeps his view.
  window.resize(window.width() + 100, window.height());
  // The scale is unchanged after the resize, so the view was not fitted again.
  EXPECT_NEAR(map->view().pixelsPerUnit(), scale * 1.25 * 1.25, scale * 1e-9);
}

TEST(TrackWindowTest, WithoutAMapTheLegIsDrawnOnPlainSeaAndTheMapSaidMissing) {
  TrackWindow window;
  window.setWorldMap(nullptr, "The map file world-50m.map is damaged (it ends early).");
  window.showEntry(sampleLeg(400, 6));
  // The note is the reason given to setWorldMap, with "Map missing: " put before it.
  EXPECT_EQ(window.map()->mapNote(),
            "Map missing: The map file world-50m.map is damaged (it ends early).");
  const QImage image = window.map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Without a map, no pixel has the land colour.
  EXPECT_EQ(pixelsOf(image, track_look::kLand, image.rect()), 0);
  // The note is painted along the top; the circles by their outcomes.
  EXPECT_GT(pixelsOf(image, track_look::kNote, QRect(0, 0, image.width(), 34)), 20);
  for (const SceneOutcome o : {SceneOutcome::Passed, SceneOutcome::Wrong, SceneOutcome::Missed}) {
    // The band leaves out the top 40 rows, where the note is, and the bottom 70.
    EXPECT_GT(pixelsOf(image, track_look::outcomeColour(o), image.rect().adjusted(0, 40, 0, -70)),
              10)
        << track_look::outcomeName(o);
  }
}

TEST(TrackWindowTest, ALegWithoutATrailDrawsItsCheckpointsAndCannotBeExported) {
  for (const bool withCheckpoints : {false, true}) {
    LogbookEntry entry = sampleLeg(50, 3);
    entry.trail.clear();
    // With the trail gone, each checkpoint's trailIndex is set to -1 so that none points into it.
    for (oLegDet& c : entry.checkpoints) c.trailIndex = -1;
    // One round drops the checkpoints and one keeps them, so both an empty leg and a leg of
    // checkpoints alone must draw.
    if (!withCheckpoints) entry.checkpoints.clear();
    TrackWindow window;
    window.showEntry(entry);
    const QImage map = window.map()->grab().toImage();
    const QImage profile = window.profile()->grab().toImage();
    EXPECT_FALSE(map.isNull());
    EXPECT_FALSE(profile.isNull());
    // With no trail there is nothing to export, so both save controls are disabled.
    EXPECT_FALSE(window.saveGpx()->isEnabled());
    EXPECT_FALSE(window.saveKml()->isEnabled());
  }
}

TEST(TrackWindowTest, TheWholeCheckpointNameShowsUnderThePointer) {
  TrackWindow window;
  LogbookEntry entry = sampleLeg(400, 3);
  // 120 characters, then <, & and a <b> tag: a long name that would be changed if it were read as
  // markup.
  const std::string longName = std::string(120, 'x') + " <250 kts & <b>low</b>";
  entry.checkpoints[2].Descr = "Far east of the trail " + longName;
  // What the pilot reads: the name as written, not taken for markup.
  const auto shown = [] {
    QTextDocument text;
    text.setHtml(QToolTip::text());
    // Parsing the tooltip as HTML and reading back plain text gives what the pilot sees; the name
    // comes back whole only if its markup characters were escaped.
    return text.toPlainText();
  };
  window.showEntry(entry);
  const LegScene scene = legScene(entry);
  // Checkpoint 2's centre on screen, taken from legScene of the same entry.
  const QPoint at = screen(window.map()->view(), scene.checkpoints[2].centre).toPoint();
  QHelpEvent help(QEvent::ToolTip, at, window.map()->mapToGlobal(at));
  QApplication::sendEvent(window.map(), &help);
  EXPECT_TRUE(shown().contains(QString::fromStdString(longName))) << shown().toStdString();
  // The tooltip also gives checkpoint 2's outcome, Missed.
  EXPECT_TRUE(shown().contains("Missed"));

  // The profile's window of the same checkpoint, at its closest approach.
  const QPoint onWindow = window.profile()->windowRect(2).center().toPoint();
  QHelpEvent profileHelp(QEvent::ToolTip, onWindow, window.profile()->mapToGlobal(onWindow));
  QApplication::sendEvent(window.profile(), &profileHelp);
  EXPECT_TRUE(shown().contains(QString::fromStdString(longName))) << shown().toStdString();
  // Hides the tooltip so that it does not linger into later tests.
  QToolTip::hideText();
}

TEST(TrackWindowTest, SavesTheShownLegToTheFileThePilotNames) {
  TrackWindow window;
  std::vector<std::pair<ExportFormat, std::filesystem::path>> saved;
  window.setSaveHandler(
      [&](const LogbookEntry& entry, ExportFormat format, const std::filesystem::path& file) {
        // The entry handed to the handler carries the shown leg's 100 trail points.
        EXPECT_EQ(entry.trail.size(), 100u);
        saved.push_back({format, file});
      });
  QStringList asked;
  QString answer = "/tmp/legs/leg.gpx";
  window.setFileQuestion([&](const QString& title, const QString& suggested, const QString&) {
    asked << title << suggested;
    return answer;
  });
  window.showEntry(sampleLeg(100, 3));
  window.saveGpx()->click();
  answer = "";  // the pilot cancels
  window.saveKml()->click();
  answer = "/tmp/legs/leg.kml";
  window.saveKml()->click();
  // Three questions, each recording a title and a suggested path; the cancelled one is asked but
  // saves nothing.
  ASSERT_EQ(asked.size(), 6);
  // The suggested name is departure, destination and the leg's name, with the format's extension.
  EXPECT_TRUE(asked[1].endsWith("/LOWI-EDDM Alpine Hops 1.gpx")) << asked[1].toStdString();
  // asked[4] is the title of the third question.
  EXPECT_EQ(asked[4], "Save KML");
  EXPECT_EQ(saved, (std::vector<std::pair<ExportFormat, std::filesystem::path>>{
                       {ExportFormat::Gpx, "/tmp/legs/leg.gpx"},
                       {ExportFormat::Kml, "/tmp/legs/leg.kml"}}));
}

TEST(TrackWindowTest, TheReportsTrackAsksForTheLegEvenUnderTheBlock) {
  TfMaps report;
  report.show();
  // With the block shown, the track control must still take clicks.
  report.setBlockVisible(true);
  QSignalSpy pressed(&report, &TfMaps::trackPressed);
  ASSERT_TRUE(report.track()->isVisible());
  QTest::mouseClick(report.track(), Qt::LeftButton);
  EXPECT_EQ(pressed.count(), 1);
}

}  // namespace
}  // namespace aerotrace
