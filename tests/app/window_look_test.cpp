// The windows' font: Segoe UI where Windows has it, else DejaVu Sans, never
// the face that Wine's font mapping falls back to for a family it lacks.
#include "app/window_look.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QString>

namespace aerotrace {
namespace {

TEST(WindowLookTest, TextsAreSetInSegoeUiOrDejaVuSans) {
  for (const bool bold : {false, true}) {
    const QString family = QFontInfo(look::font(13, bold)).family();
    EXPECT_TRUE(family == "Segoe UI Semibold" || family == "DejaVu Sans") << family.toStdString();
  }
}

}  // namespace
}  // namespace aerotrace
