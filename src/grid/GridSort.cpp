// Grid: sorting by a column with an arrow in its caption, FindKey, the incremental search, and the
// row selection that follows the current row in row-selection mode.
#include <algorithm>

#include "base/Text.h"
#include "base/Utf8.h"
#include "grid/Grid.h"
#include "grid/GridHost.h"
#include "grid/NumberText.h"
#include "ui/Clock.h"
#include "ui/FlexGrid.h"

namespace grid {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool EndsWithArrow(std::string_view s) { return EndsWith(s, kArrowUp) || EndsWith(s, kArrowDown); }

// Drops the last character (an arrow is one character of three bytes).
std::string WithoutLastChar(std::string_view s) {
  size_t n = s.size();
  if (n == 0) return {};
  --n;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return std::string(s.substr(0, n));
}

// A text compared as FindKey compares it: ASCII letters in upper case, the first `chars` characters.
std::string KeyPrefix(std::string_view s, size_t chars) {
  return base::Upper(base::utf8::Mid(s, 0, chars));
}

}  // namespace

void Grid::Sort(int lngCol, int lngSortedType) {
  if (!grid_) return;
  ui::FlexGrid& g = *grid_;
  if (lngCol <= 0 || lngCol >= g.Cols() || g.Rows() < 2 || !ColSort(lngCol)) return;
  if (lngSortedType != sortAscending && lngSortedType != sortDescending) return;
  g.SetRedraw(false);
  ++suppressRowCol_;
  const int col = g.Col(), colSel = g.ColSel();
  try {
    if (sortedCol_ > 0 && sortedCol_ < g.Cols() && EndsWithArrow(g.TextMatrix(0, sortedCol_)))
      g.SetTextMatrix(0, sortedCol_, WithoutLastChar(g.TextMatrix(0, sortedCol_)));
    sortedCol_ = lngCol;
    sortedType_ = lngSortedType;
    g.SetTopRow(1);
    g.SetRow(1);
    g.SetRowSel(1);
    g.SetCol(lngCol);
    const bool number = ColType(lngCol) == colTypeNumber;
    const std::string_view arrow = lngSortedType == sortAscending ? kArrowUp : kArrowDown;
    const std::string& caption = g.TextMatrix(0, lngCol);
    if (!EndsWith(caption, arrow)) g.SetTextMatrix(0, lngCol, caption + std::string(arrow));
    if (lngSortedType == sortAscending)
      g.SetSort(number ? ui::flexSortNumericAscending : ui::flexSortStringNoCaseAscending);
    else
      g.SetSort(number ? ui::flexSortNumericDescending : ui::flexSortStringNoCaseDescending);
    if (g.SelectionMode() == ui::flexSelectionByRow) {
      g.SetCol(0);
      g.SetColSel(g.Cols() - 1);
    } else {
      g.SetCol(col);
      g.SetColSel(colSel);
    }
  } catch (...) {
  }
  --suppressRowCol_;
  g.SetRedraw(true);
}

void Grid::ClearSortColArrow() {
  if (!grid_ || sortedCol_ <= 0 || sortedCol_ >= grid_->Cols()) return;
  const std::string& caption = grid_->TextMatrix(0, sortedCol_);
  if (EndsWithArrow(caption)) grid_->SetTextMatrix(0, sortedCol_, WithoutLastChar(caption));
}

void Grid::AddSortColArrow() {
  if (!grid_ || sortedCol_ <= 0 || sortedCol_ >= grid_->Cols()) return;
  const std::string& caption = grid_->TextMatrix(0, sortedCol_);
  if (!EndsWithArrow(caption))
    grid_->SetTextMatrix(0, sortedCol_, caption + std::string(sortedType_ == sortAscending ? kArrowUp : kArrowDown));
}

// A binary search for the first row of the sorted column that matches: valid because the rows are
// sorted by that column.
bool Grid::FindKey(std::string_view strKey) {
  if (!grid_ || sortedType_ == sortNone || sortedCol_ <= 0 || sortedCol_ >= grid_->Cols()) return false;
  ui::FlexGrid& g = *grid_;
  if (g.Rows() < 2) return false;
  const int col = sortedCol_;
  const bool ascending = sortedType_ == sortAscending;
  const bool number = ColType(col) == colTypeNumber;
  double keyValue = 0;
  std::string keyText;
  size_t keyChars = 0;
  if (number) {
    if (!IsNumericText(strKey)) return false;
    keyValue = CellNumber(strKey);
  } else {
    if (strKey.empty()) return false;
    keyText = base::Upper(strKey);
    keyChars = base::utf8::Length(strKey);
  }
  // <0: the key sorts before the cell, 0: the cell matches, >0: the key sorts after it.
  auto compare = [&](int row) -> int {
    const std::string& cell = g.TextMatrix(row, col);
    if (number) {
      const double v = host_->TextToDouble(cell);
      return keyValue < v ? -1 : keyValue > v ? 1 : 0;
    }
    return keyText.compare(KeyPrefix(cell, keyChars));
  };
  int lo = 1, hi = g.Rows() - 1;
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    const int cmp = compare(mid);
    if (cmp == 0)
      hi = mid;
    else if ((cmp > 0) == ascending)
      lo = mid;
    else
      hi = mid;
  }
  // Row lo matches only while it is still row 1: it becomes current where it is (in row-selection mode
  // the row-change handler brings it into view); a match at hi is also scrolled to the top when hidden.
  if (compare(lo) == 0)
    SelectFoundRow(lo, false);
  else if (compare(hi) == 0)
    SelectFoundRow(hi, true);
  else
    return false;
  return true;
}

void Grid::SelectFoundRow(int row, bool scroll) {
  ui::FlexGrid& g = *grid_;
  g.SetRow(row);
  if (scroll && !g.RowIsVisible(row)) g.SetTopRow(row);
  if (g.SelectionMode() == ui::flexSelectionByRow) {
    SelectWholeRow();
  } else {
    const int c = g.FixedCols() < 2 ? 1 : g.FixedCols();
    g.SetCol(c);
    g.SetColSel(c);
  }
}

// A typed character searches the sorted column: within half a second of the previous one it extends
// the search text, after a longer pause it starts a new one.
void Grid::IncrementalSearch(int keyAscii) {
  const double now = ui::Clock::Now();
  const std::string ch = base::utf8::Encode(keyAscii);
  if (now - lastKeyTime_ > 0.5)
    searchText_ = ch;
  else
    searchText_ += ch;
  lastKeyTime_ = now;
  FindKey(searchText_);
}

void Grid::SelectWholeRow() {
  ui::FlexGrid& g = *grid_;
  ++suppressRowCol_;
  g.SetCol(0);
  g.SetColSel(g.Cols() - 1);
  --suppressRowCol_;
}

void Grid::OnRowColChange() {
  if (busy_ || suppressRowCol_ > 0 || !grid_) return;
  ui::FlexGrid& g = *grid_;
  try {
    if (g.SelectionMode() == ui::flexSelectionByRow && g.Row() >= g.FixedRows() && g.Row() < g.Rows()) {
      if (!(g.Col() == 0 && g.ColSel() == g.Cols() - 1)) SelectWholeRow();
      if (!g.RowIsVisible(g.Row()) || RowHalf(g.Row())) g.ShowCell(g.Row(), -1);
      rowSelected_ = true;
    }
    if (showTotal_) {
      TotalRowAdjust();
      DrawTotalBox();
    }
  } catch (...) {
  }
}

}  // namespace grid
