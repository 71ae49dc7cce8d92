// Grid: the message hook on the flex grid (caption clicks that sort, column drags and resizes, row
// selection by the mouse), the engine's own grid lines and the totals row.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "grid/Grid.h"
#include "grid/GridHost.h"
#include "grid/ListSet.h"
#include "ui/ControlArray.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/InputMessage.h"
#include "ui/Keys.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace grid {

// ---------------------------------------------------------------- the message hook

bool Grid::OnGridInput(ui::InputMessage& m) {
  if (!grid_) return true;
  ui::FlexGrid& g = *grid_;
  if (!g.IsShown()) return false;
  switch (m.kind) {
    case ui::InputKind::MouseMove: {
      if (g.MouseRow() == 0 && g.MouseCol() == 0) return false;
      if ((m.button & ui::vbLeftButton) && g.MouseRow() == 0 && headerPressed_ && pressedCol_ > 0) {
        const int col = pressedCol_;
        pressedCol_ = 0;
        headerPressed_ = false;
        if (colExchange_ && HasList() && resizeCol_ < 0 && col >= colOfs_) BeginColumnDrag(col);
      }
      return true;
    }
    case ui::InputKind::MouseDown:
      if (m.button == ui::vbLeftButton) return OnLeftDown(m);
      return true;
    case ui::InputKind::MouseUp:
      if (m.button == ui::vbLeftButton) OnLeftUp();
      return true;
    default: return true;
  }
}

bool Grid::OnLeftDown(const ui::InputMessage& m) {
  ui::FlexGrid& g = *grid_;
  const int px = ui::Screen::TwipsPerPixelX();
  const int x = m.x, y = m.y;
  const bool rowMode = g.SelectionMode() == ui::flexSelectionByRow;
  bool passOn = true;
  pressedCol_ = 0;
  headerPressed_ = false;
  try {
    const int lastCol = g.Cols() - 1, lastRow = g.Rows() - 1;
    const int right = lastCol >= 0 ? g.ColPos(lastCol) + g.ColWidth(lastCol) : 0;
    const int bottom = lastRow >= 0 ? g.RowPos(lastRow) + g.RowHeight(lastRow) : 0;
    const int left = g.Cols() > 0 ? g.ColPos(0) : 0;
    if (x < left || x > right || y < 0 || y > bottom) {
      // The empty area: the press goes nowhere; a plain click there drops the selection.
      passOn = false;
      if (!(m.shift & (ui::vbShiftMask | ui::vbCtrlMask)) && (rowMode || EditorOpen())) {
        ++suppressRowCol_;
        g.SetCol(0);
        g.SetColSel(0);
        --suppressRowCol_;
        rowSelected_ = false;
      }
    } else if (g.RowAt(y) == 0) {
      for (int c = 0; c <= lastCol; ++c) {
        if (g.ColWidth(c) == 0 || !g.ColIsVisible(c)) continue;
        const int edge = g.ColPos(c) + g.ColWidth(c);
        if (std::abs(x - edge) <= px) {
          resizeCol_ = c;
          break;
        }
      }
      if (resizeCol_ < 0) {
        const int c = g.ColAt(x);
        if (c >= 0 && x > g.ColPos(c) + px && x < g.ColPos(c) + g.ColWidth(c) - px) {
          pressedCol_ = c;
          headerPressed_ = true;
          passOn = false;
        }
      }
    } else if (rowMode) {
      const int r = g.RowAt(y);
      if (r >= g.FixedRows() && r != g.Row() && g.Rows() > g.FixedRows()) {
        g.SetRow(r);
        passOn = false;
      }
      if (g.Row() >= g.FixedRows() && g.Row() < g.Rows()) {
        SelectWholeRow();
        rowSelected_ = true;
      }
    }
  } catch (...) {
  }
  g.SetFocus();
  return passOn;
}

// Release of the left button, before the flex grid sees it: a click on a sortable caption sorts.
void Grid::OnLeftUp() {
  ui::FlexGrid& g = *grid_;
  if (!headerPressed_ || pressedCol_ <= 0) return;
  int col = pressedCol_;
  pressedCol_ = 0;
  headerPressed_ = false;
  if (g.MouseRow() != 0 || g.MouseCol() != col || !ColSort(col) || resizeCol_ >= 0) return;
  Sort(col, col == sortedCol_ && sortedType_ == sortAscending ? sortDescending : sortAscending);
  AfterSort(col);
  RefreshGridData();
}

// Release of the left button, after the flex grid resized a column.
void Grid::OnMouseUpAfter() {
  if (resizeCol_ < 0) return;
  int col = resizeCol_;
  resizeCol_ = -1;
  settingsChanged_ = true;
  if (showTotal_) {
    TotalRowAdjust();
    DrawTotalBox();
  }
  AfterColResize(col);
}

// ---------------------------------------------------------------- moving columns

void Grid::BeginColumnDrag(int col) {
  if (EditorOpen()) HideEditor(editText_);
  if (Alive(editBox_, editBoxHandle_)) editBox_->SetVisible(false);
  bool cancel = false;
  BeforeColChange(cancel);
  if (cancel || !FlexAlive()) return;
  dropTarget_ = -1;
  dragCol_ = col;
  grid_->Drag(ui::vbBeginDrag);
}

// The columns a dragged column may land among: a fixed one among the fixed columns from 1, a scrolling
// one among the scrolling columns.
void Grid::DragRange(int col, int& first, int& last) const {
  const ui::FlexGrid& g = *grid_;
  if (col < g.FixedCols()) {
    first = 1;
    last = g.FixedCols() - (g.FixedCols() >= 2 ? 2 : 1);
  } else {
    first = g.FixedCols();
    last = g.Cols() - 1;
  }
  if (last < first) last = first;
}

// The drop target under the pointer: a column of the range, or last + 1 past the range's right edge.
int Grid::DragTargetAt(int x) const {
  const ui::FlexGrid& g = *grid_;
  int first, last;
  DragRange(dragCol_, first, last);
  if (x < g.ColPos(first)) return first;
  if (x > g.ColPos(last) + g.ColWidth(last)) return last + 1;
  const int c = g.ColAt(x);
  return c < first ? first : c > last ? last : c;
}

void Grid::OnDragOver(ui::Control& source, int x, int y, int state) {
  if (!grid_ || &source != grid_ || dragCol_ < 0) return;
  if (state == ui::vbLeave) {
    dropTarget_ = -1;
    return;
  }
  dropTarget_ = DragTargetAt(x);
}

void Grid::OnDragDrop(ui::Control& source, int x, int y) {
  if (!grid_ || &source != grid_ || dragCol_ < 0) return;
  const int col = dragCol_;
  const int target = dropTarget_ >= 0 ? dropTarget_ : DragTargetAt(x);
  dragCol_ = -1;
  dropTarget_ = -1;
  DropColumn(col, target);
}

void Grid::DropColumn(int source, int target) {
  ui::FlexGrid& g = *grid_;
  int first, last;
  DragRange(source, first, last);
  int dest = std::min(target, last);  // past the last column: the last place
  dest = std::max(dest, colOfs_);
  if (dest >= g.Cols()) return;
  // A column dropped on its own place goes through the same steps (nothing moves) and is reported too.
  try {
    g.SetColPosition(source, dest);
    if (HasList()) {
      settingsChanged_ = true;
      ui::ControlArray<ui::Label>* labels = showTotal_ ? TotalLabels() : nullptr;
      const int step = dest > source ? 1 : -1;
      for (int c = source; c != dest; c += step) {
        const int k = c - colOfs_ + 1;
        listSet_->MoveField(k, k + step);
        if (labels && labels->Exists(c) && labels->Exists(c + step)) {
          std::string caption = (*labels)[c].Caption();
          (*labels)[c].SetCaption((*labels)[c + step].Caption());
          (*labels)[c + step].SetCaption(std::move(caption));
        }
      }
    }
    if (showTotal_) TotalRowAdjust();
  } catch (...) {
  }
  // The sorted column follows its column: the moved one lands at dest, the ones it passed over (dest
  // included) move one place towards the source.
  if (sortedCol_ == source)
    sortedCol_ = dest;
  else if (dest > source && sortedCol_ > source && sortedCol_ <= dest)
    --sortedCol_;
  else if (dest < source && sortedCol_ >= dest && sortedCol_ < source)
    ++sortedCol_;
  int from = source, to = dest;
  AfterColChange(from, to);
}

// ---------------------------------------------------------------- drawing

std::vector<FrameLine> Grid::FrameLines() const {
  if (!grid_) return {};
  const int px = ui::Screen::TwipsPerPixelX(), py = ui::Screen::TwipsPerPixelY();
  return FrameLines(PixelRect{0, 0, grid_->ClientWidth() / px, grid_->ClientHeight() / py});
}

std::vector<FrameLine> Grid::FrameLines(const PixelRect& clip) const {
  std::vector<FrameLine> lines;
  if (!grid_) return lines;
  const ui::FlexGrid& g = *grid_;
  const int px = ui::Screen::TwipsPerPixelX(), py = ui::Screen::TwipsPerPixelY();
  bool vBar, hBar;
  ScrollBarTest(vBar, hBar);
  const int clientW = g.ClientWidth();
  const int height = g.ClientHeight() / py;
  const int captionH = g.Rows() > 0 ? g.RowHeight(0) / py : 0;

  // A line from (x1, y1) towards (x2, y2), the end excluded as a pen draws it, clipped.
  auto add = [&](int x1, int y1, int x2, int y2, ui::Color color) {
    if (x2 > x1) --x2;
    if (y2 > y1) --y2;
    if (x2 < clip.left || x1 >= clip.right || y2 < clip.top || y1 >= clip.bottom) return;
    lines.push_back(FrameLine{std::max(x1, clip.left), std::max(y1, clip.top), std::min(x2, clip.right - 1),
                              std::min(y2, clip.bottom - 1), color});
  };

  int64_t shown = 0;
  for (int c = 1; c < g.FixedCols(); ++c) shown += g.ColWidth(c);
  for (int c = g.LeftCol(); c < g.Cols(); ++c) shown += g.ColWidth(c);
  const int right =
      static_cast<int>(std::min<int64_t>(clientW - (vBar ? host_->ScrollBarWidth() : 0), shown) / px);
  add(0, 0, right, 0, ui::vbWhite);
  if (g.Rows() > 0) {
    const int y = (g.RowPos(0) + g.RowHeight(0)) / py - 1;
    add(0, y, right, y, kFrameGrey);
  }

  int64_t run = 0;
  for (int c = 0; c < g.FixedCols(); ++c) {
    run += g.ColWidth(c);
    if (run > clientW) break;
    const int x = static_cast<int>(run / px);
    add(x - 2, 0, x - 2, height, kFrameGrey);
    if (c < g.FixedCols() - 1)
      add(x - 1, 0, x - 1, captionH, ui::vbWhite);
    else
      add(x - 1, 0, x - 1, height, kFrameGrey);
  }
  for (int c = g.LeftCol(); c < g.Cols(); ++c) {
    run += g.ColWidth(c);
    if (run > clientW) break;
    const int x = static_cast<int>(run / px);
    add(x - 1, 0, x - 1, height, kFrameGrey);
    add(x, 0, x, captionH, ui::vbWhite);
  }
  return lines;
}

std::optional<FrameLine> Grid::DropMarker() const {
  if (!grid_ || dragCol_ < 0 || dropTarget_ < 0) return std::nullopt;
  const ui::FlexGrid& g = *grid_;
  const int px = ui::Screen::TwipsPerPixelX(), py = ui::Screen::TwipsPerPixelY();
  int first, last;
  DragRange(dragCol_, first, last);
  const int x = dropTarget_ > last ? g.ColPos(last) + g.ColWidth(last) : g.ColPos(dropTarget_);
  FrameLine line{x / px, 0, x / px, g.ClientHeight() / py - 1, ui::vbWhite, 3, true};
  return line;
}

// ---------------------------------------------------------------- the totals row

ui::ControlArray<ui::Label>* Grid::TotalLabels() {
  if (totalLabels_) return totalLabels_;
  if (!form_) return nullptr;
  if (!ownLabels_) ownLabels_ = std::make_unique<ui::ControlArray<ui::Label>>(form_, "hlb");
  return ownLabels_.get();
}

void Grid::TotalRowAdjust() {
  if (!showTotal_ || !FlexAlive()) return;
  ui::ControlArray<ui::Label>* labels = TotalLabels();
  if (!labels) return;
  const ui::FlexGrid& g = *grid_;
  const int px = ui::Screen::TwipsPerPixelX(), py = ui::Screen::TwipsPerPixelY();
  const int cols = g.Cols();
  try {
    for (int i = 0; i <= cols; ++i)
      if (!labels->Exists(i)) labels->Load(i).SetCaption("");
    for (int i = labels->UBound(); i > cols; --i) labels->Unload(i);

    const int top = g.Top() + g.Height() + py;
    const int height = std::max(0, g.RowHeight(0) - 5);
    auto place = [&](ui::Label& l, int left, int width, bool visible) {
      l.SetContainer(g.Container());
      l.Move(left, top, std::max(0, width), height);
      l.SetVisible(visible);
    };
    // "合计" takes four characters' room of the window's font: 4 x its size in points x 10 twips.
    const ui::Form* form = form_ ? form_ : g.Parent();
    const double fontSize = form ? form->FontSize() : 9;
    ui::Label& total = (*labels)[0];
    place(total, g.Left() + 3 * px, static_cast<int>(std::lround(4 * fontSize * 10)), true);
    total.SetCaption("合计");
    for (int i = 1; i < cols; ++i) {
      const int pos = g.ColPos(i), width = g.ColWidth(i);
      const int w = pos + width > g.Width() ? g.Width() - pos - 60 : width - 30;
      place((*labels)[i], g.Left() + pos + 30, w, g.ColIsVisible(i) && width > 0 && w > 0);
    }
    const int edge = cols > 0 ? g.ColPos(cols - 1) + g.ColWidth(cols - 1) : 0;
    const int rest = g.Width() - edge - 30;
    place((*labels)[cols], g.Left() + edge + 30, rest, rest > 0);
  } catch (...) {
  }
}

void Grid::DrawTotalBox() {
  if (!showTotal_ || !FlexAlive() || !form_) return;
  ui::ControlArray<ui::Label>* labels = TotalLabels();
  if (!labels) return;
  const ui::FlexGrid& g = *grid_;
  const int py = ui::Screen::TwipsPerPixelY();
  try {
    int bottom = g.Top() + g.Height();
    for (int i = 1; i < g.Cols(); ++i) {
      if (!labels->Exists(i) || !(*labels)[i].Visible()) continue;
      const ui::Label& l = (*labels)[i];
      bottom = std::max(bottom, l.Top() + l.Height());
      host_->DrawTotalFrame(form_->hWnd(), l.Left() - 30, l.Top(), l.Left() + l.Width(), l.Top() + l.Height(),
                            0, 0, form_->ScaleWidth(), form_->ScaleHeight(), static_cast<int>(kFrameGrey));
    }
    host_->DrawFrame(form_->hWnd(), g.Left(), g.Top(), g.Width(), bottom + py - g.Top());
  } catch (...) {
  }
}

}  // namespace grid
