#include "desktop/GridWidget.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <qdrawutil.h>

#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "ui/FlexGrid.h"

namespace desktop {
namespace {

void Mix(size_t& h, size_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

bool LooksNumeric(const std::string& s) {
  if (s.empty()) return false;
  bool digit = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (!(c == '.' || c == ',' || ((c == '-' || c == '+') && i == 0) || c == ' ' || c == '%'))
      return false;
  }
  return digit;
}

Qt::Alignment CellAlign(int flexAlign, const std::string& text) {
  if (flexAlign < 0 || flexAlign > ui::flexAlignGeneral) flexAlign = ui::flexAlignGeneral;
  if (flexAlign == ui::flexAlignGeneral)
    return (LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  static const Qt::Alignment kH[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static const Qt::Alignment kV[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return kH[flexAlign / 3] | kV[flexAlign % 3];
}

// A span (row or column) to draw: its index and its pixel range within the client area.
struct Span {
  int index, from, to;  // [from, to)
};

// Rows (or columns) on screen: the fixed ones, then the data ones from `first`, while they start inside
// `limit` twips. Pixel ranges from cumulative twips.
template <class SizeOf>
std::vector<Span> Spans(int fixed, int first, int count, int limit, int (*px)(int), SizeOf size) {
  std::vector<Span> out;
  int pos = 0;
  for (int i = 0; i < fixed && i < count; ++i) {
    const int s = size(i);
    if (s > 0 && pos < limit) out.push_back({i, px(pos), px(pos + s)});
    pos += s;
  }
  for (int i = std::max(first, fixed); i < count && pos < limit; ++i) {
    const int s = size(i);
    if (s > 0) out.push_back({i, px(pos), px(pos + s)});
    pos += s;
  }
  return out;
}

std::vector<Span> RowSpans(const ui::FlexGrid& g) {
  return Spans(g.FixedRows(), g.TopRow(), g.Rows(), g.DataHeight(), &PxY, [&g](int r) { return g.RowHeight(r); });
}
std::vector<Span> ColSpans(const ui::FlexGrid& g) {
  return Spans(g.FixedCols(), g.LeftCol(), g.Cols(), g.DataWidth(), &PxX, [&g](int c) { return g.ColWidth(c); });
}

}  // namespace

GridWidget::GridWidget(QWidget* parent) : QWidget(parent) {
  vbar_ = new QScrollBar(Qt::Vertical, this);
  hbar_ = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {vbar_, hbar_}) {
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
  }
  QObject::connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) { UserScroll(true, v); });
  QObject::connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) { UserScroll(false, v); });
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int GridWidget::Border() const {
  const ui::FlexGrid* g = Grid();
  return g && g->BorderStyle() ? 2 : 0;
}

void GridWidget::Sync(const ui::FlexGrid& g, bool focused) {
  syncing_ = true;
  const int b = g.BorderStyle() ? 2 : 0;
  const int bar = PxX(g.ScrollBarSize());
  const bool hasV = g.HasVScrollBar(), hasH = g.HasHScrollBar();
  const int dataW = PxX(g.DataWidth()), dataH = PxY(g.DataHeight());
  if (hasV) {
    vbar_->setGeometry(b + dataW, b, bar, dataH);
    vbar_->setRange(g.FixedRows(), std::max(g.FixedRows(), g.MaxTopRow()));
    vbar_->setPageStep(std::max(1, VisibleDataRows(g)));
    vbar_->setValue(g.TopRow());
  }
  if (hasH) {
    hbar_->setGeometry(b, b + dataH, dataW, bar);
    hbar_->setRange(g.FixedCols(), std::max(g.FixedCols(), g.MaxLeftCol()));
    hbar_->setPageStep(1);
    hbar_->setValue(g.LeftCol());
  }
  if (vbar_->isHidden() == hasV) vbar_->setVisible(hasV);
  if (hbar_->isHidden() == hasH) hbar_->setVisible(hasH);
  syncing_ = false;
  focused_ = focused;
  const size_t sig = Signature(g);
  if (sig != signature_ && g.Redraw()) {
    signature_ = sig;
    update();
  }
}

int GridWidget::VisibleDataRows(const ui::FlexGrid& g) const {
  int n = 0;
  for (int r = g.TopRow(); r < g.Rows() && g.RowIsVisible(r); ++r) ++n;
  return n;
}

size_t GridWidget::Signature(const ui::FlexGrid& g) const {
  size_t h = 0;
  for (int v : {g.Rows(), g.Cols(), g.FixedRows(), g.FixedCols(), g.Row(), g.Col(), g.RowSel(), g.ColSel(),
                g.TopRow(), g.LeftCol(), g.Width(), g.Height(), g.RefreshCount(), g.GridLines(),
                g.GridLinesFixed(), g.HighLight(), g.FocusRect(), g.SelectionMode(), g.BorderStyle(),
                static_cast<int>(g.Enabled()), static_cast<int>(focused_), static_cast<int>(g.WordWrap())})
    Mix(h, static_cast<size_t>(v));
  for (ui::Color c : {g.BackColor(), g.ForeColor(), g.BackColorFixed(), g.ForeColorFixed(), g.BackColorSel(),
                      g.ForeColorSel(), g.BackColorBkg(), g.GridColor(), g.GridColorFixed()})
    Mix(h, c);
  const std::hash<std::string> hs;
  const auto rows = RowSpans(g), cols = ColSpans(g);
  for (const Span& r : rows) {
    Mix(h, static_cast<size_t>(r.index * 131 + r.to - r.from));
    for (const Span& c : cols) {
      Mix(h, hs(g.TextMatrix(r.index, c.index)));
      Mix(h, g.CellBackColorAt(r.index, c.index));
      Mix(h, g.CellForeColorAt(r.index, c.index));
      Mix(h, static_cast<size_t>(g.CellAlignmentAt(r.index, c.index) * 2 + g.CellFontBoldAt(r.index, c.index)));
    }
  }
  for (const Span& c : cols) Mix(h, static_cast<size_t>(c.index * 131 + c.to - c.from + g.ColAlignment(c.index)));
  for (const suite::MergedCells& m : Merges())
    for (int v : {m.row1, m.col1, m.row2, m.col2}) Mix(h, static_cast<size_t>(v));
  if (Renderer* r = Renderer::Instance())
    for (const OverlayLine& l : r->GridOverlay(g.hWnd()))
      for (int v : {l.x1, l.y1, l.x2, l.y2, l.width, static_cast<int>(l.color), static_cast<int>(l.xorMode)})
        Mix(h, static_cast<size_t>(v));
  return h;
}

void GridWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ui::FlexGrid* gp = Grid();
  if (!gp) {
    p.fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  const ui::FlexGrid& g = *gp;
  const int b = g.BorderStyle() ? 2 : 0;
  const QRect client(b, b, std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
  const QRect data(b, b, PxX(g.DataWidth()), PxY(g.DataHeight()));
  p.fillRect(client, ToQColor(g.BackColorBkg()));
  if (vbar_->isVisible() && hbar_->isVisible())
    p.fillRect(QRect(data.right() + 1, data.bottom() + 1, client.right() - data.right(), client.bottom() - data.bottom()),
               ToQColor(ui::vbButtonFace));
  if (b) qDrawWinPanel(&p, rect(), palette(), true);

  p.save();
  p.setClipRect(data);
  const auto rows = RowSpans(g), cols = ColSpans(g);
  const std::vector<suite::MergedCells> merges = Merges();
  std::vector<bool> mergeDrawn(merges.size(), false);
  int r1 = std::min(g.Row(), g.RowSel()), r2 = std::max(g.Row(), g.RowSel());
  int c1 = std::min(g.Col(), g.ColSel()), c2 = std::max(g.Col(), g.ColSel());
  // Selecting by row (column) highlights whole rows (columns).
  if (g.SelectionMode() == ui::flexSelectionByRow) c1 = g.FixedCols(), c2 = g.Cols() - 1;
  if (g.SelectionMode() == ui::flexSelectionByColumn) r1 = g.FixedRows(), r2 = g.Rows() - 1;
  const bool showSel = g.HighLight() == ui::flexHighlightAlways || (g.HighLight() == ui::flexHighlightWithFocus && focused_);
  const QFont base = font();
  QFont bold = base;
  bold.setBold(true);
  const QColor back = ToQColor(g.BackColor()), fore = ToQColor(g.ForeColor());
  const QColor backFixed = ToQColor(g.BackColorFixed()), foreFixed = ToQColor(g.ForeColorFixed());
  const QColor backSel = ToQColor(g.BackColorSel()), foreSel = ToQColor(g.ForeColorSel());
  const QColor line = ToQColor(g.GridColor()), lineFixed = ToQColor(g.GridColorFixed());
  const QColor light = Qt::white, shadow = QColor(128, 128, 128);
  const QColor disabledText = palette().color(QPalette::Disabled, QPalette::Text);

  for (const Span& rs : rows) {
    for (const Span& cs : cols) {
      int r = rs.index, c = cs.index;
      QRect cell(b + cs.from, b + rs.from, cs.to - cs.from, rs.to - rs.from);
      // A merged range is drawn once, over all its cells on screen, with the text of its first cell.
      if (!merges.empty()) {
        auto m = std::find_if(merges.begin(), merges.end(), [&](const suite::MergedCells& x) { return x.Contains(r, c); });
        if (m != merges.end()) {
          const size_t k = static_cast<size_t>(m - merges.begin());
          if (mergeDrawn[k]) continue;
          mergeDrawn[k] = true;
          for (const Span& rr : rows)
            for (const Span& cc : cols)
              if (m->Contains(rr.index, cc.index))
                cell |= QRect(b + cc.from, b + rr.from, cc.to - cc.from, rr.to - rr.from);
          r = m->row1, c = m->col1;
        }
      }
      const bool fixed = r < g.FixedRows() || c < g.FixedCols();
      const bool current = r == g.Row() && c == g.Col();
      const bool inSel = !fixed && showSel && r >= r1 && r <= r2 && c >= c1 && c <= c2 &&
                         !(current && g.FocusRect() != 0 && g.SelectionMode() == ui::flexSelectionFree);
      QColor cb, cf;
      if (fixed) {
        cb = ToQColor(g.CellBackColorAt(r, c), backFixed);
        cf = ToQColor(g.CellForeColorAt(r, c), foreFixed);
      } else if (inSel) {
        cb = backSel, cf = foreSel;
      } else {
        cb = ToQColor(g.CellBackColorAt(r, c), back);
        cf = ToQColor(g.CellForeColorAt(r, c), fore);
      }
      if (!isEnabled() || !g.Enabled()) cf = disabledText;
      p.fillRect(cell, cb);
      // Lines: on the right and bottom edge of each cell.
      const int style = fixed ? g.GridLinesFixed() : g.GridLines();
      if (style == 1) {
        p.setPen(fixed ? lineFixed : line);
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
      } else if (style >= 2) {
        // Inset and raised: a light and a dark edge (raised for fixed cells looks like header buttons).
        const bool raised = style == 3 || fixed;
        p.setPen(raised ? light : shadow);
        p.drawLine(cell.left(), cell.top(), cell.right() - 1, cell.top());
        p.drawLine(cell.left(), cell.top(), cell.left(), cell.bottom() - 1);
        p.setPen(raised ? shadow : light);
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
      }
      const std::string& text = g.TextMatrix(r, c);
      if (!text.empty()) {
        int align = g.CellAlignmentAt(r, c);
        if (align < 0) align = r < g.FixedRows() ? g.FixedAlignment(c) : g.ColAlignment(c);
        p.setFont(g.CellFontBoldAt(r, c) ? bold : base);
        p.setPen(cf);
        const QRect textRect = cell.adjusted(3, 1, -4, -1);
        int flags = static_cast<int>(CellAlign(align, text));
        if (g.WordWrap()) flags |= Qt::TextWordWrap | Qt::TextWrapAnywhere;
        p.save();
        p.setClipRect(textRect, Qt::IntersectClip);
        p.drawText(textRect, flags, Q(text));
        p.restore();
      }
      if (current && !fixed && focused_ && g.FocusRect() != 0) {
        QPen pen(inSel ? foreSel : fore, g.FocusRect() == 2 ? 2 : 1, g.FocusRect() == 2 ? Qt::SolidLine : Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0, 0, -2, -2));
      }
    }
  }
  p.restore();

  Painted();
  // The engine's lines go over the cells.
  if (Renderer* r = Renderer::Instance()) {
    p.setClipRect(client);
    for (const OverlayLine& l : r->GridOverlay(g.hWnd())) {
      p.setCompositionMode(l.xorMode ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
      p.setPen(QPen(l.xorMode ? QColor(Qt::white) : ToQColor(l.color), std::max(1, l.width), Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPoint(b + l.x1, b + l.y1), QPoint(b + l.x2, b + l.y2));
    }
  }
}

void GridWidget::UserScroll(bool vertical, int value) {
  if (syncing_) return;
  const ui::FlexGrid* g = Grid();
  if (!g) return;
  if ((vertical ? g->TopRow() : g->LeftCol()) == value) return;
  Scrolled(vertical, value);
  if (Renderer* r = Renderer::Instance()) r->SyncAll();
  // The bar shows the model's position again, also when the model did not move.
  if (const ui::FlexGrid* now = Grid()) Sync(*now, focused_);
}

}  // namespace desktop
