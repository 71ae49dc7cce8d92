#include "desktop/Metrics.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "ui/Control.h"
#include "ui/Screen.h"

namespace desktop {

void InitScreenMetrics() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const double dpiX = screen->logicalDotsPerInchX(), dpiY = screen->logicalDotsPerInchY();
  const int tppX = dpiX > 0 ? static_cast<int>(std::lround(1440.0 / dpiX)) : 15;
  const int tppY = dpiY > 0 ? static_cast<int>(std::lround(1440.0 / dpiY)) : 15;
  ui::Screen::SetTwipsPerPixel(tppX, tppY);
  const QSize size = screen->size();
  ui::Screen::SetSize(size.width() * ui::Screen::TwipsPerPixelX(), size.height() * ui::Screen::TwipsPerPixelY());
}

namespace {
int Div(int twips, int perPixel) {
  // Rounds half away from zero, as the models' own pixel rules do.
  return twips >= 0 ? (twips + perPixel / 2) / perPixel : -((-twips + perPixel / 2) / perPixel);
}
}  // namespace

int PxX(int twips) {
  return Div(twips, ui::Screen::TwipsPerPixelX());
}
int PxY(int twips) {
  return Div(twips, ui::Screen::TwipsPerPixelY());
}
int TwipsX(int pixels) {
  return pixels * ui::Screen::TwipsPerPixelX();
}
int TwipsY(int pixels) {
  return pixels * ui::Screen::TwipsPerPixelY();
}

QRect PxRect(int left, int top, int width, int height) {
  const int l = PxX(left), t = PxY(top);
  return QRect(l, t, PxX(left + width) - l, PxY(top + height) - t);
}

QColor ToQColor(ui::Color c) {
  if (c & 0x80000000u) {
    // The classic desktop scheme, by system colour index.
    static const QRgb kSystem[] = {
        qRgb(212, 208, 200),  // 0 scroll bar
        qRgb(58, 110, 165),   // 1 desktop
        qRgb(10, 36, 106),    // 2 active caption
        qRgb(128, 128, 128),  // 3 inactive caption
        qRgb(212, 208, 200),  // 4 menu
        qRgb(255, 255, 255),  // 5 window background
        qRgb(0, 0, 0),        // 6 window frame
        qRgb(0, 0, 0),        // 7 menu text
        qRgb(0, 0, 0),        // 8 window text
        qRgb(255, 255, 255),  // 9 caption text
        qRgb(212, 208, 200),  // 10 active border
        qRgb(212, 208, 200),  // 11 inactive border
        qRgb(128, 128, 128),  // 12 application workspace
        qRgb(10, 36, 106),    // 13 highlight
        qRgb(255, 255, 255),  // 14 highlight text
        qRgb(212, 208, 200),  // 15 button face
        qRgb(128, 128, 128),  // 16 button shadow
        qRgb(128, 128, 128),  // 17 grey text
        qRgb(0, 0, 0),        // 18 button text
        qRgb(212, 208, 200),  // 19 inactive caption text
        qRgb(255, 255, 255),  // 20 3D highlight
        qRgb(64, 64, 64),     // 21 3D dark shadow
        qRgb(212, 208, 200),  // 22 3D light
        qRgb(0, 0, 0),        // 23 tool tip text
        qRgb(255, 255, 225),  // 24 tool tip background
    };
    const unsigned index = c & 0xFFu;
    return index < sizeof kSystem / sizeof kSystem[0] ? QColor(kSystem[index]) : QColor(Qt::black);
  }
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QColor ToQColor(ui::Color c, const QColor& fallback) {
  return c == 0 ? fallback : ToQColor(c);
}

namespace {

// The CJK faces installed here, best first.
QStringList CjkFaces() {
  static const QStringList faces = [] {
    const QStringList wanted = {"SimSun",           "NSimSun",         "Microsoft YaHei", "WenQuanYi Micro Hei",
                                "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Sans SC",    "Source Han Sans SC",
                                "AR PL UMing CN",    "Droid Sans Fallback"};
    const QStringList families = QFontDatabase::families();
    QStringList found;
    for (const QString& w : wanted)
      if (families.contains(w, Qt::CaseInsensitive)) found << w;
    return found;
  }();
  return faces;
}

}  // namespace

void InstallFontSubstitutions() {
  const QStringList faces = CjkFaces();
  if (faces.isEmpty()) return;
  for (const char* name : {"宋体", "新宋体", "黑体", "楷体_GB2312", "仿宋_GB2312", "微软雅黑", "SimSun", "NSimSun",
                           "SimHei", "Microsoft YaHei", "MS Sans Serif", "Tahoma"}) {
    QString n = QString::fromUtf8(name);
    if (!QFontDatabase::families().contains(n, Qt::CaseInsensitive)) QFont::insertSubstitutions(n, faces);
  }
}

QFont UiFont(double points) {
  const QStringList faces = CjkFaces();
  QFont f(faces.isEmpty() ? QStringLiteral("Sans Serif") : faces.front());
  if (!faces.isEmpty()) f.setFamilies(faces);
  f.setPointSizeF(points);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QFont FontOf(const ui::Control& c) {
  QFont f = UiFont(c.FontSize() > 0 ? c.FontSize() : 9);
  const QString name = Q(c.FontName());
  if (!name.isEmpty()) {
    QStringList families = f.families();
    families.prepend(name);
    f.setFamilies(families);
  }
  f.setBold(c.FontBold());
  return f;
}

int Utf16Index(const QString& s, int codePoints) {
  int i = 0;
  for (int n = 0; n < codePoints && i < s.size(); ++n) i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
  return i;
}

int CodePointIndex(const QString& s, int utf16) {
  int n = 0;
  for (int i = 0; i < utf16 && i < s.size(); ++n) i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
  return n;
}

}  // namespace desktop
