// FlexGrid: the flex-grid model the Grid engine drives. Holds the cells, the current cell and selection,
// scrolling, column and row sizes and per-cell formatting, and computes visibility and positions from its
// own geometry, so that it behaves the same with no screen.
//
// Geometry (twips): the client area is the control's size less the border (2 pixels on each side when
// BorderStyle is 1). Fixed rows and columns stay at the top and left; the data rows from TopRow and the
// data columns from LeftCol follow. A vertical scroll bar (ScrollBarSize wide) is assumed when ScrollBars
// allows it and the rows are higher than the client area, a horizontal one likewise for the columns; the
// data area is the client area less the bars. RowPos/ColPos are relative to the client area; CellLeft/
// CellTop (of the current cell) to the control, border included. Mouse coordinates are client coordinates.
//
// Events: LeaveCell (before the current cell changes), then EnterCell, RowColChange, and SelChange when the
// selection changed; Scroll after TopRow or LeftCol changed. Setting Row/Col/RowSel/ColSel/TopRow/LeftCol
// by program raises them too. The program's changes of the current cell do not scroll; the user's (keys,
// mouse) scroll the new cell into view.
//
// Keys (default handling): arrows move the current cell (Shift extends the selection), Home/End go to the
// first/last column (Ctrl: also the first/last row), PageUp/PageDown move by a page; rows and columns of
// size 0 are skipped. With TabBehavior 1 Tab moves to the next cell. The mouse: a press on a data cell makes
// it current (Shift extends the selection), dragging extends the selection; with AllowUserResizing a press
// within 2 pixels of a column's right edge in a fixed row resizes that column. The wheel scrolls 3 rows a
// notch.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"

namespace ui {

// Alignments (ColAlignment, FixedAlignment, CellAlignment).
constexpr int flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2;
constexpr int flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5;
constexpr int flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8, flexAlignGeneral = 9;
// Sort codes (SetSort).
constexpr int flexSortNone = 0, flexSortGenericAscending = 1, flexSortGenericDescending = 2;
constexpr int flexSortNumericAscending = 3, flexSortNumericDescending = 4;
constexpr int flexSortStringNoCaseAscending = 5, flexSortStringNoCaseDescending = 6;
constexpr int flexSortStringAscending = 7, flexSortStringDescending = 8;
// SelectionMode.
constexpr int flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2;
// ScrollBars.
constexpr int flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2,
              flexScrollBarBoth = 3;
// HighLight.
constexpr int flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2;
// AllowUserResizing.
constexpr int flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3;
// FillStyle.
constexpr int flexFillSingle = 0, flexFillRepeat = 1;

class FlexGrid : public Control {
 public:
  FlexGrid(Form* owner, std::string name, int index = -1);
  ~FlexGrid() override;
  std::string_view TypeName() const override { return "FlexGrid"; }

  // ---- size
  int Rows() const { return static_cast<int>(rows_.size()); }
  void SetRows(int n);  // new rows are empty with the default height; fewer rows drop the last ones
  int Cols() const { return static_cast<int>(cols_.size()); }
  void SetCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);  // at most Rows
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);  // at most Cols

  // ---- cells (out-of-range reads give "", writes are ignored)
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, std::string_view text);
  // The current cell's text; setting it with FillStyle flexFillRepeat fills the selection.
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void SetText(std::string_view text);
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int v) { Assign(fillStyle_, v); }
  // Clears every cell's text and formatting; sizes, row and column data stay.
  void Clear();
  // Inserts a row at `index` (-1 = at the end) with the tab-separated texts from column 0 on.
  void AddItem(std::string_view tabText, int index = -1);
  // Removes a row; fixed rows are not removed (returns false).
  bool RemoveItem(int index);

  // ---- current cell and selection
  int Row() const { return row_; }
  int Col() const { return col_; }
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  // Setting Row or Col makes the current cell the whole selection.
  void SetRow(int r);
  void SetCol(int c);
  void SetRowSel(int r);
  void SetColSel(int c);
  int SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(int v) { Assign(selectionMode_, v); }
  bool AllowBigSelection() const { return allowBigSelection_; }
  void SetAllowBigSelection(bool v) { Assign(allowBigSelection_, v); }

  // ---- scrolling: TopRow is kept between FixedRows and the last row that still fills the data area
  int TopRow() const { return topRow_; }
  void SetTopRow(int r);
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int c);

  // ---- sizes (index -1 on a setter sets every row or column)
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int w) { Assign(defaultColWidth_, w); }  // for columns added later
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int h) { Assign(defaultRowHeight_, h); }  // for rows added later

  // ---- column and row properties
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int a);
  int FixedAlignment(int col) const;
  void SetFixedAlignment(int col, int a);
  int64_t ColData(int col) const;
  void SetColData(int col, int64_t v);
  int64_t RowData(int row) const;
  void SetRowData(int row, int64_t v);
  // Moves column `col` to `position`; the columns between shift by one. Cells, sizes, alignment, data
  // and formatting move with it.
  void SetColPosition(int col, int position);

  // ---- cell formatting of the current cell (with FillStyle flexFillRepeat: setting applies to the
  // selection). Colour 0 means the grid's default colour.
  Color CellBackColor() const { return CellBackColorAt(row_, col_); }
  void SetCellBackColor(Color c);
  Color CellForeColor() const { return CellForeColorAt(row_, col_); }
  void SetCellForeColor(Color c);
  bool CellFontBold() const { return CellFontBoldAt(row_, col_); }
  void SetCellFontBold(bool b);
  int CellAlignment() const { return CellAlignmentAt(row_, col_); }  // -1 = the column's alignment
  void SetCellAlignment(int a);
  // The same for any cell (what a renderer draws).
  Color CellBackColorAt(int row, int col) const;
  Color CellForeColorAt(int row, int col) const;
  bool CellFontBoldAt(int row, int col) const;
  int CellAlignmentAt(int row, int col) const;
  void SetCellBackColorAt(int row, int col, Color c);
  void SetCellForeColorAt(int row, int col, Color c);
  void SetCellFontBoldAt(int row, int col, bool b);
  void SetCellAlignmentAt(int row, int col, int a);

  // ---- sorting: SetSort(code) sorts the rows Row..RowSel (all data rows when Row = RowSel) by the
  // columns Col..ColSel, left to right. Stable. Codes 1/2 generic (numbers before texts, numbers by value),
  // 3/4 numeric, 5/6 text ignoring the case of letters, 7/8 text with case, ascending/descending.
  // Row data, heights and formatting move with their rows.
  void SetSort(int code);

  // ---- look (stored for the renderer)
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool v) { Assign(redraw_, v); }
  // Asks for a repaint (the overlay lines too: a renderer reads them again).
  void Refresh() {
    ++refreshCount_;
    Changed();
  }
  int RefreshCount() const { return refreshCount_; }
  int AllowUserResizing() const { return allowUserResizing_; }
  void SetAllowUserResizing(int v) { Assign(allowUserResizing_, v); }
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int v) { Assign(scrollBars_, v); }
  int HighLight() const { return highLight_; }
  void SetHighLight(int v) { Assign(highLight_, v); }
  int FocusRect() const { return focusRect_; }  // 0 none, 1 light, 2 heavy
  void SetFocusRect(int v) { Assign(focusRect_, v); }
  int GridLines() const { return gridLines_; }  // 0 none, 1 flat, 2 inset, 3 raised
  void SetGridLines(int v) { Assign(gridLines_, v); }
  int GridLinesFixed() const { return gridLinesFixed_; }
  void SetGridLinesFixed(int v) { Assign(gridLinesFixed_, v); }
  int BorderStyle() const { return borderStyle_; }  // 0 none, 1 single (2 pixels each side)
  void SetBorderStyle(int v) { Assign(borderStyle_, v); }
  int TabBehavior() const { return tabBehavior_; }  // 0 Tab moves the focus, 1 Tab moves among cells
  void SetTabBehavior(int v) { Assign(tabBehavior_, v); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { Assign(wordWrap_, v); }
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { Assign(backColor_, c); }
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { Assign(foreColor_, c); }
  Color BackColorFixed() const { return backColorFixed_; }
  void SetBackColorFixed(Color c) { Assign(backColorFixed_, c); }
  Color ForeColorFixed() const { return foreColorFixed_; }
  void SetForeColorFixed(Color c) { Assign(foreColorFixed_, c); }
  Color BackColorSel() const { return backColorSel_; }
  void SetBackColorSel(Color c) { Assign(backColorSel_, c); }
  Color ForeColorSel() const { return foreColorSel_; }
  void SetForeColorSel(Color c) { Assign(foreColorSel_, c); }
  Color BackColorBkg() const { return backColorBkg_; }
  void SetBackColorBkg(Color c) { Assign(backColorBkg_, c); }
  Color GridColor() const { return gridColor_; }
  void SetGridColor(Color c) { Assign(gridColor_, c); }
  Color GridColorFixed() const { return gridColorFixed_; }
  void SetGridColorFixed(Color c) { Assign(gridColorFixed_, c); }
  int ScrollBarSize() const { return scrollBarSize_; }  // twips a scroll bar takes
  void SetScrollBarSize(int v) { Assign(scrollBarSize_, v); }

  // ---- geometry
  int BorderSize() const;  // twips of border on each side
  int ClientWidth() const;
  int ClientHeight() const;
  bool HasVScrollBar() const;
  bool HasHScrollBar() const;
  int DataWidth() const;   // client width less the vertical bar
  int DataHeight() const;  // client height less the horizontal bar
  // Left / top of a column / row in the client area as currently scrolled (a scrolled-off data row or
  // column gets a position before the fixed area). -1 out of range.
  int RowPos(int row) const;
  int ColPos(int col) const;
  // At least partly in the data area (fixed ones: in the client area) and of non-zero size.
  bool RowIsVisible(int row) const;
  bool ColIsVisible(int col) const;
  // The current cell, relative to the control (border included); its size.
  int CellLeft() const { return ColPos(col_) + BorderSize(); }
  int CellTop() const { return RowPos(row_) + BorderSize(); }
  int CellWidth() const { return ColWidth(col_); }
  int CellHeight() const { return RowHeight(row_); }
  // The row / column under a client point; -1 outside the cells.
  int RowAt(int y) const;
  int ColAt(int x) const;
  // The row and column under the last mouse position (-1 outside the cells).
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }
  // The highest TopRow / LeftCol the data allows.
  int MaxTopRow() const;
  int MaxLeftCol() const;
  // Scrolls (raising Scroll) so that the cell is wholly in the data area, as far as it fits.
  void ShowCell(int row, int col);
  // Sum of the heights of all rows / widths of all columns.
  int64_t TotalRowHeight() const { return totalHeight_; }
  int TotalColWidth() const;

  Event<> EnterCell;
  Event<> LeaveCell;
  Event<> RowColChange;
  Event<> SelChange;
  Event<> Scroll;
  Event<> Paint;  // raised by the renderer after it painted the grid

 protected:
  void DefaultKeyDown(int keyCode, int shift) override;
  void DefaultMouseDown(int button, int shift, int x, int y) override;
  void DefaultMouseMove(int button, int shift, int x, int y) override;
  void DefaultMouseUp(int button, int shift, int x, int y) override;
  void DefaultWheel(int delta, int shift, int x, int y) override;
  void DefaultScroll(InputKind kind, int position) override;
  void NoteMousePosition(int x, int y) override;
  bool WantsTab() const override { return tabBehavior_ == 1; }
  void GeometryChanged(bool resized) override { SetScroll(topRow_, leftCol_); }

 private:
  struct CellFormat {
    Color back = 0, fore = 0;
    bool bold = false;
    int8_t align = -1;
  };
  struct RowRec {
    std::vector<std::string> cells;
    int64_t data = 0;
    int height = 0;
    std::unique_ptr<std::vector<CellFormat>> fmt;  // null while no cell of the row is formatted
  };
  struct ColRec {
    int width = 0;
    int align = flexAlignGeneral;
    int fixedAlign = -1;  // -1 = as ColAlignment
    int64_t data = 0;
  };

  bool ValidCell(int r, int c) const { return r >= 0 && r < Rows() && c >= 0 && c < Cols(); }
  CellFormat* Format(int r, int c);
  const CellFormat* FormatOf(int r, int c) const;
  template <class F>
  void ApplyFormat(F f);
  RowRec NewRow() const;
  // Moves the current cell and selection, raising the events; user moves scroll the cell into view.
  void MoveTo(int row, int col, int rowSel, int colSel);
  void SetScroll(int top, int left);
  void ClampAfterResize();
  int FixedHeight() const;
  int FixedWidth() const;
  int NextVisibleRow(int from, int step) const;
  int NextVisibleCol(int from, int step) const;
  int PageRows() const;  // data rows wholly in the data area from TopRow
  void Select(int row, int col, int shift, bool user);

  std::vector<RowRec> rows_;
  std::vector<ColRec> cols_;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  int64_t totalHeight_ = 0;
  int defaultRowHeight_ = 240, defaultColWidth_ = 960;
  int selectionMode_ = flexSelectionFree, fillStyle_ = flexFillSingle;
  bool allowBigSelection_ = true, redraw_ = true, wordWrap_ = false;
  int allowUserResizing_ = flexResizeNone, scrollBars_ = flexScrollBarBoth, highLight_ = flexHighlightAlways;
  int focusRect_ = 1, gridLines_ = 1, gridLinesFixed_ = 2, borderStyle_ = 1, tabBehavior_ = 0;
  Color backColor_ = vbWindowBackground, foreColor_ = vbWindowText, backColorFixed_ = vbButtonFace;
  Color foreColorFixed_ = vbWindowText, backColorSel_ = vbHighlight, foreColorSel_ = vbHighlightText;
  Color backColorBkg_ = 0x808080, gridColor_ = 0xC0C0C0, gridColorFixed_ = 0;
  int scrollBarSize_ = 255;
  int refreshCount_ = 0;
  int mouseRow_ = -1, mouseCol_ = -1, mouseX_ = 0, mouseY_ = 0;
  int resizingCol_ = -1;    // column being resized by the mouse
  bool selecting_ = false;  // the left button is down on a data cell
};

}  // namespace ui
