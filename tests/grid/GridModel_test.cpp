// The Grid's column model, look, column settings and number formatting.
#include "GridFixture.h"
#include "grid/NumberText.h"

using gridtest::DefineList;
using gridtest::GridTest;

TEST_F(GridTest, SetupStyleSetsTheLookAndTheCurrentCell) {
  Fill();
  ui::FlexGrid& g = w.msgGrid;
  EXPECT_FALSE(g.AllowBigSelection());
  EXPECT_EQ(g.BorderStyle(), 1);
  EXPECT_EQ(g.GridLines(), 0);
  EXPECT_EQ(g.GridLinesFixed(), 0);
  EXPECT_EQ(g.BackColorFixed(), g.BackColor());
  EXPECT_EQ(g.BackColorBkg(), g.BackColor());
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.ColWidth(0), 0);
  EXPECT_EQ(g.CellBackColorAt(0, 2), ui::vbButtonFace);
  EXPECT_EQ(g.DragIcon(), (ui::Picture{101, 1}));
  EXPECT_EQ(g.MouseIcon(), (ui::Picture{101, 2}));
  EXPECT_EQ(grid.PageSize(), 12);  // (3000 - 240) / 240, rounded
  EXPECT_TRUE(grid.RowSelected());
  EXPECT_EQ(g.HighLight(), ui::flexHighlightAlways);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_FALSE(grid.LoadingBlocked());
}

TEST_F(GridTest, SetupStyleInRowModeSelectsTheWholeFirstRow) {
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  Fill();
  EXPECT_EQ(w.msgGrid.Row(), 1);
  EXPECT_EQ(w.msgGrid.Col(), 0);
  EXPECT_EQ(w.msgGrid.ColSel(), 4);
  EXPECT_TRUE(grid.IsSelected());
}

TEST_F(GridTest, AGridWithOnlyTheCaptionRowGetsNoHighlight) {
  Fill(0);
  EXPECT_EQ(w.msgGrid.HighLight(), ui::flexHighlightNever);
  EXPECT_EQ(w.msgGrid.Row(), 0);
  EXPECT_FALSE(grid.RowSelected());
  EXPECT_FALSE(grid.IsSelected());
}

TEST_F(GridTest, ColOfsOfZeroOrLessKeepsThePreviousValue) {
  Fill();
  grid.SetColOfs(2);
  EXPECT_EQ(grid.ColOfs(), 2);
  EXPECT_EQ(w.msgGrid.FixedCols(), 2);
  grid.SetColOfs(0);
  grid.SetColOfs(-3);
  EXPECT_EQ(grid.ColOfs(), 2);
}

TEST_F(GridTest, ColumnAccessorsKeepToTheirRanges) {
  Fill();
  // Column 0 is fixed: ReadOnlyCol reads false there and cannot be changed.
  EXPECT_FALSE(grid.ReadOnlyCol(0));
  grid.SetReadOnlyCol(0, false);
  EXPECT_EQ(w.msgGrid.ColData(0) & 0xF, 0);
  EXPECT_TRUE(grid.ReadOnlyCol(2));
  grid.SetReadOnlyCol(2, false);
  EXPECT_FALSE(grid.ReadOnlyCol(2));
  // ColType and ColSort: columns 1 to Cols - 1.
  EXPECT_EQ(grid.ColType(0), 0);
  EXPECT_EQ(grid.ColType(5), 0);
  grid.SetColType(5, 1);
  grid.SetColSort(0, true);
  EXPECT_FALSE(grid.ColSort(0));
  // EditType needs two rows.
  grid.SetEditType(2, grid::editCalEdit);
  EXPECT_EQ(grid.EditType(2), grid::editCalEdit);
  // The fields of the column data word.
  EXPECT_EQ(w.msgGrid.ColData(2), 0x1 | 0x100 | 0x5000);
  EXPECT_EQ(w.msgGrid.ColData(3), 0x10 | 0x100);
  EXPECT_EQ(w.msgGrid.ColData(4), 0x20 | 0x100);
}

TEST_F(GridTest, EditTypeNeedsTwoRows) {
  Fill(0);
  grid.SetEditType(2, grid::editTEdit);
  EXPECT_EQ(grid.EditType(2), 0);
}

TEST_F(GridTest, WritableColumnsByNumberCaptionAndAll) {
  Fill();
  grid.SetWriteCol(2);
  grid.SetWriteCol(std::string_view("日期"));
  grid.SetWriteCol(9);
  EXPECT_FALSE(grid.ReadOnlyCol(2));
  EXPECT_FALSE(grid.ReadOnlyCol(4));
  EXPECT_TRUE(grid.ReadOnlyCol(3));
  grid.InitAllReadOnlyProperty();
  for (int c = 0; c < 5; ++c) EXPECT_EQ(w.msgGrid.ColData(c) & 0xF, 0) << c;
}

TEST_F(GridTest, SetupStyleWithAListTakesFrozenFieldsAndAlignsNumbersRight) {
  auto& ls = DefineList(grid);
  ls.SetFrozenCount(1);
  Fill();
  EXPECT_EQ(w.msgGrid.FixedCols(), 2);
  EXPECT_EQ(w.msgGrid.AllowUserResizing(), ui::flexResizeColumns);
  EXPECT_EQ(w.msgGrid.ColAlignment(3), ui::flexAlignRightCenter);
  EXPECT_EQ(w.msgGrid.ColAlignment(2), ui::flexAlignLeftCenter);
  EXPECT_EQ(w.msgGrid.Col(), 2);  // the first non-fixed column when two are fixed
}

TEST_F(GridTest, ListSetToGridAppliesTypesSortabilityWidthsAndTheStoredSort) {
  auto& ls = DefineList(grid);
  ls.Define(2).type = "Boolean";  // never sortable, even when flagged
  ls.Define(2).width = 10;        // raised to 30 twips
  ls.Define(3).sortOrder = 2;
  Fill();
  grid.SetWriteCol(2);
  grid.ListSetToGrid();
  EXPECT_FALSE(grid.ColSort(2));
  EXPECT_TRUE(grid.ColSort(1));
  EXPECT_FALSE(grid.ColSort(4));
  EXPECT_EQ(w.msgGrid.ColWidth(2), 30);
  EXPECT_EQ(grid.ColType(3), grid::colTypeNumber);
  EXPECT_EQ(grid.ColType(1), grid::colTypeText);
  EXPECT_TRUE(grid.ReadOnlyCol(2));
  EXPECT_EQ(grid.SortedCol(), 3);
  EXPECT_EQ(grid.SortedType(), grid::sortDescending);
  EXPECT_EQ(Text(0, 3), "金额↓");
  EXPECT_EQ(Text(1, 3), "1,234.50");  // the largest first, formatted
}

TEST_F(GridTest, ReListSetToGridKeepsWritableColumnsAndTheUsersWidths) {
  DefineList(grid);
  Fill();
  grid.SetWriteCol(2);
  w.msgGrid.SetColWidth(2, 2222);
  grid.ReListSetToGrid();
  EXPECT_FALSE(grid.ReadOnlyCol(2));
  EXPECT_EQ(w.msgGrid.ColWidth(2), 2222);
  EXPECT_EQ(grid.ListSet().FieldWidth(2), 2222);
}

TEST_F(GridTest, GridToListSetAndSaveList) {
  auto& ls = DefineList(grid);
  ls.Define(1).sortOrder = 1;
  Fill();
  w.msgGrid.SetColWidth(1, 20);
  grid.Sort(2, grid::sortDescending);
  grid.GridToListSet();
  EXPECT_EQ(ls.FieldWidth(1), 30);
  EXPECT_EQ(ls.FieldSortOrder(1), 0);
  EXPECT_EQ(ls.FieldSortOrder(2), grid::sortDescending);

  EXPECT_FALSE(grid.SaveList(true));  // nothing changed by the user
  EXPECT_EQ(ls.SaveCount(), 0);
  EXPECT_TRUE(grid.SaveList(false));
  EXPECT_EQ(ls.SaveCount(), 1);
}

TEST_F(GridTest, SaveListWithoutAListNumberSavesNothing) {
  Fill();
  EXPECT_FALSE(grid.SaveList(false));
}

namespace {

// A host whose list settings count their saves in a counter that outlives them.
struct CountingHost : grid::StandaloneGridHost {
  struct Counting : grid::MemoryListSet {
    int* saves;
    explicit Counting(int* s) : saves(s) {}
    void Save() override { ++*saves; }
  };
  int saves = 0;
  std::unique_ptr<grid::ListSet> NewListSet() override { return std::make_unique<Counting>(&saves); }
};

}  // namespace

TEST(GridLife, SettingsTheUserChangedAreSavedWhenTheGridGoesAway) {
  CountingHost host;
  gridtest::GridWindow w;
  for (bool resize : {false, true}) {
    host.saves = 0;
    {
      grid::Grid grid(host);
      DefineList(grid);
      grid.SetGrid(&w.msgGrid);
      grid.SetupStyle();
      if (resize) {
        const int edge = w.msgGrid.ColPos(1) + w.msgGrid.ColWidth(1);
        ui::Input::MouseDown(w.msgGrid, ui::vbLeftButton, 0, edge, 100);
        ui::Input::MouseMove(w.msgGrid, ui::vbLeftButton, 0, edge + 300, 100);
        ui::Input::MouseUp(w.msgGrid, ui::vbLeftButton, 0, edge + 300, 100);
        EXPECT_TRUE(grid.SettingsChanged());
      }
    }
    EXPECT_EQ(host.saves, resize ? 1 : 0);
    // The grid let go of the flex grid, which goes on working without it.
    EXPECT_FALSE(w.msgGrid.HasInputFilters());
    w.msgGrid.SetRow(1);
  }
}

TEST(GridLife, ControlsThatGoFirstAreLetGo) {
  grid::Grid grid;
  {
    gridtest::GridWindow w;
    grid.SetGrid(&w.msgGrid);
    grid.SetEditText(w.txtEdit);
    grid.SetupStyle();
  }
  EXPECT_EQ(grid.EditText(), nullptr);
  grid.CancelSave();
  grid.Save();
  EXPECT_FALSE(grid.SaveText());
}

TEST_F(GridTest, RefreshFormatsTheNumbersOfVisibleRowsOnce) {
  DefineList(grid);
  std::vector<int> before, after;
  grid.BeforeRefresh.Connect([&](int& r) { before.push_back(r); });
  grid.AfterRefresh.Connect([&](int& r) { after.push_back(r); });
  Fill();
  EXPECT_EQ(Text(1, 3), "1,234.50");
  EXPECT_EQ(Text(2, 3), "");  // a zero shows empty
  EXPECT_EQ(Text(3, 3), "20.00");
  EXPECT_EQ(Text(8, 3), "-12.00");
  EXPECT_EQ(Text(1, 2), "水泥");
  EXPECT_EQ(before, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(after, before);
  EXPECT_EQ(w.msgGrid.RowData(1), 1);
  // Once formatted, a row is left alone.
  w.msgGrid.SetTextMatrix(1, 3, "5");
  grid.RefreshGridData();
  EXPECT_EQ(Text(1, 3), "5");
  EXPECT_EQ(before.size(), 8u);
}

TEST_F(GridTest, RefreshLeavesRowsBelowTheVisibleAreaForLater) {
  DefineList(grid);
  Fill(30);
  ui::FlexGrid& g = w.msgGrid;
  int lastVisible = 1;
  while (g.RowIsVisible(lastVisible + 1)) ++lastVisible;
  ASSERT_LT(lastVisible, 30);
  EXPECT_EQ(g.RowData(lastVisible), 1);
  EXPECT_EQ(g.RowData(lastVisible + 1), 0);
  EXPECT_EQ(Text(25, 3), "1234.5");
  ui::Input::Scroll(g, true, 20);  // the user scrolls down: the rows now shown are formatted
  EXPECT_EQ(Text(25, 3), "1,234.50");
}

TEST_F(GridTest, DecimalsTwoAndFourStandForTheHostsAmountAndNumberDecimals) {
  host.amountDecimals = 3;
  host.numberDecimals = 1;
  auto& ls = DefineList(grid);
  ls.Define(1) = {"编码", "LONG", 4, 0, true, 0, 1500};
  ls.Define(2) = {"名称", "INTEGER", 1, 0, true, 0, 1500};
  Fill(8, false);
  w.msgGrid.SetTextMatrix(1, 1, "7.25");
  w.msgGrid.SetTextMatrix(1, 2, "7.25");
  grid.SetupStyle();
  EXPECT_EQ(Text(1, 3), "1,234.500");
  EXPECT_EQ(Text(8, 3), "-12.000");
  EXPECT_EQ(Text(1, 1), "7.3");   // 4: NumberDecimals
  EXPECT_EQ(Text(1, 2), "7.3");   // the field's own decimals
  EXPECT_EQ(Text(2, 1), "");      // a numeric field's text that is no number reads 0
}

TEST_F(GridTest, FormatCellGoesByDataKind) {
  host.amountDecimals = 2;
  host.numberDecimals = 3;
  auto& ls = DefineList(grid);
  grid.SetFormatData(false);
  ls.Define(1).dataKind = 2;  // NumberDecimals
  ls.Define(2).dataKind = 5;  // AmountDecimals
  Fill();
  w.msgGrid.SetTextMatrix(1, 1, "1234.5");
  w.msgGrid.SetTextMatrix(1, 2, "0");
  w.msgGrid.SetTextMatrix(1, 3, "7");
  w.msgGrid.SetTextMatrix(1, 4, "9.5");
  grid.FormatCell(1, 1, 4);
  EXPECT_EQ(Text(1, 1), "1,234.500");
  EXPECT_EQ(Text(1, 2), "");
  EXPECT_EQ(Text(1, 3), "7.00");
  EXPECT_EQ(Text(1, 4), "9.5");  // decimals 0: as it is
  w.msgGrid.SetTextMatrix(2, 3, "3");
  grid.FormatCell(2, 3, 0);  // 0: just the first column
  EXPECT_EQ(Text(2, 3), "3.00");
  grid.FormatCell(2, 0, 4);  // no column: nothing
}

TEST_F(GridTest, WithoutAListNumberNothingIsFormatted) {
  Fill();
  EXPECT_EQ(Text(1, 3), "1234.5");
  EXPECT_EQ(Text(2, 3), "0");
}

TEST_F(GridTest, VisibilityProperties) {
  Fill(30);
  ui::FlexGrid& g = w.msgGrid;
  int half = 1;
  while (g.RowIsVisible(half + 1)) ++half;
  // The last visible row reaches below the client area.
  EXPECT_TRUE(grid.RowHalf(half));
  EXPECT_FALSE(grid.RowHalf(1));
  EXPECT_FALSE(grid.RowHalf(0));
  grid.SetWriteCol(2);
  EXPECT_TRUE(grid.CellPaste(1, 2));
  EXPECT_FALSE(grid.CellPaste(1, 3));     // read-only
  EXPECT_FALSE(grid.CellPaste(0, 2));     // the caption row
  EXPECT_FALSE(grid.CellPaste(half, 2));  // cut off
  EXPECT_FALSE(grid.CellPaste(29, 2));    // scrolled out of sight
}

TEST(GridNumberText, FormatsWithThousandsSeparatorsRoundingHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1234.5, 2, "1,234.50"},    {1234, 2, "1,234.00"},        {2.675, 2, "2.68"},
      {-2.675, 2, "-2.68"},       {1.005, 2, "1.01"},           {999.995, 2, "1,000.00"},
      {-0.001, 2, "0.00"},        {1234567.891, 0, "1,234,568"}, {0.5, 0, "1"},
      {12345678.9, 4, "12,345,678.9000"}, {100, 3, "100.000"}, {-1000000, 2, "-1,000,000.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(grid::FormatThousands(c.value, c.decimals), c.text) << c.value;
}

TEST(GridNumberText, ReadsNumbersFromCellTexts) {
  EXPECT_DOUBLE_EQ(grid::CellNumber("1,234.50"), 1234.5);
  EXPECT_DOUBLE_EQ(grid::CellNumber(" -12 "), -12);
  EXPECT_DOUBLE_EQ(grid::CellNumber(""), 0);
  EXPECT_DOUBLE_EQ(grid::CellNumber("abc"), 0);
  EXPECT_DOUBLE_EQ(grid::CellNumber("12abc"), 12);
  EXPECT_DOUBLE_EQ(grid::CellNumber("0x1A"), 0);
  EXPECT_TRUE(grid::IsNumericText("1,234.5"));
  EXPECT_TRUE(grid::IsNumericText(" -3 "));
  EXPECT_TRUE(grid::IsNumericText("1e3"));
  EXPECT_FALSE(grid::IsNumericText("ab"));
  EXPECT_FALSE(grid::IsNumericText(""));
  EXPECT_FALSE(grid::IsNumericText("1.2.3"));
  EXPECT_FALSE(grid::IsNumericText("-"));
  EXPECT_EQ(grid::PlainNumber(1234.5), "1234.5");
  EXPECT_EQ(grid::PlainNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(grid::PlainNumber(0), "0");
}
