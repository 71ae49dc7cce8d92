// Metrics: twips and pixels, colours and fonts of the control models as Qt sees them.
//
// The models keep geometry in twips (1440 per inch). The desktop takes the screen's logical resolution
// once (InitScreenMetrics) and tells the models (ui::Screen::SetTwipsPerPixel), so that the models'
// own pixel-based rules (grid borders, scroll bars) and the widgets agree.
#pragma once
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "ui/Basics.h"

namespace ui {
class Control;
}

namespace desktop {

// Reads the primary screen's logical DPI and size into ui::Screen (15 twips per pixel at 96 dpi).
void InitScreenMetrics();

// Twips to pixels (rounded to the nearest pixel) and back, horizontally (X) and vertically (Y).
int PxX(int twips);
int PxY(int twips);
int TwipsX(int pixels);
int TwipsY(int pixels);
// A rectangle in twips as pixels.
QRect PxRect(int left, int top, int width, int height);

// A model colour (0x00BBGGRR, or a system colour 0x800000nn) as a QColor. The system colours resolve to
// the classic desktop scheme the application uses (button face, window, highlight ...).
QColor ToQColor(ui::Color c);
// The same, with `fallback` for the colour 0 ("the default colour" of grid cells).
QColor ToQColor(ui::Color c, const QColor& fallback);

// The font of a control: its FontName (Chinese face names map to the installed CJK faces), FontSize in
// points and FontBold.
QFont FontOf(const ui::Control& c);
// The user-interface font of the application (the Chinese system face at 9 points).
QFont UiFont(double points = 9);
// Registers the substitutions of the Windows face names the windows use ("宋体", "新宋体", "黑体",
// "Microsoft YaHei", "MS Sans Serif") with the CJK faces found on this system.
void InstallFontSubstitutions();

// UTF-8 model text to QString and back.
inline QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string U(const QString& s) {
  return s.toStdString();
}
// A character position (code points, as the models count) in a QString as a UTF-16 index, and back.
int Utf16Index(const QString& s, int codePoints);
int CodePointIndex(const QString& s, int utf16);

}  // namespace desktop
