// The budget approval report window on the test host (organization 1, logged in on 2024-03-15), over
// the host's own lists 1226, 1194, 1203, 1204 and 1192 and these rows:
//
//   Project (org)              contracts: plan lines            funds in            payments (payer)
//   10 01    一号工程           -                                -                   -
//   11 01-01 土建工程           101 HT-001 (501): 01-20 1000,    1001 01-10 800      02-01 600 (1), 03-10 200 (2)
//                                                 04-20 2000       (on 101)
//   12 01-02 安装工程           102 HT-002 (502): 02-10 500,     1002 02-15 400      03-20 150 (2), after the end
//                                                 06-10 700
//   20 02    二号工程           103 HT-003 (501): 03-01 300      1003 04-01 100      02-05 999 (1) void, 77 (none)
//   25 03    停用工程 inactive  -                                -                   -
//   30 09    外单位工程 (org 2) 104 HT-009 (502): 01-01 50       1004 01-05 40       01-20 30 (1)
//
//   Payers 1 自筹资金, 2 财政拨款. Invoices: 2001 on 101 02-05 500, 2002 on 102 04-01 200.
//
// So the live table up to 2024-03-15 with the expected use date 2024-06-30 reads, per project:
//   01-01: 合同金额 3000, 计划付款 3000, 批复金额 800, 自筹资金 600, 财政拨款 200, 合计 800, 申请拨款 2200
//   01-02: 1200, 1200, 400, -, -, -, 800;  02: 300, 300, -, -, -, -, 300;  01: 申请拨款 3000 (rolled up).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ModuleState.h"
#include "contracts/frmContractReport.h"
#include "contracts/frmReportSameName.h"
#include "host/MainControl.h"
#include "sql/Connection.h"
#include "suite/ReportGrid.h"
#include "suite/frmMain.h"
#include "support/ModalScript.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/Scripted.h"
#include "ui/Services.h"

namespace reporttest {

using Texts = std::vector<std::string>;
using Report = items::frmContractReport;

class ReportTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  ui::Scripted ui;
  support::TestProject project{host};

  void SetUp() override {
    for (const char* sql : {
             "INSERT INTO Organization VALUES (2,'02','第二单位',0,1,1,0)",
             "INSERT INTO Customer VALUES (501,'C01','华远建筑',0,'施工单位')",
             "INSERT INTO Customer VALUES (502,'C02','中科机电',0,'供应商')",
             "INSERT INTO Project VALUES (10,'01','一号工程',1,0,0,1,'项',0)",
             "INSERT INTO Project VALUES (11,'01-01','土建工程',1,0,1,2,'项',0)",
             "INSERT INTO Project VALUES (12,'01-02','安装工程',1,0,1,2,'项',0)",
             "INSERT INTO Project VALUES (20,'02','二号工程',1,0,1,1,'项',0)",
             "INSERT INTO Project VALUES (25,'03','停用工程',1,1,1,1,'项',0)",
             "INSERT INTO Project VALUES (30,'09','外单位工程',2,0,1,1,'项',0)",
             "INSERT INTO ProjectOrder VALUES (101,11,'HT-001','土建合同',501,0,' ')",
             "INSERT INTO ProjectOrder VALUES (102,12,'HT-002','安装合同',502,0,' ')",
             "INSERT INTO ProjectOrder VALUES (103,20,'HT-003','二号合同',501,0,' ')",
             "INSERT INTO ProjectOrder VALUES (104,30,'HT-009','外单位合同',502,0,' ')",
             "INSERT INTO ProjectOrderPlan VALUES (101,'2024-01-20',1000)",
             "INSERT INTO ProjectOrderPlan VALUES (101,'2024-04-20',2000)",
             "INSERT INTO ProjectOrderPlan VALUES (102,'2024-02-10',500)",
             "INSERT INTO ProjectOrderPlan VALUES (102,'2024-06-10',700)",
             "INSERT INTO ProjectOrderPlan VALUES (103,'2024-03-01',300)",
             "INSERT INTO ProjectOrderPlan VALUES (104,'2024-01-01',50)",
             "INSERT INTO ProjectFundIn VALUES (1001,11,101,'2024-01-10',800,'LZ-1','一期')",
             "INSERT INTO ProjectFundIn VALUES (1002,12,0,'2024-02-15',400,'LZ-2','二期')",
             "INSERT INTO ProjectFundIn VALUES (1003,20,0,'2024-04-01',100,'LZ-3','三期')",
             "INSERT INTO ProjectFundIn VALUES (1004,30,0,'2024-01-05',40,'LZ-9','外单位')",
             "INSERT INTO ProjectInvoice VALUES (2001,11,101,501,'2024-02-05',500,'发票一')",
             "INSERT INTO ProjectInvoice VALUES (2002,12,102,502,'2024-04-01',200,'发票二')",
             "INSERT INTO PayCustomer VALUES (1,'自筹资金')",
             "INSERT INTO PayCustomer VALUES (2,'财政拨款')",
             "INSERT INTO Voucher VALUES (1,0,'2024-02-01',1)",
             "INSERT INTO Voucher VALUES (2,0,'2024-03-10',1)",
             "INSERT INTO Voucher VALUES (3,0,'2024-03-20',1)",
             "INSERT INTO Voucher VALUES (4,1,'2024-02-05',1)",
             "INSERT INTO Voucher VALUES (5,0,'2024-02-06',1)",
             "INSERT INTO Voucher VALUES (6,0,'2024-01-20',2)",
             "INSERT INTO VoucherDetail VALUES (1,11,1,'2024-02-01',600)",
             "INSERT INTO VoucherDetail VALUES (2,11,2,'2024-03-10',200)",
             "INSERT INTO VoucherDetail VALUES (3,12,2,'2024-03-20',150)",
             "INSERT INTO VoucherDetail VALUES (4,20,1,'2024-02-05',999)",
             "INSERT INTO VoucherDetail VALUES (5,20,0,'2024-02-06',77)",
             "INSERT INTO VoucherDetail VALUES (6,30,1,'2024-01-20',30)",
         })
      db->Execute(sql);
    host.State.NextIDs["Ratify"] = 100;
    host.State.NextIDs["RatifyField"] = 1000;
    host.State.NextIDs["RatifyDetail"] = 5000;
    auto& form = host.MainWindow().MainForm();
    form.mnuEditFilter.SetCaption("筛选(&F)");
    form.mnuEditColumn.SetCaption("栏目(&L)");
  }

  void TearDown() override {
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  common::Module& M() { return project.Module(); }

  // The approval table as the host's menu opens it (kind 1, dated with the login date), with the
  // expected use date set to `use` (typed into its box, which reloads).
  Report& OpenApproval(const std::string& use = "2024-06-30") {
    project->MenuClick();
    Report& w = Approval();
    w.Move(0, 0, 24000, 9000);  // every column in sight
    if (!use.empty() && w.detUse.Text() != use) TypeDate(w, w.detUse, use);
    return w;
  }
  Report& Approval() {
    auto it = M().Windows.find(std::to_string(M().ApprovalReportHandle));
    if (it == M().Windows.end()) throw std::runtime_error("no approval report window is open");
    return dynamic_cast<Report&>(*it->second);
  }
  // The loaded report windows of a kind, in the order they were opened.
  std::vector<Report*> Windows(int kind) {
    std::vector<Report*> out;
    for (ui::Form* f : ui::Forms())
      if (auto* r = dynamic_cast<Report*>(f); r && r->IsLoaded() && r->Kind() == kind) out.push_back(r);
    return out;
  }
  // A contract report as ProjectClass opens it (always kind 2) or a drill-down would (ShowReport).
  Report& OpenKind(int kind, std::int32_t job = 0, std::int32_t order = 0, std::int32_t pay = 0,
                   const std::string& end = "2024-03-15", const std::string& use = "2024-06-30") {
    if (kind == items::kContractSummary) {
      project->frmContractReport_ShowReport(end, use, job, order);
      Report& w = *Windows(kind).back();
      w.Move(0, 0, 24000, 9000);
      return w;
    }
    auto w = pool.New();
    std::int32_t rt = kind;
    w->ShowReport(end, use, job, order, pay, rt);
    w->Move(0, 0, 24000, 9000);
    return *w;
  }

  // A date typed into a date box and left, as a user does (leaving reloads).
  void TypeDate(Report& w, ui::Calendar& box, const std::string& date) {
    ui::Input::MouseClick(box);
    box.SetText("");
    ui::Input::TypeText(box, date);
    ui::Input::MouseClick(w.txtContent);
  }

  suite::ReportGrid& Grid(Report& w) { return dynamic_cast<suite::ReportGrid&>(*w.Grid()); }
  host::MainControl& Control(Report& w) { return *host.ControlOf(w); }

  // The shown texts of a grid row, the visible columns only, joined by "|".
  std::string Row(Report& w, int row) {
    suite::ReportGrid& g = Grid(w);
    std::string s;
    for (int c = 0; c < g.Cols(); ++c) {
      if (g.ColumnHidden(c)) continue;
      s += (s.empty() ? "" : "|") + g.CellText(row, c);
    }
    return s;
  }
  // The data row whose hidden code column reads `code`, 0 when none.
  int RowOf(Report& w, const std::string& code) {
    suite::ReportGrid& g = Grid(w);
    const int codeCol = g.Cols() - (w.Kind() == items::kApprovalTable ? 5 : 3);
    for (int r = 2; r < g.Rows(); ++r) {
      const std::string v = w.Kind() == items::kApprovalTable ? g.CellValue(r, codeCol).AsText() : g.CellText(r, 0);
      if (v == code) return r;
    }
    return 0;
  }
  // The column whose header (second header row) reads `header`, -1 when none.
  int ColOf(Report& w, const std::string& header) {
    suite::ReportGrid& g = Grid(w);
    for (int c = 0; c < g.Cols(); ++c) {
      std::string h = g.CellText(1, c);
      for (const char* arrow : {"↑", "↓"})
        if (h.size() >= 3 && h.compare(h.size() - 3, 3, arrow) == 0) h.resize(h.size() - 3);
      if (h == header) return c;
    }
    return -1;
  }
  std::string Cell(Report& w, const std::string& code, const std::string& header) {
    return Grid(w).CellText(RowOf(w, code), ColOf(w, header));
  }
  // The headers of the first / second header row, visible columns.
  Texts Headers(Report& w, int headerRow) {
    suite::ReportGrid& g = Grid(w);
    Texts out;
    for (int c = 0; c < g.Cols(); ++c)
      if (!g.ColumnHidden(c)) out.push_back(g.CellText(headerRow, c));
    return out;
  }
  // The codes of the rows in order (hidden code column in kind 1, first column otherwise).
  Texts Codes(Report& w) {
    Texts out;
    suite::ReportGrid& g = Grid(w);
    const int col = w.Kind() == items::kApprovalTable ? g.Cols() - 5 : 0;
    for (int r = 2; r < g.Rows(); ++r) out.push_back(g.CellValue(r, col).AsText());
    return out;
  }
  // Double-clicks a grid cell (a header when row < 2) on the picture box.
  void DblClickCell(Report& w, int row, int col) {
    const ui::FlexGrid& g = Grid(w).Grid();
    ui::Input::DblClick(w.picBook, ui::vbLeftButton, 0, g.ColPos(col) + g.ColWidth(col) / 2,
                        g.RowPos(row) + g.RowHeight(row) / 2);
  }

  // Saves the live table under a name, through the input box.
  void SaveAs(Report& w, const std::string& name) {
    support::RunModal(
        ui, "frmReportSameName",
        [&](ui::Driver& d) {
          d.Type("txtName", name);
          d.Click("cmdOK");
        },
        [&] { ui::Input::MouseClick(w.cmdSave); });
  }

  // The rows of a query, each as its values joined by "|".
  Texts Rows(const std::string& sql) {
    Texts out;
    sql::Resultset rs = db->OpenResultset(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int c = 0; c < rs.ColumnCount(); ++c) row += (c ? "|" : "") + rs.Get(c).AsText();
      out.push_back(row);
    }
    return out;
  }
  std::string One(const std::string& sql) {
    Texts t = Rows(sql);
    return t.empty() ? "(none)" : t[0];
  }

  items::ReportWindowPool pool{project.Module()};
};

}  // namespace reporttest
