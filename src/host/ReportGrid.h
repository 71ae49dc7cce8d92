// The host's report grid: drawn into a picture box and bound to an open static result set. Rows and
// columns count from 0; the header rows come first (FixedRows), the data rows follow.
#pragma once
#include <string>
#include <string_view>

#include "host/Event.h"
#include "host/HitInfo.h"
#include "host/Types.h"
#include "sql/Value.h"

namespace sql {
class Resultset;
}

namespace host {

class PrintLayout;

class ReportGrid {
 public:
  virtual ~ReportGrid() = default;

  virtual void AttachWindow(ui::PictureBox& box) = 0;

  // Shows the result set (which the caller keeps open) in rows x cols cells, header rows included.
  virtual void Bind(sql::Resultset& resultset, int rows, int cols) = 0;
  virtual void Unbind() = 0;  // detaches the result set and clears the grid
  virtual void Refresh() = 0;

  virtual int Rows() = 0;
  virtual void SetRows(int rows) = 0;
  virtual int Cols() = 0;
  virtual void SetCols(int cols) = 0;
  virtual int FixedRows() = 0;  // header rows
  virtual void SetFixedRows(int rows) = 0;

  virtual std::string CellText(int row, int col) = 0;  // header or data text as shown
  virtual void SetCellText(int row, int col, std::string_view text) = 0;
  virtual sql::Value CellValue(int row, int col) = 0;  // the value behind a data cell

  virtual int ColumnWidth(int col) = 0;  // pixels
  virtual void SetColumnWidth(int col, int pixels) = 0;
  virtual bool ColumnHidden(int col) = 0;
  virtual void SetColumnHidden(int col, bool hidden) = 0;
  // Display format of a numeric column ("" = shown as stored).
  virtual void SetColumnFormat(int col, std::string_view format) = 0;
  // Merges header cells into one (row1..row2, col1..col2).
  virtual void MergeHeaderCells(int row1, int col1, int row2, int col2) = 0;
  virtual void SetFont(std::string_view name, float size) = 0;

  virtual int Row() = 0;  // the current row
  virtual void SetRow(int row) = 0;
  virtual HitInfo HitTest(float x, float y) = 0;  // mouse position in twips

  virtual const host::PrintLayout& PrintLayout() = 0;

  Event<int> AfterRowChange;                      // the new current row
  Event<int, int, bool&> BeforeEdit;              // row, column, cancel: setting cancel refuses the edit
  Event<const std::string&, bool&> BeforeChange;  // new value, cancel
};

}  // namespace host
