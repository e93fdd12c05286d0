/*
 * Tests the message window TfSMess and its title strip. showMessage blocks in a modal wait until
 * the window is dismissed, so each test arms a zero-delay timer before calling it. That timer
 * fires inside the modal loop, reads or grabs the label, and then clicks, presses a key or accepts
 * to end the wait. The title strip tests cover which mouse buttons start a window drag and which
 * close it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <vector>

#include "app/tf_smess.h"
#include "app/title_strip.h"

namespace aerotrace {
namespace {

// Presses OK as soon as the modal wait has begun, and notes what was shown.
void dismissWhenShown(TfSMess& window, std::vector<QString>& seen) {
  // Fires only once showMessage's modal loop is running, so the label already holds the text. It
  // fires once, so each showMessage needs its own call.
  QTimer::singleShot(0, &window, [&] {
    seen.push_back(window.lblInfo()->text());
    QTest::mouseClick(window.Image1(), Qt::RightButton);  // any button will do
  });
}

TEST(MessageWindowTest, EachMessageWaitsForOkInTheSameWindow) {
  TfSMess window;
  std::vector<QString> seen;
  dismissWhenShown(window, seen);
  window.showMessage("No connection with server");
  // showMessage returns only after the dismissal, leaving the window hidden and ready to reuse.
  EXPECT_FALSE(window.isVisible());
  dismissWhenShown(window, seen);
  window.showMessage("Leg details NOT uploaded.\r\rTry again");
  // The "\r\r" passed in is shown as "\n\n".
  EXPECT_EQ(seen, (std::vector<QString>{"No connection with server",
                                        "Leg details NOT uploaded.\n\nTry again"}));
}

TEST(MessageWindowTest, ALongMessageIsCutNotGrown) {
  TfSMess window;
  std::vector<QString> seen;
  dismissWhenShown(window, seen);
  window.showMessage(std::string(2000, 'W') + " the end");
  // 2000 unbroken letters still leave the window at 328x236 and the label at 273x110; the text is
  // wrapped and cut instead.
  EXPECT_EQ(window.size(), QSize(328, 236));
  EXPECT_EQ(window.lblInfo()->size(), QSize(273, 110));
  EXPECT_TRUE(window.lblInfo()->wordWrap());
}

// Too long for the label: its beginning is shown and its end is cut, not
// both ends.
TEST(MessageWindowTest, AMessageTooLongForTheLabelShowsItsBeginning) {
  QString lines;
  // Twelve lines, more than the 110-pixel label holds.
  for (int i = 1; i <= 12; ++i) lines += QString("Line %1\n").arg(i);
  TfSMess window;
  QImage longShown;
  QTimer::singleShot(0, &window, [&] {
    longShown = window.lblInfo()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    window.accept();
  });
  window.showMessage(lines.toStdString());

  // The first lines alone, drawn from the label's top in the same label.
  QLabel firstLines(lines.section('\n', 0, 1));
  firstLines.setFont(window.lblInfo()->font());
  firstLines.setStyleSheet(window.lblInfo()->styleSheet());
  firstLines.setPalette(window.lblInfo()->palette());
  firstLines.setWordWrap(true);
  firstLines.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  firstLines.setFixedSize(window.lblInfo()->size());
  const QImage expected = firstLines.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Two line spacings: the band holding the first two lines.
  const int top = firstLines.fontMetrics().lineSpacing() * 2;
  // Guards against comparing two blank bands: the top band must differ from the bottom one.
  ASSERT_NE(expected.copy(0, 0, expected.width(), top),
            expected.copy(0, expected.height() - top, expected.width(), top))
      << "the first lines are drawn there";
  EXPECT_EQ(longShown.copy(0, 0, longShown.width(), top),
            expected.copy(0, 0, expected.width(), top));

  // A message that fits stays in the label's middle.
  QTimer::singleShot(0, &window, [&] { window.accept(); });
  window.showMessage("No connection with server");
  EXPECT_TRUE(window.lblInfo()->alignment() & Qt::AlignVCenter);
}

TEST(MessageWindowTest, EnterIsOk) {
  TfSMess window;
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    bool shown = false;
    bool closedByKey = false;
    QTimer::singleShot(0, &window, [&] {
      shown = window.isVisible();
      QTest::keyClick(&window, key);
      closedByKey = !window.isVisible();
      // If the key left the window open, accept it anyway so showMessage returns and the loop can
      // try the next key.
      if (!closedByKey) window.accept();  // end the wait all the same
    });
    window.showMessage("INCORRECT");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closedByKey) << key;
  }
}

TEST(MessageWindowTest, Latin1BytesShowAsTheirLetters) {
  TfSMess window;
  std::vector<QString> seen;
  dismissWhenShown(window, seen);
  window.showMessage("Tour Z\xFCrich Leg 1 uploaded...");
  ASSERT_EQ(seen.size(), 1u);
  // The single byte is read as Latin-1, so the label holds the letter that UTF-8 writes as two
  // bytes.
  EXPECT_EQ(seen[0], QString::fromUtf8("Tour Z\xC3\xBCrich Leg 1 uploaded..."));
}

TEST(TitleStripTest, OnlyTheLeftButtonDragsAndTheCloseImageClosesOnAny) {
  QWidget window;
  window.resize(400, 300);
  auto* strip = new TitleStrip("LEG RESULT", true, &window);
  strip->setGeometry(0, 0, 400, TitleStrip::kHeight);
  int moves = 0;
  strip->setMoveStarter([&](QWidget* w) {
    EXPECT_EQ(w, &window);
    ++moves;
  });
  window.show();
  // Right and middle presses start no drag.
  QTest::mousePress(strip, Qt::RightButton, {}, QPoint(200, 20));
  QTest::mousePress(strip->caption(), Qt::MiddleButton, {}, QPoint(5, 5));
  EXPECT_EQ(moves, 0);
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(200, 20));
  QTest::mousePress(strip->caption(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(strip->icon(), Qt::LeftButton, {}, QPoint(5, 5));
  // One left press on each of the strip, the caption and the icon gives three drags.
  EXPECT_EQ(moves, 3);

  ASSERT_NE(strip->closeImage(), nullptr);
  EXPECT_EQ(strip->closeImage()->size(), QSize(16, 16));
  // right() is inclusive: 400 - 12 - 1 = 387 puts the 16-pixel image 12 pixels in from the strip's
  // right edge.
  EXPECT_EQ(strip->closeImage()->geometry().right(), 400 - 12 - 1);
  QTest::mousePress(strip->closeImage(), Qt::RightButton);
  EXPECT_FALSE(window.isVisible());
}

TEST(TitleStripTest, TheMessageWindowHasNoCloseImage) {
  TfSMess window;
  EXPECT_EQ(window.Panel1()->closeImage(), nullptr);
  EXPECT_EQ(window.Panel1()->caption()->text(), "INFO");
  EXPECT_EQ(window.Panel1()->height(), 41);
  EXPECT_EQ(window.Image1()->size(), QSize(61, 41));
}

}  // namespace
}  // namespace aerotrace
