// The contract payment report and the contract card on the test host (organization 1, logged in on
// 2024-03-15), over the host's lists 1316 and 1317:
//
//   Project (org)          contract (partner, closed)   payment plan                   payments (payer)
//   10 01    一号工程 (1)   -                             -                              55 on 2024-01-10 (1)
//   11 01-01 土建工程 (1)   101 HT-001 土建合同 (501)     01-25 1000, 04-25 2000         01-28 1000 (1),
//   05-01 300 (1)
//                          102 HT-002 材料合同 (502)     02-25 500.5, 06-25 499.5       02-27 250.25 (2)
//   12 01-02 安装工程 (1)   103 HT-003 安装合同 (501, √)  03-01 800                      03-02 800 (2)
//   15 011   相似编号 (1)   106 HT-006 相似合同 (501)     02-01 70                       -
//   20 02    二号工程 (1)   104 HT-004 二号合同 (502)     -                              -
//   40 04    四号工程 (1)   -                             -                              -
//   30 03    外单位工程 (2) 105 HT-005 外单位合同 (502)   01-01 90                       01-05 90 (1)
//
//   Also on project 11: a payment without payer (01-30 999) and one on a void voucher (01-30 777), which
//   never count. Invoices received: 101 02-01 1000 and 06-01 300, 102 03-10 250.25.
//   Customers 501 C01 华远建筑, 502 C02 中科机电; payers 1 自筹资金, 2 财政拨款.
//
// A payment belongs to the contract of its project whose plan instalment fell due last before it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/FrmBargainCard.h"
#include "contracts/frmContractPayment.h"
#include "host/ReportGrid.h"
#include "sql/Connection.h"
#include "suite/frmMain.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/Input.h"
#include "ui/Scripted.h"

namespace contractpay {

using Strings = std::vector<std::string>;
using Report = items::frmContractPayment;

constexpr const char* kRows = R"(
INSERT INTO Organization VALUES (2,'02','第二单位',0,1,1,0);
INSERT INTO Customer VALUES (501,'C01','华远建筑',0,'施工单位');
INSERT INTO Customer VALUES (502,'C02','中科机电',0,'供应商');
INSERT INTO PayCustomer VALUES (1,'自筹资金');
INSERT INTO PayCustomer VALUES (2,'财政拨款');
INSERT INTO Project VALUES (10,'01','一号工程',1,0,0,1,'项',0);
INSERT INTO Project VALUES (11,'01-01','土建工程',1,0,1,2,'项',0);
INSERT INTO Project VALUES (12,'01-02','安装工程',1,0,1,2,'项',0);
INSERT INTO Project VALUES (15,'011','相似编号',1,0,1,1,'项',0);
INSERT INTO Project VALUES (20,'02','二号工程',1,0,1,1,'项',0);
INSERT INTO Project VALUES (40,'04','四号工程',1,0,1,1,'项',0);
INSERT INTO Project VALUES (30,'03','外单位工程',2,0,1,1,'项',0);
INSERT INTO ProjectOrder VALUES (101,11,'HT-001','土建合同',501,0,'土建合同内容：主体结构施工。');
INSERT INTO ProjectOrder VALUES (102,11,'HT-002','材料合同',502,0,' ');
INSERT INTO ProjectOrder VALUES (103,12,'HT-003','安装合同',501,1,'安装合同内容');
INSERT INTO ProjectOrder VALUES (106,15,'HT-006','相似合同',501,0,' ');
INSERT INTO ProjectOrder VALUES (104,20,'HT-004','二号合同',502,0,' ');
INSERT INTO ProjectOrder VALUES (105,30,'HT-005','外单位合同',502,0,' ');
INSERT INTO ProjectOrderPlan VALUES (101,'2024-01-25',1000);
INSERT INTO ProjectOrderPlan VALUES (101,'2024-04-25',2000);
INSERT INTO ProjectOrderPlan VALUES (102,'2024-02-25',500.5);
INSERT INTO ProjectOrderPlan VALUES (102,'2024-06-25',499.5);
INSERT INTO ProjectOrderPlan VALUES (103,'2024-03-01',800);
INSERT INTO ProjectOrderPlan VALUES (106,'2024-02-01',70);
INSERT INTO ProjectOrderPlan VALUES (105,'2024-01-01',90);
INSERT INTO Voucher VALUES (1,0,'2024-01-28',1);
INSERT INTO Voucher VALUES (2,0,'2024-02-27',1);
INSERT INTO Voucher VALUES (3,0,'2024-05-01',1);
INSERT INTO Voucher VALUES (4,0,'2024-01-30',1);
INSERT INTO Voucher VALUES (5,1,'2024-01-30',1);
INSERT INTO Voucher VALUES (6,0,'2024-03-02',1);
INSERT INTO Voucher VALUES (7,0,'2024-01-05',2);
INSERT INTO Voucher VALUES (8,0,'2024-01-10',1);
INSERT INTO VoucherDetail VALUES (1,11,1,'2024-01-28',1000);
INSERT INTO VoucherDetail VALUES (2,11,2,'2024-02-27',250.25);
INSERT INTO VoucherDetail VALUES (3,11,1,'2024-05-01',300);
INSERT INTO VoucherDetail VALUES (4,11,0,'2024-01-30',999);
INSERT INTO VoucherDetail VALUES (5,11,1,'2024-01-30',777);
INSERT INTO VoucherDetail VALUES (6,12,2,'2024-03-02',800);
INSERT INTO VoucherDetail VALUES (7,30,1,'2024-01-05',90);
INSERT INTO VoucherDetail VALUES (8,10,1,'2024-01-10',55);
INSERT INTO ProjectInvoice VALUES (2001,11,101,501,'2024-02-01',1000,'一期发票');
INSERT INTO ProjectInvoice VALUES (2002,11,102,502,'2024-03-10',250.25,'材料发票');
INSERT INTO ProjectInvoice VALUES (2003,11,101,501,'2024-06-01',300,'二期发票');
)";

// Result columns of the summary (list 1316 as seeded): the list's fields, then the three hidden IDs.
enum SummaryCol {
  sProjectCode,
  sProjectName,
  sOrderCode,
  sOrderName,
  sCustomer,
  sAmount,
  sDue,
  sPaid,
  sUnpaid,
  sInvoiced,
  sUninvoiced,
  sClosed,
  sJobID,
  sCustomerID,
  sOrderID
};
// Result columns of the detail (list 1317 as seeded).
enum DetailCol {
  dDate,
  dKind,
  dProjectCode,
  dProjectName,
  dOrderCode,
  dCustomer,
  dPayer,
  dPaid,
  dInvoiced,
  dNote
};

class ContractPaymentTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;

  void SetUp() override {
    Run(kRows);
    auto& form = host.MainWindow().MainForm();
    form.mnuEditFilter.SetCaption("筛选(&F)");
    form.mnuEditColumn.SetCaption("栏目(&L)");
    form.mnuToolRefresh.SetCaption("刷新(&R)");
    form.mnuFilePrint.SetCaption("打印(&P)");
  }
  void TearDown() override {
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  void Run(std::string_view statements) {
    for (std::string_view rest = statements; !rest.empty();) {
      auto end = rest.find(";\n");
      std::string statement(rest.substr(0, end));
      if (statement.find_first_not_of(" \n") != std::string::npos) db->Execute(statement);
      rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
    }
  }

  // The summary through ProjectClass, as the host's menu opens it.
  Report& OpenSummary(std::int32_t job = 0, std::int32_t order = 0, std::int32_t customer = 0) {
    std::int32_t pay = 0, rt = 4;
    project->frmContractPayment_ShowReport(job, pay, rt, order, customer);
    return Summary();
  }
  Report& Summary() {
    for (ui::Form* f : ui::Forms())
      if (auto* r = dynamic_cast<Report*>(f); r && r->Mode() == Report::kSummary) return *r;
    throw std::runtime_error("no summary window is loaded");
  }
  Report* Detail() {
    for (ui::Form* f : ui::Forms())
      if (auto* r = dynamic_cast<Report*>(f); r && r->Mode() == Report::kDetail) return r;
    return nullptr;
  }
  items::FrmBargainCard* Card() {
    for (ui::Form* f : ui::Forms())
      if (auto* c = dynamic_cast<items::FrmBargainCard*>(f)) return c;
    return nullptr;
  }
  ui::Driver Drive(ui::Form& w) { return ui::Driver(w, ui); }
  suite::frmMain& Main() { return host.MainWindow().MainForm(); }

  // Shows every contract of the organization in the summary: "所有" in the project and unit boxes.
  void ShowAll(Report& w) {
    Drive(w).Select("lstJob", "所有");
    Drive(w).Select("lstCompany", "所有");
  }
  // Sorts by a column in the order asked for, choosing it in cboFind as often as needed.
  void SortBy(Report& w, const std::string& column, bool descending = false) {
    if (w.cboFind.Text() != column) Drive(w).Select("cboFind", column);
    const std::string header = Cell(w, 0, w.cboFind.ListIndex());
    if (header.ends_with("↓") != descending) Drive(w).Select("cboFind", column);
  }
  // Puts a text into the find box at once, as a paste does (typing searches after every character).
  static void Find(Report& w, const std::string& text) {
    w.txtContent.SetFocus();
    w.txtContent.SetText(text);
  }
  // Moves the end date as a user does: types it and leaves the box.
  void EndDate(Report& w, const std::string& date) {
    Drive(w).Type("detEnd", date);
    w.txtContent.SetFocus();
  }

  // A grid cell as shown; the grid's data rows start at 1.
  static std::string Cell(Report& w, int row, int col) { return w.ReportGrid()->CellText(row, col); }
  // A column of the data rows as shown.
  static Strings Column(Report& w, int col) {
    Strings out;
    host::ReportGrid& g = *w.ReportGrid();
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.CellText(r, col));
    return out;
  }
  static Strings Totals(Report& w) {
    return {w.txtTotal.Text(), w.txtBalance.Text(), w.txtNotInvoice.Text()};
  }
  // Makes a data row current with a left click on it, as a user does.
  static void ClickRow(Report& w, int row) {
    int x = 0, y = 0;
    CellPoint(w, row, 1, x, y);
    ui::Input::MouseClick(w.picBook, ui::vbLeftButton, 0, x, y);
  }
  // A point (twips, in picBook) inside a cell of the drawn grid.
  static void CellPoint(Report& w, int row, int col, int& x, int& y);
};

}  // namespace contractpay
