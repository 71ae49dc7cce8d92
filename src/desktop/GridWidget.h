// GridWidget: paints a flex-grid model, with the scroll bars where the model says it has them.
//
// Painted: the sunken border (BorderStyle 1), fixed rows and columns in the fixed colours with their grid
// lines (flat, inset or raised), the data cells from TopRow / LeftCol with per-cell colours, bold and
// alignment (general: numbers right, texts left), merged cells as one cell with one text, the selection in
// the selection colours (HighLight), the focus rectangle on the current cell, the grid lines (GridLines,
// GridColor), the background colour (BackColorBkg) beyond the last row and column; then the lines the grid
// engine provides (Renderer::SetGridOverlay). Positions come from the model's twips, converted
// cumulatively so that pixel rounding never drifts from the model's hit testing.
//
// The widget repaints only when something it shows changed (a hash of the visible state, taken when its
// view syncs after a change of the model) and not at all while the model's Redraw is off. Which model it paints, where a moved scroll bar
// goes and who hears of a paint is the subclass's: a flex-grid control (GridView.cpp), or the grid a host
// list or report grid draws into a picture box (PictureView, suite::SurfaceOf).
#pragma once
#include <QWidget>
#include <cstddef>
#include <vector>

#include "suite/ListPrinterJob.h"

class QScrollBar;

namespace ui {
class FlexGrid;
}

namespace desktop {

class GridWidget : public QWidget {
 public:
  explicit GridWidget(QWidget* parent);

  // Brings scroll bars and picture in line with the model; `focused`: the control that shows the grid has
  // the focus (the selection shows with HighLight 1, the focus rectangle).
  void Sync(const ui::FlexGrid& g, bool focused);
  // The border's width in pixels (2 with BorderStyle 1).
  int Border() const;

  QScrollBar* VerticalBar() const { return vbar_; }
  QScrollBar* HorizontalBar() const { return hbar_; }

 protected:
  // The model painted; nullptr once it is gone (the widget then paints nothing).
  virtual const ui::FlexGrid* Grid() const = 0;
  // Cells shown joined (header cells of report grids).
  virtual std::vector<suite::MergedCells> Merges() const { return {}; }
  // The user moved a scroll bar to the top row (vertical) or left column `value`.
  virtual void Scrolled(bool vertical, int value) = 0;
  // Called after the cells are painted, before the overlay lines.
  virtual void Painted() {}

  void paintEvent(QPaintEvent*) override;

 private:
  size_t Signature(const ui::FlexGrid& g) const;
  int VisibleDataRows(const ui::FlexGrid& g) const;
  void UserScroll(bool vertical, int value);

  QScrollBar *vbar_, *hbar_;
  size_t signature_ = 0;
  bool syncing_ = false, focused_ = false;
};

}  // namespace desktop
