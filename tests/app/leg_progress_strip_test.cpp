// The leg progress strip under the bar: what it draws, and how the main
// window makes room for it while a leg is flown.
#include "app/leg_progress_strip.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "tours/memory_vid_store.h"
#include "window_rig.h"

namespace aerotrace {
namespace {

LegProgress kufstein(bool speedInside) {
  LegProgress p;
  p.next = 0;
  p.descr = "Kufstein gap, below 250 kts";
  p.distance = "4.5 mi";
  p.bearing = "060\xC2\xB0";
  p.windows = {{"ALT", "7000-11000 ft", "8402", true},
               {"SPD", "160-250 kt", speedInside ? "240" : "280", speedInside}};
  p.total = 3;
  return p;
}

int amberPixels(const QImage& image) {
  const QColor amber = LegProgressStrip::outsideColour();
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Text is smoothed: count the pixels near the colour.
      if (std::abs(c.red() - amber.red()) < 40 && std::abs(c.green() - amber.green()) < 40 &&
          c.blue() < 80) {
        ++n;
      }
    }
  }
  return n;
}

TEST(LegProgressStripTest, AValueOutsideItsWindowIsAmberAndOnlyThen) {
  QWidget parent;
  LegProgressStrip strip(&parent);
  for (bool inside : {false, true}) {
    const LegProgress p = kufstein(inside);
    strip.setProgress(p);
    strip.resize(LegProgressStrip::kWidth, LegProgressStrip::heightFor(p));
    const QImage drawn = strip.grab().toImage();
    if (inside) {
      EXPECT_EQ(amberPixels(drawn), 0);
    } else {
      EXPECT_GT(amberPixels(drawn), 20);
    }
  }
}

TEST(LegProgressStripTest, ItsHeightFollowsWhatItShows) {
  LegProgress p = kufstein(true);
  const int twoWindows = LegProgressStrip::heightFor(p);
  p.windows.pop_back();
  EXPECT_LT(LegProgressStrip::heightFor(p), twoWindows);
  p.waitLeft = "1 min.";
  p.landHere = true;
  EXPECT_GT(LegProgressStrip::heightFor(p), twoWindows);
}

// With the strip switched on, START hangs it under the bar; the bar grows
// to its width and it can be seen and clicked, while the rest of the window
// still lets clicks through. The menu's switch takes it away.
TEST(LegProgressWindowTest, StartHangsTheStripUnderTheBarAndTheSwitchTakesItAway) {
  testing::WindowRig rig("leg-progress");
  MainWindowParts parts = rig.parts("123456");
  parts.session.vids->setSetting(VidStore::kLegProgress, "1");
  TfH window(std::move(parts));
  window.show();
  ASSERT_TRUE(window.FormShow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.tmLeg()->y() == 20; }, 10000));
  EXPECT_FALSE(window.progressStrip()->isVisible()) << "no leg, no strip";

  QTest::mousePress(window.legPanel()->findChild<QWidget*>("imgStartFl"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.progressStrip()->isVisible(); }, 5000));
  const QRect strip = window.progressStrip()->geometry();
  EXPECT_EQ(strip.topLeft(), QPoint(0, 20));
  EXPECT_EQ(window.bar()->width(), LegProgressStrip::kWidth);
  EXPECT_GE(window.width(), strip.right() + 1);
  EXPECT_GE(window.height(), strip.bottom() + 1);
  EXPECT_TRUE(window.mask().contains(strip.center()));
  EXPECT_FALSE(window.mask().contains(QPoint(strip.center().x(), strip.bottom() + 5)));
  EXPECT_EQ(window.progressStrip()->progress().next, 0);

  window.menu()->legProgress->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.progressStrip()->isVisible(); }, 5000));
  EXPECT_EQ(window.bar()->width(), MainBar::kWidth);
  EXPECT_FALSE(window.mask().contains(strip.center()));
  EXPECT_EQ(window.session().vids().setting(VidStore::kLegProgress), "0");
}

}  // namespace
}  // namespace aerotrace
