#include "suite/ReportGrid.h"

#include <algorithm>
#include <stdexcept>

#include "base/Utf8.h"
#include "sql/Resultset.h"
#include "ui/Keys.h"
#include "ui/PictureBox.h"

namespace suite {
namespace {

std::string Range(int row1, int col1, int row2, int col2) {
  return "(" + std::to_string(row1) + "," + std::to_string(col1) + ")-(" + std::to_string(row2) + "," +
         std::to_string(col2) + ")";
}

}  // namespace

ReportGrid::ReportGrid() : grid_(nullptr, "ReportGrid") {
  grid_.SetRows(1);
  grid_.SetCols(0);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(0);
  grid_.SetSelectionMode(ui::flexSelectionByRow);
  grid_.SetAllowUserResizing(ui::flexResizeColumns);
  grid_.SetFocusRect(0);
}

ReportGrid::~ReportGrid() {
  attachment_.Detach();
}

void ReportGrid::AttachWindow(ui::PictureBox& box) {
  attachment_.Attach(box, [this](ui::InputMessage& m) {
    if (!EditInput(m)) return false;
    int before = grid_.Row();
    HandleGridInput(grid_, m, input_, 0);
    if (m.kind == ui::InputKind::MouseMove && input_.resizingCol >= 0) {
      columns_[size_t(input_.resizingCol)].width = grid_.ColWidth(input_.resizingCol);
    }
    if (grid_.Row() != before) AfterRowChange(grid_.Row());
    return true;
  });
}

bool ReportGrid::ValidCell(int row, int col) const {
  return row >= 0 && row < grid_.Rows() && col >= 0 && col < grid_.Cols();
}

void ReportGrid::SyncColumns() {
  columns_.resize(size_t(grid_.Cols()));
  for (int c = 0; c < grid_.Cols(); ++c) {
    Column& col = columns_[size_t(c)];
    if (col.width < 0) col.width = grid_.ColWidth(c);
    grid_.SetColWidth(c, col.hidden ? 0 : col.width);
  }
}

void ReportGrid::Bind(sql::Resultset& resultset, int rows, int cols) {
  if (editing_) EndEdit();
  values_ = ReadAll(resultset);
  bound_ = true;
  edits_.clear();
  grid_.SetRedraw(false);
  grid_.Clear();
  grid_.SetRows(std::max(rows, 0));
  grid_.SetCols(std::max(cols, 0));
  grid_.SetFixedRows(std::min(fixedRows_, grid_.Rows()));
  grid_.SetFixedCols(0);
  SyncColumns();
  // Texts to the left (codes such as "03" too), numbers to the right; headers centred.
  for (int c = 0; c < grid_.Cols(); ++c) {
    bool text = false;
    for (int r = 0; c < values_.cols && r < values_.rows; ++r) {
      const sql::Value& v = values_.At(r, c);
      if (v.IsNull()) continue;
      text = !v.IsNumber();
      break;
    }
    columns_[size_t(c)].text = text;
    grid_.SetColAlignment(c, text ? ui::flexAlignLeftCenter : ui::flexAlignGeneral);
    grid_.SetFixedAlignment(c, ui::flexAlignCenterCenter);
  }
  for (int r = 0; r < std::min(fixedRows_, grid_.Rows()); ++r) {
    for (int c = 0; c < std::min(values_.cols, grid_.Cols()); ++c)
      grid_.SetTextMatrix(r, c, values_.names[size_t(c)]);
  }
  RenderAll();
  if (grid_.Rows() > fixedRows_) grid_.SetRow(fixedRows_);
  grid_.SetTopRow(fixedRows_);
  grid_.SetRedraw(true);
}

void ReportGrid::Unbind() {
  if (editing_) EndEdit();
  bound_ = false;
  values_ = ValueTable{};
  edits_.clear();
  merges_.clear();
  for (Column& c : columns_) c.hidden = false, c.format.clear();
  grid_.Clear();
  grid_.SetRows(fixedRows_);
  SyncColumns();
}

void ReportGrid::SetRows(int rows) {
  grid_.SetRows(std::max(rows, 0));
  grid_.SetFixedRows(std::min(fixedRows_, grid_.Rows()));
  std::erase_if(merges_, [&](const MergedCells& m) { return m.row2 >= grid_.Rows(); });
  RenderAll();
}

void ReportGrid::SetCols(int cols) {
  grid_.SetCols(std::max(cols, 0));
  columns_.resize(size_t(grid_.Cols()));
  std::erase_if(merges_, [&](const MergedCells& m) { return m.col2 >= grid_.Cols(); });
  SyncColumns();
  RenderAll();
}

void ReportGrid::SetFixedRows(int rows) {
  rows = std::max(rows, 0);
  int old = fixedRows_;
  fixedRows_ = rows;
  if (grid_.Rows() < rows) grid_.SetRows(rows);
  grid_.SetFixedRows(rows);
  std::erase_if(merges_, [&](const MergedCells& m) { return m.row2 >= rows; });
  // New header rows show the column names, like the first; data rows move down.
  for (int r = old; r < rows; ++r) {
    for (int c = 0; c < grid_.Cols(); ++c) {
      grid_.SetTextMatrix(r, c, bound_ && c < values_.cols ? values_.names[size_t(c)] : std::string());
    }
  }
  RenderAll();
}

const sql::Value* ReportGrid::Stored(int row, int col) const {
  int record = row - fixedRows_;
  if (!bound_ || record < 0 || record >= values_.rows || col < 0 || col >= values_.cols) return nullptr;
  return &values_.At(record, col);
}

std::string ReportGrid::Display(int row, int col) const {
  const std::string& format = columns_[size_t(col)].format;
  auto it = edits_.find({row - fixedRows_, col});
  if (it != edits_.end()) {
    double number = 0;
    if (!format.empty() && ParseNumber(it->second, number)) return FormatNumber(number, format);
    return it->second;
  }
  const sql::Value* v = Stored(row, col);
  if (!v || v->IsNull()) return {};
  if (!format.empty()) {
    double number = 0;
    if (v->IsNumber()) return FormatNumber(v->AsDouble(), format);
    if (ParseNumber(v->Text(), number)) return FormatNumber(number, format);
  }
  return v->AsText();
}

void ReportGrid::Render(int col) {
  for (int r = fixedRows_; r < grid_.Rows(); ++r) grid_.SetTextMatrix(r, col, Display(r, col));
}

void ReportGrid::RenderAll() {
  columns_.resize(size_t(grid_.Cols()));
  for (int c = 0; c < grid_.Cols(); ++c) Render(c);
}

const MergedCells* ReportGrid::MergeAt(int row, int col) const {
  for (const MergedCells& m : merges_) {
    if (m.Contains(row, col)) return &m;
  }
  return nullptr;
}

std::string ReportGrid::CellText(int row, int col) {
  if (const MergedCells* m = MergeAt(row, col)) return grid_.TextMatrix(m->row1, m->col1);
  return grid_.TextMatrix(row, col);
}

void ReportGrid::SetCellText(int row, int col, std::string_view text) {
  if (!ValidCell(row, col)) return;
  if (row < fixedRows_) {
    if (const MergedCells* m = MergeAt(row, col)) {
      for (int r = m->row1; r <= m->row2; ++r)
        for (int c = m->col1; c <= m->col2; ++c) grid_.SetTextMatrix(r, c, text);
    } else {
      grid_.SetTextMatrix(row, col, text);
    }
    return;
  }
  edits_[{row - fixedRows_, col}] = std::string(text);
  grid_.SetTextMatrix(row, col, Display(row, col));
}

sql::Value ReportGrid::CellValue(int row, int col) {
  if (!ValidCell(row, col)) return {};
  auto it = edits_.find({row - fixedRows_, col});
  if (row >= fixedRows_ && it != edits_.end()) {
    double number = 0;
    const sql::Value* v = Stored(row, col);
    bool numeric = !columns_[size_t(col)].format.empty() || (v && v->IsNumber());
    if (numeric && ParseNumber(it->second, number)) return sql::Value(number);
    return sql::Value(it->second);
  }
  if (const sql::Value* v = Stored(row, col)) return *v;
  return sql::Value(CellText(row, col));
}

int ReportGrid::ColumnWidth(int col) {
  if (col < 0 || col >= grid_.Cols()) return 0;
  return PixelsOfTwips(std::max(columns_[size_t(col)].width, 0));
}

void ReportGrid::SetColumnWidth(int col, int pixels) {
  if (col < 0 || col >= grid_.Cols()) return;
  Column& c = columns_[size_t(col)];
  c.width = TwipsOfPixels(std::max(pixels, 0));
  if (!c.hidden) grid_.SetColWidth(col, c.width);
}

bool ReportGrid::ColumnHidden(int col) {
  return col >= 0 && col < grid_.Cols() && columns_[size_t(col)].hidden;
}

void ReportGrid::SetColumnHidden(int col, bool hidden) {
  if (col < 0 || col >= grid_.Cols()) return;
  Column& c = columns_[size_t(col)];
  c.hidden = hidden;
  grid_.SetColWidth(col, hidden ? 0 : std::max(c.width, 0));
}

void ReportGrid::SetColumnFormat(int col, std::string_view format) {
  if (col < 0 || col >= grid_.Cols()) return;
  columns_[size_t(col)].format = format;
  grid_.SetColAlignment(col, !format.empty()            ? ui::flexAlignRightCenter
                             : columns_[size_t(col)].text ? ui::flexAlignLeftCenter
                                                          : ui::flexAlignGeneral);
  Render(col);
}

std::string ReportGrid::ColumnFormat(int col) const {
  return col >= 0 && col < int(columns_.size()) ? columns_[size_t(col)].format : std::string();
}

void ReportGrid::MergeHeaderCells(int row1, int col1, int row2, int col2) {
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  if (row1 < 0 || row2 >= fixedRows_ || col1 < 0 || col2 >= grid_.Cols()) {
    throw std::out_of_range("header cells " + Range(row1, col1, row2, col2) + " are not within the " +
                            std::to_string(fixedRows_) + " header rows and " + std::to_string(grid_.Cols()) +
                            " columns");
  }
  MergedCells merge{row1, col1, row2, col2};
  std::erase_if(merges_, [&](const MergedCells& m) {
    return m.row1 <= row2 && row1 <= m.row2 && m.col1 <= col2 && col1 <= m.col2;
  });
  if (row1 == row2 && col1 == col2) return;
  merges_.push_back(merge);
  std::string text = grid_.TextMatrix(row1, col1);
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c) grid_.SetTextMatrix(r, c, text);
}

void ReportGrid::SetFont(std::string_view name, float size) {
  grid_.SetFontName(std::string(name));
  grid_.SetFontSize(size);
}

void ReportGrid::SetRow(int row) {
  if (row < 0 || row >= grid_.Rows() || row == grid_.Row()) return;
  grid_.SetRow(row);
  AfterRowChange(row);
}

host::HitInfo ReportGrid::HitTest(float x, float y) {
  host::HitInfo hit;
  int row = grid_.RowAt(int(y)), col = grid_.ColAt(int(x));
  if (row < 0 || col < 0) return hit;
  hit.Row = row;
  hit.Col = col;
  hit.Area = row < fixedRows_ ? host::HitArea::Header : host::HitArea::Cell;
  return hit;
}

bool ReportGrid::EditCell(int row, int col, std::string_view text) {
  return BeginEdit(row, col, text) && FinishEdit();
}

bool ReportGrid::BeginEdit(int row, int col, std::string_view text) {
  if (editing_) FinishEdit();
  if (!ValidCell(row, col) || row < fixedRows_ || grid_.ColWidth(col) <= 0) return false;
  SetRow(row);
  grid_.SetCol(col);
  bool cancel = false;
  BeforeEdit(row, col, cancel);
  if (cancel) return false;
  editing_ = true;
  editRow_ = row, editCol_ = col;
  editText_ = text;
  highLightBefore_ = grid_.HighLight();
  grid_.SetHighLight(ui::flexHighlightNever);
  grid_.SetCellBackColorAt(row, col, ui::RGB(255, 255, 200));
  ShowEdit();
  return true;
}

void ReportGrid::ShowEdit() {
  if (editing_ && ValidCell(editRow_, editCol_)) grid_.SetTextMatrix(editRow_, editCol_, editText_);
}

void ReportGrid::EndEdit() {
  editing_ = false;
  if (ValidCell(editRow_, editCol_)) {
    grid_.SetCellBackColorAt(editRow_, editCol_, 0);
    grid_.SetTextMatrix(editRow_, editCol_, Display(editRow_, editCol_));
  }
  grid_.SetHighLight(highLightBefore_);
  editRow_ = editCol_ = -1;
}

bool ReportGrid::FinishEdit() {
  if (!editing_) return false;
  const int row = editRow_, col = editCol_;
  std::string value = editText_;
  bool cancel = false;
  BeforeChange(value, cancel);
  EndEdit();
  if (cancel || !ValidCell(row, col)) return false;
  SetCellText(row, col, value);
  return true;
}

void ReportGrid::CancelEdit() {
  if (editing_) EndEdit();
}

// Keys and clicks while a cell is edited, and the keys that begin an edit.
bool ReportGrid::EditInput(ui::InputMessage& m) {
  using ui::InputKind;
  if (!editing_) {
    const int row = grid_.Row(), col = grid_.Col();
    if (row < fixedRows_ || !ValidCell(row, col)) return true;
    if (m.kind == InputKind::KeyPress && m.keyCode >= 32 && m.keyCode != 127) {
      return !BeginEdit(row, col, base::utf8::Encode(static_cast<char32_t>(m.keyCode)));
    }
    if (m.kind == InputKind::KeyDown && m.keyCode == ui::vbKeyF2 && m.shift == 0) {
      BeginEdit(row, col, Display(row, col));
      return false;
    }
    return true;
  }
  switch (m.kind) {
    case InputKind::KeyDown:
      switch (m.keyCode) {
        case ui::vbKeyReturn:
        case ui::vbKeyTab:
          FinishEdit();
          return false;
        case ui::vbKeyEscape:
          CancelEdit();
          return false;
        case ui::vbKeyBack:
          if (!editText_.empty()) {
            size_t at = editText_.size() - 1;
            while (at > 0 && (static_cast<unsigned char>(editText_[at]) & 0xC0) == 0x80) --at;
            editText_.resize(at);
            ShowEdit();
          }
          return false;
        case ui::vbKeyUp:
        case ui::vbKeyDown:
        case ui::vbKeyPageUp:
        case ui::vbKeyPageDown:
          FinishEdit();
          return true;  // and the row moves
        default:
          return true;
      }
    case InputKind::KeyPress:
      if (m.keyCode >= 32 && m.keyCode != 127) {
        editText_ += base::utf8::Encode(static_cast<char32_t>(m.keyCode));
        ShowEdit();
      }
      return false;
    case InputKind::MouseDown:
    case InputKind::Wheel:
    case InputKind::VScroll:
    case InputKind::HScroll:
      FinishEdit();
      return true;
    default:
      return true;
  }
}

PrintTable ReportGrid::PrintOut::Table(sql::Resultset*) const {
  const ReportGrid& g = g_;
  PrintTable t;
  std::vector<int> shown, printedIndex(size_t(g.grid_.Cols()), -1);
  for (int c = 0; c < g.grid_.Cols(); ++c) {
    if (g.columns_[size_t(c)].hidden || g.grid_.ColWidth(c) <= 0) continue;
    printedIndex[size_t(c)] = int(shown.size());
    shown.push_back(c);
    t.columns.push_back({g.grid_.ColWidth(c), !g.columns_[size_t(c)].format.empty()});
  }
  for (int r = 0; r < std::min(g.fixedRows_, g.grid_.Rows()); ++r) {
    std::vector<std::string> row;
    for (int c : shown) row.push_back(g.grid_.TextMatrix(r, c));
    t.header.push_back(std::move(row));
  }
  for (const MergedCells& m : g.merges_) {
    int first = -1, last = -1;
    for (int c = m.col1; c <= m.col2; ++c) {
      if (printedIndex[size_t(c)] < 0) continue;
      if (first < 0) first = printedIndex[size_t(c)];
      last = printedIndex[size_t(c)];
    }
    if (first >= 0 && (m.row1 != m.row2 || first != last)) t.merges.push_back({m.row1, first, m.row2, last});
  }
  for (int r = g.fixedRows_; r < g.grid_.Rows(); ++r) {
    std::vector<std::string> row;
    for (int c : shown) row.push_back(g.grid_.TextMatrix(r, c));
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace suite
