// The host's list grid: pages, each with its own static result set and record count, drawn into a
// picture box through a ui::FlexGrid model (ListGridSurface.h). Column 0 shows the row's ID (hidden),
// column 1 the mark column ("停用", "决算"), list field k column k + 1, under the ListSet's captions and
// widths; the sort column's caption ends with "↑" or "↓". The windows build their queries and hand the
// result sets over; the grid can also build a page's query itself from the list settings (SetPageQuery),
// and ReloadPage reruns whichever query a page has.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/ListGrid.h"
#include "host/ListView.h"
#include "sql/Resultset.h"
#include "suite/ListGridFormat.h"
#include "suite/ListGridSurface.h"
#include "suite/ListSet.h"
#include "ui/FlexGrid.h"

namespace suite {

inline constexpr const char* kArrowUp = "↑";
inline constexpr const char* kArrowDown = "↓";

// The text less a trailing sort arrow.
std::string WithoutArrow(std::string_view caption);

class ListGrid final : public host::ListGrid, public GridSurface {
 public:
  explicit ListGrid(ListContextPtr context);
  ~ListGrid() override;

  void AttachWindow(ui::PictureBox& box) override;

  int PageCount() override { return int(pages_.size()); }
  void SetPageCount(int pages) override;
  int CurrentPage() override { return current_; }
  void SetCurrentPage(int page) override;

  void SetPageRecordset(int page, sql::Resultset resultset) override;
  sql::Resultset& PageRecordset(int page) override { return At(page).rs; }
  void SetPageRowCount(int page, std::int32_t count) override { At(page).rowCount = count; }
  std::int32_t PageRowCount(int page) override { return At(page).rowCount; }

  void PreparePage(int page) override;
  void Refresh() override;
  void ReloadPage(int page) override;

  bool ShowAll() override { return showAll_; }
  void SetShowAll(bool value) override { showAll_ = value; }

  int SortColumn() override { return sortColumn_; }
  void SetSortColumn(int column) override;
  std::string SortField() override { return sortField_; }
  void SetSortField(std::string_view field) override { sortField_ = field; }
  int SortOrder() override { return sortOrder_; }
  void SetSortOrder(int order) override;

  void FindText(std::string_view text) override;
  void SaveLayout() override;

  host::ListView& View() override { return view_; }
  host::ListSet& ListSet() override { return listSet_; }

  // ---- beyond the host interface
  suite::ListSet& Settings() { return listSet_; }
  // A query the grid builds from the list settings for a page:
  //   Select <leading>,<FieldList> <FROM text + ExtraTables>
  //   Where <stored conditions + ExtraConditions> [And <activeOnly> unless ShowAll] [And <conditions>]
  //   <orderBy, or " Order By " sort column + 2 " Asc"/" Desc">
  struct PageQuery {
    std::string leadingColumns;  // "T.lngID As ID,' ' As \"停用\"": the ID and mark columns
    std::string conditions;      // the page's own condition (organization), "" for none
    std::string activeOnly;      // what show-all lifts, "" for none
    std::string orderBy;         // " Order By ..."; "" sorts by the sort column
  };
  void SetPageQuery(int page, PageQuery query);
  // Runs the page's query and its count, hands both to the page and lays it out. A page whose list has
  // no field list or FROM text is emptied.
  void LoadPage(int page);
  std::string PageSql(int page);       // the list query LoadPage runs; "" when nothing can load
  std::string PageCountSql(int page);  // its count query
  const ui::FlexGrid& Grid() const { return grid_; }
  const ui::FlexGrid& SurfaceGrid() const override { return grid_; }

 private:
  struct Page {
    sql::Resultset rs;
    std::int32_t rowCount = 0;
    std::string source;  // the statement of the result set, when known: what ReloadPage reruns
    std::optional<PageQuery> query;
    ValueTable table;  // the rows as laid out
    bool laidOut = false;
    std::int32_t listNumber = 0;             // the list whose fields were laid out
    std::vector<std::int32_t> viewFieldIDs;  // per drawn column from 2 on: the field it shows
    int row = 0;                             // the current row while the page is not shown
  };

  class GridView final : public host::ListView {
   public:
    explicit GridView(ListGrid& grid) : g_(grid) {}
    int Row() override;
    void SetRow(int row) override;
    int Rows() override;
    std::string CellText(int row, int col) override;
    void SetCellText(int row, int col, std::string_view text) override;
    sql::Value CellValue(int row, int col) override;
    int ColumnWidth(int col) override;
    void SetColumnWidth(int col, int pixels) override;
    host::HitInfo HitTest(float x, float y) override;
    void Clear() override;
    void Redraw() override;
    const host::PrintLayout& PrintLayout() override { return g_.printLayout_; }

   private:
    ListGrid& g_;
  };
  class PrintOut final : public GridPrintLayout {
   public:
    explicit PrintOut(ListGrid& grid) : g_(grid) {}
    PrintTable Table(sql::Resultset* resultset) const override;

   private:
    ListGrid& g_;
  };

  Page& At(int page);
  sql::Connection& Conn();
  void Display(Page& p);
  std::string CellDisplay(const sql::Value& v, int col);
  void ApplyArrow();
  std::string WhereText(int page, std::string& tables);
  void OnInput(ui::InputMessage& m);

  ListContextPtr context_;
  suite::ListSet listSet_;
  ui::FlexGrid grid_;
  std::vector<Page> pages_;
  int current_ = 0;
  bool showAll_ = false;
  int sortColumn_ = 0;
  std::string sortField_;
  int sortOrder_ = 1;
  bool layingOut_ = false;  // the grid's current row moves because of a layout, not the user
  GridInputState input_;
  GridView view_{*this};
  PrintOut printLayout_{*this};
  GridAttachment attachment_{*this, grid_};
};

}  // namespace suite
