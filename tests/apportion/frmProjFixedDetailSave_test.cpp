// The asset detail window's whole-grid check and save: the checks in their order, what a save writes, a
// save that fails half-way, and two windows saving the same details.
#include "FixedDetailFixture.h"

namespace fixeddetail {
namespace {

// ---------------------------------------------------------------- the whole-grid check

struct RowCase {
  const char* name;
  // type, name, fixed type, quantity, amount, department, date
  const char* cells[7];
  const char* message;  // nullptr: the save goes through
  W::Column focused;
  bool blanked;  // the focused cell is blanked
};

// Each case rewrites row 1 of a fresh one-row grid for project 12 and saves it. The cases fix
// which check fires first: "deferred without name" gets the name message even though quantity,
// fixed type and department are also blank, because those three are only demanded when the type is
// 固定资产.
TEST_F(FixedDetailTest, TheWholeGridIsCheckedRowByRowInOrder) {
  // Messages are matched exactly as shown. That includes "value not a number" and "date not a
  // date", whose expected texts carry no 第1行 prefix.
  const RowCase cases[] = {
      {"no type", {"", "甲", "", "", "1", "", ""}, "第1行‘资产类型’为空，不能保存。", W::colType, false},
      {"unknown type", {"其他资产", "甲", "", "", "1", "", ""}, "第1行‘资产类型’错误，请重新录入。", W::colType, false},
      {"deferred: type, name and value are enough", {"递延资产", "甲", "", "", "1", "", ""}, nullptr, W::colID, false},
      {"intangible: type, name and value are enough", {"无形资产", "甲", "", "", "1", "", ""}, nullptr, W::colID, false},
      {"deferred without name", {"递延资产", "", "", "", "1", "", ""},
       "第1行‘资产类型’为递延资产‘资产名称’不能为空，请重新录入。", W::colName, false},
      {"intangible without value", {"无形资产", "甲", "", "", "", "", ""},
       "第1行‘资产类型’为无形资产‘原始价值’不能为空，请重新录入。", W::colAmount, false},
      {"fixed without name", {"固定资产", "", "01-01 办公楼", "1", "1", "01 财务科", ""},
       "第1行‘资产类型’为固定资产‘资产名称’不能为空，请重新录入。", W::colName, false},
      {"fixed without fixed-asset type", {"固定资产", "甲", "", "1", "1", "01 财务科", ""},
       "第1行‘资产类型’为固定资产‘固资类型’不能为空，请重新录入。", W::colFixedType, false},
      {"fixed without quantity", {"固定资产", "甲", "01-01 办公楼", "", "1", "01 财务科", ""},
       "第1行‘资产类型’为固定资产‘数量’不能为空，请重新录入。", W::colQuantity, false},
      {"fixed without value", {"固定资产", "甲", "01-01 办公楼", "1", "", "01 财务科", ""},
       "第1行‘资产类型’为固定资产‘原始价值’不能为空，请重新录入。", W::colAmount, false},
      {"fixed without department", {"固定资产", "甲", "01-01 办公楼", "1", "1", "", ""},
       "第1行‘资产类型’为固定资产‘科室’不能为空，请重新录入。", W::colDepartment, false},
      {"fixed with everything", {"固定资产", "甲", "01-01 办公楼", "1", "1", "01 财务科", "2024-3-5"}, nullptr,
       W::colID, false},
      {"quantity not a number", {"递延资产", "甲", "", "x", "1", "", ""}, "第1行录入‘数量’必须为数字，请重新录入。",
       W::colQuantity, false},
      {"quantity too large", {"递延资产", "甲", "", "12345678901234567", "1", "", ""},
       "第1行录入‘数量’超长，请重新录入。", W::colQuantity, true},
      {"value not a number", {"递延资产", "甲", "", "", "x", "", ""}, "录入‘原始价值’必须为数字，请重新录入。",
       W::colAmount, false},
      {"value too large", {"递延资产", "甲", "", "", "10000000000000000", "", ""},
       "第1行录入‘原始价值’超长，请重新录入。", W::colAmount, true},
      {"value negative", {"递延资产", "甲", "", "", "-1", "", ""}, "第1行录入‘原始价值’不能为负数，请重新录入。",
       W::colAmount, true},
      {"date not a date", {"递延资产", "甲", "", "", "1", "", "2024-02-30"}, "录入‘增加日期’必须为日期，请重新录入。",
       W::colDate, false},
  };
  // Maps cells[k] to its column, so this order must follow the order listed on RowCase::cells.
  // w.Pos turns a column into a grid index, so no column number is written here.
  const W::Column cols[7] = {W::colType,   W::colName,       W::colFixedType, W::colQuantity,
                             W::colAmount, W::colDepartment, W::colDate};
  // Project 12 opens on cost item 104 with no stored details, which is the count checked below.
  W& w = Open(12);
  auto& g = Grid(w);
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with nothing stored for project 12. A case that saves must therefore leave
    // exactly one row, and earlier cases cannot add to the count.
    db->Execute("DELETE FROM ProjFinalFixed WHERE lngClassID2 = 12");
    // Cutting the grid to its header and then inserting leaves exactly one blank data row. The
    // ASSERT confirms this before the cells are filled.
    w.msgItem.SetRows(1);
    w.InsertDetailRow();
    ASSERT_EQ(g.Rows(), 2);
    // Cells are written straight into the grid, past the editors, so only the save's own checks
    // judge the values.
    for (int k = 0; k < 7; ++k) g.SetTextMatrix(1, w.Pos(cols[k]), c.cells[k]);
    const bool saved = w.SaveDetails();
    if (!c.message) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(Rows("SELECT COUNT(*) FROM ProjFinalFixed WHERE lngClassID2 = 12 AND lngBuildCostID = 104"),
                (Texts{"1"}));
      // A date is written YYYY-MM-DD.
      if (*c.cells[6]) {
        // The date cell "2024-3-5" of "fixed with everything" is stored zero-padded as
        // "2024-03-05".
        EXPECT_EQ(Rows("SELECT strDate FROM ProjFinalFixed WHERE lngClassID2 = 12"), (Texts{"2024-03-05"}));
      }
      // A case that saves has no message, focus or changed-flag checks.
      continue;
    }
    EXPECT_FALSE(saved);
    Driver(w).ExpectMessage(c.message);
    // Every refusal is an information box under the window caption.
    EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbInformation);
    EXPECT_EQ(ui.messages.Shown().back().caption, kCaption);
    // Focus moves to the offending cell of row 1, the column named by RowCase::focused.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), w.Pos(c.focused));
    // Only the over-long and negative cases clear the cell they refuse; the others leave the typed
    // text in place.
    if (c.blanked) {
      EXPECT_EQ(g.TextMatrix(1, w.Pos(c.focused)), "");
    }
    // A refused save keeps the window marked as changed, so closing it still asks.
    EXPECT_TRUE(w.Changed());
  }
}

TEST_F(FixedDetailTest, ASaveNeedsAProjectAndACostItem) {
  W& w = Open(16);
  // Project 16 has no cost lines: its details show, but no cost item can be chosen in the box.
  EXPECT_FALSE(w.SaveDetails());
  Driver(w).ExpectMessage("没有选择建设成本项目。");
}

// ---------------------------------------------------------------- saving

TEST_F(FixedDetailTest, AGridWhoseOnlyRowIsBlankDeletesTheDetailsOfThatProjectAndCostItem) {
  W& w = Open(11);
  auto d = Driver(w);
  // Row 2 is removed before row 1, so row 1 keeps its index for the second call.
  w.DeleteDetailRow(2, false);
  w.DeleteDetailRow(1, false);
  EXPECT_EQ(Grid(w).Rows(), 1);
  d.Click("cmdArr", 0);  // with no row left Insert gives one blank row
  ASSERT_EQ(Grid(w).Rows(), 2);
  // Every cell of the new row is empty.
  EXPECT_EQ(RowText(w, 1), "|||||||||||||");
  ASSERT_TRUE(w.SaveDetails());
  // Saving drops the blank row, leaving only the header.
  EXPECT_EQ(Grid(w).Rows(), 1);
  // The transferred record is not the window's and stays; so do the other cost item's details.
  EXPECT_EQ(Details(11, 102), (Texts{"1003|1|已转固资产|1|99"}));
  EXPECT_EQ(Details(11, 104).size(), 1u);
  // After a successful save the window no longer counts as changed.
  EXPECT_FALSE(w.Changed());
}

TEST_F(FixedDetailTest, ASaveWritesEveryColumnAsBoundValues) {
  // Gives detail 1002 a name holding an apostrophe. If the save built SQL text from cell values,
  // writing this name back would break the statement or change the stored value.
  db->Execute("UPDATE ProjFinalFixed SET strCustomerName = 'O''Neil & Co' WHERE lngProjFinalFixedID = 1002");
  W& w = Open(11);
  auto d = Driver(w);
  // With row 2 current, Insert places the new row as row 3.
  d.ClickCell("msgItem", 2, 3);
  d.Click("cmdArr", 0);
  EditCell(d, w, 3, W::colName, "txtInput", "空调");
  EditCell(d, w, 3, W::colType, "ltxtInput", "固定资产");
  // The list editors take a code. The stored IDs are not the typed codes: fixed type "02" is
  // stored as lngFixedTypeID 3.
  EditCell(d, w, 3, W::colFixedType, "ltxtInput", "02");
  EditCell(d, w, 3, W::colStyle, "txtInput", "KFR-72");
  EditCell(d, w, 3, W::colUnit, "txtInput", "台");
  EditCell(d, w, 3, W::colQuantity, "curInput", "4");
  EditCell(d, w, 3, W::colAmount, "curInput", "25600");
  EditCell(d, w, 3, W::colLocation, "ltxtInput", "02");
  EditCell(d, w, 3, W::colDepartment, "ltxtInput", "01");
  EditCell(d, w, 3, W::colSupplier, "txtInput", "某电器公司");
  EditCell(d, w, 3, W::colDate, "datInput", "2024-7-1");
  // The fourth button saves and closes the window, as the IsLoaded check shows.
  d.Click("cmdArr", 3);
  EXPECT_FALSE(w.IsLoaded());
  // lngRowID takes the grid row, 3. blnIsFixed is 0 and lngOrganizationID is 1. The account IDs
  // 1611 and 1612 are filled in by the save, not entered in the grid.
  EXPECT_EQ(Rows("SELECT lngClassID2, lngBuildCostID, lngRowID, bytTypeID, strFixedName, lngFixedTypeID, strFixedStyle,"
                 " strUnit, dblQuantity, dblAmount, strStock, lngDepartmentID, lngLocationID, strCustomerName, strDate,"
                 " blnIsFixed, lngFixedAccountID, lngDeprectionAccountID, lngOrganizationID FROM ProjFinalFixed"
                 " WHERE strFixedName = '空调'"),
            (Texts{"11|102|3|1|空调|3|KFR-72|台|4|25600|02 二号库|1|2|某电器公司|2024-07-01|0|1611|1612|1"}));
  // Blank texts are stored as one blank; a text holding an apostrophe is kept as it is.
  EXPECT_EQ(Rows("SELECT strFixedStyle, strStock, strDate, strCustomerName FROM ProjFinalFixed"
                 " WHERE lngProjFinalFixedID = 1002"),
            (Texts{" | | |O'Neil & Co"}));
  // The apportioned amounts stay as they were.
  EXPECT_EQ(Rows("SELECT dblAppoAmount, dblAppoBuildAmount FROM ProjFinalFixed WHERE lngProjFinalFixedID = 1001"),
            (Texts{"10|5"}));
}

// The ID given to an inserted detail is written back into hidden column 0. Because of that, a
// second save updates the same record instead of inserting another.
TEST_F(FixedDetailTest, ANewDetailKeepsItsIdAfterTheSave) {
  W& w = Open(12);
  auto d = Driver(w);
  EditCell(d, w, 1, W::colType, "ltxtInput", "递延资产");
  EditCell(d, w, 1, W::colName, "txtInput", "设计费");
  EditCell(d, w, 1, W::colAmount, "curInput", "8");
  ASSERT_TRUE(w.SaveDetails());
  const Texts saved = Rows("SELECT lngProjFinalFixedID FROM ProjFinalFixed WHERE lngClassID2 = 12");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(Grid(w).TextMatrix(1, 0), saved[0]);
  EditCell(d, w, 1, W::colAmount, "curInput", "9");
  ASSERT_TRUE(w.SaveDetails());
  // Still one record, with the same ID and the new amount.
  EXPECT_EQ(Rows("SELECT lngProjFinalFixedID, dblAmount FROM ProjFinalFixed WHERE lngClassID2 = 12"),
            (Texts{saved[0] + "|9"}));
}

// One save here updates row 1, inserts row 3 and deletes row 2. The trigger makes only the delete
// fail.
TEST_F(FixedDetailTest, ASaveThatFailsHalfWayLeavesTheTableAsBeforeAndTheGridAsTheUserLeftIt) {
  // The last statement of the save, the delete of the details no longer shown, fails.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_fixed BEFORE DELETE ON ProjFinalFixed BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // Snapshot of every detail before anything is written.
  const Texts before = AllDetails();
  W& w = Open(11);
  auto d = Driver(w);
  EditCell(d, w, 1, W::colName, "txtInput", "办公楼甲");
  d.ClickCell("msgItem", 2, 3);
  d.Click("cmdArr", 0);
  EditCell(d, w, 3, W::colName, "txtInput", "新资产");
  EditCell(d, w, 3, W::colAmount, "curInput", "12");
  d.ClickCell("msgItem", 2, 3);
  // Yes answers the delete confirmation checked on the next line.
  d.Answer(ui::vbYes).Click("cmdArr", 1);
  d.ExpectMessage("你确实要删除第“2”行的数据？");
  // The grid as the user left it, taken before the failing save, for comparison afterwards.
  const Texts shown = RowTexts(w);
  d.Click("cmdArr", 3);
  d.ExpectMessage(kSaveFailed);
  EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbInformation);
  EXPECT_EQ(AllDetails(), before);
  // The failed save's transaction is rolled back and closed, not left open.
  EXPECT_FALSE(db->InTransaction());
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_TRUE(w.Changed());
  EXPECT_EQ(RowTexts(w), shown);
  // The new row gets no ID from the rolled-back insert. The retry therefore inserts it as new,
  // once.
  EXPECT_EQ(Grid(w).TextMatrix(2, 0), "");

  // Once the database takes it, the same grid saves, the new detail once.
  db->ExecuteNative("DROP TRIGGER refuse_fixed");
  // The retry saves and closes. Row numbers are packed again: the new detail, third in the grid
  // before the delete, is stored as row 2.
  d.Click("cmdArr", 3);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(Rows("SELECT strFixedName, lngRowID FROM ProjFinalFixed WHERE lngClassID2 = 11 AND lngBuildCostID = 102"
                 " AND blnIsFixed = 0 ORDER BY lngRowID"),
            (Texts{"办公楼甲|1", "新资产|2"}));
}

// A second window on the same details, made as the module makes its windows.
class TwoWindows : public FixedDetailTest {
 protected:
  // Owned by the fixture, so TearDown can close it before the base fixture's checks run.
  std::unique_ptr<W> second;
  // A changed window asks on unload. No is queued first, then the question is consumed, so the
  // base teardown finds no unanswered message.
  void TearDown() override {
    if (second && second->IsLoaded()) {
      const bool asks = second->Changed();
      if (asks) ui.messages.Answer(ui::vbNo);
      second->UnloadForm();
      if (asks) ui.messages.Expect(kAskSave);
    }
    FixedDetailTest::TearDown();
  }
  W& Second(int id) {
    // The window is built from the project's module and shown for the given project, the same as
    // any window of this kind.
    second = std::make_unique<W>(project.Module());
    second->ShowMe(id);
    return *second;
  }
};

// Window b still holds the details as they were before a's save. Its save of a change to detail
// 1001 must fail, not overwrite a's write.
TEST_F(TwoWindows, TheSecondSaveOfAChangedDetailFailsAndLosesNothingOfTheFirst) {
  W& a = Open(11);
  W& b = Second(11);
  auto da = Driver(a);
  auto db2 = Driver(b);
  EditCell(da, a, 2, W::colName, "txtInput", "甲改的");
  ASSERT_TRUE(a.SaveDetails());
  const Texts afterFirst = AllDetails();
  EditCell(db2, b, 1, W::colAmount, "curInput", "2000");
  EXPECT_FALSE(b.SaveDetails());
  db2.ExpectMessage(kSaveFailed);
  EXPECT_EQ(AllDetails(), afterFirst);
  EXPECT_TRUE(b.Changed());
  // The user's edit stays in b, formatted with two decimals.
  EXPECT_EQ(Grid(b).TextMatrix(1, b.Pos(W::colAmount)), "2000.00");
}

TEST_F(TwoWindows, ADetailAddedOrRemovedBySomeoneElseFailsTheSave) {
  W& a = Open(11);
  W& b = Second(11);
  auto da = Driver(a);
  auto db2 = Driver(b);
  // The first adds a detail: the second, which never showed it, would delete it.
  da.ClickCell("msgItem", 2, 3);
  da.Click("cmdArr", 0);
  EditCell(da, a, 3, W::colName, "txtInput", "甲加的");
  EditCell(da, a, 3, W::colAmount, "curInput", "3");
  ASSERT_TRUE(a.SaveDetails());
  const Texts afterFirst = AllDetails();
  // b changes only a row it shows. The save still fails, because the stored details now include
  // a's new one.
  EditCell(db2, b, 2, W::colName, "txtInput", "乙改的");
  EXPECT_FALSE(b.SaveDetails());
  db2.ExpectMessage(kSaveFailed);
  EXPECT_EQ(AllDetails(), afterFirst);

  // A detail the window shows was removed by someone else.
  db2.Answer(ui::vbNo);
  // No to the save question, so b closes without writing.
  b.UnloadForm();
  db2.ExpectMessage(kAskSave);
  W& c = Second(11);
  auto dc = Driver(c);
  // Removes a detail that window c is showing, behind its back.
  db->Execute("DELETE FROM ProjFinalFixed WHERE lngProjFinalFixedID = 1002");
  EditCell(dc, c, 1, W::colName, "txtInput", "丙改的");
  EXPECT_FALSE(c.SaveDetails());
  dc.ExpectMessage(kSaveFailed);
  // Detail 1001 keeps its stored name: the update of c's row 1 went back with the failed save.
  EXPECT_EQ(Rows("SELECT strFixedName FROM ProjFinalFixed WHERE lngProjFinalFixedID = 1001"), (Texts{"办公楼A"}));
}

}  // namespace
}  // namespace fixeddetail
