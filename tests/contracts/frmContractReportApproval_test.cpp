// The budget approval tables (report kind 1): the live table with its payer columns, the roll-up of the
// applied allocation, saving under a name, the saved tables, adjustments and deleting.
#include <string>

#include "ContractReportFixture.h"
#include "contracts/ApprovalTable.h"
#include "host/ListSet.h"

namespace reporttest {
namespace {

// The live table has two header rows. Row 0 gives the payer group one shared caption and row 1
// names each payer. PayLoc 7 puts the first payer column seventh (index 6 in Headers), and
// PayCount 3 counts the two payers plus the total.
TEST_F(ReportTest, TheMenuOpensTheLiveApprovalTableWithOneColumnPerPayer) {
  Report& w = OpenApproval();
  EXPECT_EQ(w.Caption(), "工程预算批复明细表");
  EXPECT_EQ(w.HelpContextID(), 94404);
  EXPECT_EQ(w.detEnd.Text(), "2024-03-15") << "the login date";
  EXPECT_EQ(w.lstReport.Text(), "当前") << "no saved table yet";
  EXPECT_TRUE(w.lstReport.Visible());
  EXPECT_FALSE(w.lstJob.Visible());
  EXPECT_TRUE(w.cmdSave.Visible() && w.cmdSave.Enabled());
  EXPECT_TRUE(w.cmdDel.Visible() && !w.cmdDel.Enabled());
  EXPECT_EQ(Headers(w, 0), (Texts{"在建工程编号↑", "在建工程名称", "计量单位", "合同金额", "计划付款", "批复金额",
                                  "支付情况", "支付情况", "支付情况", "申请拨款"}));
  EXPECT_EQ(Headers(w, 1), (Texts{"在建工程编号↑", "在建工程名称", "计量单位", "合同金额", "计划付款", "批复金额",
                                  "自筹资金", "财政拨款", "合计", "申请拨款"}));
  EXPECT_EQ(w.PayLoc(), 7);
  EXPECT_EQ(w.PayCount(), 3);
  // Every project of the organization, the inactive one too; none of the other organization.
  EXPECT_EQ(Codes(w), (Texts{"01", "01-01", "01-02", "02", "03"}));
  // The amount applied for is the planned payment less the approved amount (3,000 − 800 = 2,200),
  // and the payer total is 600 + 200 = 800.
  EXPECT_EQ(Row(w, RowOf(w, "01-01")), "01-01|土建工程|项|3,000.00|3,000.00|800.00|600.00|200.00|800.00|2,200.00");
  // The payment after the end date does not count; neither do the void one and the one without a payer.
  EXPECT_EQ(Row(w, RowOf(w, "01-02")), "01-02|安装工程|项|1,200.00|1,200.00|400.00||||800.00");
  EXPECT_EQ(Row(w, RowOf(w, "02")), "02|二号工程|项|300.00|300.00|||||300.00");
  // The parent project takes the applied allocation of its detail projects.
  EXPECT_EQ(Row(w, RowOf(w, "01")), "01|一号工程|项|||||||3,000.00");
  // The find list holds one entry per row-1 header, so list indexes 6 and 8 match the header
  // positions of the first payer and the total.
  EXPECT_EQ(w.cmbFind.ListCount(), 10);
  EXPECT_EQ(w.cmbFind.List(6), "自筹资金");
  EXPECT_EQ(w.cmbFind.List(8), "合计");

  // An earlier expected use date leaves out the plan lines due later.
  TypeDate(w, w.detUse, "2024-03-31");
  // With the use date moved to 03-31, only 1,000 of the plan counts, so the applied amount becomes
  // 1,000 − 800 = 200.
  EXPECT_EQ(Cell(w, "01-01", "计划付款"), "1,000.00");
  EXPECT_EQ(Cell(w, "01-01", "申请拨款"), "200.00");
  EXPECT_EQ(Cell(w, "01", "申请拨款"), "300.00") << "200 + 100";
  // A later end date takes the payment of 03-20.
  TypeDate(w, w.detEnd, "2024-03-25");
  EXPECT_EQ(Cell(w, "01-02", "财政拨款"), "150.00");
}

TEST_F(ReportTest, TheMenuRaisesTheOpenApprovalTableAndOpensANewOneOnceItIsClosed) {
  Report& w = OpenApproval();
  // The module keeps the open window's handle, so a second menu click raises and restores that
  // window instead of opening another.
  const auto handle = M().ApprovalReportHandle;
  EXPECT_EQ(handle, w.hWnd());
  w.SetWindowState(ui::vbMinimized);
  project->MenuClick();
  EXPECT_EQ(&Approval(), &w);
  EXPECT_EQ(w.WindowState(), ui::vbNormal);
  EXPECT_EQ(Windows(items::kApprovalTable).size(), 1u);
  w.UnloadForm();
  // Unloading clears the handle to 0 and removes the window's key from the window map, so the next
  // menu click builds a new form.
  EXPECT_EQ(M().ApprovalReportHandle, 0);
  EXPECT_EQ(M().Windows.count(std::to_string(handle)), 0u);
  // Moving the business period to 4 is what makes the new window's end date fall in April.
  host.State.CurrentPeriod = 4;
  project->MenuClick();
  Report& again = Approval();
  EXPECT_NE(&again, &w);
  EXPECT_TRUE(again.IsLoaded());
  EXPECT_EQ(again.detEnd.Text().substr(0, 7), "2024-04") << "dated with the business date";
}

TEST_F(ReportTest, WithoutPayersTheGroupIsTheSingleColumnActualPayment) {
  db->Execute("DELETE FROM PayCustomer");
  Report& w = OpenApproval();
  // With no payers the group collapses to one column, so PayCount is 1 and there are eight
  // headers: the seven fixed columns plus that one.
  EXPECT_EQ(w.PayCount(), 1);
  EXPECT_EQ(w.PayNames(), (Texts{"实际支付"}));
  Texts headers = Headers(w, 0);
  EXPECT_EQ(headers[6], "实际支付");
  EXPECT_EQ(Headers(w, 1)[6], "实际支付");
  EXPECT_EQ(headers.size(), 8u);
  EXPECT_EQ(Cell(w, "01-01", "实际支付"), "") << "zero sums show blank";
  // The cell text is blank, but the stored cell value is still 0.
  EXPECT_EQ(Grid(w).CellValue(RowOf(w, "01-01"), 6).AsDouble(), 0);
  EXPECT_EQ(w.cmbFind.List(6), "实际支付");
}

TEST_F(ReportTest, OneHundredAndOnePayersGiveTheMessageAndOneHundredColumnsAndTheTotal) {
  // Ids 3 to 101 add 99 payers to the two in the fixture, giving 101.
  for (int i = 3; i <= 101; ++i)
    db->Execute("INSERT INTO PayCustomer VALUES (" + std::to_string(i) + ",'付款方" + std::to_string(i) + "')");
  project->MenuClick();
  ui.messages.Expect("付款方太多，后面的将丢掉！");
  Report& w = Approval();
  // Only the first 100 payers are kept, plus the total, which gives 101. Index 99 is payer 100,
  // and payer 101 has no column.
  ASSERT_EQ(w.PayCount(), 101);
  EXPECT_EQ(w.PayNames().front(), "自筹资金");
  EXPECT_EQ(w.PayNames()[99], "付款方100");
  EXPECT_EQ(w.PayNames().back(), "合计");
  EXPECT_EQ(ColOf(w, "付款方101"), -1);
  // Row 1 then has 7 fixed headers plus 101 group headers.
  EXPECT_EQ(Headers(w, 1).size(), 7u + 101u);
  EXPECT_EQ(Cell(w, "01-01", "合计"), "800.00");
}

TEST_F(ReportTest, APayerColumnSortsAsNumbersAndADoubleClickOnItsHeaderTurnsTheOrder) {
  Report& w = OpenApproval();
  ui::Driver d(w, ui);
  d.Select("cmbFind", "自筹资金");
  // A payer column sorts through To_Number(Decode(..., Null, 0, ...)), so blanks count as 0 and
  // values compare as numbers. Ascending order puts 01-01, the only row with 600, last.
  EXPECT_NE(w.LastSql().find("Order by To_Number(Decode(\"自筹资金\",Null,0,\"自筹资金\"))"), std::string::npos);
  EXPECT_EQ(Codes(w).back(), "01-01");
  // Only the row-1 header carries the sort arrow; the row-0 group caption is unchanged.
  EXPECT_EQ(Grid(w).CellText(1, 6), "自筹资金↑");
  EXPECT_EQ(Grid(w).CellText(0, 6), "支付情况");
  // Double-clicking the header that is already sorted turns the order to descending, which brings
  // 01-01 to the front.
  DblClickCell(w, 1, 6);
  EXPECT_EQ(Codes(w).front(), "01-01");
  EXPECT_EQ(Grid(w).CellText(1, 6), "自筹资金↓");
  // Another header: its column.
  DblClickCell(w, 0, 1);
  // Double-clicking a different header makes that column the sort column shown in the find list.
  EXPECT_EQ(w.cmbFind.Text(), "在建工程名称");
  // Sorted by name the applied allocation is not rolled up.
  EXPECT_EQ(Cell(w, "01", "申请拨款"), "");
}

TEST_F(ReportTest, TheEndDateMayNotLieAfterTheExpectedUseDate) {
  Report& w = OpenApproval();
  // The default use date is 2024-06-30, so 07-01 is refused and the focus returns to the end date.
  TypeDate(w, w.detEnd, "2024-07-01");
  EXPECT_EQ(ui.messages.Expect("截止日期不能大于预计用款日期!").caption, "工程预算批复明细表");
  EXPECT_TRUE(w.detEnd.HasFocus()) << "the focus goes back";
}

// ---------------------------------------------------------------- saving

TEST_F(ReportTest, SavingKeepsTheTableUnderItsNameAndShowsIt) {
  Report& w = OpenApproval();
  SaveAs(w, "一季度批复");
  // A nonzero TableID marks the window as showing a saved table.
  ASSERT_NE(w.TableID(), 0);
  const std::string id = std::to_string(w.TableID());
  // The header row stores the column count (10), the payer location and count (7 and 3), both
  // dates, the operator and the organization.
  EXPECT_EQ(One("SELECT strRatifyName, lngOperatorID, strDate, bytCount, intPayLoc, intPayCount, strEndDate, "
                "strUseDate, lngOrganizationID FROM Ratify"),
            "一季度批复|1|2024-03-15|10|7|3|2024-03-15|2024-06-30|1");
  // One field row is written per column, with intOrder numbered from 1 in display order.
  EXPECT_EQ(Rows("SELECT intOrder || ' ' || strDesc FROM RatifyField WHERE lngRatifyID=" + id + " ORDER BY intOrder"),
            (Texts{"1 在建工程编号", "2 在建工程名称", "3 计量单位", "4 合同金额", "5 计划付款", "6 批复金额",
                   "7 自筹资金", "8 财政拨款", "9 合计", "10 申请拨款"}));
  // The rolled-up applied allocation is saved as shown; the unit is 0; code and name keep no data.
  EXPECT_EQ(Rows("SELECT p.strProjectCode, d.dblData1, d.dblData2, d.dblData3, d.dblData4, d.dblData6, d.dblData7, "
                 "d.dblData9, d.dblData10, d.dblData20 FROM RatifyDetail d JOIN Project p ON p.lngProjectID = "
                 "d.lngProjectID WHERE d.lngRatifyID=" +
                 id + " ORDER BY p.strProjectCode"),
            (Texts{"01|0|0|0|0|0|0|0|3000|0", "01-01|0|0|0|3000|800|600|800|2200|0",
                   "01-02|0|0|0|1200|400|0|0|800|0", "02|0|0|0|300|0|0|0|300|0", "03|0|0|0|0|0|0|0|0|0"}));
  // The window now shows the saved table, with the adjustment and approved amount.
  EXPECT_EQ(w.lstReport.Text(), "一季度批复");
  // Once a table is saved, saving and filtering are off (in the form and on the main menu) and
  // deleting is on.
  EXPECT_FALSE(w.cmdSave.Enabled());
  EXPECT_TRUE(w.cmdDel.Enabled());
  EXPECT_FALSE(w.cmdFilter.Enabled());
  EXPECT_FALSE(host.MainWindow().MainForm().mnuEditFilter.Enabled());
  EXPECT_EQ(Headers(w, 1).back(), "审批金额");
  // The two added columns are the adjustment, blank, and the approved amount, which is the applied
  // amount plus the adjustment: 2,200 + 0.
  EXPECT_EQ(Row(w, RowOf(w, "01-01")),
            "01-01|土建工程|项|3,000.00|3,000.00|800.00|600.00|200.00|800.00|2,200.00||2,200.00");
  EXPECT_EQ(Headers(w, 0)[6], "支付情况");
}

TEST_F(ReportTest, ASavedTableShowsTodaysProjectNamesWithTheAmountsOfTheDayItWasSaved) {
  Report& w = OpenApproval();
  SaveAs(w, "批复表");
  // Changing the project name and an approved amount after saving shows which values come from
  // today's data and which were stored.
  db->Execute("UPDATE Project SET strProjectName='土建一期' WHERE lngProjectID=11");
  db->Execute("UPDATE ProjectFundIn SET dblAmount=999 WHERE lngDetailID=1001");
  ui::Driver(w, ui).Select("lstReport", "当前");
  // The live table reads the current amount, 999.
  EXPECT_EQ(Cell(w, "01-01", "批复金额"), "999.00");
  ui::Driver(w, ui).Select("lstReport", "批复表");
  EXPECT_EQ(w.Caption(), "工程预算批复明细表");
  // The saved table joins today's project names but keeps the stored 800.
  EXPECT_EQ(Cell(w, "01-01", "在建工程名称"), "土建一期");
  EXPECT_EQ(Cell(w, "01-01", "批复金额"), "800.00");
}

TEST_F(ReportTest, ANameTakenInTheOrganizationIsAskedForAgainButAnotherOrganizationsNameIsFree) {
  db->Execute("INSERT INTO Ratify VALUES (7,'别人的表',1,'2024-01-01',0,0,0,'2024-01-01','2024-01-01',2)");
  db->Execute("INSERT INTO Ratify VALUES (8,'已有的表',1,'2024-01-01',0,0,0,'2024-01-01','2024-01-01',1)");
  project->MenuClick();
  Report& w = Approval();
  // With saved tables present, the menu opens the first table of the organization, not the live
  // one.
  EXPECT_EQ(w.lstReport.Text(), "已有的表") << "the first saved table of the organization opens";
  ui::Driver(w, ui).Select("lstReport", "当前");
  int asked = 0;
  // The name box comes up twice. The first name is taken in organization 1, and after Yes the
  // second name, which only organization 2 uses, is accepted.
  ui.OnModal("frmReportSameName", [&](ui::Driver& d) {
    ++asked;
    d.Type("txtName", asked == 1 ? "已有的表" : "别人的表");
    d.Click("cmdOK");
  });
  ui.messages.Answer(ui::vbYes);
  ui::Input::MouseClick(w.cmdSave);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ui.messages.Expect("该预算批复表名称已经存在,是否重新输入？").flags, ui::vbYesNo | ui::vbInformation);
  EXPECT_EQ(Rows("SELECT strRatifyName FROM Ratify WHERE lngOrganizationID=1 ORDER BY strRatifyName"),
            (Texts{"别人的表", "已有的表"}));
  // No: nothing is saved.
  ui::Driver(w, ui).Select("lstReport", "当前");
  ui.OnModal("frmReportSameName", [&](ui::Driver& d) {
    d.Type("txtName", "已有的表");
    d.Click("cmdOK");
  });
  // Answering No ends the save, so the count stays at the two inserted rows plus the one saved
  // above.
  ui.messages.Answer(ui::vbNo);
  ui::Input::MouseClick(w.cmdSave);
  ui.messages.Expect("该预算批复表名称已经存在,是否重新输入？");
  EXPECT_EQ(One("SELECT COUNT(*) FROM Ratify"), "3");
}

TEST_F(ReportTest, ASaveThatFailsHalfWayLeavesNoTable) {
  Report& w = OpenApproval();
  // The trigger aborts the detail insert for one project partway through the save.
  db->ExecuteNative("CREATE TRIGGER NoDetail BEFORE INSERT ON RatifyDetail WHEN NEW.lngProjectID = 12 "
              "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
  SaveAs(w, "半截表");
  ui.messages.Expect("写数据库发生错误。");
  // None of the three tables keeps a row, so header, fields and details are written or dropped
  // together, and the window stays on the live table.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Ratify"), "0");
  EXPECT_EQ(One("SELECT COUNT(*) FROM RatifyField"), "0");
  EXPECT_EQ(One("SELECT COUNT(*) FROM RatifyDetail"), "0");
  EXPECT_EQ(w.TableID(), 0);
  EXPECT_EQ(w.lstReport.Text(), "当前");
  EXPECT_TRUE(w.cmdSave.Enabled());
}

TEST_F(ReportTest, AtMostEighteenColumnsAreSaved) {
  // Ten more payers make 12 payers plus the total, so 13 group columns and 20 columns in all.
  for (int i = 3; i <= 12; ++i)
    db->Execute("INSERT INTO PayCustomer VALUES (" + std::to_string(i) + ",'付款方" + std::to_string(i) + "')");
  Report& w = OpenApproval();
  ASSERT_EQ(w.PayCount(), 13);
  SaveAs(w, "宽表");
  ui.messages.Expect("保存的栏目数不能超过18个");
  // Only 18 columns are saved: the 6 before the group and 12 payer columns. That drops the total
  // and the applied amount, so intPayCount is 12.
  EXPECT_EQ(One("SELECT bytCount || ' ' || intPayLoc || ' ' || intPayCount FROM Ratify"), "18 7 12");
  EXPECT_EQ(One("SELECT MAX(intOrder) || ' ' || COUNT(*) FROM RatifyField"), "18 18");
  // The reopened saved table shows 18 columns plus the adjustment and approved amount.
  EXPECT_EQ(Headers(w, 1).size(), 18u + 2u);
}

TEST_F(ReportTest, TheInputBoxRefusesForbiddenCharacters) {
  Report& w = OpenApproval();
  support::RunModal(
      ui, "frmReportSameName",
      [&](ui::Driver& d) {
        auto& box = dynamic_cast<items::frmReportSameName&>(d.form());
        EXPECT_EQ(box.lblMsg.Caption(), "请输入预算批复表名称");
        // OK stays disabled until something is typed. The name is capped at 40 characters.
        EXPECT_FALSE(box.cmdOK.Enabled()) << "nothing typed yet";
        EXPECT_EQ(box.txtName.MaxLength(), 40);
        d.Type("txtName", "表(一)");
        d.Click("cmdOK");
        // A name with "(" is refused with a message, and the focus goes back to the box so it can
        // be retyped.
        d.ExpectMessage("帐表名称中包含非法字符“(”!");
        EXPECT_TRUE(box.txtName.HasFocus());
        d.Click("cmdCancel");
      },
      [&] { ui::Input::MouseClick(w.cmdSave); });
  // Cancelling the box saves nothing.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Ratify"), "0");
}

// ---------------------------------------------------------------- adjusting and deleting

class SavedTableTest : public ReportTest {
 protected:
  // Every test in this fixture starts on a freshly saved table named 批复表, and its id is kept as
  // text for the queries.
  void SetUp() override {
    ReportTest::SetUp();
    w = &OpenApproval();
    SaveAs(*w, "批复表");
    id = std::to_string(w->TableID());
  }
  // The adjustment column is found by its caption, because its index depends on how many payer
  // columns there are.
  int AdjustCol() { return ColOf(*w, "增减变动"); }
  // EditCell reports whether the grid accepted the value.
  bool Edit(const std::string& code, const std::string& value) {
    return Grid(*w).EditCell(RowOf(*w, code), AdjustCol(), value);
  }
  // Adjustments lists "code=dblData20" for each detail row of the table in code order, joined by
  // single spaces.
  std::string Adjustments() {
    Texts t = Rows("SELECT p.strProjectCode || '=' || d.dblData20 FROM RatifyDetail d JOIN Project p ON "
                   "p.lngProjectID = d.lngProjectID WHERE d.lngRatifyID=" +
                   id + " ORDER BY p.strProjectCode");
    std::string s;
    for (const auto& x : t) s += (s.empty() ? "" : " ") + x;
    return s;
  }
  Report* w = nullptr;
  std::string id;
};

TEST_F(SavedTableTest, AnAdjustmentGivesTheApprovedAmountAndRollsUpToTheParents) {
  // For 01-01, −200 gives 2,200 − 200 = 2,000, and the parent gets the same −200: 3,000 − 200 =
  // 2,800.
  EXPECT_TRUE(Edit("01-01", "-200"));
  EXPECT_EQ(Adjustments(), "01=-200 01-01=-200 01-02=0 02=0 03=0");
  EXPECT_EQ(Cell(*w, "01-01", "审批金额"), "2,000.00");
  EXPECT_EQ(Cell(*w, "01", "增减变动"), "-200.00");
  EXPECT_EQ(Cell(*w, "01", "审批金额"), "2,800.00");
  // A second adjustment of the same row passes on only its change.
  EXPECT_TRUE(Edit("01-01", "100"));
  EXPECT_TRUE(Edit("01-02", "50"));
  EXPECT_EQ(Adjustments(), "01=150 01-01=100 01-02=50 02=0 03=0");
  EXPECT_EQ(Cell(*w, "01", "增减变动"), "150.00");
  EXPECT_EQ(Cell(*w, "01", "审批金额"), "3,150.00");
  EXPECT_EQ(Cell(*w, "01-02", "审批金额"), "850.00");
  // Opened again, the table reads the same from the database.
  ui::Driver(*w, ui).Select("lstReport", "当前");
  ui::Driver(*w, ui).Select("lstReport", "批复表");
  EXPECT_EQ(Cell(*w, "01", "审批金额"), "3,150.00");
  EXPECT_EQ(Cell(*w, "01-02", "增减变动"), "50.00");
  // Zero is written too.
  EXPECT_TRUE(Edit("02", "0"));
  // A zero entry still writes its detail row.
  EXPECT_EQ(One("SELECT COUNT(*) FROM RatifyDetail WHERE dblData20 = 0 AND lngProjectID = 20"), "1");
}

TEST_F(SavedTableTest, OnlyTheAdjustmentOfADetailRowInCodeOrderIsEdited) {
  // Edits are refused on other columns, on parent rows, on text and on a 17-digit number, and none
  // of them writes anything.
  EXPECT_FALSE(Grid(*w).EditCell(RowOf(*w, "01-01"), ColOf(*w, "申请拨款"), "5")) << "another column";
  EXPECT_FALSE(Edit("01", "5")) << "a parent row";
  EXPECT_FALSE(Edit("01-01", "abc")) << "no number";
  EXPECT_FALSE(Edit("01-01", "12345678901234567")) << "17 digits";
  EXPECT_EQ(Adjustments(), "01=0 01-01=0 01-02=0 02=0 03=0");
  ui::Driver(*w, ui).Select("cmbFind", "在建工程名称");
  // When the table is sorted by name, the edit is refused with a message asking for code order.
  EXPECT_FALSE(Edit("01-01", "5"));
  EXPECT_EQ(ui.messages.Expect("请按工程编号排序").caption, "工程预算批复明细表");
  // The live table is not edited at all.
  ui::Driver(*w, ui).Select("lstReport", "当前");
  // The live table takes no edits in any column.
  EXPECT_FALSE(Grid(*w).EditCell(RowOf(*w, "01-01"), 3, "5"));
}

TEST_F(SavedTableTest, AnAdjustmentThatFailsLeavesNothing) {
  // The trigger blocks only the update of the parent's detail row.
  const std::string parent = One("SELECT lngRatifyDetailID FROM RatifyDetail WHERE lngProjectID = 10");
  db->ExecuteNative("CREATE TRIGGER NoParent BEFORE UPDATE ON RatifyDetail WHEN NEW.lngRatifyDetailID = " + parent +
              " BEGIN SELECT RAISE(ABORT, 'locked'); END");
  // Because the parent write fails, the child's change is not kept either, and the grid shows its
  // earlier values.
  EXPECT_FALSE(Edit("01-01", "-200"));
  ui.messages.Expect("写数据库发生错误。");
  EXPECT_EQ(Adjustments(), "01=0 01-01=0 01-02=0 02=0 03=0");
  EXPECT_EQ(Cell(*w, "01-01", "增减变动"), "");
  EXPECT_EQ(Cell(*w, "01-01", "审批金额"), "2,200.00");
  EXPECT_EQ(Cell(*w, "01", "增减变动"), "");
}

TEST_F(SavedTableTest, DeletingAsksAndTakesTheWholeTable) {
  // Cancel at the confirmation leaves the table in place.
  ui.messages.Answer(ui::vbCancel);
  ui::Input::MouseClick(w->cmdDel);
  ui.messages.Expect("你确定要删除\"批复表\"吗?");
  EXPECT_EQ(One("SELECT COUNT(*) FROM Ratify"), "1");
  ui.messages.Answer(ui::vbOK);
  ui::Input::MouseClick(w->cmdDel);
  EXPECT_EQ(ui.messages.Expect("你确定要删除\"批复表\"吗?").flags, ui::vbOKCancel | ui::vbQuestion);
  // The three counts are joined as text, so "000" means every header, field and detail row is
  // gone.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Ratify") + One("SELECT COUNT(*) FROM RatifyField") +
                One("SELECT COUNT(*) FROM RatifyDetail"),
            "000");
  EXPECT_EQ(w->lstReport.Text(), "当前");
  EXPECT_EQ(w->TableID(), 0);
  EXPECT_TRUE(w->cmdSave.Enabled());
  // After deleting, the window is back on the live table with the list's own payer columns.
  EXPECT_EQ(Headers(*w, 1)[6], "自筹资金") << "the live table with the list's own columns again";
}

TEST_F(SavedTableTest, AfterDeletingOneOfSeveralTablesTheLastOneIsShown) {
  ui::Driver(*w, ui).Select("lstReport", "当前");
  SaveAs(*w, "乙表");
  ui::Driver(*w, ui).Select("lstReport", "当前");
  SaveAs(*w, "丙表");
  ui::Driver(*w, ui).Select("lstReport", "批复表");
  ui.messages.Answer(ui::vbOK);
  ui::Input::MouseClick(w->cmdDel);
  ui.messages.Expect("你确定要删除\"批复表\"吗?");
  // After the delete, the last entry of the report list is shown, and it is still a saved table.
  EXPECT_EQ(w->lstReport.Text(), w->lstReport.EntryText(w->lstReport.ReferCount() - 1));
  EXPECT_NE(w->TableID(), 0);
}

// ---------------------------------------------------------------- the statement pieces

TEST(ApprovalTableText, PayerColumnsAndTheirSums) {
  items::PayColumns none = items::MakePayColumns({});
  // With no payers, the plan part gets a placeholder column named "1~", and the sum is named 实际支付.
  EXPECT_EQ(none.planPart, ",0 As \"1~\"");
  EXPECT_EQ(none.sums, "Sum(0) As \"实际支付\"");
  items::PayColumns two = items::MakePayColumns({{3, "甲"}, {9, "乙\"丙"}});
  // The fund part gives each payer id and the total a zero column.
  EXPECT_EQ(two.fundPart, ",0 As \"3~\",0 As \"9~\",0 As \"合计~\"");
  // The payment part picks each payer's amount with Decode on its id, while the total takes the
  // whole amount.
  EXPECT_EQ(two.paymentPart,
            ",Decode(VoucherDetail.lngPayCustomerID,3,VoucherDetail.dblPaymentAmount,0) As \"3~\""
            ",Decode(VoucherDetail.lngPayCustomerID,9,VoucherDetail.dblPaymentAmount,0) As \"9~\""
            ",VoucherDetail.dblPaymentAmount As \"合计~\" ");
  // A quote inside a payer name is doubled in its alias.
  EXPECT_NE(two.sums.find("Rproject.\"9~\")) As \"乙\"\"丙\","), std::string::npos);
  EXPECT_EQ(two.names, (Texts{"甲", "乙\"丙", "合计"}));
  EXPECT_FALSE(two.dropped);
}

}  // namespace
}  // namespace reporttest
