// Grid: binding, the column model, the look, the column settings, paged loading and number formatting.
#include "grid/Grid.h"

#include <algorithm>

#include "base/Text.h"
#include "grid/GridHost.h"
#include "grid/ListSet.h"
#include "grid/MemoryListSet.h"
#include "grid/NumberText.h"
#include "sql/Resultset.h"
#include "ui/ControlArray.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/Label.h"

namespace grid {
namespace {

constexpr int kWritableShift = 0, kTypeShift = 4, kSortShift = 8, kEditShift = 12;
constexpr int kMinFieldWidth = 30;

bool IsNumericType(std::string_view typeName) {
  std::string t = base::Upper(typeName);
  return t == "INTEGER" || t == "LONG" || t == "DOUBLE" || t == "SINGLE";
}

}  // namespace

// The connections of the Grid to its flex grid's events and input.
struct Grid::GridLinks {
  int filter = 0, keyPress = 0, dblClick = 0, leaveCell = 0, rowColChange = 0, scroll = 0;
  int dragOver = 0, dragDrop = 0, mouseUp = 0, paint = 0;
  void Disconnect(ui::FlexGrid& g);
};

Grid::Grid(GridHost& host) : host_(&host) {
  listSet_ = host_->NewListSet();
  if (!listSet_) listSet_ = std::make_unique<MemoryListSet>();
}

Grid::Grid() : ownHost_(std::make_unique<StandaloneGridHost>()) {
  host_ = ownHost_.get();
  listSet_ = host_->NewListSet();
  if (!listSet_) listSet_ = std::make_unique<MemoryListSet>();
}

Grid::~Grid() {
  try {
    if (FlexAlive() && HasList() && settingsChanged_) {
      GridToListSet();
      listSet_->Save();
    }
  } catch (...) {
  }
  Unbind();
  DetachEditorHook();
  for (Editor& e : editors_)
    if (e.control && e.keyDownId && Alive(e.control, e.handle)) e.control->KeyDown.Disconnect(e.keyDownId);
}

bool Grid::HasList() const { return listSet_ && listSet_->ListNumber() != 0; }

bool Grid::Alive(const ui::Control* c, ui::Handle h) const { return c && ui::FindHandle(h) == c; }

bool Grid::FlexAlive() const { return Alive(grid_, gridHandle_); }

// ---------------------------------------------------------------- binding

void Grid::Unbind() {
  if (links_ && FlexAlive()) links_->Disconnect(*grid_);
  links_.reset();
}

void Grid::SetGrid(ui::FlexGrid* flexGrid) {
  Unbind();
  grid_ = flexGrid;
  gridHandle_ = flexGrid ? flexGrid->hWnd() : 0;
  if (!flexGrid) {
    sortedCol_ = 0;
    return;
  }
  links_ = std::make_unique<GridLinks>();
  ui::FlexGrid& g = *flexGrid;
  links_->filter = g.AddInputFilter([this](ui::InputMessage& m) { return OnGridInput(m); });
  links_->keyPress = g.KeyPress.Connect([this](int& k) { OnGridKeyPress(k); });
  links_->dblClick = g.DblClick.Connect([this] { OnGridDblClick(); });
  links_->leaveCell = g.LeaveCell.Connect([this] { OnLeaveCell(); });
  links_->rowColChange = g.RowColChange.Connect([this] { OnRowColChange(); });
  links_->scroll = g.Scroll.Connect([this] { OnScroll(); });
  links_->dragOver = g.DragOver.Connect([this](ui::Control& s, int x, int y, int st) { OnDragOver(s, x, y, st); });
  links_->dragDrop = g.DragDrop.Connect([this](ui::Control& s, int x, int y) { OnDragDrop(s, x, y); });
  links_->mouseUp = g.MouseUp.Connect([this](int button, int, int, int) {
    if (button == ui::vbLeftButton) OnMouseUpAfter();
  });
  links_->paint = g.Paint.Connect([this] {
    if (showTotal_) DrawTotalBox();
  });
}

void Grid::GridLinks::Disconnect(ui::FlexGrid& g) {
  g.RemoveInputFilter(filter);
  g.KeyPress.Disconnect(keyPress);
  g.DblClick.Disconnect(dblClick);
  g.LeaveCell.Disconnect(leaveCell);
  g.RowColChange.Disconnect(rowColChange);
  g.Scroll.Disconnect(scroll);
  g.DragOver.Disconnect(dragOver);
  g.DragDrop.Disconnect(dragDrop);
  g.MouseUp.Disconnect(mouseUp);
  g.Paint.Disconnect(paint);
}

void Grid::SetForm(ui::Form* form) {
  form_ = form;
  if (form_ && showTotal_) TotalRowAdjust();
}

// ---------------------------------------------------------------- column model

int64_t Grid::Data(int col) const { return grid_ ? grid_->ColData(col) : 0; }

void Grid::SetData(int col, int64_t data) {
  if (grid_) grid_->SetColData(col, data);
}

int Grid::Field(int col, int shift) const { return static_cast<int>((Data(col) >> shift) & 0xF); }

void Grid::SetField(int col, int shift, int value) {
  int64_t d = Data(col) & ~(int64_t(0xF) << shift);
  SetData(col, d | (int64_t(value & 0xF) << shift));
}

void Grid::SetColOfs(int value) {
  if (value <= 0) return;
  colOfs_ = value;
  if (grid_) SetFixedColsFromList();
}

void Grid::SetFixedColsFromList() {
  int fixed = colOfs_;
  try {
    if (HasList()) fixed += listSet_->FrozenCount();
  } catch (...) {
  }
  grid_->SetFixedCols(fixed);
}

int Grid::ColType(int c) const {
  if (!grid_ || c < 1 || c >= grid_->Cols()) return 0;
  return Field(c, kTypeShift);
}

void Grid::SetColType(int c, int type) {
  if (!grid_ || c < 1 || c >= grid_->Cols()) return;
  SetField(c, kTypeShift, type);
}

bool Grid::ColSort(int c) const {
  if (!grid_ || c < 1 || c >= grid_->Cols()) return false;
  return Field(c, kSortShift) != 0;
}

void Grid::SetColSort(int c, bool sortable) {
  if (!grid_ || c < 1 || c >= grid_->Cols()) return;
  SetField(c, kSortShift, sortable ? 1 : 0);
}

bool Grid::ReadOnlyCol(int c) const {
  if (!grid_ || c < grid_->FixedCols() || c >= grid_->Cols()) return false;
  return Field(c, kWritableShift) == 0;
}

void Grid::SetReadOnlyCol(int c, bool readOnly) {
  if (!grid_ || c < grid_->FixedCols() || c >= grid_->Cols()) return;
  if (ReadOnlyCol(c) != readOnly) SetField(c, kWritableShift, readOnly ? 0 : 1);
}

int Grid::EditType(int c) const {
  if (!grid_ || c < grid_->FixedCols() || c >= grid_->Cols() || grid_->Rows() < 2) return 0;
  return Field(c, kEditShift);
}

void Grid::SetEditType(int c, int kind) {
  if (!grid_ || c < grid_->FixedCols() || c >= grid_->Cols() || grid_->Rows() < 2) return;
  SetField(c, kEditShift, kind);
}

void Grid::InitAllReadOnlyProperty() {
  if (!grid_) return;
  for (int c = 0; c < grid_->Cols(); ++c) SetField(c, kWritableShift, 0);
}

void Grid::SetWriteCol(int c) {
  if (!grid_ || c < 1 || c >= grid_->Cols()) return;
  SetField(c, kWritableShift, 1);
}

void Grid::SetWriteCol(std::string_view caption) {
  if (!grid_) return;
  for (int c = 1; c < grid_->Cols(); ++c)
    if (grid_->TextMatrix(0, c) == caption) return SetWriteCol(c);
}

// ---------------------------------------------------------------- state

bool Grid::IsSelected() const {
  if (!grid_) return false;
  const ui::FlexGrid& g = *grid_;
  return (g.Col() != 0 || g.ColSel() != 0) && g.Row() >= g.FixedRows() && g.Row() < g.Rows();
}

// Which scroll bars the flex grid shows, judged as the engine's drawing needs it: the host's bar sizes
// are reserved only where the other bar forces them, and the grid's ScrollBars setting has the last word.
void Grid::ScrollBarTest(bool& vertical, bool& horizontal) const {
  vertical = horizontal = false;
  if (!grid_) return;
  const ui::FlexGrid& g = *grid_;
  const double cw = g.ClientWidth(), ch = g.ClientHeight();
  const double rows = (g.Rows() >= 20 ? double(g.Rows()) * g.RowHeight(0) : double(g.TotalRowHeight())) + 42.5;
  double cols = 0;
  for (int c = 1; c < g.Cols(); ++c) cols += g.ColWidth(c);
  if (g.Cols() - g.FixedCols() == 1) {
    vertical = ch < rows;
  } else {
    const int reserveW = host_->ScrollBarWidth(), reserveH = host_->ScrollBarHeight();
    vertical = ch - reserveH < rows;
    horizontal = cw - reserveW < cols;
    if (vertical) {
      if (!horizontal)
        vertical = ch < rows;
      else if (ch >= rows && cw >= cols)
        vertical = horizontal = false;
    } else if (horizontal) {
      horizontal = cw < cols;
    }
  }
  switch (g.ScrollBars()) {
    case ui::flexScrollBarNone: vertical = horizontal = false; break;
    case ui::flexScrollBarVertical: horizontal = false; break;
    case ui::flexScrollBarHorizontal: vertical = false; break;
    default: break;
  }
}

bool Grid::RowHalf(int r) const {
  if (!grid_) return false;
  const ui::FlexGrid& g = *grid_;
  if (r < g.FixedRows() || r >= g.Rows() || g.RowHeight(r) <= 0 || !g.RowIsVisible(r)) return false;
  bool v, h;
  ScrollBarTest(v, h);
  const int limit = g.ClientHeight() - (h ? host_->ScrollBarHeight() : 0);
  return g.RowPos(r) + g.RowHeight(r) > limit;
}

bool Grid::CellPaste(int r, int c) const {
  if (!grid_) return false;
  const ui::FlexGrid& g = *grid_;
  if (r < g.FixedRows() || r >= g.Rows() || c < g.FixedCols() || c >= g.Cols()) return false;
  if (g.RowHeight(r) <= 0 || g.ColWidth(c) <= 0 || Field(c, kWritableShift) == 0) return false;
  if (!g.RowIsVisible(r) || !g.ColIsVisible(c)) return false;
  bool v, h;
  ScrollBarTest(v, h);
  const int height = g.ClientHeight() - (h ? host_->ScrollBarHeight() : 0);
  const int width = g.ClientWidth() - (v ? host_->ScrollBarWidth() : 0);
  return g.RowPos(r) + g.RowHeight(r) < height && g.ColPos(c) + g.ColWidth(c) < width;
}

// ---------------------------------------------------------------- look

void Grid::SetupStyle() {
  if (!grid_) return;
  ui::FlexGrid& g = *grid_;
  busy_ = true;
  g.SetRedraw(false);
  try {
    if (g.RowHeight(0) > 0)
      pageSize_ = static_cast<int>((double(g.Height()) - g.RowHeight(0)) / g.RowHeight(0) + 0.5);

    g.SetAllowBigSelection(false);
    g.SetBorderStyle(1);
    g.SetBackColorFixed(g.BackColor());
    g.SetBackColorBkg(g.BackColor());
    g.SetGridColorFixed(g.BackColor());
    g.SetGridLines(0);
    g.SetGridLinesFixed(0);
    g.SetTabBehavior(0);
    if (g.Rows() >= 2) g.SetFixedRows(1);

    ui::Picture icon, cursor;
    if (host_->LoadHostPicture(icon, 101, 1)) g.SetDragIcon(icon);
    if (host_->LoadHostPicture(cursor, 101, 2)) g.SetMouseIcon(cursor);

    ++suppressRowCol_;
    for (int c = 0; c < g.Cols(); ++c) g.SetCellBackColorAt(0, c, ui::vbButtonFace);
    --suppressRowCol_;

    const bool list = HasList();
    int fields = 0;
    if (list) {
      fields = listSet_->FieldCount();
      if (g.Cols() < fields) g.SetCols(fields + colOfs_);
      g.SetFixedCols(listSet_->FrozenCount() + colOfs_);
      g.SetAllowUserResizing(ui::flexResizeColumns);
    } else {
      g.SetFixedCols(colOfs_);
    }
    g.SetColWidth(0, 0);

    if (g.Rows() >= 2) {
      rowSelected_ = true;
      g.SetHighLight(ui::flexHighlightAlways);
      g.SetRow(1);
      if (g.SelectionMode() == ui::flexSelectionByRow) {
        g.SetCol(0);
        g.SetColSel(g.Cols() - 1);
      } else {
        int c = g.FixedCols() < 2 ? 1 : g.FixedCols();
        g.SetCol(c);
        g.SetColSel(c);
      }
    } else {
      g.SetHighLight(ui::flexHighlightNever);
      g.SetRow(0);
    }

    if (list && g.Cols() >= fields + colOfs_)
      for (int k = 1; k <= fields; ++k)
        g.SetColAlignment(k + colOfs_ - 1,
                          IsNumericType(listSet_->FieldType(k)) ? ui::flexAlignRightCenter : ui::flexAlignLeftCenter);

    if (sortedCol_ >= g.Cols()) sortedCol_ = 0;
  } catch (...) {
  }
  g.SetRedraw(true);
  busy_ = false;
  loadingBlocked_ = false;
  RefreshGridData();
}

// ---------------------------------------------------------------- column settings

void Grid::ListSetToGrid() { ApplyListSet(true, true); }

void Grid::ReListSetToGrid() {
  GridToListSet();
  ApplyListSet(false, false);
}

void Grid::ApplyListSet(bool makeReadOnly, bool widen) {
  if (!grid_ || !HasList()) return;
  ui::FlexGrid& g = *grid_;
  g.SetRedraw(false);
  try {
    const int n = listSet_->FieldCount();
    if (widen && g.Cols() < n + colOfs_) g.SetCols(n + colOfs_);
    int sortCol = 0, sortOrder = 0;
    for (int k = 1; k <= n; ++k) {
      const int c = k + colOfs_ - 1;
      if (c >= g.Cols()) break;
      if (makeReadOnly) SetField(c, kWritableShift, 0);
      std::string type = base::Upper(listSet_->FieldType(k));
      SetColType(c, IsNumericType(type) ? colTypeNumber : colTypeText);
      SetColSort(c, type != "BOOLEAN" && listSet_->FieldSortable(k));
      g.SetColWidth(c, std::max(listSet_->FieldWidth(k), kMinFieldWidth));
      if (int order = listSet_->FieldSortOrder(k); order != 0) sortCol = c, sortOrder = order;
    }
    if (sortCol > 0) Sort(sortCol, sortOrder);
    SetFixedColsFromList();
    g.SetColWidth(0, 0);
    if (showTotal_) TotalRowAdjust();
    RefreshGridData();
  } catch (...) {
  }
  g.SetRedraw(true);
}

void Grid::GridToListSet() {
  if (!grid_ || !HasList()) return;
  try {
    const int n = listSet_->FieldCount();
    for (int c = colOfs_; c < grid_->Cols(); ++c) {
      const int k = c - colOfs_ + 1;
      if (k > n) break;
      listSet_->SetFieldWidth(k, std::max(grid_->ColWidth(c), kMinFieldWidth));
      listSet_->SetFieldSortOrder(k, 0);
    }
    if (sortedCol_ >= colOfs_ && sortedType_ != 0 && sortedCol_ - colOfs_ + 1 <= n)
      listSet_->SetFieldSortOrder(sortedCol_ - colOfs_ + 1, sortedType_);
  } catch (...) {
  }
}

bool Grid::SaveList(bool blnSaveChanged) {
  try {
    if (!HasList() || (!settingsChanged_ && blnSaveChanged)) return false;
    GridToListSet();
    listSet_->Save();
    return true;
  } catch (...) {
    return false;
  }
}

// ---------------------------------------------------------------- loading

sql::Resultset* Grid::rdo() { return rdo_ && rdo_->IsOpen() ? rdo_.get() : nullptr; }

void Grid::SetRdo(sql::Resultset resultset) {
  loadedRows_ = 0;
  rdo_ = std::make_unique<sql::Resultset>(std::move(resultset));
}

void Grid::SetRdoNext(sql::Resultset resultset) {
  try {
    if (rdo() && !rdo_->Eof()) rdoLoadData(false);
    if (rdo()) rdo_->Close();
  } catch (...) {
  }
  rdo_ = std::make_unique<sql::Resultset>(std::move(resultset));
  if (grid_ && grid_->RowIsVisible(grid_->Rows() - 1)) rdoLoadData(true);
}

void Grid::rdoLoadData(bool blnOnePage) {
  if (!grid_ || !rdo()) return;
  if (loadingBlocked_ || loadedRows_ > kMaxLoadedRows) return;
  loadingBlocked_ = true;
  if (pageSize_ <= 0) pageSize_ = 10;
  ui::FlexGrid& g = *grid_;
  sql::Resultset& rs = *rdo_;
  g.SetRedraw(false);
  try {
    if (loadedRows_ == 0) {
      g.SetCols(rs.ColumnCount());
      if (g.Rows() < 1) g.SetRows(1);
      for (int c = 0; c < rs.ColumnCount(); ++c) g.SetTextMatrix(0, c, rs.ColumnName(c));
      loadedRows_ = 1;
    }
    if (!rs.Eof()) {
      // Never more than kMaxLoadedRows data rows in all, so no empty rows are left at the end.
      const int want = std::min(blnOnePage ? pageSize_ : kMaxLoadedRows, kMaxLoadedRows + 1 - loadedRows_);
      std::vector<std::vector<sql::Value>> rows = rs.GetRows(want);
      const int n = rows.empty() ? 0 : static_cast<int>(rows[0].size());
      const int cols = std::min(static_cast<int>(rows.size()), g.Cols());
      g.SetRows(loadedRows_ + n);
      for (int i = 0; i < n && loadedRows_ <= kMaxLoadedRows; ++i, ++loadedRows_) {
        for (int c = 0; c < cols; ++c) {
          const sql::Value& v = rows[c][i];
          g.SetTextMatrix(loadedRows_, c, v.IsText() ? std::string_view(v.Text()) : std::string_view(v.AsText()));
        }
        g.SetRowData(loadedRows_, 0);
      }
    }
  } catch (...) {
  }
  g.SetRedraw(true);
  loadingBlocked_ = false;
  DataChanged();
}

// ---------------------------------------------------------------- formatting

// The decimals of a list field: by its data kind when asked (2: NumberDecimals, 5: AmountDecimals), else
// its own; 2 and 4 stand for the host's amount and number decimals.
int Grid::DecimalsFor(int field, bool byDataKind) {
  int d = -1;
  if (byDataKind) {
    const int kind = listSet_->FieldDataKind(field);
    if (kind == 2) d = host_->NumberDecimals();
    if (kind == 5) d = host_->AmountDecimals();
  }
  if (d < 0) d = listSet_->FieldDecimals(field);
  if (d == 2) return host_->AmountDecimals();
  if (d == 4) return host_->NumberDecimals();
  return d;
}

void Grid::FormatNumberCell(int row, int col, int decimals) {
  const double v = host_->TextToDouble(grid_->TextMatrix(row, col));
  if (v == 0)
    grid_->SetTextMatrix(row, col, "");
  else if (decimals > 0)
    grid_->SetTextMatrix(row, col, FormatThousands(v, decimals));
}

void Grid::RefreshGridData() {
  if (!grid_) return;
  ui::FlexGrid& g = *grid_;
  try {
    if (rdo() && g.RowIsVisible(g.Rows() - 1)) rdoLoadData(true);
    if (!formatData_ || !HasList()) return;
    struct NumberCol {
      int col, decimals;
    };
    std::vector<NumberCol> numbers;
    bool fieldsRead = false;
    for (int i = g.TopRow(); i < g.Rows() && g.RowIsVisible(i); ++i) {
      if (g.RowData(i) != 0) continue;
      if (!fieldsRead) {
        for (int k = 1; k <= listSet_->FieldCount(); ++k)
          if (IsNumericType(listSet_->FieldType(k)) && k + colOfs_ - 1 < g.Cols())
            numbers.push_back({k + colOfs_ - 1, DecimalsFor(k, false)});
        fieldsRead = true;
      }
      g.SetRowData(i, 1);
      int row = i;
      BeforeRefresh(row);
      for (const NumberCol& n : numbers) FormatNumberCell(i, n.col, n.decimals);
      row = i;
      AfterRefresh(row);
    }
  } catch (...) {
  }
}

void Grid::FormatCell(int lngRow, int lngCol1, int lngCol2) {
  if (!grid_ || lngCol1 == 0) return;
  try {
    if (!HasList()) return;
    if (lngCol2 == 0) lngCol2 = lngCol1;
    const int n = listSet_->FieldCount();
    for (int c = lngCol1; c <= lngCol2; ++c) {
      const int k = c - colOfs_ + 1;
      if (k < 1 || k > n) continue;
      const int d = DecimalsFor(k, true);
      if (d > 0) FormatNumberCell(lngRow, c, d);
    }
  } catch (...) {
  }
}

}  // namespace grid
