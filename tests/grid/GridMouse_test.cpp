// The message hook: clicks in the empty area and on data rows, column moves and resizes by the mouse;
// the engine's grid lines and the totals row.
#include <algorithm>

#include "GridFixture.h"
#include "ui/ControlArray.h"
#include "ui/Label.h"

using gridtest::GridTest;

namespace {

class GridMouseTest : public GridTest {
 protected:
  int Below() const { return w.msgGrid.RowPos(w.msgGrid.Rows() - 1) + w.msgGrid.RowHeight(w.msgGrid.Rows() - 1) + 300; }
  // Drags the caption of `col` to x (client twips) and drops it there.
  void DragCaption(int col, int x) {
    ui::FlexGrid& g = w.msgGrid;
    ui::Input::MouseDown(g, ui::vbLeftButton, 0, X(col), 100);
    ui::Input::MouseMove(g, ui::vbLeftButton, 0, X(col) + 200, 100);
    ui::Input::MouseMove(g, ui::vbLeftButton, 0, x, 100);
    ui::Input::MouseUp(g, ui::vbLeftButton, 0, x, 100);
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> v;
    for (int c = 1; c < w.msgGrid.Cols(); ++c) v.push_back(Text(0, c));
    return v;
  }
};

}  // namespace

TEST_F(GridMouseTest, AClickUnderTheRowsClearsTheRowSelectionUnlessCtrlIsHeld) {
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  Fill();
  ASSERT_TRUE(grid.IsSelected());
  ui::Input::MouseClick(w.msgGrid, ui::vbLeftButton, ui::vbCtrlMask, X(2), Below());
  EXPECT_TRUE(grid.IsSelected());
  EXPECT_TRUE(grid.RowSelected());
  ui::Input::MouseClick(w.msgGrid, ui::vbLeftButton, 0, X(2), Below());
  EXPECT_FALSE(grid.IsSelected());
  EXPECT_FALSE(grid.RowSelected());
  EXPECT_EQ(w.msgGrid.Col(), 0);
  EXPECT_EQ(w.msgGrid.ColSel(), 0);
  EXPECT_EQ(Editor(), "msgGrid");
}

TEST_F(GridMouseTest, AClickUnderTheRowsFinishesAnOpenEdit) {
  Fill();
  Editors();
  Cell(2, 2);
  Type("空");
  ui::Input::MouseClick(w.msgGrid, ui::vbLeftButton, 0, X(2), Below());
  EXPECT_EQ(Text(2, 2), "空");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(w.msgGrid.Col(), 0);
}

TEST_F(GridMouseTest, AClickOnADataRowSelectsTheWholeRowInRowMode) {
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  Fill();
  int downs = 0;
  w.msgGrid.MouseDown.Connect([&](int, int, int, int) { ++downs; });
  ClickCell(5, 3);
  EXPECT_EQ(w.msgGrid.Row(), 5);
  EXPECT_EQ(w.msgGrid.Col(), 0);
  EXPECT_EQ(w.msgGrid.ColSel(), 4);
  EXPECT_TRUE(grid.RowSelected());
  EXPECT_EQ(downs, 0);  // a press on another row is not passed on
  ClickCell(5, 2);      // on the current row it is
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(w.msgGrid.Col(), 0);
  EXPECT_EQ(w.msgGrid.ColSel(), 4);
}

TEST_F(GridMouseTest, KeysMovingTheRowKeepTheWholeRowSelectedAndInView) {
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  Fill(30);
  w.msgGrid.SetFocus();
  for (int i = 0; i < 15; ++i) Key(ui::vbKeyDown);
  EXPECT_EQ(w.msgGrid.Row(), 16);
  EXPECT_EQ(w.msgGrid.Col(), 0);
  EXPECT_EQ(w.msgGrid.ColSel(), 4);
  EXPECT_TRUE(w.msgGrid.RowIsVisible(16));
  EXPECT_FALSE(grid.RowHalf(16));
}

TEST_F(GridMouseTest, AMouseMoveOverTheTopLeftCellIsNotPassedOn) {
  Fill();
  w.msgGrid.SetColWidth(0, 300);
  int moves = 0;
  w.msgGrid.MouseMove.Connect([&](int, int, int, int) { ++moves; });
  ui::Input::MouseMove(w.msgGrid, 0, 0, 10, 10);
  EXPECT_EQ(moves, 0);
  ui::Input::MouseMove(w.msgGrid, 0, 0, X(2), Y(2));
  EXPECT_EQ(moves, 1);
}

TEST_F(GridMouseTest, ACaptionPressIsNotPassedOnAndABorderPressIs) {
  Fill();
  int downs = 0;
  w.msgGrid.MouseDown.Connect([&](int, int, int, int) { ++downs; });
  ui::Input::MouseDown(w.msgGrid, ui::vbLeftButton, 0, X(2), 100);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(grid.PressedCol(), 2);
  ui::Input::MouseUp(w.msgGrid, ui::vbLeftButton, 0, X(2), 100);
  EXPECT_EQ(grid.PressedCol(), 0);
  ui::Input::MouseDown(w.msgGrid, ui::vbLeftButton, 0, w.msgGrid.ColPos(3), 100);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(grid.ResizeCol(), 2);
  EXPECT_EQ(grid.PressedCol(), 0);
  ui::Input::MouseUp(w.msgGrid, ui::vbLeftButton, 0, w.msgGrid.ColPos(3), 100);
}

TEST_F(GridMouseTest, ResizingAColumnRaisesAfterColResizeAndDoesNotSort) {
  gridtest::DefineList(grid);
  Fill();
  std::vector<int> resized;
  grid.AfterColResize.Connect([&](int& c) { resized.push_back(c); });
  const int edge = w.msgGrid.ColPos(2) + w.msgGrid.ColWidth(2);
  ui::Input::MouseDown(w.msgGrid, ui::vbLeftButton, 0, edge + 10, 100);
  ui::Input::MouseMove(w.msgGrid, ui::vbLeftButton, 0, edge + 600, 100);
  ui::Input::MouseUp(w.msgGrid, ui::vbLeftButton, 0, edge + 600, 100);
  EXPECT_EQ(w.msgGrid.ColWidth(2), 2100);
  EXPECT_EQ(resized, std::vector<int>{2});
  EXPECT_TRUE(grid.SettingsChanged());
  EXPECT_EQ(grid.SortedCol(), 0);
  EXPECT_EQ(Text(0, 2), "名称");
}

TEST_F(GridMouseTest, DroppingAColumnBeyondTheLastPutsItLast) {
  auto& ls = gridtest::DefineList(grid);
  Fill();
  int before = 0;
  std::vector<std::pair<int, int>> changes;
  grid.BeforeColChange.Connect([&](bool&) { ++before; });
  grid.AfterColChange.Connect([&](int& s, int& d) { changes.push_back({s, d}); });
  ui::FlexGrid& g = w.msgGrid;
  ui::Input::MouseDown(g, ui::vbLeftButton, 0, X(1), 100);
  ui::Input::MouseMove(g, ui::vbLeftButton, 0, X(1) + 200, 100);
  EXPECT_TRUE(g.Dragging());
  EXPECT_EQ(before, 1);
  const int pastEnd = g.ColPos(4) + g.ColWidth(4) + 300;
  ui::Input::MouseMove(g, ui::vbLeftButton, 0, pastEnd, 100);
  EXPECT_EQ(grid.DropTarget(), 5);
  ASSERT_TRUE(grid.DropMarker().has_value());
  EXPECT_EQ(grid.DropMarker()->x1, 6000 / 15);
  EXPECT_EQ(grid.DropMarker()->width, 3);
  EXPECT_TRUE(grid.DropMarker()->xorMode);
  ui::Input::MouseUp(g, ui::vbLeftButton, 0, pastEnd, 100);
  EXPECT_FALSE(g.Dragging());
  EXPECT_FALSE(grid.DropMarker().has_value());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"名称", "金额", "日期", "编码"}));
  EXPECT_EQ(Text(1, 4), "A01");
  EXPECT_EQ(grid.ColType(2), grid::colTypeNumber);  // the column model moved with the column
  EXPECT_EQ(ls.FieldCaption(4), "编码");
  EXPECT_EQ(ls.FieldCaption(1), "名称");
  EXPECT_TRUE(grid.SettingsChanged());
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 4}}));
}

TEST_F(GridMouseTest, DroppingAColumnOnItsOwnPlaceMovesNothingAndIsReported) {
  gridtest::DefineList(grid);
  Fill();
  grid.Sort(3, grid::sortAscending);
  std::vector<std::pair<int, int>> changes;
  grid.AfterColChange.Connect([&](int& s, int& d) { changes.push_back({s, d}); });
  DragCaption(2, X(2));
  EXPECT_FALSE(w.msgGrid.Dragging());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"编码", "名称", "金额↑", "日期"}));
  EXPECT_EQ(grid.SortedCol(), 3);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST_F(GridMouseTest, DroppingOnAColumnPutsTheDraggedColumnThere) {
  gridtest::DefineList(grid);
  Fill();
  DragCaption(4, X(2));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"编码", "日期", "名称", "金额"}));
}

TEST_F(GridMouseTest, TheSortedColumnFollowsAMove) {
  gridtest::DefineList(grid);
  struct Case {
    int sorted, from, toCol;
    int expected;
  } cases[] = {
      {2, 2, 4, 4},  // the moved column itself
      {2, 3, 1, 3},  // passed over by a move to the left
      {2, 1, 3, 1},  // passed over by a move to the right
      {4, 1, 4, 3},  // standing at the destination
      {4, 1, 2, 4},  // out of the way
  };
  for (const Case& c : cases) {
    Fill();
    grid.Sort(c.sorted, grid::sortAscending);
    const std::string caption = Text(0, c.sorted);
    DragCaption(c.from, X(c.toCol));
    EXPECT_EQ(grid.SortedCol(), c.expected) << c.sorted << " " << c.from << " " << c.toCol;
    EXPECT_EQ(Text(0, grid.SortedCol()), caption);
  }
}

TEST_F(GridMouseTest, NoColumnMovesWhenRefusedOrWithoutListSettings) {
  gridtest::DefineList(grid);
  Fill();
  grid.BeforeColChange.Connect([](bool& cancel) { cancel = true; });
  DragCaption(1, X(3));
  EXPECT_FALSE(w.msgGrid.Dragging());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"编码", "名称", "金额", "日期"}));
  EXPECT_EQ(grid.SortedCol(), 0);  // the press was used up by the move: no sort either

  grid::Grid plain(host);
  gridtest::GridWindow w2;
  plain.SetGrid(&w2.msgGrid);
  w2.msgGrid.SetCols(4);
  w2.msgGrid.SetTextMatrix(0, 1, "a");
  plain.SetupStyle();
  ui::Input::MouseDown(w2.msgGrid, ui::vbLeftButton, 0, 1400, 100);
  ui::Input::MouseMove(w2.msgGrid, ui::vbLeftButton, 0, 2500, 100);
  EXPECT_FALSE(w2.msgGrid.Dragging());
  ui::Input::MouseUp(w2.msgGrid, ui::vbLeftButton, 0, 2500, 100);
  EXPECT_EQ(w2.msgGrid.TextMatrix(0, 1), "a");
}

TEST_F(GridMouseTest, ADragHidesTheOpenEditor) {
  gridtest::DefineList(grid);
  Fill();
  Editors();
  Cell(2, 2);
  Type("拖");
  ui::Input::MouseDown(w.msgGrid, ui::vbLeftButton, 0, X(1), 100);
  ui::Input::MouseMove(w.msgGrid, ui::vbLeftButton, 0, X(1) + 200, 100);
  EXPECT_FALSE(w.txtEdit.Visible());
  ui::Input::MouseUp(w.msgGrid, ui::vbLeftButton, 0, X(1) + 200, 100);
}

TEST_F(GridMouseTest, FrameLinesDrawTheCaptionRowAndColumnEdges) {
  Fill();
  // Client area 476 x 196 pixels; four columns of 100 pixels after the hidden column 0.
  std::vector<grid::FrameLine> lines = grid.FrameLines();
  const ui::Color white = ui::vbWhite, grey = grid::kFrameGrey;
  std::vector<grid::FrameLine> expected = {
      {0, 0, 399, 0, white}, {0, 15, 399, 15, grey},
      {99, 0, 99, 195, grey},   {100, 0, 100, 15, white}, {199, 0, 199, 195, grey}, {200, 0, 200, 15, white},
      {299, 0, 299, 195, grey}, {300, 0, 300, 15, white}, {399, 0, 399, 195, grey}, {400, 0, 400, 15, white},
  };
  EXPECT_EQ(lines, expected);
  // Clipped to a paint rectangle: lines wholly outside are skipped, the others cut.
  std::vector<grid::FrameLine> clipped = grid.FrameLines(grid::PixelRect{50, 5, 150, 100});
  std::vector<grid::FrameLine> expectedClipped = {
      {50, 15, 149, 15, grey}, {99, 5, 99, 99, grey}, {100, 5, 100, 15, white}};
  EXPECT_EQ(clipped, expectedClipped);
}

TEST_F(GridMouseTest, FrameLinesOfFixedColumns) {
  grid.SetColOfs(2);
  Fill();
  ASSERT_EQ(w.msgGrid.FixedCols(), 2);
  std::vector<grid::FrameLine> lines = grid.FrameLines();
  const ui::Color white = ui::vbWhite, grey = grid::kFrameGrey;
  // Column 0 (hidden) is a fixed column but the last; column 1 is the last fixed one.
  auto has = [&](grid::FrameLine l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has({98, 0, 98, 195, grey}));
  EXPECT_TRUE(has({99, 0, 99, 195, grey}));
  EXPECT_FALSE(has({100, 0, 100, 15, white}));
  EXPECT_TRUE(has({199, 0, 199, 195, grey}));
  EXPECT_TRUE(has({200, 0, 200, 15, white}));
}

TEST_F(GridMouseTest, TheTotalsRowLiesUnderTheColumns) {
  grid.SetShowTotal(true);
  gridtest::DefineList(grid);
  Fill();
  grid.TotalRowAdjust();
  auto* hlb = w.Find<ui::Label>("hlb", 0);
  ASSERT_NE(hlb, nullptr);
  EXPECT_EQ(hlb->Caption(), "合计");
  EXPECT_EQ(hlb->Left(), 45);
  EXPECT_EQ(hlb->Width(), 360);
  EXPECT_EQ(hlb->Top(), 3015);
  EXPECT_EQ(hlb->Height(), 235);
  auto* l3 = w.Find<ui::Label>("hlb", 3);
  ASSERT_NE(l3, nullptr);
  EXPECT_EQ(l3->Left(), 3030);
  EXPECT_EQ(l3->Width(), 1470);
  EXPECT_TRUE(l3->Visible());
  auto* rest = w.Find<ui::Label>("hlb", 5);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->Left(), 6030);
  EXPECT_EQ(rest->Width(), 1170);
  EXPECT_TRUE(rest->Visible());
  EXPECT_EQ(w.Find<ui::Label>("hlb", 6), nullptr);

  // Captions move with their columns; the frames are asked of the host.
  l3->SetCaption("3,000.00");
  DragCaption(3, X(1));
  EXPECT_EQ(w.Find<ui::Label>("hlb", 1)->Caption(), "3,000.00");
  host.frames.clear();
  grid.DrawTotalBox();
  ASSERT_EQ(host.frames.size(), 5u);
  EXPECT_TRUE(host.frames[0].total);
  EXPECT_FALSE(host.frames[4].total);
  EXPECT_EQ(host.frames[4].bottom, 3015 + 235 + 15);

  // Fewer columns: the labels above Cols go.
  w.msgGrid.SetCols(3);
  grid.TotalRowAdjust();
  EXPECT_EQ(w.Find<ui::Label>("hlb", 4), nullptr);
  EXPECT_NE(w.Find<ui::Label>("hlb", 3), nullptr);
}

// "合计" is four characters of the window's font wide: 4 x the font size in points x 10 twips.
TEST_F(GridMouseTest, TheTotalsCaptionTakesItsWidthFromTheWindowsFont) {
  grid.SetShowTotal(true);
  gridtest::DefineList(grid);
  Fill();
  for (auto [size, width] : {std::pair{9.0, 360}, {12.0, 480}, {10.5, 420}}) {
    w.SetFontSize(size);
    grid.TotalRowAdjust();
    auto* hlb = w.Find<ui::Label>("hlb", 0);
    ASSERT_NE(hlb, nullptr);
    EXPECT_EQ(hlb->Width(), width) << size;
  }
}
