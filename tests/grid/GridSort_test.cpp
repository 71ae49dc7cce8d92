// Sorting with arrows in the caption, FindKey and the incremental search.
#include "GridFixture.h"
#include "ui/Clock.h"

using gridtest::GridTest;

namespace {

class GridSortTest : public GridTest {
 protected:
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> v;
    for (int r = 1; r < w.msgGrid.Rows(); ++r) v.push_back(Text(r, col));
    return v;
  }
  void ClickCaption(int col) { ClickCell(0, col); }
};

}  // namespace

TEST_F(GridSortTest, ClickingACaptionTwiceSortsUpThenDown) {
  Fill();
  std::vector<int> sorted;
  grid.AfterSort.Connect([&](int& c) { sorted.push_back(c); });
  ClickCaption(1);
  EXPECT_EQ(Text(0, 1), "编码↑");
  EXPECT_EQ(Column(1), (std::vector<std::string>{"A01", "AB3", "ab5", "b02", "c04", "D06", "E07", "f08"}));
  EXPECT_EQ(grid.SortedCol(), 1);
  EXPECT_EQ(grid.SortedType(), grid::sortAscending);
  ClickCaption(1);
  EXPECT_EQ(Text(0, 1), "编码↓");
  EXPECT_EQ(Column(1).front(), "f08");
  EXPECT_EQ(grid.SortedType(), grid::sortDescending);
  ClickCaption(1);
  EXPECT_EQ(Text(0, 1), "编码↑");
  EXPECT_EQ(sorted, (std::vector<int>{1, 1, 1}));
  // Another column takes the arrow over.
  ClickCaption(3);
  EXPECT_EQ(Text(0, 1), "编码");
  EXPECT_EQ(Text(0, 3), "金额↑");
  EXPECT_EQ(Column(3), (std::vector<std::string>{"-12", "0", "", "5", "7.25", "20", "300", "1234.5"}));
  // The rows moved with their cells.
  EXPECT_EQ(Text(1, 2), "电缆");
}

TEST_F(GridSortTest, SortKeepsTheSelectedColumnAndSelectsTheFirstRow) {
  Fill();
  Cell(5, 2);
  grid.Sort(1, grid::sortDescending);
  EXPECT_EQ(w.msgGrid.Row(), 1);
  EXPECT_EQ(w.msgGrid.Col(), 2);
  EXPECT_EQ(w.msgGrid.TopRow(), 1);
  EXPECT_EQ(Text(0, 1), "编码↓");
}

TEST_F(GridSortTest, SortChangesNothingOnAnUnsortableColumnOrAnEmptyGrid) {
  Fill();
  grid.SetColSort(2, false);
  grid.Sort(2, grid::sortAscending);
  EXPECT_EQ(Text(0, 2), "名称");
  EXPECT_EQ(Text(1, 2), "水泥");
  EXPECT_EQ(grid.SortedCol(), 0);
  ClickCaption(2);
  EXPECT_EQ(Text(0, 2), "名称");
  grid.Sort(0, grid::sortAscending);
  grid.Sort(5, grid::sortAscending);
  EXPECT_EQ(grid.SortedCol(), 0);

  Fill(0);
  grid.Sort(1, grid::sortAscending);
  EXPECT_EQ(Text(0, 1), "编码");
  EXPECT_EQ(grid.SortedCol(), 0);
}

TEST_F(GridSortTest, ArrowsCanBeTakenOffAndPutBack) {
  Fill();
  grid.Sort(2, grid::sortDescending);
  grid.ClearSortColArrow();
  EXPECT_EQ(Text(0, 2), "名称");
  grid.ClearSortColArrow();
  EXPECT_EQ(Text(0, 2), "名称");
  grid.AddSortColArrow();
  grid.AddSortColArrow();
  EXPECT_EQ(Text(0, 2), "名称↓");
}

TEST_F(GridSortTest, FindKeyFindsTheFirstRowBeginningWithTheKeyInAnyCase) {
  Fill();
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  grid.Sort(1, grid::sortAscending);  // A01 AB3 ab5 b02 c04 D06 E07 f08
  EXPECT_TRUE(grid.FindKey("ab"));
  EXPECT_EQ(w.msgGrid.Row(), 2);
  EXPECT_EQ(w.msgGrid.Col(), 0);
  EXPECT_EQ(w.msgGrid.ColSel(), 4);
  EXPECT_TRUE(grid.FindKey("A"));
  EXPECT_EQ(w.msgGrid.Row(), 1);
  EXPECT_TRUE(grid.FindKey("F08"));
  EXPECT_EQ(w.msgGrid.Row(), 8);
  EXPECT_TRUE(grid.FindKey("c"));
  EXPECT_EQ(w.msgGrid.Row(), 5);
  EXPECT_FALSE(grid.FindKey("ZZ"));
  EXPECT_EQ(w.msgGrid.Row(), 5);
  EXPECT_FALSE(grid.FindKey(""));
  EXPECT_FALSE(grid.FindKey("a01x"));
}

TEST_F(GridSortTest, FindKeyInDescendingOrder) {
  Fill();
  grid.Sort(1, grid::sortDescending);  // f08 E07 D06 c04 b02 ab5 AB3 A01
  EXPECT_TRUE(grid.FindKey("ab"));
  EXPECT_EQ(Text(w.msgGrid.Row(), 1), "ab5");
  EXPECT_EQ(w.msgGrid.Col(), 1);  // free selection: the first non-fixed column
  EXPECT_TRUE(grid.FindKey("a0"));
  EXPECT_EQ(Text(w.msgGrid.Row(), 1), "A01");
  EXPECT_TRUE(grid.FindKey("f"));
  EXPECT_EQ(w.msgGrid.Row(), 1);
}

TEST_F(GridSortTest, FindKeyOnANumberColumnNeedsANumber) {
  Fill();
  grid.Sort(3, grid::sortAscending);  // -12, 0, "", 5, 7.25, 20, 300, 1234.5
  EXPECT_FALSE(grid.FindKey("ab"));
  EXPECT_TRUE(grid.FindKey("20"));
  EXPECT_EQ(Text(w.msgGrid.Row(), 3), "20");
  EXPECT_TRUE(grid.FindKey("0"));
  EXPECT_EQ(w.msgGrid.Row(), 2);  // the first of "0" and the empty cell, which counts 0
  EXPECT_TRUE(grid.FindKey("1,234.5"));
  EXPECT_EQ(w.msgGrid.Row(), 8);
  EXPECT_FALSE(grid.FindKey("6"));
}

TEST_F(GridSortTest, FindKeyNeedsASortedColumn) {
  Fill();
  EXPECT_FALSE(grid.FindKey("A"));
}

TEST_F(GridSortTest, FindKeyScrollsTheFoundRowIntoView) {
  Fill(40);
  grid.Sort(2, grid::sortAscending);
  w.msgGrid.SetTopRow(1);
  const std::string last = Text(40, 2);
  EXPECT_TRUE(grid.FindKey(last));
  EXPECT_TRUE(w.msgGrid.RowIsVisible(w.msgGrid.Row()));
  EXPECT_EQ(Text(w.msgGrid.Row(), 2), last);
}

// A match on the first row makes it current where the grid stands: only a match further down is
// scrolled to the top.
TEST_F(GridSortTest, FindKeyLeavesTheScrollingAloneForAMatchOnTheFirstRow) {
  Fill(40);
  grid.Sort(2, grid::sortAscending);
  w.msgGrid.SetRow(30);
  w.msgGrid.SetTopRow(20);
  EXPECT_TRUE(grid.FindKey(Text(1, 2)));
  EXPECT_EQ(w.msgGrid.Row(), 1);
  EXPECT_EQ(w.msgGrid.TopRow(), 20);
  EXPECT_EQ(w.msgGrid.Col(), 1);

  // A hidden match below the first row becomes the top row.
  w.msgGrid.SetTopRow(30);
  const std::string second = Text(6, 2);  // the first of the five rows that share this name
  ASSERT_NE(second, Text(5, 2));
  EXPECT_TRUE(grid.FindKey(second));
  EXPECT_EQ(w.msgGrid.Row(), 6);
  EXPECT_EQ(w.msgGrid.TopRow(), 6);
}

TEST_F(GridSortTest, TypingInARowGridSearchesTheSortedColumn) {
  ui::ManualClock clock(100);
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  Fill();
  grid.SetEditText("编码", "", "", "", &w.txtEdit);  // typing does not edit in row selection
  grid.Sort(1, grid::sortAscending);  // A01 AB3 ab5 b02 c04 D06 E07 f08
  w.msgGrid.SetFocus();
  Type("a");
  EXPECT_EQ(w.msgGrid.Row(), 1);
  clock.Advance(0.3);
  Type("b");  // within half a second: "ab"
  EXPECT_EQ(grid.SearchText(), "ab");
  EXPECT_EQ(w.msgGrid.Row(), 2);
  clock.Advance(0.6);
  Type("d");  // after a pause: a new search for "d"
  EXPECT_EQ(grid.SearchText(), "d");
  EXPECT_EQ(Text(w.msgGrid.Row(), 1), "D06");
  clock.Advance(0.5);
  Type("0");
  EXPECT_EQ(grid.SearchText(), "d0");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(Editor(), "msgGrid");
}

TEST_F(GridSortTest, NoSearchWhenTheSortedColumnIsNotSelected) {
  ui::ManualClock clock(100);
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  Fill();
  grid.Sort(1, grid::sortAscending);
  // A click in the empty area leaves no column selected.
  ui::Input::MouseClick(w.msgGrid, ui::vbLeftButton, 0, X(2), w.msgGrid.RowPos(8) + 500);
  Type("c");
  EXPECT_EQ(grid.SearchText(), "");
  EXPECT_EQ(w.msgGrid.Row(), 1);
}
