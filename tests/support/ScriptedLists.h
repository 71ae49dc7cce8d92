// In-memory host list objects for tests: list settings from definitions the test writes, a list grid
// and a report grid that show their result sets as a table of texts, and a printer that records. A test
// host uses them instead of the reference host's list library only when made with HostLists::Scripted.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/HitInfo.h"
#include "host/ListFactory.h"
#include "host/ListGrid.h"
#include "host/ListPrinter.h"
#include "host/ListSet.h"
#include "host/ListView.h"
#include "host/PrintLayout.h"
#include "host/ReportGrid.h"
#include "sql/Resultset.h"

namespace support {

// One column of a list: caption, SQL expression, type and size, sorting and width. ViewFieldID
// links it to a view field for FieldOfViewField.
struct ListField {
  std::string Caption;
  std::string Name;  // SQL expression
  std::string Type = "STRING";
  int Size = 20;
  int Decimals = 0;
  int DataKind = 0;
  bool Sortable = true;
  int SortOrder = 0;
  int Width = 1200;
  std::int32_t ViewFieldID = 0;
};

// A list definition with the operator's settings (what the host keeps in View1/ViewField, List,
// ListField and ListCond).
struct ListDefinition {
  std::vector<ListField> Fields;
  std::string Conditions;  // stored filter, without Where
  std::string Tables;      // "From ..."
  std::string ExtraTables;
  std::string ExtraConditions;
  std::string ListCondition;
  std::string GroupBy;
  int Frozen = 0;
};

// One recorded printer call. Kind tells which method made it; PrintRights is whatever Init last
// set.
struct PrintCall {
  std::string Kind;  // "Print", "PrintSetup" or "PrintGrid"
  std::int32_t PrintRights = 0;
  std::int32_t ReportNumber = 0;
  int PrintKind = 0;
  std::string Title;
  std::string Subtitle;
  std::vector<std::string> Captions;  // of the layout printed
};

// State shared by every list object of one scripted host.
struct ListLibrary {
  // Definitions are the saved copies. A ScriptedListSet works on its own copy until Save writes it
  // back.
  std::map<std::int32_t, ListDefinition> Definitions;
  std::map<std::int32_t, std::int32_t> UserListIDs;  // list number -> the operator's stored list
  std::int32_t NextUserListID = 1;
  bool ColumnDialogAnswer = false;
  std::vector<std::int32_t> ColumnDialogs;  // list numbers the dialog was opened for
  std::vector<std::int32_t> Saves;          // list numbers saved
  std::vector<PrintCall> Prints;
  // Returned by every HitTest of the views and report grids, whatever the coordinates.
  host::HitInfo NextHit;  // what the next HitTest reports
};

// Its captions are filled from the header row by the views' PrintLayout, and the printer copies
// them into PrintCall.
class ScriptedPrintLayout : public host::PrintLayout {
 public:
  std::vector<std::string> Captions;
};

class ScriptedListSet : public host::ListSet {
 public:
  explicit ScriptedListSet(ListLibrary& lib) : lib_(lib) {}

  int ListMode() override { return mode_; }
  void SetListMode(int mode) override { mode_ = mode; }
  // Copies the library's definition, or an empty one for an unknown number, so edits made later
  // are not seen by the library until Save.
  void SetListID(std::int32_t n) override {
    number_ = n;
    auto it = lib_.Definitions.find(n);
    def_ = it == lib_.Definitions.end() ? ListDefinition{} : it->second;
  }
  std::int32_t ListNumber() override { return number_; }
  // Gives 0 for a list number that has no stored list.
  std::int32_t UserListID() override {
    auto it = lib_.UserListIDs.find(number_);
    return it == lib_.UserListIDs.end() ? 0 : it->second;
  }
  // A new user list ID is given only on the first save of a number. Every save overwrites the
  // library's definition and is recorded in Saves.
  void Save() override {
    if (UserListID() <= 0) lib_.UserListIDs[number_] = lib_.NextUserListID++;
    lib_.Definitions[number_] = def_;
    lib_.Saves.push_back(number_);
  }

  int FieldCount() override { return static_cast<int>(def_.Fields.size()); }
  // A negative count gives no fields; new fields take ListField's defaults.
  void SetFieldCount(int n) override { def_.Fields.resize(std::max(0, n)); }
  std::string FieldCaption(int k) override { return F(k) ? F(k)->Caption : ""; }
  void SetFieldCaption(int k, std::string_view v) override {
    if (F(k)) F(k)->Caption = v;
  }
  std::string FieldName(int k) override { return F(k) ? F(k)->Name : ""; }
  std::string FieldType(int k) override { return F(k) ? F(k)->Type : ""; }
  void SetFieldType(int k, std::string_view v) override {
    if (F(k)) F(k)->Type = v;
  }
  int FieldSize(int k) override { return F(k) ? F(k)->Size : 0; }
  int FieldDecimals(int k) override { return F(k) ? F(k)->Decimals : 0; }
  int FieldDataKind(int k) override { return F(k) ? F(k)->DataKind : 0; }
  int FrozenCount() override { return def_.Frozen; }
  // Swaps only when both positions are in range; otherwise nothing moves.
  void MoveField(int k, int neighbour) override {
    if (F(k) && F(neighbour)) std::swap(*F(k), *F(neighbour));
  }
  // Out-of-range fields count as not sortable.
  bool FieldSortable(int k) override { return F(k) && F(k)->Sortable; }
  int FieldSortOrder(int k) override { return F(k) ? F(k)->SortOrder : 0; }
  void SetFieldSortOrder(int k, int v) override {
    if (F(k)) F(k)->SortOrder = v;
  }
  int FieldWidth(int k) override { return F(k) ? F(k)->Width : 0; }
  void SetFieldWidth(int k, int v) override {
    if (F(k)) F(k)->Width = v;
  }
  // Joins the names with commas, for example "a,b,c", and gives an empty string when there are no
  // fields.
  std::string FieldList() override {
    std::string out;
    for (const auto& f : def_.Fields) out += (out.empty() ? "" : ",") + f.Name;
    return out;
  }
  void QueryParts(std::string& conditions, std::string& tables) override {
    conditions = def_.Conditions;
    tables = def_.Tables;
  }
  std::string ExtraTables() override { return def_.ExtraTables; }
  std::string ExtraConditions() override { return def_.ExtraConditions; }
  std::string ListCondition() override { return def_.ListCondition; }
  std::string GroupByText() override { return def_.GroupBy; }
  // Sets field to the 1-based position of the first match and leaves it untouched when nothing
  // matches.
  bool FieldOfViewField(std::int32_t viewFieldID, int& field) override {
    for (std::size_t i = 0; i < def_.Fields.size(); ++i)
      if (def_.Fields[i].ViewFieldID == viewFieldID) {
        field = static_cast<int>(i) + 1;
        return true;
      }
    return false;
  }
  // Records the call and returns the scripted answer without changing the definition.
  bool ColumnDialog(std::int32_t listNumber) override {
    lib_.ColumnDialogs.push_back(listNumber);
    return lib_.ColumnDialogAnswer;
  }
  // Takes back only the saved conditions, keeping the copy's other edits. An unknown list number
  // keeps the current conditions.
  void ReloadConditions() override {
    auto it = lib_.Definitions.find(number_);
    if (it != lib_.Definitions.end()) def_.Conditions = it->second.Conditions;
  }

  ListDefinition& Definition() { return def_; }

 private:
  // Fields are numbered from 1; any k outside 1..FieldCount gives nullptr, so getters return
  // defaults and setters do nothing.
  ListField* F(int k) { return k >= 1 && k <= FieldCount() ? &def_.Fields[k - 1] : nullptr; }
  ListLibrary& lib_;
  int mode_ = 0;
  std::int32_t number_ = 0;
  ListDefinition def_;
};

// Reads every row of a result set into texts and values (row 0: the column names), leaving it on its
// first row.
inline void Snapshot(sql::Resultset& rs, std::vector<std::vector<sql::Value>>& rows,
                     std::vector<std::string>& names) {
  // A closed result set leaves both outputs empty. An open one with no rows gives names only,
  // without moving the cursor.
  rows.clear();
  names.clear();
  if (!rs.IsOpen()) return;
  for (int c = 0; c < rs.ColumnCount(); ++c) names.push_back(rs.ColumnName(c));
  if (rs.RowCount() == 0) return;
  rs.MoveFirst();
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<sql::Value> row;
    for (int c = 0; c < rs.ColumnCount(); ++c) row.push_back(rs.Get(c));
    rows.push_back(std::move(row));
  }
  rs.MoveFirst();
}

class ScriptedListGrid;

class ScriptedListView : public host::ListView {
 public:
  explicit ScriptedListView(ListLibrary& lib) : lib_(lib) {}
  // Row 0 is the header, data rows run from 1 to the number of rows read.
  int Row() override { return row_; }
  void SetRow(int row) override { row_ = row; }
  // Counts the header row too: three data rows give 4.
  int Rows() override { return static_cast<int>(rows_.size()) + 1; }
  std::string CellText(int row, int col) override {
    // Texts set through SetCellText win over the header and the data. CellValue below ignores
    // them.
    auto it = edits_.find({row, col});
    if (it != edits_.end()) return it->second;
    if (row == 0) return col >= 0 && col < static_cast<int>(names_.size()) ? names_[col] : "";
    const sql::Value* v = Cell(row, col);
    return v ? v->AsText() : "";
  }
  void SetCellText(int row, int col, std::string_view text) override {
    edits_[{row, col}] = std::string(text);
  }
  sql::Value CellValue(int row, int col) override {
    const sql::Value* v = Cell(row, col);
    return v ? *v : sql::Value();
  }
  // Columns whose width was never set report 80.
  int ColumnWidth(int col) override { return widths_.count(col) ? widths_[col] : 80; }
  void SetColumnWidth(int col, int px) override { widths_[col] = px; }
  host::HitInfo HitTest(float, float) override { return lib_.NextHit; }
  // Keeps the column names, widths and the current row; only the data and edited texts are
  // dropped.
  void Clear() override {
    rows_.clear();
    edits_.clear();
    ++Clears;
  }
  void Redraw() override { ++Redraws; }
  // Captions come from row 0 through CellText, so edited header texts are printed.
  const host::PrintLayout& PrintLayout() override {
    layout_.Captions.clear();
    for (int c = 0; c < static_cast<int>(names_.size()); ++c) layout_.Captions.push_back(CellText(0, c));
    return layout_;
  }

  // Edits are dropped before a new result set is read. The current row becomes 1 when there is
  // data and 0 when there is none.
  void Load(sql::Resultset& rs) {
    edits_.clear();
    Snapshot(rs, rows_, names_);
    row_ = rows_.empty() ? 0 : 1;
  }
  int Clears = 0;
  int Redraws = 0;

 private:
  const sql::Value* Cell(int row, int col) const {
    if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
    const auto& r = rows_[row - 1];
    return col >= 0 && col < static_cast<int>(r.size()) ? &r[col] : nullptr;
  }
  ListLibrary& lib_;
  std::vector<std::vector<sql::Value>> rows_;
  std::vector<std::string> names_;
  std::map<std::pair<int, int>, std::string> edits_;
  std::map<int, int> widths_;
  int row_ = 0;
  ScriptedPrintLayout layout_;
};

class ScriptedListGrid : public host::ListGrid {
 public:
  explicit ScriptedListGrid(ListLibrary& lib) : lib_(lib), view_(lib), set_(lib) {}

  void AttachWindow(ui::PictureBox& box) override { Box = &box; }
  int PageCount() override { return static_cast<int>(pages_.size()); }
  void SetPageCount(int n) override { pages_.resize(std::max(0, n)); }
  int CurrentPage() override { return current_; }
  void SetCurrentPage(int page) override { current_ = page; }
  // Page indices start at 0 and must be within the page count set through SetPageCount; At throws
  // std::out_of_range otherwise.
  void SetPageRecordset(int page, sql::Resultset rs) override { At(page).rs = std::move(rs); }
  sql::Resultset& PageRecordset(int page) override { return At(page).rs; }
  void SetPageRowCount(int page, std::int32_t n) override { At(page).count = n; }
  std::int32_t PageRowCount(int page) override { return At(page).count; }
  // Only the current page fills the view, so a caller sets the current page before preparing it.
  void PreparePage(int page) override {
    if (page == current_) view_.Load(At(page).rs);
  }
  void Refresh() override { ++Refreshes; }
  void ReloadPage(int page) override {
    ++Reloads;
    PreparePage(page);
  }
  bool ShowAll() override { return showAll_; }
  void SetShowAll(bool v) override { showAll_ = v; }
  int SortColumn() override { return sortColumn_; }
  void SetSortColumn(int c) override { sortColumn_ = c; }
  std::string SortField() override { return sortField_; }
  void SetSortField(std::string_view f) override { sortField_ = f; }
  int SortOrder() override { return sortOrder_; }
  void SetSortOrder(int o) override { sortOrder_ = o; }
  // Moves to the first row whose sort-column text begins with the text. List field k is view column
  // k + 1 (column 0 holds the key), as in the reference host's list grid.
  void FindText(std::string_view text) override {
    LastFind = text;
    for (int r = 1; r < view_.Rows(); ++r)
      if (view_.CellText(r, sortColumn_ + 1).starts_with(text)) {
        view_.SetRow(r);
        return;
      }
  }
  void SaveLayout() override { ++LayoutSaves; }
  host::ListView& View() override { return view_; }
  host::ListSet& ListSet() override { return set_; }

  ui::PictureBox* Box = nullptr;
  std::string LastFind;
  int Refreshes = 0, Reloads = 0, LayoutSaves = 0;

 private:
  struct Page {
    sql::Resultset rs;
    std::int32_t count = 0;
  };
  Page& At(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) throw std::out_of_range("list grid page");
    return pages_[page];
  }
  ListLibrary& lib_;
  std::vector<Page> pages_;
  int current_ = 0;
  bool showAll_ = false;
  // Sorting starts ascending on column 0.
  int sortColumn_ = 0, sortOrder_ = 1;
  std::string sortField_;
  ScriptedListView view_;
  ScriptedListSet set_;
};

class ScriptedListPrinter : public host::ListPrinter {
 public:
  explicit ScriptedListPrinter(ListLibrary& lib) : lib_(lib) {}
  void Init(std::int32_t rights) override { rights_ = rights; }
  // The report number is left unchanged, and the print kind is recorded as 0.
  void Print(sql::Connection&, sql::Resultset&, const host::PrintLayout& layout, std::int32_t& report,
             std::string_view title, std::string_view subtitle) override {
    lib_.Prints.push_back(Call("Print", report, 0, title, subtitle, &layout));
  }
  void PrintSetup(sql::Connection&, const host::PrintLayout& layout, std::int32_t report,
                  std::string_view title) override {
    lib_.Prints.push_back(Call("PrintSetup", report, 0, title, "", &layout));
  }
  // Grid prints carry no report number and no captions.
  void PrintGrid(sql::Connection&, ui::FlexGrid&, int kind, std::string_view title,
                 std::string_view subtitle) override {
    lib_.Prints.push_back(Call("PrintGrid", 0, kind, title, subtitle, nullptr));
  }

 private:
  PrintCall Call(const char* kind, std::int32_t report, int printKind, std::string_view title,
                 std::string_view subtitle, const host::PrintLayout* layout) {
    PrintCall c{kind, rights_, report, printKind, std::string(title), std::string(subtitle), {}};
    // Captions are copied only from this file's layouts; a nullptr or other layout leaves them
    // empty.
    if (auto* l = dynamic_cast<const ScriptedPrintLayout*>(layout)) c.Captions = l->Captions;
    return c;
  }
  ListLibrary& lib_;
  std::int32_t rights_ = 0;
};

class ScriptedReportGrid : public host::ReportGrid {
 public:
  explicit ScriptedReportGrid(ListLibrary& lib) : lib_(lib) {}

  void AttachWindow(ui::PictureBox& box) override { Box = &box; }
  // The grid keeps only a pointer to the result set, which must outlive the binding. Every fixed
  // row gets the column names, and data fills from row fixed_ on. For example, with 1 fixed row
  // and 5 rows, rows 1 to 4 take the first four data rows and the rest are dropped. Columns beyond
  // cols or the result set stay empty.
  void Bind(sql::Resultset& rs, int rows, int cols) override {
    bound_ = &rs;
    std::vector<std::vector<sql::Value>> data;
    std::vector<std::string> names;
    Snapshot(rs, data, names);
    SetRows(rows);
    SetCols(cols);
    for (int h = 0; h < fixed_; ++h)
      for (int c = 0; c < cols && c < static_cast<int>(names.size()); ++c)
        cells_[h][c] = sql::Value(names[c]);
    for (int r = 0; r < static_cast<int>(data.size()) && r + fixed_ < rows; ++r)
      for (int c = 0; c < cols && c < static_cast<int>(data[r].size()); ++c)
        cells_[r + fixed_][c] = data[r][c];
  }
  // Leaves only the fixed rows, so the header texts stay.
  void Unbind() override {
    bound_ = nullptr;
    SetRows(fixed_);
  }
  void Refresh() override { ++Refreshes; }
  int Rows() override { return static_cast<int>(cells_.size()); }
  // A negative count gives no rows; new rows are padded to the current column count.
  void SetRows(int rows) override {
    cells_.resize(std::max(0, rows));
    for (auto& r : cells_) r.resize(cols_);
  }
  int Cols() override { return cols_; }
  void SetCols(int cols) override {
    cols_ = std::max(0, cols);
    for (auto& r : cells_) r.resize(cols_);
  }
  int FixedRows() override { return fixed_; }
  void SetFixedRows(int rows) override { fixed_ = rows; }
  std::string CellText(int row, int col) override { return In(row, col) ? cells_[row][col].AsText() : ""; }
  void SetCellText(int row, int col, std::string_view text) override {
    if (In(row, col)) cells_[row][col] = sql::Value(text);
  }
  sql::Value CellValue(int row, int col) override { return In(row, col) ? cells_[row][col] : sql::Value(); }
  // Columns whose width was never set report 64; unset columns are not hidden.
  int ColumnWidth(int col) override { return widths_.count(col) ? widths_[col] : 64; }
  void SetColumnWidth(int col, int px) override { widths_[col] = px; }
  bool ColumnHidden(int col) override { return hidden_.count(col) && hidden_[col]; }
  void SetColumnHidden(int col, bool hidden) override { hidden_[col] = hidden; }
  void SetColumnFormat(int col, std::string_view format) override { Formats[col] = format; }
  void MergeHeaderCells(int r1, int c1, int r2, int c2) override { Merges.push_back({r1, c1, r2, c2}); }
  void SetFont(std::string_view name, float size) override {
    FontName = name;
    FontSize = size;
  }
  int Row() override { return row_; }
  // AfterRowChange is called only when the row actually changes, so setting the same row twice
  // fires it once.
  void SetRow(int row) override {
    if (row == row_) return;
    row_ = row;
    AfterRowChange(row);
  }
  host::HitInfo HitTest(float, float) override { return lib_.NextHit; }
  // One caption for each column, taken from row 0.
  const host::PrintLayout& PrintLayout() override {
    layout_.Captions.clear();
    for (int c = 0; c < cols_; ++c) layout_.Captions.push_back(CellText(0, c));
    return layout_;
  }

  sql::Resultset* Bound() const { return bound_; }
  ui::PictureBox* Box = nullptr;
  std::map<int, std::string> Formats;
  std::vector<std::vector<int>> Merges;
  std::string FontName;
  float FontSize = 0;
  int Refreshes = 0;

 private:
  bool In(int r, int c) const { return r >= 0 && r < static_cast<int>(cells_.size()) && c >= 0 && c < cols_; }
  ListLibrary& lib_;
  sql::Resultset* bound_ = nullptr;
  std::vector<std::vector<sql::Value>> cells_;
  int cols_ = 0, fixed_ = 1, row_ = 0;
  std::map<int, int> widths_;
  std::map<int, bool> hidden_;
  ScriptedPrintLayout layout_;
};

class ScriptedListFactory : public host::ListFactory {
 public:
  explicit ScriptedListFactory(ListLibrary& lib) : lib_(lib) {}
  // Every object made here shares the one library, so a definition saved through one list set is
  // seen by the next.
  std::unique_ptr<host::ListGrid> NewListGrid() override { return std::make_unique<ScriptedListGrid>(lib_); }
  std::unique_ptr<host::ListSet> NewListSet() override { return std::make_unique<ScriptedListSet>(lib_); }
  std::unique_ptr<host::ListPrinter> NewListPrinter() override {
    return std::make_unique<ScriptedListPrinter>(lib_);
  }
  std::unique_ptr<host::ReportGrid> NewReportGrid() override {
    return std::make_unique<ScriptedReportGrid>(lib_);
  }

 private:
  ListLibrary& lib_;
};

}  // namespace support
