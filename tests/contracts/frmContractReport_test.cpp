// The budget approval report window's contract reports (kinds 2 to 5), the drill-downs, sorting and the
// find, the stored filter, printing and the context menu.
#include <string>

#include "ContractReportFixture.h"
#include "host/ListSet.h"

namespace reporttest {
namespace {

// A project ID (10) is passed along with an end date. The test requires that this opens the
// contract summary, whatever kind rt holds.
TEST_F(ReportTest, ProjectClassOpensTheContractSummaryOfAProjectAndItsSubProjects) {
  std::int32_t pay = 0, rt = 4;
  project->frmContractReport_ShowReport("2024-03-15", "", 10, 0, pay, rt);
  ASSERT_EQ(Windows(items::kContractSummary).size(), 1u) << "always the contract summary";
  Report& w = *Windows(items::kContractSummary).front();
  w.Move(0, 0, 24000, 9000);
  EXPECT_EQ(w.Caption(), "合同汇总表");
  EXPECT_EQ(w.HelpContextID(), 94405);
  EXPECT_TRUE(w.lstJob.Visible() && w.detEnd.Visible());
  // For this kind only the project box and the end date are shown. The report list, use date,
  // payer and contract boxes stay hidden, and so do save and delete.
  EXPECT_FALSE(w.lstReport.Visible() || w.detUse.Visible() || w.lstPay.Visible() || w.lstContract.Visible());
  EXPECT_FALSE(w.cmdSave.Visible() || w.cmdDel.Visible());
  EXPECT_EQ(w.lstJob.Text(), "01 一号工程");
  // Active projects of the organization only, after "所有".
  Texts entries;
  for (int i = 0; i < w.lstJob.ReferCount(); ++i) entries.push_back(w.lstJob.EntryText(i));
  // "所有" comes first, followed by the active projects of the organization in code order.
  EXPECT_EQ(entries, (Texts{"所有", "01 一号工程", "01-01 土建工程", "01-02 安装工程", "02 二号工程"}));
  EXPECT_EQ(Headers(w, 0), (Texts{"在建工程编号↑", "在建工程名称", "合同号", "合同名称", "合同单位", "合同金额",
                                  "应付金额", "未到期金额", "已开票金额", "未开票金额"}));
  // Row joins the visible cells with "|", and an empty cell leaves nothing between the bars. Here
  // 3,000 − 1,000 due = 2,000 not yet due, and 3,000 − 500 invoiced = 2,500 not invoiced.
  EXPECT_EQ(Row(w, 2), "01-01|土建工程|HT-001|土建合同|华远建筑|3,000.00|1,000.00|2,000.00|500.00|2,500.00");
  EXPECT_EQ(Row(w, 3), "01-02|安装工程|HT-002|安装合同|中科机电|1,200.00|500.00|700.00||1,200.00");
  EXPECT_EQ(w.Records(), 2);

  // "所有": every contract of the organization; a later end date takes more plan lines and invoices.
  ui::Driver(w, ui).Select("lstJob", "所有");
  EXPECT_EQ(Codes(w), (Texts{"01-01", "01-02", "02"}));
  TypeDate(w, w.detEnd, "2024-04-30");
  // By 2024-04-30 all 3,000 of HT-001 is due, so the not-yet-due cell is empty rather than 0.00.
  EXPECT_EQ(Row(w, 2), "01-01|土建工程|HT-001|土建合同|华远建筑|3,000.00|3,000.00||500.00|2,500.00");
  EXPECT_EQ(Row(w, 3), "01-02|安装工程|HT-002|安装合同|中科机电|1,200.00|500.00|700.00|200.00|1,000.00");
  // A project with a code that begins alike is no sub-project.
  db->Execute("INSERT INTO Project VALUES (15,'011','相似编号',1,0,1,1,'项',0)");
  db->Execute("INSERT INTO ProjectOrder VALUES (105,15,'HT-011','相似合同',501,0,' ')");
  ui::Driver(w, ui).Select("lstJob", "01 一号工程");
  EXPECT_EQ(Codes(w), (Texts{"01-01", "01-02"}));
}

// The host's menu passes no dates: the end date is the business date.
TEST_F(ReportTest, WithoutAnEndDateTheContractSummaryIsDatedWithTheBusinessDate) {
  // With no arguments the end date falls back to the business date, and the project box shows
  // "所有".
  project->frmContractReport_ShowReport();
  Report& w = *Windows(items::kContractSummary).back();
  EXPECT_EQ(w.detEnd.Text(), "2024-03-15");
  EXPECT_EQ(w.lstJob.Text(), "所有");
  EXPECT_EQ(w.Records(), 3);
}

TEST_F(ReportTest, TheStoredFilterCountsFromTheSecondLoadOn) {
  // A stored list for operator 1 on view 1194 carries a condition on field 119403 equal to HT-002.
  // The first load ignores it; ToolRefresh applies it and puts the value into the SQL.
  db->Execute("INSERT INTO List (lngListID, lngOperatorID, lngViewID) VALUES (900, 1, 1194)");
  db->Execute("INSERT INTO ListCond (lngListID, lngViewFieldID, strOperator, strValue1) VALUES (900, 119403, '=', "
              "'HT-002')");
  Report& w = OpenKind(items::kContractSummary);
  EXPECT_EQ(Codes(w), (Texts{"01-01", "01-02", "02"})) << "the first load";
  Control(w).ToolRefresh();
  EXPECT_EQ(Codes(w), (Texts{"01-02"}));
  EXPECT_NE(w.LastSql().find("HT-002"), std::string::npos);
}

TEST_F(ReportTest, TheProjectBoxTakesTheStoredConditionOnProjects) {
  db->Execute("INSERT INTO List (lngListID, lngOperatorID, lngViewID) VALUES (900, 1, 1194)");
  // A "like '01-'" condition on the project field narrows the project box, so "01" and "02"
  // themselves drop out.
  db->Execute("INSERT INTO ListCond (lngListID, lngViewFieldID, strOperator, strValue1) VALUES (900, 119401, "
              "'like', '01-')");
  Report& w = OpenKind(items::kContractSummary);
  Texts entries;
  for (int i = 0; i < w.lstJob.ReferCount(); ++i) entries.push_back(w.lstJob.EntryText(i));
  EXPECT_EQ(entries, (Texts{"所有", "01-01 土建工程", "01-02 安装工程"}));
}

TEST_F(ReportTest, TheOtherKindsShowTheirBoxesAndRows) {
  // 3: the funds allocated in up to the end date.
  Report& funds = OpenKind(items::kFundsDetail, 0);
  EXPECT_EQ(funds.Caption(), "批复明细表");
  EXPECT_FALSE(funds.CmdGoto.Enabled());
  EXPECT_EQ(Headers(funds, 0), (Texts{"在建工程编号↑", "在建工程名称", "拨入日期", "列账通知书编号", "批复金额",
                                      "内容"}));
  EXPECT_EQ(Row(funds, 2), "01-01|土建工程|2024-01-10|LZ-1|800.00|一期");
  EXPECT_EQ(Row(funds, 3), "01-02|安装工程|2024-02-15|LZ-2|400.00|二期");
  EXPECT_EQ(funds.Records(), 2) << "the fund of 04-01 lies after the end date";

  // 4: the payments with a payer of non-void vouchers up to the end date, of one payer.
  Report& pays = OpenKind(items::kPaymentDetail, 0, 0, 2);
  EXPECT_EQ(pays.Caption(), "合同付款明细表");
  EXPECT_TRUE(pays.lstPay.Visible());
  EXPECT_EQ(pays.lstPay.Text(), "财政拨款");
  EXPECT_EQ(Headers(pays, 0), (Texts{"在建工程编号↑", "在建工程名称", "付款日期", "付款方", "付款金额"}));
  EXPECT_EQ(Codes(pays), (Texts{"01-01"}));
  EXPECT_EQ(Row(pays, 2), "01-01|土建工程|2024-03-10|财政拨款|200.00");
  ui::Driver(pays, ui).Select("lstPay", "所有");
  EXPECT_EQ(pays.Records(), 2);

  // 5: the plan lines of a contract.
  Report& plans = OpenKind(items::kPlanDetail, 0, 102);
  EXPECT_EQ(plans.Caption(), "合同付款计划明细表");
  EXPECT_FALSE(plans.detEnd.Visible());
  EXPECT_EQ(plans.lstContract.Text(), "HT-002");
  EXPECT_EQ(Headers(plans, 0), (Texts{"合同号↑", "合同名称", "合同单位", "计划付款日期", "计划付款金额",
                                      "在建工程编号", "在建工程名称"}));
  EXPECT_EQ(Row(plans, 2), "HT-002|安装合同|中科机电|2024-02-10|500.00|01-02|安装工程");
  EXPECT_EQ(Row(plans, 3), "HT-002|安装合同|中科机电|2024-06-10|700.00|01-02|安装工程");
  ui::Driver(plans, ui).Select("lstContract", "所有");
  EXPECT_EQ(plans.Records(), 5);
}

// ---------------------------------------------------------------- drill-downs

TEST_F(ReportTest, TheApprovalTableOpensTheContractReportsOfARow) {
  // A double click on a row opens a report chosen by its column. "合同金额" opens the summary, "批复金额"
  // the funds detail, a payer column the payment detail for that payer, and "合计" the payment
  // detail for all payers; each is filtered to the row's project and end date.
  Report& w = OpenApproval();
  const int row = RowOf(w, "01-01");
  DblClickCell(w, row, ColOf(w, "合同金额"));
  ASSERT_EQ(Windows(items::kContractSummary).size(), 1u);
  Report& summary = *Windows(items::kContractSummary).back();
  EXPECT_EQ(summary.lstJob.Text(), "01-01 土建工程");
  EXPECT_EQ(summary.detEnd.Text(), "2024-03-15");
  EXPECT_EQ(Codes(summary), (Texts{"01-01"}));

  DblClickCell(w, row, ColOf(w, "批复金额"));
  ASSERT_EQ(Windows(items::kFundsDetail).size(), 1u);
  EXPECT_EQ(Windows(items::kFundsDetail).back()->Records(), 1);

  DblClickCell(w, row, ColOf(w, "财政拨款"));
  ASSERT_EQ(Windows(items::kPaymentDetail).size(), 1u);
  Report& payer = *Windows(items::kPaymentDetail).back();
  EXPECT_EQ(payer.lstPay.Text(), "财政拨款");
  EXPECT_EQ(payer.Records(), 1);
  DblClickCell(w, row, ColOf(w, "合计"));
  ASSERT_EQ(Windows(items::kPaymentDetail).size(), 2u);
  EXPECT_EQ(Windows(items::kPaymentDetail).back()->lstPay.Text(), "所有");
  EXPECT_EQ(Windows(items::kPaymentDetail).back()->Records(), 2);

  // Other columns open nothing; a payer that is gone neither.
  DblClickCell(w, row, ColOf(w, "计划付款"));
  // After payer 1 is renamed, its old column no longer matches a payer, so the double click opens
  // nothing. The total stays at 4 windows: one summary, one funds detail and two payment details.
  db->Execute("UPDATE PayCustomer SET strPayCustomerName='改名' WHERE lngPayCustomerID=1");
  DblClickCell(w, row, ColOf(w, "自筹资金"));
  EXPECT_EQ(Windows(items::kContractSummary).size() + Windows(items::kFundsDetail).size() +
                Windows(items::kPaymentDetail).size(),
            4u);

  // The summary opens the plan of its contract; the detail reports open nothing.
  DblClickCell(summary, 2, 3);
  ASSERT_EQ(Windows(items::kPlanDetail).size(), 1u);
  Report& plan = *Windows(items::kPlanDetail).back();
  EXPECT_EQ(plan.lstContract.Text(), "HT-001");
  EXPECT_EQ(plan.Records(), 2);
  // Double clicks on the three detail reports must open no further windows.
  DblClickCell(plan, 2, 0);
  DblClickCell(payer, 2, 0);
  DblClickCell(*Windows(items::kFundsDetail).back(), 2, 0);
  EXPECT_EQ(Windows(items::kPlanDetail).size(), 1u);
  EXPECT_EQ(Windows(items::kContractSummary).size(), 1u);
}

// ---------------------------------------------------------------- sorting and finding

TEST_F(ReportTest, ChoosingAColumnSortsByItAndTheSameColumnAgainTurnsTheOrder) {
  Report& w = OpenKind(items::kContractSummary);
  ui::Driver d(w, ui);
  // Choosing a column sorts ascending by it. Numeric columns sort through To_Number(Decode(...)),
  // so an empty amount sorts as 0. Choosing the same column again reverses the order and turns the
  // header mark from ↑ to ↓.
  d.Select("cmbFind", "合同金额");
  EXPECT_NE(w.LastSql().find("Order by To_Number(Decode(\"合同金额\",Null,0,\"合同金额\"))"), std::string::npos);
  EXPECT_EQ(Codes(w), (Texts{"02", "01-02", "01-01"}));
  EXPECT_EQ(Grid(w).CellText(0, 5), "合同金额↑");
  d.Select("cmbFind", "合同金额");
  EXPECT_EQ(Codes(w), (Texts{"01-01", "01-02", "02"}));
  EXPECT_EQ(Grid(w).CellText(0, 5), "合同金额↓");
  d.Select("cmbFind", "合同号");
  // Text columns sort on the column itself, with no numeric conversion.
  EXPECT_NE(w.LastSql().find("Order by \"合同号\""), std::string::npos);
  EXPECT_EQ(Grid(w).CellText(0, 2), "合同号↑");
  // A double click on the header of a column right of the last one: the last column.
  const ui::FlexGrid& g = Grid(w).Grid();
  // The point lies 300 past the right edge of column 9, halfway down header row 0; such a click
  // chooses the last column.
  ui::Input::DblClick(w.picBook, ui::vbLeftButton, 0, g.ColPos(9) + g.ColWidth(9) + 300, g.RowHeight(0) / 2);
  EXPECT_EQ(w.cmbFind.Text(), "未开票金额");
}

TEST_F(ReportTest, TypingInTheFindBoxMovesToTheFirstMatchingRow) {
  Report& w = OpenKind(items::kContractSummary);
  ui::Driver d(w, ui);
  d.Select("cmbFind", "合同号");
  // The typed prefix finds the first row whose contract number begins with it. The box is
  // completed to that value, and the caret stays after the 5 typed characters with the rest
  // selected.
  d.Type("txtContent", "HT-00");
  EXPECT_EQ(Grid(w).Row(), 2);
  EXPECT_EQ(w.txtContent.Text(), "HT-001") << "the row's value, the rest selected";
  EXPECT_EQ(w.txtContent.SelStart(), 5);
  EXPECT_TRUE(w.cmdAgain.Enabled());
  // cmdAgain moves to the next match, row 3. A text with no match disables it and leaves the
  // current row where it was.
  d.Click("cmdAgain");
  EXPECT_EQ(Grid(w).Row(), 3);
  d.Type("txtContent", "HT-003");
  EXPECT_EQ(Grid(w).Row(), 4);
  d.Type("txtContent", "XX");
  EXPECT_FALSE(w.cmdAgain.Enabled());
  EXPECT_EQ(Grid(w).Row(), 4);
  // Numbers: equal values.
  d.Select("cmbFind", "合同金额");
  // In a number column the search looks for an equal value: 1200 finds HT-002's row.
  d.Type("txtContent", "1200");
  EXPECT_EQ(Grid(w).CellText(Grid(w).Row(), 2), "HT-002");
}

// ---------------------------------------------------------------- printing and the menu

TEST_F(ReportTest, PrintingHandsTheGridToTheHostWithTheTitlesOfTheKind) {
  // Project 11 limits the report to 01-01, so a single row is printed. The sort mark is removed
  // only for printing and is back on the grid afterwards. Hidden ID columns are left out, leaving
  // the 10 visible columns.
  Report& w = OpenKind(items::kContractSummary, 11);
  ui::Input::MouseClick(w.cmdPrint);
  ASSERT_EQ(host.State.Printed.size(), 1u);
  const suite::PrintJob& job = host.State.Printed.back();
  EXPECT_EQ(job.reportNumber, 77);
  EXPECT_EQ(job.titlePieces.at(0), "合同汇总表");
  EXPECT_EQ(job.subtitlePieces, (Texts{"截止日期：2024-03-15", "在建工程：01-01 土建工程"}));
  EXPECT_EQ(job.table.header.at(0).at(0), "在建工程编号") << "printed without the sort mark";
  EXPECT_EQ(job.table.rows.size(), 1u);
  EXPECT_EQ(job.table.header.at(0).size(), 10u) << "the hidden IDs are not printed";
  EXPECT_EQ(Grid(w).CellText(0, 0), "在建工程编号↑") << "and the mark is back";

  // The approval table prints two header rows, with the group "支付情况" above the payer name in
  // column 6, and adds the use date to the subtitle.
  Report& approval = OpenApproval();
  Control(approval).FilePrint();
  const suite::PrintJob& table = host.State.Printed.back();
  EXPECT_EQ(table.titlePieces.at(0), "工程预算批复明细表");
  EXPECT_EQ(table.subtitlePieces, (Texts{"截止日期：2024-03-15", "预计用款日期：2024-06-30"}));
  EXPECT_EQ(table.table.header.at(0).at(6), "支付情况");
  EXPECT_EQ(table.table.header.at(1).at(6), "自筹资金");
  EXPECT_EQ(table.table.rows.size(), 5u);
}

TEST_F(ReportTest, TheContextMenuOffersFilterColumnsAndPrint) {
  Report& w = OpenKind(items::kContractSummary);
  // The menu choice is queued before the right click, so the popup picks "打印(&P)" and one print
  // job results.
  ui.menus.Choose("打印(&P)");
  ui::Input::MouseClick(w.picBook, ui::vbRightButton);
  ASSERT_EQ(ui.menus.Popups().size(), 1u);
  EXPECT_EQ(ui.menus.Popups()[0].captions, (Texts{"筛选(&F)", "栏目设置(&M)", "打印(&P)"}));
  EXPECT_EQ(host.State.Printed.size(), 1u);

  // On a saved approval table filter and columns are off.
  Report& approval = OpenApproval();
  // Once the approval table is saved, the filter and column items of its popup are disabled and
  // only print stays enabled.
  SaveAs(approval, "表一");
  ui::Input::MouseClick(approval.picBook, ui::vbRightButton);
  const ui::PoppedMenu& popped = ui.menus.Popups().back();
  EXPECT_EQ(popped.enabled, (std::vector<bool>{false, false, true}));
}

TEST_F(ReportTest, TheFilterDialogRefillsTheBoxesAndReloads) {
  Report& w = OpenKind(items::kPaymentDetail);
  std::int32_t asked = 0;
  // The dialog stub receives the operator's list ID and adds a condition on field 120404 equal to
  // "自筹资金". The window then reloads, so only that payer's one payment remains.
  host.State.OnFilterDialog = [&](std::int32_t listID) {
    asked = listID;
    db->Execute("INSERT INTO ListCond (lngListID, lngViewFieldID, strOperator, strValue1) VALUES (" +
                std::to_string(listID) + ", 120404, '=', '自筹资金')");
  };
  ui::Input::MouseClick(w.cmdFilter);
  EXPECT_GT(asked, 0) << "the operator's list was stored first";
  EXPECT_EQ(host.State.FilterDialogs.back().second, "筛选");
  EXPECT_EQ(w.Records(), 1);
  EXPECT_EQ(Row(w, 2), "01-01|土建工程|2024-02-01|自筹资金|600.00");
}

TEST_F(ReportTest, ClosingKeepsTheColumnWidthsForTheOperator) {
  Report& w = OpenKind(items::kFundsDetail);
  // Column 1 of the funds detail is view field 120302. Unloading stores a width for it under view
  // 1203, and reopening the report gives the grid width 210 back.
  Grid(w).SetColumnWidth(1, 210);
  w.UnloadForm();
  EXPECT_EQ(One("SELECT f.intWidth FROM ListField f JOIN List l ON l.lngListID = f.lngListID WHERE l.lngViewID = "
                "1203 AND f.lngViewFieldID = 120302"),
            std::to_string(200 * 15));
  Report& again = OpenKind(items::kFundsDetail);
  EXPECT_EQ(Grid(again).ColumnWidth(1), 210);
}

TEST_F(ReportTest, ActivationSetsTheHostsMenus) {
  // Activating the child window disables print setup, enables print and filter, and reports the
  // window handle to the host as text.
  Report& w = OpenApproval();
  auto& main = host.MainWindow().MainForm();
  main.mnuFilePrintSetup.SetEnabled(true);
  Control(w).ChildActive();
  EXPECT_FALSE(main.mnuFilePrintSetup.Enabled());
  EXPECT_TRUE(main.mnuFilePrint.Enabled());
  EXPECT_TRUE(main.mnuEditFilter.Enabled());
  EXPECT_EQ(host.State.Activated.back(), std::to_string(w.hWnd()));
}

}  // namespace
}  // namespace reporttest
