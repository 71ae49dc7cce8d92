// Twips and pixels, colours, and the translation of Qt keys into the input pipeline's keys.
#include <QKeyEvent>

#include "DesktopTest.h"
#include "desktop/KeyMap.h"
#include "ui/Keys.h"
#include "ui/Screen.h"

namespace desktoptest {
namespace {

TEST_F(DesktopTest, TwipsAndPixelsFollowTheScreensResolution) {
  // The offscreen screen has 96 logical dpi: 15 twips a pixel, and the models are told so.
  EXPECT_EQ(ui::Screen::TwipsPerPixelX(), 15);
  EXPECT_EQ(ui::Screen::TwipsPerPixelY(), 15);
  EXPECT_EQ(desktop::PxX(1440), 96);
  EXPECT_EQ(desktop::PxY(300), 20);
  EXPECT_EQ(desktop::PxX(7), 0);  // less than half a pixel
  EXPECT_EQ(desktop::PxX(8), 1);
  EXPECT_EQ(desktop::TwipsX(10), 150);
  // Cumulative conversion: a rectangle's right edge is where the next one starts.
  EXPECT_EQ(desktop::PxRect(100, 100, 100, 100).right() + 1, desktop::PxRect(200, 100, 100, 100).left());
}

TEST_F(DesktopTest, ColoursResolveModelAndSystemColours) {
  EXPECT_EQ(desktop::ToQColor(ui::RGB(10, 20, 30)), QColor(10, 20, 30));
  EXPECT_EQ(desktop::ToQColor(ui::vbRed), QColor(255, 0, 0));
  EXPECT_EQ(desktop::ToQColor(ui::vbButtonFace), QColor(212, 208, 200));
  EXPECT_EQ(desktop::ToQColor(ui::vbWindowBackground), QColor(Qt::white));
  EXPECT_EQ(desktop::ToQColor(ui::vbHighlight), QColor(10, 36, 106));
  EXPECT_EQ(desktop::ToQColor(0, QColor(Qt::cyan)), QColor(Qt::cyan));  // 0 = the default colour
}

TEST(KeyMap, QtKeysBecomePipelineKeysAndCharacters) {
  using desktop::KeyStroke;
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    KeyStroke::Kind kind;
    int vbKey, shift, ch;
  };
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", KeyStroke::Key, ui::vbKeyA, 0, 0},
      {Qt::Key_A, Qt::ShiftModifier, "A", KeyStroke::Key, ui::vbKeyA, ui::vbShiftMask, 0},
      {Qt::Key_Exclam, Qt::ShiftModifier, "!", KeyStroke::Key, ui::vbKey0 + 1, ui::vbShiftMask, 0},
      {Qt::Key_Apostrophe, Qt::NoModifier, "'", KeyStroke::Key, ui::vbKeyQuote, 0, 0},
      {Qt::Key_V, Qt::ControlModifier, "\x16", KeyStroke::Key, ui::vbKeyA + 21, ui::vbCtrlMask, 0},
      {Qt::Key_Return, Qt::NoModifier, "\r", KeyStroke::Key, ui::vbKeyReturn, 0, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", KeyStroke::Key, ui::vbKeyTab, ui::vbShiftMask, 0},
      {Qt::Key_Down, Qt::NoModifier, "", KeyStroke::Key, ui::vbKeyDown, 0, 0},
      {Qt::Key_F4, Qt::AltModifier, "", KeyStroke::Key, ui::vbKeyF4, ui::vbAltMask, 0},
      {Qt::Key_5, Qt::KeypadModifier, "5", KeyStroke::Key, ui::vbKeyNumpad0 + 5, 0, 0},
      {Qt::Key_Minus, Qt::KeypadModifier, "-", KeyStroke::Key, ui::vbKeySubtract, 0, 0},
      // A character no US key makes arrives as the character alone.
      {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("中"), KeyStroke::Char, 0, 0, 0x4E2D},
      {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("，"), KeyStroke::Char, 0, 0, 0xFF0C},
      {Qt::Key_Shift, Qt::ShiftModifier, "", KeyStroke::Key, ui::vbKeyShift, ui::vbShiftMask, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " key " + std::to_string(c.key));
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
    const KeyStroke s = desktop::StrokeOf(e);
    EXPECT_EQ(s.kind, c.kind);
    if (c.kind == KeyStroke::Key) {
      EXPECT_EQ(s.key, c.vbKey);
      EXPECT_EQ(s.shift, c.shift);
    } else {
      EXPECT_EQ(s.ch, c.ch);
    }
  }
}

}  // namespace
}  // namespace desktoptest
