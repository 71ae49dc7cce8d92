#include "suite/ListGridSurface.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "suite/ListGridFormat.h"
#include "ui/FlexGrid.h"
#include "ui/Keys.h"
#include "ui/PictureBox.h"

namespace suite {
namespace {

std::map<ui::Handle, GridSurface*>& Surfaces() {
  static std::map<ui::Handle, GridSurface*> surfaces;
  return surfaces;
}

void FitToBox(ui::FlexGrid& grid, const ui::PictureBox& box) {
  grid.Move(0, 0, std::max(box.ScaleWidth(), 0), std::max(box.ScaleHeight(), 0));
}

// Moves the current row to `row` (kept among the data rows) and scrolls it into view.
void MoveRow(ui::FlexGrid& grid, int row) {
  if (grid.Rows() <= grid.FixedRows()) return;
  row = std::clamp(row, grid.FixedRows(), grid.Rows() - 1);
  grid.SetRow(row);
  grid.ShowCell(row, std::max(grid.Col(), grid.FixedCols() < grid.Cols() ? grid.FixedCols() : 0));
}

int PageStep(const ui::FlexGrid& grid) {
  int rowHeight = std::max(grid.RowHeight(grid.Rows() - 1), 1);
  return std::max((grid.DataHeight() - grid.RowHeight(0) * grid.FixedRows()) / rowHeight, 1);
}

}  // namespace

GridSurface* SurfaceOf(ui::Handle pictureBox) {
  auto it = Surfaces().find(pictureBox);
  return it == Surfaces().end() ? nullptr : it->second;
}

void GridAttachment::Attach(ui::PictureBox& box, ui::InputFilter filter) {
  Detach();
  box_ = box.hWnd();
  grid_.SetBorderStyle(0);  // the picture box draws the border
  FitToBox(grid_, box);
  resizeId_ = box.Resize.Connect([this] {
    if (ui::PictureBox* b = Box()) FitToBox(grid_, *b);
  });
  filterId_ = box.AddInputFilter(std::move(filter));
  Surfaces()[box_] = &surface_;
}

ui::PictureBox* GridAttachment::Box() const {
  return box_ ? dynamic_cast<ui::PictureBox*>(ui::FindHandle(box_)) : nullptr;
}

void GridAttachment::Detach() {
  if (!box_) return;
  if (ui::PictureBox* box = Box()) {
    box->RemoveInputFilter(filterId_);
    box->Resize.Disconnect(resizeId_);
  }
  auto it = Surfaces().find(box_);
  if (it != Surfaces().end() && it->second == &surface_) Surfaces().erase(it);
  box_ = 0;
  filterId_ = resizeId_ = 0;
}

void HandleGridInput(ui::FlexGrid& grid, ui::InputMessage& m, GridInputState& state, int firstResizable) {
  const int edge = 2 * std::max(TwipsOfPixels(1), 1);  // how near a column's edge a press resizes it
  switch (m.kind) {
    case ui::InputKind::MouseDown: {
      int row = grid.RowAt(m.y), col = grid.ColAt(m.x);
      if (m.button == ui::vbLeftButton && row >= 0 && row < grid.FixedRows()) {
        for (int c = std::max(firstResizable, 0); c < grid.Cols(); ++c) {
          int right = grid.ColPos(c) + grid.ColWidth(c);
          if (grid.ColWidth(c) > 0 && grid.ColIsVisible(c) && std::abs(m.x - right) <= edge) {
            state.resizingCol = c;
            return;
          }
        }
        return;
      }
      if ((m.button == ui::vbLeftButton || m.button == ui::vbRightButton) && row >= grid.FixedRows()) {
        grid.SetRow(row);
        if (col >= grid.FixedCols()) grid.SetCol(col);
      }
      return;
    }
    case ui::InputKind::MouseMove:
      if (state.resizingCol >= 0 && (m.button & ui::vbLeftButton)) {
        grid.SetColWidth(state.resizingCol, std::max(m.x - grid.ColPos(state.resizingCol), 0));
      }
      return;
    case ui::InputKind::MouseUp:
      state.resizingCol = -1;
      return;
    case ui::InputKind::KeyDown: {
      int row = grid.Row();
      switch (m.keyCode) {
        case ui::vbKeyUp:
          MoveRow(grid, row - 1);
          break;
        case ui::vbKeyDown:
          MoveRow(grid, row + 1);
          break;
        case ui::vbKeyPageUp:
          MoveRow(grid, row - PageStep(grid));
          break;
        case ui::vbKeyPageDown:
          MoveRow(grid, row + PageStep(grid));
          break;
        case ui::vbKeyHome:
          if (m.shift & ui::vbCtrlMask) MoveRow(grid, grid.FixedRows());
          break;
        case ui::vbKeyEnd:
          if (m.shift & ui::vbCtrlMask) MoveRow(grid, grid.Rows() - 1);
          break;
        default:
          break;
      }
      return;
    }
    case ui::InputKind::Wheel:
      grid.SetTopRow(grid.TopRow() - m.delta / 120 * 3);
      return;
    case ui::InputKind::VScroll:
      grid.SetTopRow(m.delta);
      return;
    case ui::InputKind::HScroll:
      grid.SetLeftCol(m.delta);
      return;
    default:
      return;
  }
}

}  // namespace suite
