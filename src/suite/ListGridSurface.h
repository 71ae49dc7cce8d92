// How the list and report grids draw into a picture box: each owns a ui::FlexGrid model laid over the
// box's client area and registers it under the box's window handle, so a renderer finds what to paint
// with SurfaceOf(box.hWnd()). Input stays with the picture box (the windows handle its mouse and key
// events); the grid watches it first through an input filter to move its current row, scroll and resize
// columns, so the windows' handlers already see the new row.
#pragma once
#include <vector>

#include "suite/ListPrinterJob.h"
#include "ui/Basics.h"
#include "ui/InputMessage.h"

namespace ui {
class FlexGrid;
class PictureBox;
}  // namespace ui

namespace suite {

class GridSurface {
 public:
  virtual ~GridSurface() = default;
  virtual const ui::FlexGrid& SurfaceGrid() const = 0;
  virtual std::vector<MergedCells> SurfaceMerges() const { return {}; }
};

// The grid drawn into the picture box with that handle; nullptr when none.
GridSurface* SurfaceOf(ui::Handle pictureBox);

// One grid's attachment to its picture box: keeps the grid model sized to the box, the input filter
// installed and the surface registered; undone on Detach or destruction, also when the box is gone.
class GridAttachment {
 public:
  GridAttachment(GridSurface& surface, ui::FlexGrid& grid) : surface_(surface), grid_(grid) {}
  ~GridAttachment() { Detach(); }
  GridAttachment(const GridAttachment&) = delete;
  GridAttachment& operator=(const GridAttachment&) = delete;

  void Attach(ui::PictureBox& box, ui::InputFilter filter);
  void Detach();
  ui::PictureBox* Box() const;  // nullptr when not attached or the box is gone

 private:
  GridSurface& surface_;
  ui::FlexGrid& grid_;
  ui::Handle box_ = 0;
  int filterId_ = 0, resizeId_ = 0;
};

// The default handling of a grid's input arriving at its picture box: left or right press on a data
// row makes it current; arrows, Page Up/Down, Home/End move the current row; the wheel and the scroll
// bars scroll; a left drag on the right edge of a header cell resizes that column (from column
// `firstResizable` on).
struct GridInputState {
  int resizingCol = -1;
};
void HandleGridInput(ui::FlexGrid& grid, ui::InputMessage& m, GridInputState& state, int firstResizable);

}  // namespace suite
