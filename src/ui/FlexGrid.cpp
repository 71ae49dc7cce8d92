#include "ui/FlexGrid.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "base/Text.h"
#include "ui/Keys.h"
#include "ui/Screen.h"

namespace ui {
namespace {

const std::string kEmpty;

// Sets a field; true when its value changed.
template <class T>
bool Put(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

// The number in a cell as the numeric sorts read it: blanks and thousands separators ignored, the
// leading number taken; no number reads as 0. `whole` tells whether the whole text was the number.
double CellNumber(std::string_view s, bool* whole = nullptr) {
  char buf[64];
  size_t n = 0;
  for (char ch : s) {
    if (ch == ',' || ch == ' ') continue;
    if (n + 1 >= sizeof buf) break;
    buf[n++] = ch;
  }
  buf[n] = 0;
  char* end = nullptr;
  double v = std::strtod(buf, &end);
  if (end == buf) v = 0;
  if (whole) *whole = n > 0 && end == buf + n;
  return v;
}

}  // namespace

FlexGrid::FlexGrid(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
  Move(0, 0, 4800, 2400);
  cols_.resize(2, ColRec{defaultColWidth_});
  rows_.reserve(2);
  for (int i = 0; i < 2; ++i) rows_.push_back(NewRow());
  totalHeight_ = 2 * defaultRowHeight_;
}

FlexGrid::~FlexGrid() = default;

FlexGrid::RowRec FlexGrid::NewRow() const {
  RowRec r;
  r.cells.resize(cols_.size());
  r.height = defaultRowHeight_;
  return r;
}

// ---------------------------------------------------------------- size

void FlexGrid::SetRows(int n) {
  n = std::max(n, 0);
  if (n == Rows()) return;
  if (n < Rows()) {
    for (int r = n; r < Rows(); ++r) totalHeight_ -= rows_[r].height;
    rows_.resize(n);
  } else {
    rows_.reserve(n);
    while (Rows() < n) {
      rows_.push_back(NewRow());
      totalHeight_ += defaultRowHeight_;
    }
  }
  fixedRows_ = std::min(fixedRows_, n);
  Changed();
  ClampAfterResize();
}

void FlexGrid::SetCols(int n) {
  n = std::max(n, 0);
  if (n == Cols()) return;
  cols_.resize(n, ColRec{defaultColWidth_});
  for (auto& r : rows_) {
    r.cells.resize(n);
    if (r.fmt) r.fmt->resize(n);
  }
  fixedCols_ = std::min(fixedCols_, n);
  Changed();
  ClampAfterResize();
}

void FlexGrid::SetFixedRows(int n) {
  Assign(fixedRows_, std::clamp(n, 0, Rows()));
  int r = row_, rs = rowSel_;
  if (fixedRows_ < Rows()) {
    if (r < fixedRows_) r = fixedRows_;
    if (rs < fixedRows_) rs = fixedRows_;
  }
  MoveTo(r, col_, rs, colSel_);
  SetScroll(topRow_, leftCol_);
}

void FlexGrid::SetFixedCols(int n) {
  Assign(fixedCols_, std::clamp(n, 0, Cols()));
  int c = col_, cs = colSel_;
  if (fixedCols_ < Cols()) {
    if (c < fixedCols_) c = fixedCols_;
    if (cs < fixedCols_) cs = fixedCols_;
  }
  MoveTo(row_, c, rowSel_, cs);
  SetScroll(topRow_, leftCol_);
}

void FlexGrid::ClampAfterResize() {
  int maxR = std::max(Rows() - 1, 0), maxC = std::max(Cols() - 1, 0);
  MoveTo(std::min(row_, maxR), std::min(col_, maxC), std::min(rowSel_, maxR), std::min(colSel_, maxC));
  SetScroll(topRow_, leftCol_);
}

// ---------------------------------------------------------------- cells

const std::string& FlexGrid::TextMatrix(int r, int c) const {
  return ValidCell(r, c) ? rows_[r].cells[c] : kEmpty;
}

void FlexGrid::SetTextMatrix(int r, int c, std::string_view text) {
  if (!ValidCell(r, c) || rows_[r].cells[c] == text) return;
  rows_[r].cells[c].assign(text);
  Changed();
}

void FlexGrid::SetText(std::string_view text) {
  if (fillStyle_ == flexFillRepeat) {
    int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) SetTextMatrix(r, c, text);
  } else {
    SetTextMatrix(row_, col_, text);
  }
}

void FlexGrid::Clear() {
  for (auto& r : rows_) {
    for (auto& s : r.cells) s.clear();
    r.fmt.reset();
  }
  Changed();
}

void FlexGrid::AddItem(std::string_view tabText, int index) {
  if (index < 0 || index > Rows()) index = Rows();
  RowRec rec = NewRow();
  size_t start = 0;
  for (int c = 0; c < Cols(); ++c) {
    size_t tab = tabText.find('\t', start);
    rec.cells[c].assign(
        tabText.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  totalHeight_ += rec.height;
  rows_.insert(rows_.begin() + index, std::move(rec));
  Changed();
  SetScroll(topRow_, leftCol_);
}

bool FlexGrid::RemoveItem(int index) {
  if (index < fixedRows_ || index >= Rows()) return false;
  totalHeight_ -= rows_[index].height;
  rows_.erase(rows_.begin() + index);
  Changed();
  ClampAfterResize();
  return true;
}

// ---------------------------------------------------------------- current cell and selection

void FlexGrid::MoveTo(int row, int col, int rowSel, int colSel) {
  bool cellChange = row != row_ || col != col_;
  bool selChange = cellChange || rowSel != rowSel_ || colSel != colSel_;
  if (!selChange) return;
  if (cellChange) LeaveCell();
  row_ = row, col_ = col, rowSel_ = rowSel, colSel_ = colSel;
  Changed();
  if (cellChange) {
    EnterCell();
    RowColChange();
  }
  SelChange();
}

void FlexGrid::SetRow(int r) {
  if (r < 0 || r >= Rows()) return;
  MoveTo(r, col_, r, col_);
}

void FlexGrid::SetCol(int c) {
  if (c < 0 || c >= Cols()) return;
  MoveTo(row_, c, row_, c);
}

void FlexGrid::SetRowSel(int r) {
  if (r < 0 || r >= Rows()) return;
  MoveTo(row_, col_, r, colSel_);
}

void FlexGrid::SetColSel(int c) {
  if (c < 0 || c >= Cols()) return;
  MoveTo(row_, col_, rowSel_, c);
}

// A user's move: to (row, col), or with Shift extending the selection to it. The selection follows the
// selection mode, and the target is scrolled into view.
void FlexGrid::Select(int row, int col, int shift, bool user) {
  const bool extend = shift & vbShiftMask;
  int r = row_, c = col_, rs = row, cs = col;
  if (!extend) r = row, c = col;
  int showRow = row, showCol = col;
  if (selectionMode_ == flexSelectionByRow && Cols() > 0) {
    c = fixedCols_ < Cols() ? fixedCols_ : 0, cs = Cols() - 1;
    showCol = -1;
  } else if (selectionMode_ == flexSelectionByColumn && Rows() > 0) {
    r = fixedRows_ < Rows() ? fixedRows_ : 0, rs = Rows() - 1;
    showRow = -1;
  }
  if (user) ShowCell(showRow, showCol);
  MoveTo(r, c, rs, cs);
}

// ---------------------------------------------------------------- scrolling

void FlexGrid::SetTopRow(int r) {
  SetScroll(r, leftCol_);
}
void FlexGrid::SetLeftCol(int c) {
  SetScroll(topRow_, c);
}

void FlexGrid::SetScroll(int top, int left) {
  top = std::clamp(top, fixedRows_, std::max(fixedRows_, MaxTopRow()));
  left = std::clamp(left, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
  if (top == topRow_ && left == leftCol_) return;
  topRow_ = top, leftCol_ = left;
  Changed();
  Scroll();
}

int FlexGrid::MaxTopRow() const {
  if (Rows() <= fixedRows_) return fixedRows_;
  const int avail = DataHeight() - FixedHeight();
  int r = Rows() - 1;
  int64_t sum = rows_[r].height;
  while (r - 1 >= fixedRows_ && sum + rows_[r - 1].height <= avail) sum += rows_[--r].height;
  return r;
}

int FlexGrid::MaxLeftCol() const {
  if (Cols() <= fixedCols_) return fixedCols_;
  const int avail = DataWidth() - FixedWidth();
  int c = Cols() - 1;
  int64_t sum = cols_[c].width;
  while (c - 1 >= fixedCols_ && sum + cols_[c - 1].width <= avail) sum += cols_[--c].width;
  return c;
}

void FlexGrid::ShowCell(int row, int col) {
  int top = topRow_, left = leftCol_;
  if (row >= fixedRows_ && row < Rows()) {
    if (row < top) {
      top = row;
    } else {
      // Walk up from the row while the rows down to it fit.
      const int avail = DataHeight() - FixedHeight();
      int t = row;
      int64_t sum = rows_[row].height;
      while (t > top && sum + rows_[t - 1].height <= avail) sum += rows_[--t].height;
      top = t;
    }
  }
  if (col >= fixedCols_ && col < Cols()) {
    if (col < left) {
      left = col;
    } else {
      const int avail = DataWidth() - FixedWidth();
      int l = col;
      int64_t sum = cols_[col].width;
      while (l > left && sum + cols_[l - 1].width <= avail) sum += cols_[--l].width;
      left = l;
    }
  }
  SetScroll(top, left);
}

// ---------------------------------------------------------------- sizes and properties

int FlexGrid::ColWidth(int c) const {
  return c >= 0 && c < Cols() ? cols_[c].width : 0;
}
int FlexGrid::RowHeight(int r) const {
  return r >= 0 && r < Rows() ? rows_[r].height : 0;
}

void FlexGrid::SetColWidth(int c, int w) {
  w = std::max(w, 0);
  bool changed = false;
  if (c == -1)
    for (auto& col : cols_) changed |= Put(col.width, w);
  else if (c >= 0 && c < Cols())
    changed = Put(cols_[c].width, w);
  else
    return;
  if (changed) Changed();
  SetScroll(topRow_, leftCol_);
}

void FlexGrid::SetRowHeight(int r, int h) {
  h = std::max(h, 0);
  bool changed = false;
  if (r == -1) {
    for (auto& row : rows_) changed |= Put(row.height, h);
    totalHeight_ = int64_t(h) * Rows();
  } else if (r >= 0 && r < Rows()) {
    totalHeight_ += h - rows_[r].height;
    changed = Put(rows_[r].height, h);
  } else {
    return;
  }
  if (changed) Changed();
  SetScroll(topRow_, leftCol_);
}

int FlexGrid::ColAlignment(int c) const {
  return c >= 0 && c < Cols() ? cols_[c].align : 0;
}
void FlexGrid::SetColAlignment(int c, int a) {
  bool changed = false;
  if (c == -1)
    for (auto& col : cols_) changed |= Put(col.align, a);
  else if (c >= 0 && c < Cols())
    changed = Put(cols_[c].align, a);
  if (changed) Changed();
}
int FlexGrid::FixedAlignment(int c) const {
  if (c < 0 || c >= Cols()) return 0;
  return cols_[c].fixedAlign < 0 ? cols_[c].align : cols_[c].fixedAlign;
}
void FlexGrid::SetFixedAlignment(int c, int a) {
  bool changed = false;
  if (c == -1)
    for (auto& col : cols_) changed |= Put(col.fixedAlign, a);
  else if (c >= 0 && c < Cols())
    changed = Put(cols_[c].fixedAlign, a);
  if (changed) Changed();
}
int64_t FlexGrid::ColData(int c) const {
  return c >= 0 && c < Cols() ? cols_[c].data : 0;
}
void FlexGrid::SetColData(int c, int64_t v) {
  if (c >= 0 && c < Cols()) cols_[c].data = v;
}
int64_t FlexGrid::RowData(int r) const {
  return r >= 0 && r < Rows() ? rows_[r].data : 0;
}
void FlexGrid::SetRowData(int r, int64_t v) {
  if (r >= 0 && r < Rows()) rows_[r].data = v;
}

void FlexGrid::SetColPosition(int c, int pos) {
  if (c < 0 || c >= Cols() || pos < 0 || pos >= Cols() || c == pos) return;
  auto move = [c, pos](auto& v) {
    if (c < pos)
      std::rotate(v.begin() + c, v.begin() + c + 1, v.begin() + pos + 1);
    else
      std::rotate(v.begin() + pos, v.begin() + c, v.begin() + c + 1);
  };
  move(cols_);
  for (auto& r : rows_) {
    move(r.cells);
    if (r.fmt) move(*r.fmt);
  }
  Changed();
}

// ---------------------------------------------------------------- cell formatting

FlexGrid::CellFormat* FlexGrid::Format(int r, int c) {
  if (!ValidCell(r, c)) return nullptr;
  auto& fmt = rows_[r].fmt;
  if (!fmt) fmt = std::make_unique<std::vector<CellFormat>>(cols_.size());
  return &(*fmt)[c];
}

const FlexGrid::CellFormat* FlexGrid::FormatOf(int r, int c) const {
  if (!ValidCell(r, c) || !rows_[r].fmt) return nullptr;
  return &(*rows_[r].fmt)[c];
}

template <class F>
void FlexGrid::ApplyFormat(F f) {
  if (fillStyle_ == flexFillRepeat) {
    int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c)
        if (CellFormat* cf = Format(r, c)) f(*cf);
  } else if (CellFormat* cf = Format(row_, col_)) {
    f(*cf);
  }
  Changed();
}

void FlexGrid::SetCellBackColor(Color c) {
  ApplyFormat([c](CellFormat& f) { f.back = c; });
}
void FlexGrid::SetCellForeColor(Color c) {
  ApplyFormat([c](CellFormat& f) { f.fore = c; });
}
void FlexGrid::SetCellFontBold(bool b) {
  ApplyFormat([b](CellFormat& f) { f.bold = b; });
}
void FlexGrid::SetCellAlignment(int a) {
  ApplyFormat([a](CellFormat& f) { f.align = static_cast<int8_t>(a); });
}
Color FlexGrid::CellBackColorAt(int r, int c) const {
  auto* f = FormatOf(r, c);
  return f ? f->back : 0;
}
Color FlexGrid::CellForeColorAt(int r, int c) const {
  auto* f = FormatOf(r, c);
  return f ? f->fore : 0;
}
bool FlexGrid::CellFontBoldAt(int r, int c) const {
  auto* f = FormatOf(r, c);
  return f && f->bold;
}
int FlexGrid::CellAlignmentAt(int r, int c) const {
  auto* f = FormatOf(r, c);
  return f ? f->align : -1;
}
void FlexGrid::SetCellBackColorAt(int r, int c, Color v) {
  if (auto* f = Format(r, c); f && Put(f->back, v)) Changed();
}
void FlexGrid::SetCellForeColorAt(int r, int c, Color v) {
  if (auto* f = Format(r, c); f && Put(f->fore, v)) Changed();
}
void FlexGrid::SetCellFontBoldAt(int r, int c, bool v) {
  if (auto* f = Format(r, c); f && Put(f->bold, v)) Changed();
}
void FlexGrid::SetCellAlignmentAt(int r, int c, int v) {
  if (auto* f = Format(r, c); f && Put(f->align, static_cast<int8_t>(v))) Changed();
}

// ---------------------------------------------------------------- sorting

void FlexGrid::SetSort(int code) {
  if (code < flexSortGenericAscending || code > flexSortStringDescending || Cols() == 0) return;
  int r1 = fixedRows_, r2 = Rows() - 1;
  if (row_ != rowSel_) {
    r1 = std::max(std::min(row_, rowSel_), fixedRows_);
    r2 = std::max(row_, rowSel_);
  }
  if (r2 - r1 < 1) return;
  const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  const int n = r2 - r1 + 1, k = c2 - c1 + 1;
  const bool descending = code % 2 == 0;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  auto cell = [&](int i, int j) -> const std::string& { return rows_[r1 + i].cells[c1 + j]; };

  if (code == flexSortNumericAscending || code == flexSortNumericDescending) {
    std::vector<double> key(size_t(n) * k);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < k; ++j) key[size_t(i) * k + j] = CellNumber(cell(i, j));
    auto less = [&](int a, int b) {
      for (int j = 0; j < k; ++j) {
        double x = key[size_t(a) * k + j], y = key[size_t(b) * k + j];
        if (x != y) return descending ? y < x : x < y;
      }
      return false;
    };
    std::stable_sort(order.begin(), order.end(), less);
  } else if (code >= flexSortStringNoCaseAscending) {
    const bool noCase = code <= flexSortStringNoCaseDescending;
    std::vector<std::string> upper;
    if (noCase) {
      upper.resize(size_t(n) * k);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < k; ++j) upper[size_t(i) * k + j] = base::Upper(cell(i, j));
    }
    auto text = [&](int i, int j) -> const std::string& {
      return noCase ? upper[size_t(i) * k + j] : cell(i, j);
    };
    auto less = [&](int a, int b) {
      for (int j = 0; j < k; ++j) {
        int cmp = text(a, j).compare(text(b, j));
        if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
      }
      return false;
    };
    std::stable_sort(order.begin(), order.end(), less);
  } else {
    // Generic: numbers before texts; numbers by value, texts ignoring case.
    struct Key {
      bool number;
      double value;
      std::string text;
    };
    std::vector<Key> key(size_t(n) * k);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < k; ++j) {
        Key& kk = key[size_t(i) * k + j];
        bool whole = false;
        kk.value = CellNumber(cell(i, j), &whole);
        kk.number = whole;
        if (!whole) kk.text = base::Upper(cell(i, j));
      }
    auto compare = [](const Key& x, const Key& y) {
      if (x.number != y.number) return x.number ? -1 : 1;
      if (x.number) return x.value < y.value ? -1 : x.value > y.value ? 1 : 0;
      return x.text.compare(y.text);
    };
    auto less = [&](int a, int b) {
      for (int j = 0; j < k; ++j) {
        int cmp = compare(key[size_t(a) * k + j], key[size_t(b) * k + j]);
        if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
      }
      return false;
    };
    std::stable_sort(order.begin(), order.end(), less);
  }

  std::vector<RowRec> sorted;
  sorted.reserve(n);
  for (int i : order) sorted.push_back(std::move(rows_[r1 + i]));
  std::move(sorted.begin(), sorted.end(), rows_.begin() + r1);
  Changed();
}

// ---------------------------------------------------------------- geometry

int FlexGrid::BorderSize() const {
  return borderStyle_ ? 2 * Screen::TwipsPerPixelX() : 0;
}
int FlexGrid::ClientWidth() const {
  return std::max(0, Width() - 2 * BorderSize());
}
int FlexGrid::ClientHeight() const {
  return std::max(0, Height() - 2 * BorderSize());
}

int FlexGrid::TotalColWidth() const {
  int sum = 0;
  for (auto& c : cols_) sum += c.width;
  return sum;
}

bool FlexGrid::HasVScrollBar() const {
  if (!(scrollBars_ & flexScrollBarVertical)) return false;
  const int64_t h = totalHeight_;
  const int w = TotalColWidth(), cw = ClientWidth(), ch = ClientHeight();
  bool needH0 = (scrollBars_ & flexScrollBarHorizontal) && w > cw;
  bool needV = h > ch - (needH0 ? scrollBarSize_ : 0);
  bool needH = (scrollBars_ & flexScrollBarHorizontal) && w > cw - (needV ? scrollBarSize_ : 0);
  return h > ch - (needH ? scrollBarSize_ : 0);
}

bool FlexGrid::HasHScrollBar() const {
  if (!(scrollBars_ & flexScrollBarHorizontal)) return false;
  return TotalColWidth() > ClientWidth() - (HasVScrollBar() ? scrollBarSize_ : 0);
}

int FlexGrid::DataWidth() const {
  return std::max(0, ClientWidth() - (HasVScrollBar() ? scrollBarSize_ : 0));
}
int FlexGrid::DataHeight() const {
  return std::max(0, ClientHeight() - (HasHScrollBar() ? scrollBarSize_ : 0));
}

int FlexGrid::FixedHeight() const {
  int sum = 0;
  for (int r = 0; r < fixedRows_; ++r) sum += rows_[r].height;
  return sum;
}

int FlexGrid::FixedWidth() const {
  int sum = 0;
  for (int c = 0; c < fixedCols_; ++c) sum += cols_[c].width;
  return sum;
}

int FlexGrid::RowPos(int r) const {
  if (r < 0 || r >= Rows()) return -1;
  int pos = 0;
  if (r < fixedRows_) {
    for (int i = 0; i < r; ++i) pos += rows_[i].height;
    return pos;
  }
  pos = FixedHeight();
  if (r >= topRow_)
    for (int i = topRow_; i < r; ++i) pos += rows_[i].height;
  else
    for (int i = r; i < topRow_; ++i) pos -= rows_[i].height;
  return pos;
}

int FlexGrid::ColPos(int c) const {
  if (c < 0 || c >= Cols()) return -1;
  int pos = 0;
  if (c < fixedCols_) {
    for (int i = 0; i < c; ++i) pos += cols_[i].width;
    return pos;
  }
  pos = FixedWidth();
  if (c >= leftCol_)
    for (int i = leftCol_; i < c; ++i) pos += cols_[i].width;
  else
    for (int i = c; i < leftCol_; ++i) pos -= cols_[i].width;
  return pos;
}

bool FlexGrid::RowIsVisible(int r) const {
  if (r < 0 || r >= Rows() || rows_[r].height == 0) return false;
  if (r < fixedRows_) return RowPos(r) < ClientHeight();
  if (r < topRow_) return false;
  const int limit = DataHeight();
  int pos = FixedHeight();
  for (int i = topRow_; i < r; ++i)
    if ((pos += rows_[i].height) >= limit) return false;
  return pos < limit;
}

bool FlexGrid::ColIsVisible(int c) const {
  if (c < 0 || c >= Cols() || cols_[c].width == 0) return false;
  if (c < fixedCols_) return ColPos(c) < ClientWidth();
  if (c < leftCol_) return false;
  const int limit = DataWidth();
  int pos = FixedWidth();
  for (int i = leftCol_; i < c; ++i)
    if ((pos += cols_[i].width) >= limit) return false;
  return pos < limit;
}

int FlexGrid::RowAt(int y) const {
  if (y < 0) return -1;
  int pos = 0;
  for (int r = 0; r < fixedRows_; ++r) {
    if (y < pos + rows_[r].height) return r;
    pos += rows_[r].height;
  }
  if (y >= DataHeight()) return -1;
  for (int r = topRow_; r < Rows() && pos < DataHeight(); ++r) {
    if (y < pos + rows_[r].height) return r;
    pos += rows_[r].height;
  }
  return -1;
}

int FlexGrid::ColAt(int x) const {
  if (x < 0) return -1;
  int pos = 0;
  for (int c = 0; c < fixedCols_; ++c) {
    if (x < pos + cols_[c].width) return c;
    pos += cols_[c].width;
  }
  if (x >= DataWidth()) return -1;
  for (int c = leftCol_; c < Cols() && pos < DataWidth(); ++c) {
    if (x < pos + cols_[c].width) return c;
    pos += cols_[c].width;
  }
  return -1;
}

void FlexGrid::NoteMousePosition(int x, int y) {
  mouseX_ = x, mouseY_ = y;
  mouseRow_ = RowAt(y);
  mouseCol_ = ColAt(x);
  Changed();  // the pointer's shape over a column edge follows the mouse
}

// ---------------------------------------------------------------- keys and mouse

int FlexGrid::NextVisibleRow(int from, int step) const {
  for (int r = from + step; r >= fixedRows_ && r < Rows(); r += step)
    if (rows_[r].height > 0) return r;
  return from;
}

int FlexGrid::NextVisibleCol(int from, int step) const {
  for (int c = from + step; c >= fixedCols_ && c < Cols(); c += step)
    if (cols_[c].width > 0) return c;
  return from;
}

int FlexGrid::PageRows() const {
  const int avail = DataHeight() - FixedHeight();
  int count = 0, sum = 0;
  for (int r = topRow_; r < Rows(); ++r) {
    if ((sum += rows_[r].height) > avail) break;
    ++count;
  }
  return std::max(count, 1);
}

void FlexGrid::DefaultKeyDown(int keyCode, int shift) {
  if (Rows() <= fixedRows_ || Cols() <= fixedCols_) return;
  const bool ctrl = shift & vbCtrlMask;
  const bool extend = shift & vbShiftMask;
  int r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
  const int firstRow = NextVisibleRow(fixedRows_ - 1, 1), lastRow = NextVisibleRow(Rows(), -1);
  const int firstCol = NextVisibleCol(fixedCols_ - 1, 1), lastCol = NextVisibleCol(Cols(), -1);
  const bool byRow = selectionMode_ == flexSelectionByRow;
  switch (keyCode) {
    case vbKeyUp:
      r = NextVisibleRow(r, -1);
      break;
    case vbKeyDown:
      r = NextVisibleRow(r, 1);
      break;
    case vbKeyLeft:
      if (byRow) return SetLeftCol(leftCol_ - 1);
      c = NextVisibleCol(c, -1);
      break;
    case vbKeyRight:
      if (byRow) return SetLeftCol(leftCol_ + 1);
      c = NextVisibleCol(c, 1);
      break;
    case vbKeyHome:
      c = firstCol;
      if (ctrl) r = firstRow;
      break;
    case vbKeyEnd:
      c = lastCol;
      if (ctrl) r = lastRow;
      break;
    case vbKeyPageDown:
    case vbKeyPageUp: {
      const int page = PageRows(), dir = keyCode == vbKeyPageDown ? 1 : -1;
      for (int i = 0; i < page; ++i) r = NextVisibleRow(r, dir);
      SetTopRow(topRow_ + dir * page);
      break;
    }
    case vbKeyTab:
      if (tabBehavior_ != 1) return;
      if (shift & vbShiftMask) {
        int prev = NextVisibleCol(c, -1);
        if (prev != c)
          c = prev;
        else if (NextVisibleRow(r, -1) != r)
          r = NextVisibleRow(r, -1), c = lastCol;
      } else {
        int next = NextVisibleCol(c, 1);
        if (next != c)
          c = next;
        else if (NextVisibleRow(r, 1) != r)
          r = NextVisibleRow(r, 1), c = firstCol;
      }
      return Select(r, c, 0, true);
    default:
      return;
  }
  Select(r, c, extend ? vbShiftMask : 0, true);
}

void FlexGrid::DefaultMouseDown(int button, int shift, int x, int y) {
  if (button != vbLeftButton) return;
  const int r = RowAt(y), c = ColAt(x);
  if ((allowUserResizing_ & flexResizeColumns) && r >= 0 && r < fixedRows_) {
    const int slack = 2 * Screen::TwipsPerPixelX();
    for (int col = 0; col < Cols(); ++col) {
      if (cols_[col].width == 0 || !ColIsVisible(col)) continue;
      int right = ColPos(col) + cols_[col].width;
      if (x >= right - slack && x <= right + slack) {
        resizingCol_ = col;
        return;
      }
    }
  }
  if (r < 0 || c < 0) return;
  if (r < fixedRows_ || c < fixedCols_) {
    if (!allowBigSelection_ || Rows() <= fixedRows_ || Cols() <= fixedCols_) return;
    if (r < fixedRows_ && c >= fixedCols_)
      MoveTo(fixedRows_, c, Rows() - 1, c);
    else if (c < fixedCols_ && r >= fixedRows_)
      MoveTo(r, fixedCols_, r, Cols() - 1);
    return;
  }
  Select(r, c, shift & vbShiftMask, true);
  selecting_ = true;
}

void FlexGrid::DefaultMouseMove(int button, int shift, int x, int y) {
  if (!(button & vbLeftButton)) {
    resizingCol_ = -1, selecting_ = false;
    return;
  }
  if (resizingCol_ >= 0) {
    SetColWidth(resizingCol_, std::max(0, x - ColPos(resizingCol_)));
    return;
  }
  if (!selecting_) return;
  const int r = RowAt(y), c = ColAt(x);
  if (r >= fixedRows_ && c >= fixedCols_) Select(r, c, vbShiftMask, true);
}

void FlexGrid::DefaultMouseUp(int button, int shift, int x, int y) {
  if (button != vbLeftButton) return;
  resizingCol_ = -1;
  selecting_ = false;
}

void FlexGrid::DefaultWheel(int delta, int shift, int x, int y) {
  SetTopRow(topRow_ - delta / 120 * 3);
}

void FlexGrid::DefaultScroll(InputKind kind, int position) {
  if (kind == InputKind::VScroll)
    SetTopRow(position);
  else
    SetLeftCol(position);
}

}  // namespace ui
