// In-place editing: opening the editor by typing and double-click, the keys inside it, validation and
// the save protocol.
#include "GridFixture.h"

using gridtest::GridTest;

namespace {

class GridEditTest : public GridTest {
 protected:
  void SetUp() override {
    Fill();
    Editors();
    grid.DataValid.Connect([this](bool& cancel) {
      log += "DataValid ";
      cancel = refuse;
    });
    grid.BeforeEdit.Connect([this](bool& cancel) {
      log += "BeforeEdit ";
      cancel = refuseEdit;
    });
    grid.BeforeSave.Connect([this](bool& cancel) {
      log += "BeforeSave ";
      cancel = refuseSave;
    });
    grid.AfterSave.Connect([this] { log += "AfterSave "; });
  }
  std::string log;
  bool refuse = false, refuseEdit = false, refuseSave = false;
};

}  // namespace

TEST_F(GridEditTest, ADigitOnANumberCellOpensTheTEditWithTheDigit) {
  Cell(1, 3);
  Type("5");
  EXPECT_EQ(Editor(), "tedEdit");
  EXPECT_TRUE(w.tedEdit.Visible());
  EXPECT_EQ(w.tedEdit.Text(), "5");
  EXPECT_EQ(w.tedEdit.SelStart(), 1);
  EXPECT_EQ(w.tedEdit.Tag(), "");
  EXPECT_EQ(grid.EditText(), &w.tedEdit);
  EXPECT_EQ(grid.EditRow(), 1);
  EXPECT_EQ(grid.EditCol(), 3);
  // Laid over the cell: 15 twips left of and above it, with its size.
  EXPECT_EQ(w.tedEdit.Left(), w.msgGrid.Left() + w.msgGrid.CellLeft() - 15);
  EXPECT_EQ(w.tedEdit.Top(), w.msgGrid.Top() + w.msgGrid.CellTop() - 15);
  EXPECT_EQ(w.tedEdit.Width(), 1500);
  EXPECT_EQ(w.tedEdit.Height(), 240);
  Type("6.5");
  EXPECT_EQ(w.tedEdit.Text(), "56.5");
  EXPECT_EQ(log, "BeforeEdit ");
}

TEST_F(GridEditTest, OpeningByKeyDependsOnTheKeyAndTheEditor) {
  struct Case {
    int col;
    const char* typed;
    const char* editor;
    const char* text;
  } cases[] = {
      {3, "a", "tedEdit", ""},     // a letter is dropped by a TEdit
      {3, "-", "tedEdit", "-"},    // a minus sign starts a number
      {3, " ", "tedEdit", "1234.5"},  // space: the cell's value as a plain number
      {2, "x", "txtEdit", "x"},    // a letter reaches any other editor
      {2, "7", "txtEdit", "7"},
      {2, " ", "txtEdit", "水泥"},  // space: the cell's trimmed text
      {2, "中", "txtEdit", "中"},   // a character from an input method
      {2, ".", "txtEdit", ""},     // any other key opens the editor empty
  };
  for (const Case& c : cases) {
    w.txtEdit.SetText("left over");
    w.tedEdit.SetText("9");
    w.msgGrid.SetTextMatrix(1, 2, " 水泥 ");
    w.msgGrid.SetTextMatrix(1, 3, "1,234.50");
    Cell(1, c.col);
    Type(c.typed);
    EXPECT_EQ(Editor(), c.editor) << c.typed;
    ui::Control* e = w.ActiveControl();
    EXPECT_EQ(static_cast<ui::TextBox*>(e)->Text(), c.text) << c.typed;
    Key(ui::vbKeyEscape);
    EXPECT_EQ(Text(1, c.col), c.col == 2 ? " 水泥 " : "1,234.50");
  }
}

TEST_F(GridEditTest, NothingOpensOnAReadOnlyColumnOrWhenBeforeEditRefuses) {
  Cell(1, 1);
  Type("5");
  EXPECT_EQ(Editor(), "msgGrid");
  EXPECT_EQ(log, "");
  refuseEdit = true;
  Cell(1, 2);
  Type("5");
  EXPECT_EQ(Editor(), "msgGrid");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(log, "BeforeEdit ");
}

TEST_F(GridEditTest, NarrowColumnsAndRowSelectionModeTakeNoEditor) {
  w.msgGrid.SetColWidth(2, 100);
  Cell(1, 2);
  Type("5");
  EXPECT_EQ(Editor(), "msgGrid");
  w.msgGrid.SetColWidth(2, 1500);
  w.msgGrid.SetSelectionMode(ui::flexSelectionByRow);
  Cell(1, 2);
  Type("5");
  EXPECT_FALSE(w.txtEdit.Visible());
}

TEST_F(GridEditTest, EditorChosenByKindOrByColumnType) {
  grid.SetEditText(w.ltxtEdit);
  grid.SetEditText(w.calEdit);
  grid.SetEditText(w.curEdit);
  grid.SetEditText(w.cboEdit);
  grid.SetWriteCol(1);
  grid.SetWriteCol(4);
  struct Case {
    int col, kind;
    const char* editor;
  } cases[] = {
      {4, grid::editByType, "calEdit"},   {3, grid::editByType, "tedEdit"},
      {1, grid::editByType, "txtEdit"},   {1, grid::editListText, "ltxtEdit"},
      {1, grid::editCalEdit, "curEdit"},  {1, grid::editComboBox, "cboEdit"},
  };
  for (const Case& c : cases) {
    grid.SetEditType(c.col, c.kind);
    Cell(1, c.col);
    Type("1");
    EXPECT_EQ(Editor(), c.editor) << c.col << " " << c.kind;
    Key(ui::vbKeyEscape);
  }
}

TEST(GridEditors, ATypedColumnFallsBackToTheOtherRegisteredEditors) {
  gridtest::GridWindow w;
  ui::Control* textBox = &w.txtEdit;
  ui::Control* tedit = &w.tedEdit;
  ui::Control* listText = &w.ltxtEdit;
  ui::Control* calEdit = &w.curEdit;
  struct Case {
    int type;
    std::vector<ui::Control*> registered;
    ui::Control* chosen;
  } cases[] = {
      {grid::colTypeNumber, {calEdit}, calEdit},
      {grid::colTypeNumber, {calEdit, textBox}, textBox},
      {grid::colTypeDate, {calEdit, textBox}, textBox},
      {grid::colTypeDate, {calEdit}, calEdit},
      {grid::colTypeText, {tedit, listText}, listText},
      {grid::colTypeText, {tedit}, tedit},
      {grid::colTypeText, {listText, calEdit}, calEdit},
  };
  for (const Case& c : cases) {
    grid::Grid grid;
    grid.SetGrid(&w.msgGrid);
    w.msgGrid.SetCols(3);
    w.msgGrid.SetRows(3);
    grid.SetColType(1, c.type);
    grid.SetWriteCol(1);
    grid.SetupStyle();
    for (ui::Control* e : c.registered) grid.SetEditText(*e);
    w.msgGrid.SetFocus();
    ui::Input::TypeText(w.msgGrid, "1");
    EXPECT_EQ(w.ActiveControl(), c.chosen) << c.type << " " << c.chosen->Name();
  }
}

TEST_F(GridEditTest, AComboBoxOnlyGetsTheCellsWidth) {
  grid.SetEditText("编码", "", "", "", &w.cboEdit);
  const int height = w.cboEdit.Height();
  Cell(2, 1);
  Type("1");
  EXPECT_TRUE(w.cboEdit.Visible());
  EXPECT_EQ(w.cboEdit.Width(), 1500);
  EXPECT_EQ(w.cboEdit.Height(), height);
  EXPECT_EQ(w.cboEdit.Top(), w.msgGrid.CellTop() - 15);
}

TEST_F(GridEditTest, EnterSavesAndMovesToTheNextWritableCellWrappingToTheNextRow) {
  Cell(1, 2);
  Type("铝材\r");
  EXPECT_EQ(Text(1, 2), "铝材");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(w.txtEdit.Tag(), "Saved");
  EXPECT_EQ(w.txtEdit.Text(), "");  // the text reached the cell: the editor was emptied
  EXPECT_EQ(w.msgGrid.Col(), 3);
  EXPECT_EQ(Editor(), "msgGrid");
  EXPECT_EQ(log, "BeforeEdit DataValid BeforeSave AfterSave ");
  Type("42\r");
  EXPECT_EQ(Text(1, 3), "42");
  EXPECT_EQ(w.msgGrid.Row(), 2);
  EXPECT_EQ(w.msgGrid.Col(), 2);
  // On the last row the cell stays where it is.
  Cell(8, 3);
  Type("1\r");
  EXPECT_EQ(w.msgGrid.Row(), 8);
  EXPECT_EQ(w.msgGrid.Col(), 3);
}

TEST_F(GridEditTest, EnterOnTheGridItselfMovesOnWithoutEditing) {
  Cell(1, 1);
  Key(ui::vbKeyReturn);
  EXPECT_EQ(w.msgGrid.Col(), 2);
  Key(ui::vbKeyReturn);
  EXPECT_EQ(w.msgGrid.Col(), 3);
  Key(ui::vbKeyReturn);
  EXPECT_EQ(w.msgGrid.Row(), 2);
  EXPECT_EQ(w.msgGrid.Col(), 2);
  EXPECT_EQ(log, "");
  // No writable column: Enter does nothing.
  grid.InitAllReadOnlyProperty();
  Key(ui::vbKeyReturn);
  EXPECT_EQ(w.msgGrid.Col(), 2);
}

TEST_F(GridEditTest, TabSavesAndStaysOnTheCell) {
  Cell(3, 2);
  Type("铜材\t");
  EXPECT_EQ(Text(3, 2), "铜材");
  EXPECT_EQ(w.msgGrid.Row(), 3);
  EXPECT_EQ(w.msgGrid.Col(), 2);
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(Editor(), "msgGrid");
  EXPECT_EQ(log, "BeforeEdit DataValid BeforeSave AfterSave ");
}

TEST_F(GridEditTest, EscLeavesTheCellUnchanged) {
  Cell(3, 2);
  Type("铜材");
  Key(ui::vbKeyEscape);
  EXPECT_EQ(Text(3, 2), "木材");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(w.txtEdit.Tag(), "Saved");
  EXPECT_EQ(Editor(), "msgGrid");
  EXPECT_EQ(log, "BeforeEdit ");
}

TEST_F(GridEditTest, UpOrDownInATextEditorSavesAndKeepsTheRow) {
  for (int key : {ui::vbKeyUp, ui::vbKeyDown}) {
    Cell(3, 3);
    Type("9");
    Key(key);
    EXPECT_EQ(Text(3, 3), "9");
    EXPECT_EQ(w.msgGrid.Row(), 3);
    EXPECT_FALSE(w.tedEdit.Visible());
    Cell(4, 2);
    Type("x");
    Key(key);
    EXPECT_EQ(Text(4, 2), "x");
    EXPECT_EQ(w.msgGrid.Row(), 4);
  }
}

TEST_F(GridEditTest, UpOrDownFromAListEditorSavesAndMovesTheRow) {
  grid.SetEditText("编码", "", "", "", &w.ltxtEdit);
  Cell(3, 1);
  Type("Z9");
  Key(ui::vbKeyUp);
  EXPECT_EQ(Text(3, 1), "Z9");
  EXPECT_EQ(w.msgGrid.Row(), 2);
  EXPECT_EQ(w.msgGrid.Col(), 1);
  EXPECT_EQ(Editor(), "msgGrid");
  Type("Y8");
  Key(ui::vbKeyDown);
  EXPECT_EQ(Text(2, 1), "Y8");
  EXPECT_EQ(w.msgGrid.Row(), 3);
  // At the first data row Up saves and stays.
  Cell(1, 1);
  Type("X7");
  Key(ui::vbKeyUp);
  EXPECT_EQ(Text(1, 1), "X7");
  EXPECT_EQ(w.msgGrid.Row(), 1);
}

TEST_F(GridEditTest, UpAndDownFromADateEditorMoveTheRowToo) {
  grid.SetEditText("日期", "", "", "", &w.calEdit);
  Cell(5, 4);
  Type("20240101");
  Key(ui::vbKeyDown);
  EXPECT_EQ(Text(5, 4), "20240101");
  EXPECT_EQ(w.msgGrid.Row(), 6);
}

TEST_F(GridEditTest, SavingWritesEverySelectedRow) {
  Cell(3, 2);
  ClickCell(5, 2, ui::vbShiftMask);
  ASSERT_EQ(w.msgGrid.Row(), 3);
  ASSERT_EQ(w.msgGrid.RowSel(), 5);
  Type("同");
  Key(ui::vbKeyTab);
  EXPECT_EQ(Text(2, 2), "钢材");
  EXPECT_EQ(Text(3, 2), "同");
  EXPECT_EQ(Text(4, 2), "同");
  EXPECT_EQ(Text(5, 2), "同");
  EXPECT_EQ(Text(6, 2), "涂料");
}

TEST_F(GridEditTest, SavingWritesASelectionMadeUpwardsToo) {
  Cell(5, 2);
  ClickCell(3, 2, ui::vbShiftMask);
  ASSERT_EQ(w.msgGrid.RowSel(), 3);
  Type("上");
  Key(ui::vbKeyTab);
  EXPECT_EQ(Text(3, 2), "上");
  EXPECT_EQ(Text(4, 2), "上");
  EXPECT_EQ(Text(5, 2), "上");
}

TEST_F(GridEditTest, ARefusedDataValidKeepsTheEditorOpenWithItsText) {
  refuse = true;
  Cell(2, 2);
  Type("坏");
  for (int key : {ui::vbKeyReturn, ui::vbKeyTab, ui::vbKeyUp}) {
    Key(key);
    EXPECT_TRUE(w.txtEdit.Visible());
    EXPECT_EQ(w.txtEdit.Text(), "坏");
    EXPECT_EQ(Editor(), "txtEdit");
    EXPECT_EQ(Text(2, 2), "钢材");
    EXPECT_EQ(w.msgGrid.Col(), 2);
  }
  EXPECT_EQ(log, "BeforeEdit DataValid DataValid DataValid ");
  refuse = false;
  Type("好\r");
  EXPECT_EQ(Text(2, 2), "坏好");
}

TEST_F(GridEditTest, ADataValidHandlerMayRewriteTheText) {
  grid.DataValid.Connect([this](bool&) { w.tedEdit.SetText("1,000.00"); });
  Cell(2, 3);
  Type("1000\t");
  EXPECT_EQ(Text(2, 3), "1,000.00");
}

TEST_F(GridEditTest, ARefusedBeforeSaveClosesTheEditorWithoutWriting) {
  refuseSave = true;
  Cell(2, 2);
  Type("不存\t");
  EXPECT_EQ(Text(2, 2), "钢材");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(log, "BeforeEdit DataValid BeforeSave AfterSave ");
}

TEST_F(GridEditTest, LeavingTheCellSavesTheEdit) {
  Cell(2, 2);
  Type("新");
  ClickCell(6, 1);
  EXPECT_EQ(Text(2, 2), "新");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(w.msgGrid.Row(), 6);
  EXPECT_EQ(Editor(), "msgGrid");
}

TEST_F(GridEditTest, LeavingWithARefusedEditDropsIt) {
  refuse = true;
  Cell(2, 2);
  Type("坏");
  ClickCell(6, 1);
  EXPECT_EQ(Text(2, 2), "钢材");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(w.msgGrid.Row(), 6);
}

TEST_F(GridEditTest, ScrollingWhileEditingSavesFirst) {
  Fill(30);
  Editors();
  Cell(2, 2);
  Type("滚");
  ui::Input::Wheel(w.msgGrid, -120);
  EXPECT_GT(w.msgGrid.TopRow(), 1);
  EXPECT_EQ(Text(2, 2), "滚");
  EXPECT_FALSE(w.txtEdit.Visible());
}

TEST_F(GridEditTest, DoubleClickOpensTheEditorAsBySpace) {
  ui::Input::DblClick(w.msgGrid, ui::vbLeftButton, 0, X(2), Y(4));
  EXPECT_EQ(Editor(), "txtEdit");
  EXPECT_EQ(w.txtEdit.Text(), "砂石");
  EXPECT_EQ(grid.EditRow(), 4);
  EXPECT_EQ(log, "BeforeEdit ");
  Key(ui::vbKeyEscape);
  ui::Input::DblClick(w.msgGrid, ui::vbLeftButton, 0, X(1), Y(4));  // read-only column
  EXPECT_EQ(Editor(), "msgGrid");
}

TEST_F(GridEditTest, ARowWithoutTheRelationValueCannotBeEdited) {
  grid.SetEditText("名称", "", "编码", "AB3", &w.txtEdit);
  EXPECT_EQ(grid.RelationCol(), 1);
  Cell(2, 2);
  Type("x");
  EXPECT_EQ(Editor(), "msgGrid");
  ui::Input::DblClick(w.msgGrid, ui::vbLeftButton, 0, X(2), Y(2));
  EXPECT_EQ(Editor(), "msgGrid");
  EXPECT_EQ(Text(2, 2), "钢材");
  Cell(3, 2);
  Type("x");
  EXPECT_EQ(Editor(), "txtEdit");
  // Registering another editor clears the relation column.
  grid.SetEditText(w.calEdit);
  EXPECT_EQ(grid.RelationCol(), -1);
}

TEST_F(GridEditTest, BeginEditOpensWithTheGivenTextWithoutBeforeEdit) {
  Cell(4, 2);
  grid.BeginEdit("预设");
  EXPECT_EQ(Editor(), "txtEdit");
  EXPECT_EQ(w.txtEdit.Text(), "预设");
  EXPECT_EQ(w.txtEdit.Left(), w.msgGrid.CellLeft() - 15);
  EXPECT_EQ(w.txtEdit.Top(), w.msgGrid.CellTop());
  Key(ui::vbKeyEscape);
  grid.BeginEdit();
  EXPECT_EQ(w.txtEdit.Text(), "砂石");
  EXPECT_EQ(log, "");
  Key(ui::vbKeyEscape);
  Cell(4, 1);
  grid.BeginEdit("x");  // read-only column
  EXPECT_EQ(Editor(), "msgGrid");
}

TEST_F(GridEditTest, SaveAndCancelSaveByProgram) {
  Cell(2, 2);
  Type("程序");
  grid.Save();
  EXPECT_EQ(Text(2, 2), "程序");
  EXPECT_FALSE(w.txtEdit.Visible());
  Cell(3, 2);
  Type("撤销");
  grid.CancelSave();
  EXPECT_EQ(Text(3, 2), "木材");
  EXPECT_FALSE(w.txtEdit.Visible());
  EXPECT_EQ(w.txtEdit.Tag(), "Saved");
  EXPECT_EQ(Editor(), "msgGrid");
}

TEST_F(GridEditTest, RegisteringAnEditorHidesItAndMarksItSaved) {
  w.curEdit.SetVisible(true);
  grid.SetEditText("编码", "#0.00", "", "", &w.curEdit);
  EXPECT_FALSE(w.curEdit.Visible());
  EXPECT_EQ(w.curEdit.Tag(), "Saved");
  EXPECT_EQ(grid.EditType(1), grid::editCalEdit);
  EXPECT_FALSE(grid.ReadOnlyCol(1));
  EXPECT_EQ(grid.FormatStr(), "#0.00");
}

TEST_F(GridEditTest, SavedNumbersAreFormattedByTheirListField) {
  gridtest::DefineList(grid);
  Fill();
  Editors();
  Cell(2, 3);
  Type("1234.5\t");
  EXPECT_EQ(Text(2, 3), "1,234.50");
  EXPECT_FALSE(w.tedEdit.Visible());
  EXPECT_EQ(w.tedEdit.Tag(), "");  // the cell differs from the typed text: not marked saved
}
