// The contract payment report: how the summary and the detail open, the boxes, the end date, the totals,
// sorting and the find, the buttons with their messages, the context menu, printing, the stored filter,
// a failing query, closing; and the contract card.
#include <algorithm>
#include <string>
#include <vector>

#include "ContractPaymentFixture.h"
#include "common/ModuleState.h"
#include "db/ListDefinitions.h"
#include "host/ListSet.h"
#include "host/MainControl.h"
#include "suite/ReportGrid.h"
#include "support/StatementRecorder.h"
#include "ui/Keys.h"
#include "ui/Screen.h"

namespace contractpay {

void ContractPaymentTest::CellPoint(Report& w, int row, int col, int& x, int& y) {
  const ui::FlexGrid& g = dynamic_cast<suite::ReportGrid&>(*w.ReportGrid()).Grid();
  x = g.ColPos(col) + g.ColWidth(col) / 2;
  y = g.RowPos(row) + g.RowHeight(row) / 2;
}

namespace {

constexpr const char* kNoRecordPay = "当前没有工程记录！不能查询付款明细！";
constexpr const char* kNoRecordContent = "当前没有工程记录！不能查询合同内容！";
constexpr const char* kClosed = "当前合同已经关闭！不能查询合同内容！";
constexpr const char* kAppTitle = "会计核算系统";

// ---------------------------------------------------------------- opening

TEST_F(ContractPaymentTest, TheSummaryOpensOnTheFirstProjectEvenWhenAProjectWasPassed) {
  // Project 20 and report kind 4 asked for: ProjectClass passes kind 2, and the summary takes the first
  // project of its box and the first partner of that project's contracts.
  Report& w = OpenSummary(20);
  EXPECT_EQ(w.Mode(), Report::kSummary);
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "工程合同付款汇总查询");
  EXPECT_EQ(w.OwnerForm(), &Main());
  EXPECT_EQ(w.ListSettings()->ListNumber(), 1316);
  EXPECT_EQ(w.lstJob.Text(), "01 一号工程");
  EXPECT_EQ(w.ProjectID(), 10);
  EXPECT_EQ(w.lstCompany.Text(), "C01 华远建筑");
  EXPECT_EQ(w.detEnd.Text(), "2024-03-15");  // the login date
  EXPECT_FALSE(w.lstContract.Visible());
  EXPECT_TRUE(w.CmdPay.Visible());

  // The contracts of 01 and the projects below it with that partner, sorted by the first column.
  EXPECT_EQ(Column(w, sOrderCode), (Strings{"HT-001", "HT-003"}));
  EXPECT_EQ(Cell(w, 0, sProjectCode), "工程编号↑");
  EXPECT_EQ(Cell(w, 0, sAmount), "合同金额");
  EXPECT_EQ(Totals(w), (Strings{"3,800.00", "2,000.00", "2,800.00"}));
  // The three IDs at the end are hidden.
  host::ReportGrid& g = *w.ReportGrid();
  EXPECT_EQ(g.Cols(), sOrderID + 1);
  for (int c = sJobID; c <= sOrderID; ++c) EXPECT_TRUE(g.ColumnHidden(c)) << c;
  EXPECT_FALSE(g.ColumnHidden(sClosed));
  EXPECT_EQ(g.CellValue(1, sOrderID).AsInt(), 101);
  // The find column list and the find box on the current row.
  EXPECT_EQ(w.cboFind.ListCount(), 12);
  EXPECT_EQ(w.cboFind.Text(), "工程编号");
  EXPECT_EQ(w.txtContent.Text(), "01-01");

  // The window registered with the host and joined the module's report windows.
  EXPECT_EQ(host.State.Registered, std::vector<ui::Form*>{&w});
  EXPECT_EQ(project.Module().Windows.at(std::to_string(w.hWnd())), &w);
  EXPECT_EQ(host.State.WaitShown, 1);
  EXPECT_EQ(host.State.WaitUnloaded, 1);
  EXPECT_EQ(host.State.Activated.back(), std::to_string(w.hWnd()));
  EXPECT_FALSE(Main().mnuFilePrintSetup.Enabled());
  EXPECT_TRUE(Main().mnuEditFilter.Enabled());
  EXPECT_TRUE(Main().mnuFilePrint.Enabled());
  EXPECT_FALSE(Main().mnuEditEdit.Enabled());
}

TEST_F(ContractPaymentTest, TheDetailModeKeepsThePassedProject) {
  Report w(project.Module());
  std::int32_t pay = 7, rt = Report::kDetail, order = 0, customer = 0;
  w.ShowReport(12, pay, rt, order, customer);
  EXPECT_EQ(w.Caption(), "合同管理付款明细查询");
  EXPECT_EQ(w.ListSettings()->ListNumber(), 1317);
  EXPECT_EQ(w.lstJob.Text(), "01-02 安装工程");
  EXPECT_EQ(w.ProjectID(), 12);
  EXPECT_EQ(w.lstCompany.Text(), "C01 华远建筑");
  EXPECT_EQ(w.lstContract.Text(), "所有");
  EXPECT_FALSE(w.detEnd.Visible());
  EXPECT_FALSE(w.CmdPay.Visible());
  EXPECT_FALSE(w.txtNotInvoice.Visible());
  EXPECT_EQ(Column(w, dDate), (Strings{"2024-03-02"}));
  EXPECT_EQ(Column(w, dPayer), (Strings{"财政拨款"}));
  EXPECT_EQ(w.lblTotal.Caption(), "支付金额合计");
  EXPECT_EQ(w.lblBalance.Caption(), "发票已到金额合计");
  EXPECT_EQ(w.txtTotal.Text(), "800.00");
  EXPECT_EQ(w.txtBalance.Text(), "0.00");
  w.UnloadForm();
}

TEST_F(ContractPaymentTest, ThePaymentsButtonOpensTheOwnedDetailOnTheRowsContractAndReusesIt) {
  Report& w = OpenSummary();
  ClickRow(w, 1);  // HT-001
  EXPECT_EQ(w.OrderID(), 101);
  EXPECT_EQ(w.CustomerID(), 501);
  Drive(w).Click("CmdPay");
  Report* detail = Detail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail, w.PayDetailOrNull());
  EXPECT_TRUE(detail->IsActive());
  EXPECT_EQ(detail->lstJob.Text(), "01-01 土建工程");
  EXPECT_EQ(detail->lstCompany.Text(), "C01 华远建筑");
  EXPECT_EQ(detail->lstContract.Text(), "HT-001 土建合同");
  // Payments and invoices received, by date; payments after the summary's end date too.
  EXPECT_EQ(Column(*detail, dDate), (Strings{"2024-01-28", "2024-02-01", "2024-05-01", "2024-06-01"}));
  EXPECT_EQ(Column(*detail, dKind), (Strings{"付款", "发票", "付款", "发票"}));
  EXPECT_EQ(Column(*detail, dPaid), (Strings{"1,000.00", "", "300.00", ""}));
  EXPECT_EQ(Column(*detail, dInvoiced), (Strings{"", "1,000.00", "", "300.00"}));
  EXPECT_EQ(Column(*detail, dNote), (Strings{"", "一期发票", "", "二期发票"}));
  EXPECT_EQ(detail->txtTotal.Text(), "1,300.00");
  EXPECT_EQ(detail->txtBalance.Text(), "1,300.00");

  // Another row: the same detail window, now on that contract.
  w.ZOrder(0);
  Drive(w).Select("lstJob", "所有");
  Drive(w).Select("lstCompany", "所有");
  SortBy(w, "合同号");
  ClickRow(w, 2);  // HT-002
  Drive(w).Click("CmdPay");
  EXPECT_EQ(Detail(), detail);
  EXPECT_EQ(detail->lstContract.Text(), "HT-002 材料合同");
  EXPECT_EQ(Column(*detail, dPaid), (Strings{"250.25", ""}));
  EXPECT_EQ(Column(*detail, dPayer), (Strings{"财政拨款", ""}));
  EXPECT_EQ(host.State.Registered.size(), 2u);
}

// ---------------------------------------------------------------- boxes, end date and totals

TEST_F(ContractPaymentTest, EveryContractOfTheOrganizationWithItsAmountsUpToTheEndDate) {
  Report& w = OpenSummary();
  ShowAll(w);
  SortBy(w, "合同号");
  EXPECT_EQ(Column(w, sOrderCode), (Strings{"HT-001", "HT-002", "HT-003", "HT-004", "HT-006"}));
  EXPECT_EQ(Column(w, sAmount), (Strings{"3,000.00", "1,000.00", "800.00", "", "70.00"}));
  EXPECT_EQ(Column(w, sDue), (Strings{"1,000.00", "500.50", "800.00", "", "70.00"}));
  // Neither the payment without payer nor the void voucher counts; project 01's own payment belongs to
  // no contract.
  EXPECT_EQ(Column(w, sPaid), (Strings{"1,000.00", "250.25", "800.00", "", ""}));
  EXPECT_EQ(Column(w, sUnpaid), (Strings{"2,000.00", "749.75", "", "", "70.00"}));
  EXPECT_EQ(Column(w, sInvoiced), (Strings{"1,000.00", "250.25", "", "", ""}));
  EXPECT_EQ(Column(w, sUninvoiced), (Strings{"2,000.00", "749.75", "800.00", "", "70.00"}));
  EXPECT_EQ(Column(w, sClosed), (Strings{"", "", "√", "", ""}));
  EXPECT_EQ(Totals(w), (Strings{"4,870.00", "2,819.75", "3,619.75"}));
}

TEST_F(ContractPaymentTest, APaymentAfterTheEndDateDoesNotCount) {
  Report& w = OpenSummary();
  ShowAll(w);
  SortBy(w, "合同号");
  struct Case {
    const char* end;
    Strings paid, invoiced, totals;
  };
  const Case cases[] = {
      {"2024-04-30",
       {"1,000.00", "250.25", "800.00", "", ""},
       {"1,000.00", "250.25", "", "", ""},
       {"4,870.00", "2,819.75", "3,619.75"}},
      // The payment of 2024-05-01 counts from that day on; the invoice of 2024-06-01 not yet.
      {"2024-05-01",
       {"1,300.00", "250.25", "800.00", "", ""},
       {"1,000.00", "250.25", "", "", ""},
       {"4,870.00", "2,519.75", "3,619.75"}},
      {"2024-12-31",
       {"1,300.00", "250.25", "800.00", "", ""},
       {"1,300.00", "250.25", "", "", ""},
       {"4,870.00", "2,519.75", "3,319.75"}},
      // Before every payment the contract amounts stand whole.
      {"2023-12-31", {"", "", "", "", ""}, {"", "", "", "", ""}, {"4,870.00", "4,870.00", "4,870.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    EndDate(w, c.end);
    EXPECT_EQ(Column(w, sPaid), c.paid);
    EXPECT_EQ(Column(w, sInvoiced), c.invoiced);
    EXPECT_EQ(Totals(w), c.totals);
  }
  // Leaving the box without a change runs nothing.
  support::StatementRecorder recorder(*db);
  w.detEnd.SetFocus();
  w.txtContent.SetFocus();
  EXPECT_TRUE(recorder.Containing("RprojectSum").empty());
}

TEST_F(ContractPaymentTest, AChosenProjectMatchesItsSubProjectsAndNarrowsThePartners) {
  Report& w = OpenSummary();
  Drive(w).Select("lstCompany", "所有");
  // 01 takes 01-01 and 01-02, not 011.
  EXPECT_EQ(Column(w, sProjectCode), (Strings{"01-01", "01-01", "01-02"}));
  auto partners = [&] {
    Strings out;
    for (int i = 0; i < w.lstCompany.ReferCount(); ++i) out.push_back(w.lstCompany.EntryText(i));
    return out;
  };
  EXPECT_EQ(partners(), (Strings{"所有", "C01 华远建筑", "C02 中科机电"}));
  // Another project: its partners, the first of them chosen when none was.
  Drive(w).Select("lstJob", "02 二号工程");
  EXPECT_EQ(partners(), (Strings{"所有", "C02 中科机电"}));
  EXPECT_EQ(w.lstCompany.Text(), "C02 中科机电");
  EXPECT_EQ(Column(w, sOrderCode), (Strings{"HT-004"}));
  // No project: every partner, the chosen one kept.
  Drive(w).Select("lstJob", "所有");
  EXPECT_EQ(partners(), (Strings{"所有", "C01 华远建筑", "C02 中科机电"}));
  EXPECT_EQ(w.lstCompany.Text(), "C02 中科机电");
  SortBy(w, "合同号");
  EXPECT_EQ(Column(w, sOrderCode), (Strings{"HT-002", "HT-004"}));
  // The other organization's project is not offered.
  for (int i = 0; i < w.lstJob.ReferCount(); ++i) EXPECT_NE(w.lstJob.ReferText(i, 2), "03");
}

TEST_F(ContractPaymentTest, AnEmptyReportEmptiesTheTotalsAndTheButtonsSaySo) {
  Report& w = OpenSummary();
  EXPECT_FALSE(w.txtContent.Text().empty());
  Drive(w).Select("lstJob", "04 四号工程");
  EXPECT_EQ(w.lstCompany.Text(), "所有");
  EXPECT_EQ(w.Records(), 0);
  EXPECT_EQ(w.ReportGrid()->Rows(), 1);
  EXPECT_EQ(Totals(w), (Strings{"", "", ""}));
  EXPECT_EQ(w.txtContent.Text(), "");
  EXPECT_FALSE(w.cmdAgain.Enabled());

  Drive(w).Click("CmdPay");
  const auto& pay = ui.messages.Expect(kNoRecordPay);
  EXPECT_EQ(pay.flags, ui::vbCritical);
  EXPECT_EQ(pay.caption, kAppTitle);
  Drive(w).Click("cmdContent");
  EXPECT_EQ(ui.messages.Expect(kNoRecordContent).flags, ui::vbCritical);
  EXPECT_EQ(Detail(), nullptr);
  EXPECT_EQ(Card(), nullptr);
  // Typing in the find box of an empty report finds nothing.
  Drive(w).Type("txtContent", "01");
  EXPECT_FALSE(w.cmdAgain.Enabled());
}

TEST_F(ContractPaymentTest, TypedBoxTextReachesTheStatementQuoted) {
  Report& w = OpenSummary();
  support::StatementRecorder recorder(*db);
  Drive(w).Type("lstJob", "01' Or 'x'='x").Key(ui::vbKeyReturn);
  EXPECT_EQ(w.Records(), 0);
  auto runs = recorder.Containing("RprojectSum.strStopDate");
  ASSERT_FALSE(runs.empty());
  EXPECT_NE(runs.back().find("Project.strProjectCode='01'''"), std::string::npos) << runs.back();
}

// ---------------------------------------------------------------- sorting and the find

TEST_F(ContractPaymentTest, SortingANumericColumnTakesNullAsZero) {
  // A refund before the first invoice: the only amount below the invoice rows' empty payments.
  Run("INSERT INTO Voucher VALUES (9,0,'2024-01-29',1);\n"
      "INSERT INTO VoucherDetail VALUES (9,11,1,'2024-01-29',-50);\n");
  Report& w = OpenSummary();
  ClickRow(w, 1);
  Drive(w).Click("CmdPay");
  Report& d = *Detail();
  support::StatementRecorder recorder(*db);
  Drive(d).Select("cboFind", "支付金额");
  auto runs =
      recorder.Containing("Order by To_Number(Decode(Rproject.dblPayAmount,Null,0,Rproject.dblPayAmount))");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(Column(d, dPaid), (Strings{"-50.00", "", "", "300.00", "1,000.00"}));
  EXPECT_EQ(Cell(d, 0, dPaid), "支付金额↑");
  // The same column again: descending.
  Drive(d).Select("cboFind", "支付金额");
  EXPECT_EQ(Column(d, dPaid), (Strings{"1,000.00", "300.00", "", "", "-50.00"}));
  EXPECT_EQ(Cell(d, 0, dPaid), "支付金额↓");
  // A text column sorts by its expression as it stands.
  recorder.Clear();
  Drive(d).Select("cboFind", "类别");
  EXPECT_EQ(recorder.Containing(" Order by Rproject.strKind").size(), 1u);
  EXPECT_EQ(Cell(d, 0, dKind), "类别↑");
  EXPECT_EQ(Cell(d, 0, dPaid), "支付金额");
}

TEST_F(ContractPaymentTest, TheFindBisectsTheSortedRowsAndStepsBackOnlyNearTheTop) {
  Report& w = OpenSummary();
  ShowAll(w);
  struct Case {
    const char* column;
    bool descending;
    const char* text;
    int row;  // 0: no hit
  };
  // By partner (中科机电 sorts before 华远建筑), by amount (0, 70, 800, 1000, 3000) and by code.
  const Case cases[] = {
      {"合同单位", false, "华", 3},   {"合同单位", false, "中", 1},  // the hit at 2 steps back to 1
      {"合同单位", false, "华远", 3}, {"合同单位", false, "X", 0},   {"合同单位", true, "中", 4},
      {"合同单位", true, "华", 1},    {"合同金额", false, "800", 3}, {"合同金额", false, "3,000", 5},
      {"合同金额", false, "abc", 1},                                 // no number reads as 0
      {"合同金额", true, "70", 4},    {"工程编号", false, "01", 1},  // probed at 3, two records back
      {"工程编号", false, "011", 0},  // only the first character steers: the half it lies in is left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + (c.descending ? " desc " : " ") + c.text);
    SortBy(w, c.column, c.descending);
    w.ReportGrid()->SetRow(2);
    Find(w, c.text);
    EXPECT_EQ(w.cmdAgain.Enabled(), c.row != 0);
    EXPECT_EQ(w.ReportGrid()->Row(), c.row ? c.row : 2);
  }
}

TEST_F(ContractPaymentTest, AHitFarDownShowsTheProbedRowAndNextWalksOnWhileRowsMatch) {
  for (int i = 0; i < 20; ++i)
    db->Execute("INSERT INTO ProjectOrder VALUES (" + std::to_string(200 + i) + ",20,'PL-" +
                std::to_string(10 + i) + "','批量合同',502,0,' ')");
  Report& w = OpenSummary();
  ShowAll(w);
  SortBy(w, "合同单位");
  ASSERT_EQ(w.Records(), 25);  // 22 of 中科机电, then 3 of 华远建筑
  Drive(w).Type("txtContent", "中");
  EXPECT_EQ(w.ReportGrid()->Row(), 13);  // the probe, though rows above it match too
  // The find box completes the row's value; the typed part stays before the cursor.
  EXPECT_EQ(w.txtContent.Text(), "中科机电");
  EXPECT_EQ(w.txtContent.SelStart(), 1);
  EXPECT_EQ(w.txtContent.SelLength(), 3);
  EXPECT_TRUE(w.cmdAgain.Enabled());
  for (int row = 14; row <= 22; ++row) {
    Drive(w).Click("cmdAgain");
    EXPECT_EQ(w.ReportGrid()->Row(), row);
  }
  EXPECT_TRUE(w.cmdAgain.Enabled());
  Drive(w).Click("cmdAgain");  // row 23 is 华远建筑
  EXPECT_EQ(w.ReportGrid()->Row(), 22);
  EXPECT_FALSE(w.cmdAgain.Enabled());
}

TEST_F(ContractPaymentTest, AHeaderDoubleClickSortsAndADataRowDoubleClickDoesNothing) {
  Report& w = OpenSummary();
  ShowAll(w);
  const ui::FlexGrid& g = dynamic_cast<suite::ReportGrid&>(*w.ReportGrid()).Grid();
  auto dblClick = [&](int x, int y) {
    ui::Input::MouseMove(w.picBook, 0, 0, x, y);
    ui::Input::DblClick(w.picBook, ui::vbLeftButton, 0, x, y);
  };
  int x = 0, y = 0;
  CellPoint(w, 0, sOrderCode, x, y);
  dblClick(x, y);
  EXPECT_EQ(w.cboFind.ListIndex(), sOrderCode);
  EXPECT_EQ(Cell(w, 0, sOrderCode), "合同号↑");
  dblClick(x, y);
  EXPECT_EQ(Cell(w, 0, sOrderCode), "合同号↓");
  EXPECT_EQ(Column(w, sOrderCode), (Strings{"HT-006", "HT-004", "HT-003", "HT-002", "HT-001"}));
  // Right of the last visible column: the last visible column.
  dblClick(g.ColPos(sClosed) + g.ColWidth(sClosed) + 300, y);
  EXPECT_EQ(w.cboFind.ListIndex(), sClosed);
  // A data row: nothing.
  CellPoint(w, 2, sAmount, x, y);
  dblClick(x, y);
  EXPECT_EQ(w.cboFind.ListIndex(), sClosed);
  EXPECT_EQ(Detail(), nullptr);
}

TEST_F(ContractPaymentTest, TheFindBoxFollowsTheCurrentRow) {
  Report& w = OpenSummary();
  ShowAll(w);
  SortBy(w, "合同号");
  EXPECT_EQ(w.txtContent.Text(), "HT-001");
  ClickRow(w, 4);
  EXPECT_EQ(w.txtContent.Text(), "HT-004");
  EXPECT_EQ(w.ProjectID(), 20);
  EXPECT_EQ(w.CustomerID(), 502);
  EXPECT_EQ(w.OrderID(), 104);
  // The grid refuses any edit.
  EXPECT_FALSE(dynamic_cast<suite::ReportGrid&>(*w.ReportGrid()).EditCell(1, sAmount, "5"));
}

// ---------------------------------------------------------------- the contract card

TEST_F(ContractPaymentTest, AClosedContractIsRefusedAndAnOpenOneShowsInTheCard) {
  Report& w = OpenSummary();
  ShowAll(w);
  SortBy(w, "合同号");
  ClickRow(w, 3);  // HT-003, closed
  Drive(w).Click("cmdContent");
  EXPECT_EQ(ui.messages.Expect(kClosed).flags, ui::vbCritical);
  EXPECT_EQ(Card(), nullptr);

  ClickRow(w, 1);  // HT-001
  Drive(w).Click("cmdContent");
  items::FrmBargainCard* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Visible());
  EXPECT_EQ(card->OwnerForm(), &Main());
  EXPECT_EQ(card->Caption(), "合同内容");
  EXPECT_EQ(card->TxtBargainUnit.Text(), "C01    华远建筑");
  EXPECT_FALSE(card->TxtBargainUnit.Enabled());
  // The partner's open contracts of the organization: not the closed HT-003.
  Strings contracts;
  for (int i = 0; i < card->LstBarginNum.ReferCount(); ++i)
    contracts.push_back(card->LstBarginNum.ReferText(i, 2));
  std::sort(contracts.begin(), contracts.end());
  EXPECT_EQ(contracts, (Strings{"HT-001", "HT-006"}));
  EXPECT_EQ(card->LstBarginNum.Text(), "HT-001");
  EXPECT_EQ(card->TxtBarginContent.Text(), "土建合同内容：主体结构施工。");
  EXPECT_EQ(card->SSTab1.Tab(), 0);
  EXPECT_EQ(card->ProjectID(), 11);
  const ui::FlexGrid& plan = card->MsgPayPlan;
  ASSERT_EQ(plan.Rows(), 3);
  EXPECT_EQ(plan.TextMatrix(0, 1), "计划付款日期");
  EXPECT_EQ(plan.TextMatrix(0, 2), "计划付款金额");
  EXPECT_EQ(plan.TextMatrix(1, 1), "2024-01-25");
  EXPECT_EQ(plan.TextMatrix(2, 2), "2,000.00");
  EXPECT_EQ(plan.ColWidth(0), 0);
  EXPECT_EQ(plan.ColWidth(1), 1500);
  EXPECT_EQ(plan.ColWidth(2), 3000);
  EXPECT_EQ(plan.ColAlignment(2), ui::flexAlignRightCenter);
  EXPECT_NE(std::find(host.State.Attached.begin(), host.State.Attached.end(), card),
            host.State.Attached.end());

  // Another contract in the card: its text, and a plan of its own (none here).
  Drive(*card).Select("LstBarginNum", "HT-006");
  EXPECT_EQ(card->ProjectID(), 15);
  EXPECT_EQ(card->TxtBarginContent.Text(), "");
  EXPECT_EQ(plan.Rows(), 2);
  EXPECT_EQ(plan.TextMatrix(1, 2), "70.00");
  Drive(*card).Select("SSTab1", 1);
  EXPECT_EQ(plan.ColWidth(2), 3000);

  // Its payments: the detail of the default summary, on the card's contract.
  Drive(*card).Click("Command1", 0);
  Report* detail = Detail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail, w.PayDetailOrNull());
  EXPECT_EQ(detail->lstContract.Text(), "HT-006 相似合同");
  EXPECT_EQ(detail->Records(), 0);
  Drive(*card).Click("Command1", 1);
  EXPECT_FALSE(card->IsLoaded());
}

TEST_F(ContractPaymentTest, TheCardShownAgainForAnotherContractReadsItAndForTheSameOneStaysAsItIs) {
  project->FrmBargainCard_ShowMe(501, 11, 101);
  items::FrmBargainCard* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->LstBarginNum.Text(), "HT-001");
  Drive(*card).Select("SSTab1", 1);
  project->FrmBargainCard_ShowMe(501, 11, 101);
  EXPECT_EQ(card->SSTab1.Tab(), 1);  // not read again
  project->FrmBargainCard_ShowMe(502, 11, 102);
  EXPECT_EQ(card->TxtBargainUnit.Text(), "C02    中科机电");
  EXPECT_EQ(card->LstBarginNum.Text(), "HT-002");
  EXPECT_EQ(card->MsgPayPlan.TextMatrix(1, 2), "500.50");
  // A closed contract is not offered: nothing is chosen.
  project->FrmBargainCard_ShowMe(501, 12, 103);
  EXPECT_EQ(card->LstBarginNum.Text(), "");
  EXPECT_EQ(card->TxtBarginContent.Text(), "");
  EXPECT_EQ(card->MsgPayPlan.Rows(), 1);
  card->UnloadForm();
}

// ---------------------------------------------------------------- menu, print, filter, failure, closing

TEST_F(ContractPaymentTest, TheContextMenuOffersTheButtonsCommands) {
  Report& w = OpenSummary();
  ui.menus.Choose("实际支付(&T)");
  int x = 0, y = 0;
  CellPoint(w, 1, 1, x, y);
  ui::Input::MouseClick(w.picBook, ui::vbRightButton, 0, x, y);
  const ui::PoppedMenu& menu = ui.menus.Popups().back();
  EXPECT_EQ(menu.captions, (Strings{"筛选(&F)", "栏目设置(&S)", "实际支付(&T)", "合同内容(&E)", "打印(&P)"}));
  EXPECT_EQ(menu.enabled, (std::vector<bool>{true, true, true, true, true}));
  Report* detail = Detail();
  ASSERT_NE(detail, nullptr);
  // In the detail the summary's two commands are off.
  ui::Input::MouseClick(detail->picBook, ui::vbRightButton, 0, x, y);
  EXPECT_EQ(ui.menus.Popups().back().enabled, (std::vector<bool>{true, true, false, false, true}));
}

TEST_F(ContractPaymentTest, PrintingGivesTheReportAsShownWithItsTitleAndChoices) {
  Report& w = OpenSummary();
  Drive(w).Click("cmdPrint");
  ASSERT_EQ(host.State.Printed.size(), 1u);
  const auto& job = host.State.Printed[0];
  EXPECT_EQ(job.reportNumber, 77);
  ASSERT_GE(job.titlePieces.size(), 3u);
  EXPECT_EQ(job.titlePieces[0], "工程合同付款汇总查询");
  EXPECT_EQ(job.subtitlePieces,
            (Strings{"截止日期：2024-03-15", "工程项目：01 一号工程", "合同单位：C01 华远建筑"}));
  ASSERT_FALSE(job.table.header.empty());
  EXPECT_EQ(job.table.header[0][0], "工程编号");  // without the sort mark
  EXPECT_EQ(job.table.header[0].size(), 12u);     // the IDs are not printed
  EXPECT_EQ(job.table.rows.size(), 2u);
  EXPECT_EQ(Cell(w, 0, sProjectCode), "工程编号↑");
  // The host's print command does the same.
  host.ControlOf(w)->FilePrint();
  EXPECT_EQ(host.State.Printed.size(), 2u);
}

TEST_F(ContractPaymentTest, TheStoredFilterNarrowsTheReportAndTheProjectBox) {
  Report& w = OpenSummary();
  host.State.OnFilterDialog = [&](std::int32_t list) {
    db->Execute(
        "INSERT INTO ListCond (lngListID, lngViewFieldID, strPath, strDateOP, strOperator, strValue1, "
        "strValue2) VALUES (" +
        std::to_string(list) + ", 37431, ' ', ' ', 'like%', '01', ' ')");
  };
  Drive(w).Click("cmdFilter");
  ASSERT_EQ(host.State.FilterDialogs.size(), 1u);
  EXPECT_EQ(host.State.FilterDialogs[0].second, "筛选");
  EXPECT_GT(w.ListSettings()->UserListID(), 0);  // stored before the dialog
  ShowAll(w);
  EXPECT_EQ(Column(w, sProjectCode), (Strings{"01-01", "01-01", "01-02", "011"}));
  // Opened again, the project box offers what the filter lets through.
  w.UnloadForm();
  Report& again = OpenSummary();
  Strings codes;
  for (int i = 1; i < again.lstJob.ReferCount(); ++i) codes.push_back(again.lstJob.ReferText(i, 2));
  EXPECT_EQ(codes, (Strings{"01", "01-01", "01-02", "011"}));
}

// A list whose operator may filter on the date the amounts count from: the stored date condition's end
// becomes the end date, or the login date when it has no end.
TEST_F(ContractPaymentTest, TheStoredDateConditionSetsTheEndDate) {
  db::ViewDefinition view;
  for (const auto& v : db::ListDefinitions())
    if (v.id == 1316) view = v;
  view.fields.push_back(
      {37455, "截止日期", "RprojectSum.strStopDate", "DATE", 10, 0, 0, 1100, false, 0, false});
  support::DefineList(*db, view);
  struct Case {
    const char* op;
    const char* date1;
    const char* date2;
    const char* end;
  };
  const Case cases[] = {
      {"3", "Null", "'2024-06-30'", "2024-06-30"},
      {"2", "'2024-01-01'", "Null", "2024-03-15"},  // no end: the login date
      {"4", "'2024-01-01'", "'2024-05-01'", "2024-05-01"},
  };
  Report& w = OpenSummary();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    w.detEnd.SetDate("2025-01-01");
    host.State.OnFilterDialog = [&](std::int32_t list) {
      db->Execute("DELETE FROM ListCond WHERE lngListID = " + std::to_string(list));
      db->Execute(
          std::string("INSERT INTO ListCond (lngListID, lngViewFieldID, strPath, strDateOP, dtmDate1, "
                      "dtmDate2, strOperator, strValue1, strValue2) VALUES (") +
          std::to_string(list) + ", 37455, '截止日期', '" + c.op + "', " + c.date1 + ", " + c.date2 +
          ", ' ', ' ', ' ')");
    };
    Drive(w).Click("cmdFilter");
    EXPECT_EQ(w.detEnd.Text(), c.end);
  }
  // Opened again, the window takes it from the stored filter too.
  w.detEnd.SetDate("2025-01-01");
  w.UnloadForm();
  EXPECT_EQ(OpenSummary().detEnd.Text(), "2024-05-01");
}

TEST_F(ContractPaymentTest, AFailingQueryLeavesTheCaptionsAloneAndSaysWhy) {
  Report& w = OpenSummary();
  // A stored condition on an amount, a sum, cannot stand in the WHERE part.
  host.State.OnFilterDialog = [&](std::int32_t list) {
    db->Execute(
        "INSERT INTO ListCond (lngListID, lngViewFieldID, strPath, strDateOP, strOperator, strValue1, "
        "strValue2) VALUES (" +
        std::to_string(list) + ", 37438, ' ', ' ', '>', '100', ' ')");
  };
  Drive(w).Click("cmdFilter");
  const auto& shown = ui.messages.Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text.rfind("报表查询失败：", 0), 0u) << shown.back().text;
  ui.messages.Expect(shown.back().text);
  EXPECT_EQ(w.Records(), 0);
  EXPECT_EQ(w.ReportGrid()->Rows(), 1);
  EXPECT_EQ(Cell(w, 0, sAmount), "合同金额");
  EXPECT_EQ(Totals(w), (Strings{"", "", ""}));
  Drive(w).Click("CmdPay");
  ui.messages.Expect(kNoRecordPay);
}

TEST_F(ContractPaymentTest, AnOpeningStepTheHostGivesUpOnClosesTheWindow) {
  db->ExecuteNative("ALTER TABLE Project RENAME TO ProjectAway");
  host.State.HandleErrorAnswers = {0, 1};  // retry once, then give up
  std::int32_t pay = 0, rt = 2, order = 0, customer = 0;
  EXPECT_NO_THROW(project->frmContractPayment_ShowReport(0, pay, rt, order, customer));
  EXPECT_EQ(host.State.ErrorsHandled.size(), 2u);
  for (ui::Form* f : ui::Forms()) EXPECT_EQ(dynamic_cast<Report*>(f), nullptr);
  EXPECT_EQ(host.State.WaitUnloaded, 1);
  EXPECT_EQ(host.State.Unregistered.size(), 1u);
  EXPECT_TRUE(project.Module().Windows.empty());
}

TEST_F(ContractPaymentTest, ClosingKeepsTheColumnWidthsForTheOperator) {
  Report& w = OpenSummary();
  const ui::Handle handle = w.hWnd();
  w.ReportGrid()->SetColumnWidth(sOrderName, 40);
  w.UnloadForm();
  EXPECT_EQ(db->OpenResultset("SELECT ListField.intWidth FROM List, ListField WHERE List.lngListID = "
                              "ListField.lngListID AND List.lngViewID = 1316 AND List.lngOperatorID = 1 AND "
                              "ListField.lngViewFieldID = 37434")
                .Get(0)
                .AsInt(),
            40 * ui::Screen::TwipsPerPixelX());
  EXPECT_EQ(project.Module().Windows.count(std::to_string(handle)), 0u);
  EXPECT_EQ(host.State.Unregistered, std::vector<ui::Form*>{&w});
  // Opened again, the column has the width it was left with.
  Report& again = OpenSummary();
  EXPECT_EQ(again.ReportGrid()->ColumnWidth(sOrderName), 40);
}

TEST_F(ContractPaymentTest, TheHostsCommandsReachTheWindow) {
  Report& w = OpenSummary();
  host::MainControl& control = *host.ControlOf(w);
  db->Execute("INSERT INTO ProjectOrder VALUES (107,11,'HT-007','新合同',501,0,' ')");
  control.ToolRefresh();
  EXPECT_EQ(Column(w, sOrderCode).size(), 3u);
  ui.OnModal("frmListColumns", [](ui::Driver& d) { d.Click("cmdCancel"); });
  control.EditColumn();
  EXPECT_EQ(ui.modal.Shown(), Strings{"frmListColumns"});
  project->frmContractPayment_ZOrder(0);
  EXPECT_TRUE(w.IsActive());
}

}  // namespace
}  // namespace contractpay
