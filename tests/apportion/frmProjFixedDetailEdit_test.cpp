// The asset detail window's editing: the checks when a cell edit ends, the editors' lists, the forbidden
// characters, inserting and deleting rows.
#include "FixedDetailFixture.h"

#include "common/HostCalls.h"
#include "grid/Grid.h"

namespace fixeddetail {
namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// ---------------------------------------------------------------- cell checks

struct RefusedText {
  W::Column col;
  int limit;  // bytes
  const char* message;
};

TEST_F(FixedDetailTest, TextCellsTakeTheirByteLengthAndNoMore) {
  const RefusedText cases[] = {
      {W::colName, 30, "录入的“资产名称”不能超过30个字符，请重新录入。"},
      {W::colStyle, 30, "录入的“规格型号”不能超过30个字符，请重新录入。"},
      {W::colUnit, 20, "录入的“单位”不能超过20个字符，请重新录入。"},
      {W::colSupplier, 40, "录入的“供应商”不能超过40个字符，请重新录入。"},
  };
  W& w = Open(11);
  auto d = Driver(w);
  for (const RefusedText& c : cases) {
    SCOPED_TRACE(c.message);
    const int col = w.Pos(c.col);
    // One Chinese character (2 bytes) too many: refused, the text box stays open and blank.
    const std::string tooLong = Repeat("资", c.limit / 2 + 1);
    d.DblClickCell("msgItem", 2, col);
    // The box limits typing to its byte length; a pasted text is checked when the edit ends.
    w.txtInput.SetText(tooLong);
    d.Key("txtInput", ui::vbKeyReturn);
    d.ExpectMessage(c.message);
    EXPECT_TRUE(w.txtInput.Visible());
    EXPECT_EQ(w.txtInput.Text(), "");
    d.Key("txtInput", ui::vbKeyEscape);
    // Exactly the limit is taken.
    const std::string fits = Repeat("资", c.limit / 2);
    EditCell(d, w, 2, c.col, "txtInput", fits);
    EXPECT_FALSE(w.txtInput.Visible());
    EXPECT_EQ(Grid(w).TextMatrix(2, col), fits);
  }
  EXPECT_TRUE(w.Changed());
}

TEST_F(FixedDetailTest, QuantitiesAreWholeNumbersAndZeroIsBlank) {
  W& w = Open(11);
  auto d = Driver(w);
  const int col = w.Pos(W::colQuantity);
  EditCell(d, w, 1, W::colQuantity, "curInput", "2.6");
  EXPECT_EQ(Grid(w).TextMatrix(1, col), "3");
  EditCell(d, w, 1, W::colQuantity, "curInput", "0");
  EXPECT_EQ(Grid(w).TextMatrix(1, col), "");
  // Beyond 16 nines: refused, the calculator box stays open and blank until the edit is dropped.
  EditCell(d, w, 1, W::colQuantity, "curInput", "12345678901234567");
  d.ExpectMessage("录入数据超长，请重新录入。");
  EXPECT_TRUE(w.curInput.Visible());
  EXPECT_EQ(w.curInput.Text(), "");
  d.Type("curInput", "9999999999999999").Key(ui::vbKeyReturn);
  EXPECT_FALSE(w.curInput.Visible());
  EXPECT_EQ(Grid(w).TextMatrix(1, col), "9999999999999999");
}

TEST_F(FixedDetailTest, AnAmountIsFormattedAndCarriedIntoTheAmountAfterApportionment) {
  W& w = Open(11);
  auto d = Driver(w);
  EditCell(d, w, 1, W::colAmount, "curInput", "1234.5");
  EXPECT_EQ(Grid(w).TextMatrix(1, w.Pos(W::colAmount)), "1234.50");
  EXPECT_EQ(Grid(w).TextMatrix(1, w.Pos(W::colTotal)), "1249.50");
  EditCell(d, w, 1, W::colAmount, "curInput", "-5");
  d.ExpectMessage("录入‘原始价值’不能为负数，请重新录入。");
  EXPECT_EQ(Grid(w).TextMatrix(1, w.Pos(W::colAmount)), "");
  EXPECT_EQ(Grid(w).TextMatrix(1, w.Pos(W::colTotal)), "15.00");
  EditCell(d, w, 1, W::colAmount, "curInput", "99999999999999999");
  d.ExpectMessage("录入数据超长，请重新录入。");
  EXPECT_TRUE(w.curInput.Visible());
  d.Key("curInput", ui::vbKeyEscape);
}

TEST_F(FixedDetailTest, ReferenceCellsTakeOnlyEntriesOfTheirLists) {
  W& w = Open(11);
  auto d = Driver(w);
  // A department by its code: the entry's code and name; the row's record gets its ID (saved below).
  EditCell(d, w, 2, W::colDepartment, "ltxtInput", "02");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colDepartment)), "02 基建科");
  // One that is not in the list (inactive, or unknown) leaves the cell blank.
  EditCell(d, w, 2, W::colDepartment, "ltxtInput", "03");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colDepartment)), "");
  EditCell(d, w, 2, W::colDepartment, "ltxtInput", "02");
  EditCell(d, w, 1, W::colLocation, "ltxtInput", "99");
  EXPECT_EQ(Grid(w).TextMatrix(1, w.Pos(W::colLocation)), "");
  // Fixed-asset types: only leaves.
  EditCell(d, w, 2, W::colFixedType, "ltxtInput", "01");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colFixedType)), "01-01 办公楼");
  EditCell(d, w, 2, W::colLocation, "ltxtInput", "02");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colLocation)), "02 二号库");
  // An asset type that is none of the three.
  EditCell(d, w, 2, W::colType, "ltxtInput", "固定");
  d.ExpectMessage("录入‘资产类型’错误，请重新录入。");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colType)), "");
  EditCell(d, w, 2, W::colType, "ltxtInput", "无形资产");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colType)), "无形资产");
  // A date that is none.
  d.DblClickCell("msgItem", 2, w.Pos(W::colDate));
  d.Type("datInput", "2024-13-45").Key(ui::vbKeyReturn);
  d.ExpectMessage("录入‘增加日期’必须为日期，请重新录入。");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colDate)), "");

  ASSERT_TRUE(w.SaveDetails());
  EXPECT_EQ(Rows("SELECT bytTypeID, lngDepartmentID, lngFixedTypeID, lngLocationID, strStock, lngFixedAccountID,"
                 " lngDeprectionAccountID FROM ProjFinalFixed WHERE lngProjFinalFixedID=1002"),
            (Texts{"3|2|2|2|02 二号库|1601|1602"}));
  // The location cleared on row 1 no longer refers to one.
  EXPECT_EQ(Rows("SELECT lngLocationID, strStock FROM ProjFinalFixed WHERE lngProjFinalFixedID=1001"),
            (Texts{"0| "}));
}

TEST_F(FixedDetailTest, TheAssetTypeListOffersTheThreeTypes) {
  W& w = Open(11);
  auto d = Driver(w);
  d.ClickCell("msgItem", 2, w.Pos(W::colType));
  d.Key(ui::vbKeySpace);
  ASSERT_TRUE(w.ltxtInput.Visible());
  Texts entries;
  for (int i = 0; i < w.ltxtInput.ReferCount(); ++i) entries.push_back(w.ltxtInput.EntryText(i));
  EXPECT_EQ(entries, (Texts{"固定资产", "递延资产", "无形资产"}));
  EXPECT_EQ(w.ltxtInput.Text(), "递延资产");
  d.Key(ui::vbKeyEscape);
}

TEST_F(FixedDetailTest, TheOperatorsDataRightsLimitTheDepartments) {
  db->Execute("INSERT INTO OperatorDataRight (lngOperatorID, strTableName, lngDataID) VALUES (" +
              std::to_string(common::OperatorID(project.Module())) + ", 'Department', 2)");
  W& w = Open(11);
  auto d = Driver(w);
  EditCell(d, w, 2, W::colDepartment, "ltxtInput", "01");
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colDepartment)), "");
}

TEST_F(FixedDetailTest, ForbiddenCharactersTypedIntoATextCellAreTakenOut) {
  W& w = Open(11);
  auto d = Driver(w);
  d.DblClickCell("msgItem", 2, w.Pos(W::colName));
  d.Type("txtInput", "").TypeMore("ab'c;d").Key(ui::vbKeyReturn);
  EXPECT_EQ(Grid(w).TextMatrix(2, w.Pos(W::colName)), "abcd");
}

// ---------------------------------------------------------------- rows

TEST_F(FixedDetailTest, InsertOnABlankCurrentRowInsertsNothing) {
  W& w = Open(12);
  auto d = Driver(w);
  d.Click("cmdArr", 0);
  EXPECT_EQ(Grid(w).Rows(), 2);
  EXPECT_EQ(Grid(w).Row(), 1);
  EXPECT_EQ(Grid(w).Col(), w.Pos(W::colType));
}

TEST_F(FixedDetailTest, InsertWithABlankRowElsewhereMovesThere) {
  W& w = Open(11);
  auto d = Driver(w);
  d.ClickCell("msgItem", 2, 3);
  d.Click("cmdArr", 0);  // a new last row, pre-filled from row 2
  ASSERT_EQ(Grid(w).Rows(), 4);
  for (int c = 1; c < 15; ++c) Grid(w).SetTextMatrix(3, c, "");
  d.ClickCell("msgItem", 1, 3);
  d.Click("cmdArr", 0);
  EXPECT_EQ(Grid(w).Rows(), 4);
  EXPECT_EQ(Grid(w).Row(), 3);
  EXPECT_EQ(Grid(w).Col(), w.Pos(W::colType));
}

TEST_F(FixedDetailTest, InsertOnTheLastRowAppendsARowPreFilledFromIt) {
  W& w = Open(11);
  auto d = Driver(w);
  d.ClickCell("msgItem", 1, 3);
  EditCell(d, w, 2, W::colDepartment, "ltxtInput", "02");
  d.ClickCell("msgItem", 2, 3);
  d.Click("cmdArr", 0);
  ASSERT_EQ(Grid(w).Rows(), 4);
  EXPECT_EQ(Grid(w).Row(), 3);
  EXPECT_EQ(RowText(w, 3), "递延资产||||||||02 基建科|||||");
  EXPECT_EQ(Grid(w).TextMatrix(3, 0), "");
  EXPECT_TRUE(w.Changed());
}

TEST_F(FixedDetailTest, InsertInTheMiddlePreFillsTheNewRowFromTheCurrentOne) {
  W& w = Open(11);
  auto d = Driver(w);
  d.ClickCell("msgItem", 1, 3);
  d.Click("cmdArr", 0);
  ASSERT_EQ(Grid(w).Rows(), 4);
  EXPECT_EQ(Grid(w).Row(), 1);
  EXPECT_EQ(Grid(w).TextMatrix(1, 0), "");
  EXPECT_EQ(RowText(w, 1), "固定资产||01-01 办公楼|||||01 一号库|01 财务科||2024-01-05|||");
  EXPECT_EQ(Grid(w).TextMatrix(2, 0), "1001");
  EXPECT_EQ(Grid(w).TextMatrix(3, 0), "1002");
  // The new row carries the references of the row it was made from into the save.
  EditCell(d, w, 1, W::colName, "txtInput", "办公楼B");
  EditCell(d, w, 1, W::colQuantity, "curInput", "2");
  EditCell(d, w, 1, W::colAmount, "curInput", "500");
  ASSERT_TRUE(w.SaveDetails());
  EXPECT_EQ(Rows("SELECT lngRowID, bytTypeID, lngFixedTypeID, lngDepartmentID, lngLocationID, dblQuantity, dblAmount,"
                 " strDate, blnIsFixed, lngOrganizationID FROM ProjFinalFixed WHERE strFixedName='办公楼B'"),
            (Texts{"1|1|2|1|1|2|500|2024-01-05|0|1"}));
  EXPECT_EQ(Rows("SELECT lngProjFinalFixedID, lngRowID FROM ProjFinalFixed WHERE lngProjFinalFixedID IN (1001,1002)"
                 " ORDER BY 1"),
            (Texts{"1001|2", "1002|3"}));
}

TEST_F(FixedDetailTest, DeletingAskesFirstAndMarksTheWindowChangedEitherWay) {
  W& w = Open(11);
  auto d = Driver(w);
  d.ClickCell("msgItem", 1, 3);
  d.Answer(ui::vbNo).Click("cmdArr", 1);
  d.ExpectMessage("你确实要删除第“1”行的数据？");
  EXPECT_EQ(Grid(w).Rows(), 3);
  EXPECT_TRUE(w.Changed());

  d.Answer(ui::vbYes).Click("cmdArr", 1);
  d.ExpectMessage("你确实要删除第“1”行的数据？");
  ASSERT_EQ(Grid(w).Rows(), 2);
  EXPECT_EQ(Grid(w).TextMatrix(1, 0), "1002");
  // Saving deletes the removed detail's row, and only that.
  d.Click("cmdArr", 3);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(Details(11, 102), (Texts{"1002|2|开办费|0|300", "1003|1|已转固资产|1|99"}));
  EXPECT_EQ(Details(11, 104).size(), 1u);
}

}  // namespace
}  // namespace fixeddetail
