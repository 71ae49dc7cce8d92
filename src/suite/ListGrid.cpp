#include "suite/ListGrid.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/Text.h"
#include "sql/Connection.h"
#include "ui/PictureBox.h"

namespace suite {
namespace {

constexpr int kMarkWidth = 500;    // twips of the mark column
constexpr int kMinWidth = 30;      // a field column is never narrower
constexpr int kOtherWidth = 1200;  // result columns beyond the list's fields

// The statement behind a result set.
std::string SourceOf(const sql::Resultset& rs) { return rs.IsOpen() ? rs.Source() : std::string(); }

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Whether the value text begins with the find text, ignoring leading blanks and the case of letters.
bool BeginsWith(std::string_view value, std::string_view text) {
  size_t b = value.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;
  value.remove_prefix(b);
  if (value.size() < text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(value[i])) !=
        std::tolower(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::string WithoutArrow(std::string_view caption) {
  for (std::string_view arrow : {std::string_view(kArrowUp), std::string_view(kArrowDown)}) {
    if (EndsWith(caption, arrow)) return std::string(caption.substr(0, caption.size() - arrow.size()));
  }
  return std::string(caption);
}

ListGrid::ListGrid(ListContextPtr context)
    : context_(std::move(context)), listSet_(context_), grid_(nullptr, "ListGrid") {
  pages_.resize(1);
  grid_.SetRows(1);
  grid_.SetCols(2);
  grid_.SetColWidth(0, 0);
  grid_.SetSelectionMode(ui::flexSelectionByRow);
  grid_.SetAllowUserResizing(ui::flexResizeColumns);
  grid_.SetFocusRect(0);
  grid_.RowColChange.Connect([this] {
    if (!layingOut_) pages_[size_t(current_)].row = grid_.Row();
  });
}

ListGrid::~ListGrid() {
  attachment_.Detach();
}

void ListGrid::AttachWindow(ui::PictureBox& box) {
  attachment_.Attach(box, [this](ui::InputMessage& m) {
    OnInput(m);
    return true;
  });
}

void ListGrid::OnInput(ui::InputMessage& m) {
  HandleGridInput(grid_, m, input_, 1);
}

sql::Connection& ListGrid::Conn() {
  if (!context_->connection) throw std::logic_error("ListGrid: the list context has no connection");
  return *context_->connection;
}

ListGrid::Page& ListGrid::At(int page) {
  if (page < 0 || page >= int(pages_.size())) {
    throw std::out_of_range("list page " + std::to_string(page) +
                            " (pages: " + std::to_string(pages_.size()) + ")");
  }
  return pages_[size_t(page)];
}

void ListGrid::SetPageCount(int pages) {
  pages_.resize(size_t(std::max(pages, 1)));
  if (current_ >= int(pages_.size())) SetCurrentPage(0);
}

void ListGrid::SetCurrentPage(int page) {
  Page& p = At(page);
  if (page == current_ && current_ < int(pages_.size())) return;
  current_ = page;
  if (p.laidOut && p.listNumber == listSet_.ListNumber()) {
    Display(p);
  } else {
    view_.Clear();
  }
}

void ListGrid::SetPageRecordset(int page, sql::Resultset resultset) {
  Page& p = At(page);
  p.rs = std::move(resultset);
  p.source = SourceOf(p.rs);
  p.query.reset();  // the window's query is the page's now
  p.rowCount = p.rs.IsOpen() ? p.rs.RowCount() : 0;
  p.laidOut = false;
}

void ListGrid::PreparePage(int page) {
  Page& p = At(page);
  current_ = page;
  p.table = p.rs.IsOpen() ? ReadAll(p.rs) : ValueTable{};
  p.laidOut = true;
  p.listNumber = listSet_.ListNumber();
  Display(p);
}

std::string ListGrid::CellDisplay(const sql::Value& v, int col) {
  if (v.IsNull()) return {};
  int field = col - 1;
  if (col < 2 || field > listSet_.FieldCount()) return v.AsText();
  const ListField& f = listSet_.Field(field);
  std::string type = base::Upper(f.type);
  if (type == "BOOLEAN") return v.AsInt() != 0 ? "√" : "";
  if (!IsNumericType(type)) return v.AsText();
  double number = 0;
  if (v.IsText() && !ParseNumber(v.Text(), number)) return v.AsText();
  if (!v.IsText()) number = v.AsDouble();
  if (type == "INTEGER" || type == "LONG") return sql::FormatNumber(number);
  int decimals = f.dataKind == 2   ? context_->numberDecimals
                 : f.dataKind == 5 ? context_->amountDecimals
                                   : f.decimals;
  if (number == 0) return {};  // amounts show nothing for zero
  return FormatNumber(number, NumberFormatOf(decimals));
}

void ListGrid::Display(Page& p) {
  layingOut_ = true;
  const ValueTable& t = p.table;
  int fields = listSet_.FieldCount();
  int cols = t.cols > 0 ? t.cols : 2 + fields;
  grid_.SetRedraw(false);
  grid_.Clear();
  grid_.SetRows(1 + t.rows);
  grid_.SetCols(cols);
  grid_.SetFixedRows(1);
  grid_.SetFixedCols(std::min(cols, 2 + listSet_.FrozenCount()));
  p.viewFieldIDs.assign(size_t(std::max(cols - 2, 0)), 0);
  for (int c = 0; c < cols; ++c) {
    int field = c - 1;
    bool isField = c >= 2 && field <= fields;
    std::string name = c < t.cols ? t.names[size_t(c)] : std::string();
    grid_.SetTextMatrix(0, c, isField ? listSet_.FieldCaption(field) : name);
    int width = c == 0    ? 0
                : c == 1  ? kMarkWidth
                : isField ? std::max(listSet_.FieldWidth(field), kMinWidth)
                          : kOtherWidth;
    grid_.SetColWidth(c, width);
    bool right = isField && IsNumericType(listSet_.FieldType(field)) &&
                 base::Upper(listSet_.FieldType(field)) != "BOOLEAN";
    grid_.SetColAlignment(c, c == 1  ? ui::flexAlignCenterCenter
                             : right ? ui::flexAlignRightCenter
                                     : ui::flexAlignLeftCenter);
    grid_.SetFixedAlignment(c, ui::flexAlignCenterCenter);
    if (isField) p.viewFieldIDs[size_t(c - 2)] = listSet_.Field(field).viewFieldID;
  }
  for (int r = 0; r < t.rows; ++r) {
    for (int c = 0; c < t.cols; ++c) grid_.SetTextMatrix(r + 1, c, CellDisplay(t.At(r, c), c));
  }
  int row = t.rows == 0 ? 0 : std::clamp(p.row, 1, t.rows);
  grid_.SetTopRow(1);
  grid_.SetRow(row);
  if (row > 0) grid_.ShowCell(row, std::min(grid_.FixedCols(), cols - 1));
  p.row = row;
  ApplyArrow();
  grid_.SetRedraw(true);
  layingOut_ = false;
}

void ListGrid::ApplyArrow() {
  for (int c = 2; c < grid_.Cols(); ++c) {
    const std::string& text = grid_.TextMatrix(0, c);
    std::string caption = WithoutArrow(text);
    if (sortColumn_ >= 1 && c == sortColumn_ + 1) caption += sortOrder_ == 2 ? kArrowDown : kArrowUp;
    if (caption != text) grid_.SetTextMatrix(0, c, caption);
  }
}

void ListGrid::Refresh() {
  ApplyArrow();
  grid_.Refresh();
}

void ListGrid::SetSortColumn(int column) {
  sortColumn_ = column;
  ApplyArrow();
}

void ListGrid::SetSortOrder(int order) {
  if (order != 1 && order != 2) throw std::out_of_range("sort order " + std::to_string(order) + " (1 or 2)");
  sortOrder_ = order;
  ApplyArrow();
}

void ListGrid::FindText(std::string_view text) {
  if (text.empty()) return;
  Page& p = pages_[size_t(current_)];
  if (!p.laidOut) return;
  int col = sortColumn_ >= 1 ? sortColumn_ + 1 : 2;
  if (col >= p.table.cols) return;
  for (int r = 0; r < p.table.rows; ++r) {
    if (BeginsWith(p.table.At(r, col).AsText(), text) || BeginsWith(grid_.TextMatrix(r + 1, col), text)) {
      grid_.SetRow(r + 1);
      grid_.ShowCell(r + 1, col);
      return;
    }
  }
}

void ListGrid::SaveLayout() {
  Page& p = pages_[size_t(current_)];
  if (!p.laidOut || p.listNumber != listSet_.ListNumber() || p.listNumber == 0) return;
  bool changed = false;
  int fields = listSet_.FieldCount();
  for (int c = 2; c < grid_.Cols() && c - 2 < int(p.viewFieldIDs.size()); ++c) {
    int field = c - 1;
    std::int32_t id = p.viewFieldIDs[size_t(c - 2)];
    if (id != 0 && !listSet_.FieldOfViewField(id, field)) continue;
    if (field < 1 || field > fields) continue;
    int width = grid_.ColWidth(c);
    if (listSet_.FieldWidth(field) != width) {
      listSet_.SetFieldWidth(field, width);
      changed = true;
    }
  }
  if (changed && listSet_.UserListID() > 0) listSet_.Save();
}

// ---------------------------------------------------------------- the grid's own page queries

void ListGrid::SetPageQuery(int page, PageQuery query) {
  At(page).query = std::move(query);
}

std::string ListGrid::WhereText(int page, std::string& tables) {
  const PageQuery& q = *At(page).query;
  std::string conditions;
  listSet_.QueryParts(conditions, tables);
  tables += listSet_.ExtraTables();
  conditions += listSet_.ExtraConditions();
  auto add = [&conditions](const std::string& part) {
    if (part.empty()) return;
    conditions = conditions.empty() ? part : conditions + " And " + part;
  };
  if (!showAll_) add(q.activeOnly);
  add(q.conditions);
  return conditions;
}

std::string ListGrid::PageSql(int page) {
  Page& p = At(page);
  if (!p.query) return {};
  std::string fields = listSet_.FieldList(), tables;
  std::string conditions = WhereText(page, tables);
  if (IsBlank(fields) || IsBlank(tables)) return {};
  const PageQuery& q = *p.query;
  std::string sql =
      "Select " + q.leadingColumns + (q.leadingColumns.empty() ? "" : ",") + fields + " " + tables;
  if (!conditions.empty()) sql += " Where " + conditions;
  if (!q.orderBy.empty()) {
    sql += q.orderBy;
  } else if (sortColumn_ >= 1 && sortColumn_ <= listSet_.FieldCount()) {
    sql += " Order By " + std::to_string(sortColumn_ + 2) + (sortOrder_ == 2 ? " Desc" : " Asc");
  }
  return sql;
}

std::string ListGrid::PageCountSql(int page) {
  if (!At(page).query) return {};
  std::string tables;
  std::string conditions = WhereText(page, tables);
  if (IsBlank(tables)) return {};
  return "Select Count(*) As Num " + tables + (conditions.empty() ? "" : " Where " + conditions);
}

void ListGrid::LoadPage(int page) {
  Page& p = At(page);
  std::string sql = PageSql(page);
  if (sql.empty()) {
    p.rs = sql::Resultset();
    p.source.clear();
    p.rowCount = 0;
  } else {
    sql::Resultset count = Conn().OpenResultset(PageCountSql(page));
    p.rs = Conn().OpenResultset(sql);
    p.source = sql;
    p.rowCount = count.Eof() ? p.rs.RowCount() : std::int32_t(count.Get(0).AsInt());
  }
  PreparePage(page);
}

void ListGrid::ReloadPage(int page) {
  Page& p = At(page);
  if (p.query) {
    LoadPage(page);
    return;
  }
  if (!p.source.empty()) {
    p.rs = Conn().OpenResultset(p.source);
    p.rowCount = p.rs.RowCount();
  }
  PreparePage(page);
}

// ---------------------------------------------------------------- View

int ListGrid::GridView::Row() {
  return g_.grid_.Rows() > 1 ? g_.grid_.Row() : 0;
}

void ListGrid::GridView::SetRow(int row) {
  if (row >= 0 && row < g_.grid_.Rows()) g_.grid_.SetRow(row);
}

int ListGrid::GridView::Rows() {
  return g_.grid_.Rows();
}

std::string ListGrid::GridView::CellText(int row, int col) {
  return g_.grid_.TextMatrix(row, col);
}

void ListGrid::GridView::SetCellText(int row, int col, std::string_view text) {
  g_.grid_.SetTextMatrix(row, col, text);
}

sql::Value ListGrid::GridView::CellValue(int row, int col) {
  const Page& p = g_.pages_[size_t(g_.current_)];
  if (p.laidOut && row >= 1 && row < g_.grid_.Rows() && row <= p.table.rows && col >= 0 &&
      col < p.table.cols) {
    return p.table.At(row - 1, col);
  }
  return sql::Value(g_.grid_.TextMatrix(row, col));
}

int ListGrid::GridView::ColumnWidth(int col) {
  if (col < 0 || col >= g_.grid_.Cols()) return 0;
  return PixelsOfTwips(g_.grid_.ColWidth(col));
}

void ListGrid::GridView::SetColumnWidth(int col, int pixels) {
  if (col >= 0 && col < g_.grid_.Cols()) g_.grid_.SetColWidth(col, TwipsOfPixels(std::max(pixels, 0)));
}

host::HitInfo ListGrid::GridView::HitTest(float x, float y) {
  const ui::FlexGrid& grid = g_.grid_;
  host::HitInfo hit;
  int row = grid.RowAt(int(y)), col = grid.ColAt(int(x));
  if (row < 0 || col < 0) return hit;
  hit.Row = row;
  hit.Col = col;
  hit.Area = row < grid.FixedRows() ? host::HitArea::Header
             : col == 1             ? host::HitArea::MarkColumn
                                    : host::HitArea::Cell;
  return hit;
}

void ListGrid::GridView::Clear() {
  g_.layingOut_ = true;
  g_.grid_.Clear();
  g_.grid_.SetRows(1);
  g_.layingOut_ = false;
}

void ListGrid::GridView::Redraw() {
  g_.grid_.SetRedraw(true);
  g_.grid_.Refresh();
}

// ---------------------------------------------------------------- printing

PrintTable ListGrid::PrintOut::Table(sql::Resultset* resultset) const {
  ListGrid& g = g_;
  const ui::FlexGrid& grid = g.grid_;
  PrintTable t;
  std::vector<int> shown;
  for (int c = 1; c < grid.Cols(); ++c) {
    if (grid.ColWidth(c) <= 0) continue;
    shown.push_back(c);
    int align = grid.ColAlignment(c);
    t.columns.push_back(
        {grid.ColWidth(c), align >= ui::flexAlignRightTop && align <= ui::flexAlignRightBottom});
  }
  t.header.emplace_back();
  for (int c : shown) t.header[0].push_back(grid.TextMatrix(0, c));
  Page& p = g.pages_[size_t(g.current_)];
  if (resultset == nullptr || resultset == &p.rs) {
    for (int r = 1; r < grid.Rows(); ++r) {
      std::vector<std::string> row;
      for (int c : shown) row.push_back(grid.TextMatrix(r, c));
      t.rows.push_back(std::move(row));
    }
    return t;
  }
  ValueTable values = ReadAll(*resultset);
  for (int r = 0; r < values.rows; ++r) {
    std::vector<std::string> row;
    for (int c : shown) row.push_back(c < values.cols ? g.CellDisplay(values.At(r, c), c) : std::string());
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace suite
