// A window with one flex grid, one editor of each kind and a Grid bound to them, for the grid tests.
//
// The grid is 7200 x 3000 twips (client 7140 x 2940 inside the 2-pixel border): a caption row and 8 data
// rows of 240 twips, the hidden key column 0 and four columns of 1500 twips, so everything shows and no
// scroll bar is needed. Columns: 1 "编码" (text), 2 "名称" (text), 3 "金额" (number), 4 "日期" (date).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "grid/Grid.h"
#include "grid/GridHost.h"
#include "grid/MemoryListSet.h"
#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/ComboBox.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/ListText.h"
#include "ui/TEdit.h"
#include "ui/TextBox.h"

namespace gridtest {

struct GridWindow : ui::Form {
  GridWindow() : ui::Form("frmGridTest") { Move(0, 0, 9000, 6000); }
  ui::FlexGrid msgGrid{this, "msgGrid"};
  ui::TextBox txtEdit{this, "txtEdit"};
  ui::TEdit tedEdit{this, "tedEdit"};
  ui::ListText ltxtEdit{this, "ltxtEdit"};
  ui::Calendar calEdit{this, "calEdit"};
  ui::CalEdit curEdit{this, "curEdit"};
  ui::ComboBox cboEdit{this, "cboEdit"};
  ui::TextBox txtOther{this, "txtOther"};
};

inline const std::vector<std::vector<std::string>> kRows = {
    {"1", "A01", "水泥", "1234.5", "2024-01-05"}, {"2", "b02", "钢材", "0", "2024-02-10"},
    {"3", "AB3", "木材", "20", "2024-03-15"},     {"4", "c04", "砂石", "5", "2024-04-20"},
    {"5", "ab5", "玻璃", "300", "2024-05-25"},    {"6", "D06", "涂料", "", "2024-06-30"},
    {"7", "E07", "管材", "7.25", "2024-07-04"},   {"8", "f08", "电缆", "-12", "2024-08-08"},
};

class GridTest : public ::testing::Test {
 protected:
  GridTest() : grid(host) {}

  // Fills the grid as a window does: size, captions, cells; then the column model and SetupStyle.
  void Fill(int dataRows = 8, bool setup = true) {
    ui::FlexGrid& g = w.msgGrid;
    grid.SetGrid(&g);
    grid.SetForm(&w);
    g.Move(0, 0, 7200, 3000);
    g.SetCols(5);
    g.SetRows(dataRows + 1);
    g.SetColWidth(-1, 1500);
    const char* captions[] = {"ID", "编码", "名称", "金额", "日期"};
    for (int c = 0; c < 5; ++c) g.SetTextMatrix(0, c, captions[c]);
    for (int r = 1; r <= dataRows; ++r)
      for (int c = 0; c < 5; ++c) g.SetTextMatrix(r, c, kRows[(r - 1) % kRows.size()][c]);
    grid.SetColType(3, grid::colTypeNumber);
    grid.SetColType(4, grid::colTypeDate);
    for (int c = 1; c <= 4; ++c) grid.SetColSort(c, true);
    if (setup) grid.SetupStyle();
  }

  // Registers the editors as the windows do, by column title.
  void Editors() {
    grid.SetEditText("名称", "", "", "", &w.txtEdit);
    grid.SetEditText("金额", "", "", "", &w.tedEdit);
  }

  // Makes (row, col) the current cell and gives the grid the focus, as a click would.
  void Cell(int row, int col) {
    w.msgGrid.SetRow(row);
    w.msgGrid.SetCol(col);
    w.msgGrid.SetFocus();
  }
  // Types into whatever control has the focus (the grid, then the editor it opened).
  void Type(std::string_view text) {
    ui::Control* c = w.ActiveControl();
    ASSERT_NE(c, nullptr);
    ui::Input::TypeText(*c, text);
  }
  void Key(int keyCode, int shift = 0) {
    ui::Control* c = w.ActiveControl();
    ASSERT_NE(c, nullptr);
    ui::Input::PressKey(*c, keyCode, shift);
  }
  // A point inside a cell, in the grid's client coordinates.
  int X(int col) const { return w.msgGrid.ColPos(col) + w.msgGrid.ColWidth(col) / 2; }
  int Y(int row) const { return w.msgGrid.RowPos(row) + w.msgGrid.RowHeight(row) / 2; }
  void ClickCell(int row, int col, int shift = 0) {
    ui::Input::MouseClick(w.msgGrid, ui::vbLeftButton, shift, X(col), Y(row));
  }
  const std::string& Text(int row, int col) const { return w.msgGrid.TextMatrix(row, col); }
  std::string Editor() const { return w.ActiveControl() ? w.ActiveControl()->Name() : std::string(); }

  grid::StandaloneGridHost host;
  GridWindow w;
  grid::Grid grid;
};

// List settings for the four columns: types, decimals, sortable flags and widths.
inline grid::MemoryListSet& DefineList(grid::Grid& g) {
  auto& ls = dynamic_cast<grid::MemoryListSet&>(g.ListSet());
  ls.SetListID(grid::kNoStoredList);
  ls.SetFieldCount(4);
  ls.Define(1) = {"编码", "TEXT", 0, 0, true, 0, 1500};
  ls.Define(2) = {"名称", "TEXT", 0, 0, true, 0, 1500};
  ls.Define(3) = {"金额", "DOUBLE", 2, 0, true, 0, 1500};
  ls.Define(4) = {"日期", "TEXT", 0, 0, false, 0, 1500};
  return ls;
}

}  // namespace gridtest
