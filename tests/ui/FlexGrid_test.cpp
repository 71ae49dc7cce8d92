#include <gtest/gtest.h>

#include "TestForm.h"
#include "ui/Input.h"

using uitest::Log;
namespace Input = ui::Input;

namespace {

// 20 rows (1 fixed) of 240 twips, 5 columns (1 fixed) of 1000 twips, a 3000 x 1500 client area without
// border: both scroll bars (255) show, the data area is 2745 x 1245.
struct GridForm : ui::Form {
  GridForm() : ui::Form("frmGrid") {
    g.SetBorderStyle(0);
    g.Move(0, 0, 3000, 1500);
    g.SetCols(5);
    g.SetRows(20);
    g.SetColWidth(-1, 1000);
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
  }
  ui::FlexGrid g{this, "msgGrid"};
  ui::TextBox txt{this, "txt"};
};

std::vector<std::string> Column(const ui::FlexGrid& g, int col) {
  std::vector<std::string> v;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, col));
  return v;
}

}  // namespace

TEST(FlexGrid, StartsAsTwoByTwoWithOneFixedRowAndColumn) {
  GridForm f;
  ui::FlexGrid g(&f, "msgNew");
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.TextMatrix(5, 5), "");
  g.SetTextMatrix(5, 5, "ignored");
}

TEST(FlexGrid, ScrollBarsAndDataArea) {
  GridForm f;
  EXPECT_TRUE(f.g.HasVScrollBar());
  EXPECT_TRUE(f.g.HasHScrollBar());
  EXPECT_EQ(f.g.DataWidth(), 2745);
  EXPECT_EQ(f.g.DataHeight(), 1245);
  f.g.SetScrollBars(ui::flexScrollBarVertical);
  EXPECT_FALSE(f.g.HasHScrollBar());
  EXPECT_EQ(f.g.DataHeight(), 1500);
  f.g.SetRows(6);  // 1440 twips fit: no bar is needed any more
  EXPECT_FALSE(f.g.HasVScrollBar());
}

TEST(FlexGrid, VisibilityAndPositionsFollowScrolling) {
  GridForm f;
  auto& g = f.g;
  for (int r : {0, 1, 5}) EXPECT_TRUE(g.RowIsVisible(r)) << r;  // row 5 is cut off at 1245
  EXPECT_FALSE(g.RowIsVisible(6));
  EXPECT_TRUE(g.ColIsVisible(2));   // 2000..3000, cut off at 2745
  EXPECT_FALSE(g.ColIsVisible(3));  // starts at 3000
  g.SetTopRow(10);
  g.SetLeftCol(2);
  EXPECT_EQ(g.RowPos(10), 240);
  EXPECT_EQ(g.RowPos(12), 720);
  EXPECT_EQ(g.RowPos(9), 0);  // scrolled off: before the fixed row's bottom
  EXPECT_FALSE(g.RowIsVisible(9));
  EXPECT_TRUE(g.RowIsVisible(0));
  EXPECT_EQ(g.ColPos(2), 1000);
  EXPECT_FALSE(g.ColIsVisible(1));
  EXPECT_TRUE(g.ColIsVisible(3));
  EXPECT_FALSE(g.ColIsVisible(4));
  g.SetRow(12);
  g.SetCol(3);
  EXPECT_EQ(g.CellLeft(), 2000);
  EXPECT_EQ(g.CellTop(), 720);
  EXPECT_EQ(g.CellWidth(), 1000);
  EXPECT_EQ(g.CellHeight(), 240);
  g.SetBorderStyle(1);  // 2 pixels of border on each side
  EXPECT_EQ(g.ClientWidth(), 3000 - 60);
  EXPECT_EQ(g.CellLeft(), 2000 + 30);
  EXPECT_EQ(g.CellTop(), 720 + 30);
}

TEST(FlexGrid, HiddenRowsAreNeverVisible) {
  GridForm f;
  f.g.SetRowHeight(2, 0);
  EXPECT_FALSE(f.g.RowIsVisible(2));
  EXPECT_EQ(f.g.RowPos(3), 480);
  EXPECT_EQ(f.g.TotalRowHeight(), 19 * 240);
}

TEST(FlexGrid, TopRowIsClampedToTheLastFullPage) {
  GridForm f;
  f.g.SetTopRow(100);
  EXPECT_EQ(f.g.TopRow(), 16);  // rows 16..19 fill the 1005 twips under the fixed row
  EXPECT_EQ(f.g.MaxTopRow(), 16);
  f.g.SetTopRow(0);
  EXPECT_EQ(f.g.TopRow(), 1);
  f.g.SetLeftCol(10);
  EXPECT_EQ(f.g.LeftCol(), 4);  // column 4 alone fits the 1745 twips beside the fixed column
  f.g.SetTopRow(16);
  f.g.SetRows(10);  // fewer rows: the top row follows
  EXPECT_EQ(f.g.TopRow(), 6);
  f.g.SetRows(3);
  EXPECT_EQ(f.g.TopRow(), 1);
}

TEST(FlexGrid, MouseRowAndColComeFromTheLastMousePosition) {
  GridForm f;
  auto& g = f.g;
  g.SetTopRow(10);
  g.SetLeftCol(2);
  struct Case {
    int x, y, row, col;
  } cases[] = {{1500, 500, 11, 2},  {10, 10, 0, 0},     {999, 239, 0, 0}, {1000, 240, 10, 2},
               {2800, 500, 11, -1}, {500, 1300, -1, 0}, {-5, 500, 11, -1}};
  for (auto& c : cases) {
    Input::MouseMove(g, 0, 0, c.x, c.y);
    EXPECT_EQ(g.MouseRow(), c.row) << c.x << "," << c.y;
    EXPECT_EQ(g.MouseCol(), c.col) << c.x << "," << c.y;
  }
}

TEST(FlexGrid, CellEventsInOrderAndOnlyOnChange) {
  GridForm f;
  Log log;
  f.g.LeaveCell.Connect([&] { log("leave:" + std::to_string(f.g.Row())); });
  f.g.EnterCell.Connect([&] { log("enter:" + std::to_string(f.g.Row())); });
  f.g.RowColChange.Connect([&] { log("rowcol"); });
  f.g.SelChange.Connect([&] { log("sel"); });
  f.g.Scroll.Connect([&] { log("scroll:" + std::to_string(f.g.TopRow())); });
  f.g.SetRow(3);
  f.g.SetRow(3);
  f.g.SetRowSel(5);
  EXPECT_EQ(log.Joined(), "leave:1 enter:3 rowcol sel sel");
  log.Clear();
  f.g.SetRow(15);  // the program's moves do not scroll
  EXPECT_EQ(f.g.TopRow(), 1);
  f.g.SetTopRow(4);
  f.g.SetTopRow(4);
  EXPECT_EQ(log.Joined(), "leave:3 enter:15 rowcol sel scroll:4");
}

TEST(FlexGrid, ArrowKeysMoveTheCellAndScrollItIntoView) {
  GridForm f;
  auto& g = f.g;
  g.SetRow(4);
  Input::PressKey(g, ui::vbKeyDown);
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.TopRow(), 2);  // row 5 was cut off: scrolled until it is whole
  EXPECT_TRUE(g.RowIsVisible(5));
  Input::PressKey(g, ui::vbKeyUp);
  Input::PressKey(g, ui::vbKeyUp);
  Input::PressKey(g, ui::vbKeyUp);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.TopRow(), 2);
  Input::PressKey(g, ui::vbKeyUp);
  EXPECT_EQ(g.TopRow(), 1);
  Input::PressKey(g, ui::vbKeyUp);  // never into the fixed row
  EXPECT_EQ(g.Row(), 1);
  Input::PressKey(g, ui::vbKeyEnd);
  EXPECT_EQ(g.Col(), 4);
  EXPECT_EQ(g.LeftCol(), 4);
  Input::PressKey(g, ui::vbKeyHome);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.LeftCol(), 1);
  Input::PressKey(g, ui::vbKeyEnd, ui::vbCtrlMask);
  EXPECT_EQ(g.Row(), 19);
  EXPECT_EQ(g.TopRow(), 16);
  Input::PressKey(g, ui::vbKeyHome, ui::vbCtrlMask);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TopRow(), 1);
}

TEST(FlexGrid, PageKeysMoveByAPage) {
  GridForm f;
  Input::PressKey(f.g, ui::vbKeyPageDown);
  EXPECT_EQ(f.g.Row(), 5);  // 4 whole rows make a page
  EXPECT_EQ(f.g.TopRow(), 5);
  Input::PressKey(f.g, ui::vbKeyPageUp);
  EXPECT_EQ(f.g.Row(), 1);
  EXPECT_EQ(f.g.TopRow(), 1);
}

TEST(FlexGrid, KeysSkipHiddenRowsAndShiftExtendsTheSelection) {
  GridForm f;
  f.g.SetRowHeight(2, 0);
  Input::PressKey(f.g, ui::vbKeyDown);
  EXPECT_EQ(f.g.Row(), 3);
  Input::PressKey(f.g, ui::vbKeyDown, ui::vbShiftMask);
  Input::PressKey(f.g, ui::vbKeyRight, ui::vbShiftMask);
  EXPECT_EQ(f.g.Row(), 3);
  EXPECT_EQ(f.g.RowSel(), 4);
  EXPECT_EQ(f.g.ColSel(), 2);
}

TEST(FlexGrid, TabMovesAmongCellsOnlyWithTabBehaviorCells) {
  GridForm f;
  f.g.SetFocus();
  Input::PressKey(f.g, ui::vbKeyTab);
  EXPECT_EQ(f.ActiveControl(), &f.txt);
  f.g.SetTabBehavior(1);
  f.g.SetCol(4);
  f.g.SetFocus();
  Input::PressKey(f.g, ui::vbKeyTab);
  EXPECT_EQ(f.ActiveControl(), &f.g);
  EXPECT_EQ(f.g.Row(), 2);
  EXPECT_EQ(f.g.Col(), 1);
}

TEST(FlexGrid, ClickingSelectsCellsAndRowsByMode) {
  GridForm f;
  auto& g = f.g;
  g.SetColWidth(-1, 600);                                // columns at 0, 600, 1200, 1800, 2400
  Input::MouseClick(g, ui::vbLeftButton, 0, 1500, 600);  // row 2, column 2
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(f.ActiveControl(), &g);
  Input::MouseClick(g, ui::vbLeftButton, ui::vbShiftMask, 900, 1000);  // shift: to row 4, column 1
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.RowSel(), 4);
  EXPECT_EQ(g.ColSel(), 1);
  // Dragging with the button down extends the selection.
  Input::MouseDown(g, ui::vbLeftButton, 0, 900, 300);
  Input::MouseMove(g, ui::vbLeftButton, 0, 2000, 800);
  Input::MouseUp(g, ui::vbLeftButton, 0, 2000, 800);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.RowSel(), 3);
  EXPECT_EQ(g.ColSel(), 3);
  // A click on the partly shown last column scrolls it into view.
  Input::MouseClick(g, ui::vbLeftButton, 0, 2500, 600);
  EXPECT_EQ(g.Col(), 4);
  EXPECT_EQ(g.LeftCol(), 2);
  g.SetSelectionMode(ui::flexSelectionByRow);
  Input::MouseClick(g, ui::vbLeftButton, 0, 1500, 840);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.ColSel(), 4);
  EXPECT_EQ(g.LeftCol(), 2);  // a row selection does not scroll sideways
}

TEST(FlexGrid, ClicksOnFixedCellsSelectWholeColumnsOnlyWithBigSelection) {
  GridForm f;
  Input::MouseClick(f.g, ui::vbLeftButton, 0, 2500, 100);
  EXPECT_EQ(f.g.Col(), 2);
  EXPECT_EQ(f.g.RowSel(), 19);
  f.g.SetRow(1);
  f.g.SetAllowBigSelection(false);
  Input::MouseClick(f.g, ui::vbLeftButton, 0, 1500, 100);
  EXPECT_EQ(f.g.Col(), 2);
  EXPECT_EQ(f.g.RowSel(), 1);
}

TEST(FlexGrid, DraggingAColumnBorderInTheFixedRowResizesIt) {
  GridForm f;
  f.g.SetAllowUserResizing(ui::flexResizeColumns);
  Input::MouseDown(f.g, ui::vbLeftButton, 0, 2000, 100);  // right edge of column 1
  Input::MouseMove(f.g, ui::vbLeftButton, 0, 2600, 100);
  Input::MouseUp(f.g, ui::vbLeftButton, 0, 2600, 100);
  EXPECT_EQ(f.g.ColWidth(1), 1600);
  EXPECT_EQ(f.g.Col(), 1);  // the current cell did not move
}

TEST(FlexGrid, WheelAndScrollBarsScroll) {
  GridForm f;
  Input::Wheel(f.g, -120);
  EXPECT_EQ(f.g.TopRow(), 4);
  Input::Scroll(f.g, true, 9);
  EXPECT_EQ(f.g.TopRow(), 9);
  Input::Scroll(f.g, false, 2);
  EXPECT_EQ(f.g.LeftCol(), 2);
}

TEST(FlexGrid, SortCodes) {
  const std::vector<std::string> values = {"b", "10", "A", "2", "a", "-1.5", "B", "1,000"};
  struct Case {
    int code;
    std::vector<std::string> expected;
  } cases[] = {
      {ui::flexSortNumericAscending, {"-1.5", "b", "A", "a", "B", "2", "10", "1,000"}},
      {ui::flexSortNumericDescending, {"1,000", "10", "2", "b", "A", "a", "B", "-1.5"}},
      {ui::flexSortStringNoCaseAscending, {"-1.5", "1,000", "10", "2", "A", "a", "b", "B"}},
      {ui::flexSortStringNoCaseDescending, {"b", "B", "A", "a", "2", "10", "1,000", "-1.5"}},
      {ui::flexSortStringAscending, {"-1.5", "1,000", "10", "2", "A", "B", "a", "b"}},
      {ui::flexSortStringDescending, {"b", "a", "B", "A", "2", "10", "1,000", "-1.5"}},
      {ui::flexSortGenericAscending, {"-1.5", "2", "10", "1,000", "A", "a", "b", "B"}},
      {ui::flexSortGenericDescending, {"b", "B", "A", "a", "1,000", "10", "2", "-1.5"}},
  };
  for (auto& c : cases) {
    GridForm f;
    f.g.SetRows(1 + static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
      f.g.SetTextMatrix(1 + int(i), 1, values[i]);
      f.g.SetRowData(1 + int(i), int(i));
    }
    f.g.SetSort(c.code);
    EXPECT_EQ(Column(f.g, 1), c.expected) << "code " << c.code;
    for (int r = 1; r < f.g.Rows(); ++r)  // row data travels with its row
      EXPECT_EQ(values[f.g.RowData(r)], f.g.TextMatrix(r, 1)) << "code " << c.code;
  }
}

TEST(FlexGrid, SortUsesTheSelectedColumnsAndRows) {
  GridForm f;
  auto& g = f.g;
  g.SetRows(6);
  const char* a[] = {"x", "y", "x", "y", "x"};
  const char* b[] = {"3", "1", "2", "2", "1"};
  for (int i = 0; i < 5; ++i)
    g.SetTextMatrix(1 + i, 1, a[i]), g.SetTextMatrix(1 + i, 2, b[i]),
        g.SetTextMatrix(1 + i, 3, std::to_string(i));
  g.SetCol(1);
  g.SetColSel(2);  // two key columns
  g.SetSort(ui::flexSortStringNoCaseAscending);
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"4", "2", "0", "1", "3"}));
  // Rows 2..4 only (Row != RowSel).
  g.SetCol(3);  // setting Row or Col collapses the selection: set it first
  g.SetRow(2);
  g.SetRowSel(4);
  g.SetSort(ui::flexSortNumericDescending);
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"4", "2", "1", "0", "3"}));
}

TEST(FlexGrid, SortIsStableAndMovesFormattingAndHeights) {
  GridForm f;
  auto& g = f.g;
  g.SetRows(5);
  const char* keys[] = {"2", "1", "2", "1"};
  for (int i = 0; i < 4; ++i)
    g.SetTextMatrix(1 + i, 1, keys[i]), g.SetTextMatrix(1 + i, 2, std::to_string(i));
  g.SetCellBackColorAt(1, 2, 0xC0FFFF);
  g.SetRowHeight(1, 0);
  g.SetSort(ui::flexSortNumericAscending);
  EXPECT_EQ(Column(g, 2), (std::vector<std::string>{"1", "3", "0", "2"}));
  EXPECT_EQ(g.CellBackColorAt(3, 2), 0xC0FFFFu);
  EXPECT_EQ(g.RowHeight(3), 0);
  EXPECT_EQ(g.RowHeight(1), 240);
}

TEST(FlexGrid, AddItemAndRemoveItem) {
  GridForm f;
  auto& g = f.g;
  g.SetRows(2);
  g.AddItem("7\tA\tB");
  g.AddItem("8\tC", 1);
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, 0), "8");
  EXPECT_EQ(g.TextMatrix(1, 1), "C");
  EXPECT_EQ(g.TextMatrix(1, 2), "");
  EXPECT_EQ(g.TextMatrix(3, 2), "B");
  EXPECT_EQ(g.TotalRowHeight(), 4 * 240);
  EXPECT_FALSE(g.RemoveItem(0));  // a fixed row
  EXPECT_TRUE(g.RemoveItem(1));
  EXPECT_EQ(g.TextMatrix(1, 0), "1,0");
  g.SetRow(2);
  EXPECT_TRUE(g.RemoveItem(2));
  EXPECT_EQ(g.Row(), 1);  // clamped to the rows left
  EXPECT_TRUE(g.RemoveItem(1));
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_FALSE(g.RemoveItem(1));
}

TEST(FlexGrid, ColPositionMovesTheWholeColumn) {
  GridForm f;
  auto& g = f.g;
  g.SetColWidth(1, 500);
  g.SetColData(1, 0x110);
  g.SetCellFontBoldAt(2, 1, true);
  g.SetColPosition(1, 3);
  EXPECT_EQ(g.TextMatrix(2, 3), "2,1");
  EXPECT_EQ(g.TextMatrix(2, 1), "2,2");
  EXPECT_EQ(g.ColWidth(3), 500);
  EXPECT_EQ(g.ColData(3), 0x110);
  EXPECT_TRUE(g.CellFontBoldAt(2, 3));
  g.SetColPosition(3, 1);
  EXPECT_EQ(g.TextMatrix(2, 1), "2,1");
  EXPECT_EQ(g.TextMatrix(2, 3), "2,3");
}

TEST(FlexGrid, TextAndFormattingOfTheSelectionWithFillRepeat) {
  GridForm f;
  auto& g = f.g;
  g.SetRow(1);
  g.SetCol(1);
  g.SetRowSel(2);
  g.SetColSel(2);
  g.SetCellBackColor(0xFF);
  EXPECT_EQ(g.CellBackColorAt(1, 1), 0xFFu);
  EXPECT_EQ(g.CellBackColorAt(2, 2), 0u);
  g.SetFillStyle(ui::flexFillRepeat);
  g.SetText("x");
  g.SetCellForeColor(0xAA);
  EXPECT_EQ(g.TextMatrix(2, 2), "x");
  EXPECT_EQ(g.TextMatrix(3, 2), "3,2");
  EXPECT_EQ(g.CellForeColorAt(2, 1), 0xAAu);
  g.Clear();
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  EXPECT_EQ(g.CellForeColorAt(2, 1), 0u);
  EXPECT_EQ(g.Rows(), 20);
}

TEST(FlexGrid, FewerRowsAndFixedRowsMoveTheCurrentCell) {
  GridForm f;
  auto& g = f.g;
  g.SetRow(10);
  g.SetRows(5);
  EXPECT_EQ(g.Row(), 4);
  g.SetRows(1);
  EXPECT_EQ(g.Row(), 0);
  EXPECT_EQ(g.FixedRows(), 1);
  g.SetRows(3);
  g.SetFixedRows(0);
  g.SetRow(0);
  g.SetFixedRows(1);
  EXPECT_EQ(g.Row(), 1);
}

TEST(FlexGrid, ManyRowsLoadSortAndSearch) {
  GridForm f;
  auto& g = f.g;
  g.SetRows(1);
  g.SetCols(8);
  for (int i = 0; i < 15000; ++i)
    g.AddItem(std::to_string(i) + "\t" + std::to_string((i * 7919) % 15000) + "\tname " + std::to_string(i) +
              "\t\t\t\t\t");
  g.SetCol(1);
  g.SetSort(ui::flexSortNumericAscending);
  EXPECT_EQ(g.TextMatrix(1, 1), "0");
  EXPECT_EQ(g.TextMatrix(15000, 1), "14999");
  g.SetTopRow(g.Rows());
  EXPECT_EQ(g.TopRow(), g.MaxTopRow());
  EXPECT_TRUE(g.RowIsVisible(15000));
}
