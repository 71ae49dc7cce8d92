#include "desktop/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace desktop {
namespace {

const QColor kInk(40, 40, 40);
const QColor kNavy(10, 36, 106);

// A sheet of paper with a folded corner, in a 24-unit box.
void Page(QPainter& p) {
  QPainterPath sheet;
  sheet.moveTo(5, 2.5);
  sheet.lineTo(15, 2.5);
  sheet.lineTo(19.5, 7);
  sheet.lineTo(19.5, 21.5);
  sheet.lineTo(5, 21.5);
  sheet.closeSubpath();
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.setBrush(QColor(220, 220, 220));
  QPainterPath fold;
  fold.moveTo(15, 2.5);
  fold.lineTo(15, 7);
  fold.lineTo(19.5, 7);
  fold.closeSubpath();
  p.drawPath(fold);
}

void Lines(QPainter& p, int from, int to) {
  p.setPen(QPen(QColor(150, 150, 150), 1));
  for (int y = from; y <= to; y += 3) p.drawLine(QPointF(7.5, y + 0.5), QPointF(16.5, y + 0.5));
}

void DrawNew(QPainter& p) {
  Page(p);
  Lines(p, 10, 16);
  // A green plus in the lower right corner.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 140, 40));
  p.drawEllipse(QRectF(13, 13, 10, 10));
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(18, 15), QPointF(18, 21));
  p.drawLine(QPointF(15, 18), QPointF(21, 18));
}

void DrawEdit(QPainter& p) {
  Page(p);
  Lines(p, 9, 18);
  // A pencil across the page.
  p.save();
  p.translate(16, 14);
  p.rotate(45);
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(240, 190, 40));
  p.drawRect(QRectF(-2, -9, 4, 13));
  p.setBrush(QColor(230, 120, 120));
  p.drawRect(QRectF(-2, -11, 4, 2));
  QPainterPath tip;
  tip.moveTo(-2, 4);
  tip.lineTo(2, 4);
  tip.lineTo(0, 8);
  tip.closeSubpath();
  p.setBrush(QColor(235, 210, 170));
  p.drawPath(tip);
  p.restore();
}

void DrawDelete(QPainter& p) {
  Page(p);
  Lines(p, 9, 18);
  p.setPen(QPen(QColor(200, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 12), QPointF(21, 21));
  p.drawLine(QPointF(21, 12), QPointF(12, 21));
}

void DrawFilter(QPainter& p) {
  QPainterPath funnel;
  funnel.moveTo(3, 4);
  funnel.lineTo(21, 4);
  funnel.lineTo(14, 12);
  funnel.lineTo(14, 20);
  funnel.lineTo(10, 22);
  funnel.lineTo(10, 12);
  funnel.closeSubpath();
  QLinearGradient g(3, 0, 21, 0);
  g.setColorAt(0, QColor(90, 140, 220));
  g.setColorAt(1, kNavy);
  p.setPen(QPen(kInk, 1));
  p.setBrush(g);
  p.drawPath(funnel);
}

void DrawColumn(QPainter& p) {
  const QRectF box(2.5, 3.5, 19, 17);
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(box);
  p.fillRect(QRectF(3, 4, 18, 4), kNavy);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  for (double x : {8.5, 14.5}) p.drawLine(QPointF(x, 8), QPointF(x, 20));
  for (double y : {11.5, 14.5, 17.5}) p.drawLine(QPointF(3, y), QPointF(21, y));
  p.fillRect(QRectF(9, 8, 5, 12.5), QColor(255, 230, 120, 160));
}

void DrawPrint(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 2.5, 11, 8));  // the paper going in
  p.setBrush(QColor(190, 190, 190));
  p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 1.5, 1.5);  // the body
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 15.5, 11, 6));  // the printed sheet
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.drawLine(QPointF(8, 18.5), QPointF(16, 18.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 170, 60));
  p.drawEllipse(QRectF(17, 11.5, 2.5, 2.5));
}

void DrawPrintSetup(QPainter& p) {
  DrawPrint(p);
  p.setPen(QPen(kNavy, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(14, 1, 8, 8));
}

void DrawRefresh(QPainter& p) {
  const QColor green(0, 130, 50);
  p.setPen(QPen(green, 3, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  const QRectF ring(4.5, 4.5, 15, 15);
  p.drawArc(ring, 30 * 16, 150 * 16);
  p.drawArc(ring, 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(green);
  QPainterPath a;  // arrow heads at the arcs' ends
  a.moveTo(4, 13);
  a.lineTo(0.5, 8);
  a.lineTo(7.5, 8);
  a.closeSubpath();
  a.moveTo(20, 11);
  a.lineTo(23.5, 16);
  a.lineTo(16.5, 16);
  a.closeSubpath();
  p.drawPath(a);
}

void DrawExit(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(160, 110, 60));
  p.drawRect(QRectF(4.5, 2.5, 11, 19));  // a door
  p.setBrush(QColor(240, 200, 60));
  p.drawEllipse(QRectF(12, 11, 2, 2));
  p.setPen(QPen(QColor(200, 20, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 12), QPointF(22, 12));
  p.drawLine(QPointF(19, 9), QPointF(22, 12));
  p.drawLine(QPointF(19, 15), QPointF(22, 12));
}

}  // namespace

QIcon ToolIcon(const std::string& key) {
  static const std::map<std::string, std::function<void(QPainter&)>> painters = {
      {"New", DrawNew},       {"Edit", DrawEdit},   {"Delete", DrawDelete},         {"Filter", DrawFilter},
      {"Column", DrawColumn}, {"Print", DrawPrint}, {"PrintSetup", DrawPrintSetup}, {"Refresh", DrawRefresh},
      {"Exit", DrawExit}};
  auto it = painters.find(key);
  if (it == painters.end()) return {};
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    it->second(p);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace desktop
