// The host's list grid: drawn into a picture box, it shows pages, each with its own static result set
// and record count.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace sql {
class Resultset;
}

namespace host {

class ListView;
class ListSet;

class ListGrid {
 public:
  virtual ~ListGrid() = default;

  virtual void AttachWindow(ui::PictureBox& box) = 0;

  virtual int PageCount() = 0;
  virtual void SetPageCount(int pages) = 0;
  virtual int CurrentPage() = 0;
  virtual void SetCurrentPage(int page) = 0;

  // The page shows the result set, which the grid keeps; PageRecordset gives it back for positioning.
  virtual void SetPageRecordset(int page, sql::Resultset resultset) = 0;
  virtual sql::Resultset& PageRecordset(int page) = 0;
  virtual void SetPageRowCount(int page, std::int32_t count) = 0;  // the count used for scrolling
  virtual std::int32_t PageRowCount(int page) = 0;

  virtual void PreparePage(int page) = 0;  // lays the page out
  virtual void Refresh() = 0;              // redraws
  virtual void ReloadPage(int page) = 0;   // reruns the page's current query

  virtual bool ShowAll() = 0;
  virtual void SetShowAll(bool value) = 0;

  // The sort column (list-field index less 1), its field name and order (1 ascending, 2 descending);
  // the sort column's caption ends with "↑" or "↓".
  virtual int SortColumn() = 0;
  virtual void SetSortColumn(int column) = 0;
  virtual std::string SortField() = 0;
  virtual void SetSortField(std::string_view field) = 0;
  virtual int SortOrder() = 0;
  virtual void SetSortOrder(int order) = 0;

  // Moves the current row to the first row whose sort-column value matches the text.
  virtual void FindText(std::string_view text) = 0;

  virtual void SaveLayout() = 0;  // keeps column widths and order (before reloads and on close)

  virtual ListView& View() = 0;
  virtual host::ListSet& ListSet() = 0;
};

}  // namespace host
