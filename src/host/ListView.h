// ListGrid.View: the drawn grid of a host list. Row 0 is the caption row; column 0 the row's ID.
#pragma once
#include <string>
#include <string_view>

#include "host/HitInfo.h"
#include "sql/Value.h"

namespace host {

class PrintLayout;

class ListView {
 public:
  virtual ~ListView() = default;

  virtual int Row() = 0;  // the current row
  virtual void SetRow(int row) = 0;
  virtual int Rows() = 0;  // caption row included

  virtual std::string CellText(int row, int col) = 0;  // as shown (caption texts in row 0)
  virtual void SetCellText(int row, int col, std::string_view text) = 0;
  virtual sql::Value CellValue(int row, int col) = 0;  // the value behind a data cell

  virtual int ColumnWidth(int col) = 0;  // pixels
  virtual void SetColumnWidth(int col, int pixels) = 0;

  virtual HitInfo HitTest(float x, float y) = 0;  // mouse position in twips

  virtual void Clear() = 0;
  virtual void Redraw() = 0;
  virtual const host::PrintLayout& PrintLayout() = 0;
};

}  // namespace host
