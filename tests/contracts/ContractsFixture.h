// The project windows on the scripted host (organization 1, logged in on 2024-03-15, period 2024/3), with
// a few projects, contracts, funds allocated in, invoices and ledger lines:
//
//   Project (org)            contracts (partner)          funds allocated in                invoices
//   10 01    一号工程 (1)     -                            -                                 -
//   11 01-01 土建工程 (1)     101 HT-001 (501), 102 HT-002 1001 2024-01-10 1000 LZ-1 一期     2001 2024-02-01 800
//                             (502)                        1002 2024-02-20 2500.5 on 101        on 101, unit 501
//   12 01-02 安装工程 (1)     103 HT-003 (501)             1003 2024-03-05 700               -
//   20 02    二号工程 (1)     -                            1004 2024-03-10 300               -
//   30 03    外单位工程 (2)   104 HT-004 (502)             1005 2024-03-12 90                2002 2024-03-01 60, 502
//   15 011   相似编号 (1)     -                            1006 2024-03-20 11                -
//
//   Customers 501 C01 华远建筑, 502 C02 中科机电, 503 C03 停用单位 (inactive).
//   Accounts 31 "3101" 上级拨入资金, 32 "1002" 银行存款. Ledger of organization 1 on 31 (credit): 2023-12-31
//   100 (opening), 2024-01-10 1000, 2024-02-20 2500.5, 2024-03-05 700 posted + 300 unposted, 2024-03-20 11
//   unposted; organization 2 on 31: 2024-03-12 90. Projects 11, 12, 20 take account 31, the others none.
//   So for all projects of organization 1 the funds recorded match the ledger in 本期 (1011) and in 本年
//   (4511.5), but not over 所有 dates, where the opening row counts too (4611.5).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "contracts/frmBalCKCard.h"
#include "contracts/frmEnterPriceCard.h"
#include "contracts/frmProDataCard.h"
#include "sql/Connection.h"
#include "support/ModalScript.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/ListText.h"
#include "ui/Scripted.h"
#include "ui/Services.h"

namespace contracts {

using Texts = std::vector<std::string>;
using FundCard = items::frmEnterPriceCard;
using InvoiceCard = items::frmProDataCard;
using BalanceCheck = items::frmBalCKCard;

class ContractsTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;

  void SetUp() override {
    for (const char* sql : {
             "INSERT INTO Organization VALUES (2,'02','第二单位',0,1,1,0)",
             "INSERT INTO Customer VALUES (501,'C01','华远建筑',0,'施工单位')",
             "INSERT INTO Customer VALUES (502,'C02','中科机电',0,'供应商')",
             "INSERT INTO Customer VALUES (503,'C03','停用单位',1,'供应商')",
             "INSERT INTO Project VALUES (10,'01','一号工程',1,0,0,1,'项',0)",
             "INSERT INTO Project VALUES (11,'01-01','土建工程',1,0,1,2,'项',31)",
             "INSERT INTO Project VALUES (12,'01-02','安装工程',1,0,1,2,'项',31)",
             "INSERT INTO Project VALUES (20,'02','二号工程',1,0,1,1,'项',31)",
             "INSERT INTO Project VALUES (30,'03','外单位工程',2,0,1,1,'项',0)",
             "INSERT INTO Project VALUES (15,'011','相似编号',1,0,1,1,'项',0)",
             "INSERT INTO ProjectOrder VALUES (101,11,'HT-001','土建合同',501,0,' ')",
             "INSERT INTO ProjectOrder VALUES (102,11,'HT-002','材料合同',502,0,' ')",
             "INSERT INTO ProjectOrder VALUES (103,12,'HT-003','安装合同',501,0,' ')",
             "INSERT INTO ProjectOrder VALUES (104,30,'HT-004','外单位合同',502,0,' ')",
             "INSERT INTO ProjectFundIn VALUES (1001,11,0,'2024-01-10',1000,'LZ-1','一期')",
             "INSERT INTO ProjectFundIn VALUES (1002,11,101,'2024-02-20',2500.5,'LZ-2','二期')",
             "INSERT INTO ProjectFundIn VALUES (1003,12,0,'2024-03-05',700,' ',' ')",
             "INSERT INTO ProjectFundIn VALUES (1004,20,0,'2024-03-10',300,'LZ-4','拨款')",
             "INSERT INTO ProjectFundIn VALUES (1005,30,0,'2024-03-12',90,'LZ-5','外单位')",
             "INSERT INTO ProjectFundIn VALUES (1006,15,0,'2024-03-20',11,'LZ-6','相似')",
             "INSERT INTO ProjectInvoice VALUES (2001,11,101,501,'2024-02-01',800,'发票一')",
             "INSERT INTO ProjectInvoice VALUES (2002,30,0,502,'2024-03-01',60,'外单位发票')",
             "INSERT INTO Account VALUES (31,'3101','上级拨入资金',0,1,1,0)",
             "INSERT INTO Account VALUES (32,'1002','银行存款',0,1,1,0)",
             "INSERT INTO AccountDaily VALUES (1,31,0,'2023-12-31',0,0,100,0)",
             "INSERT INTO AccountDaily VALUES (1,31,0,'2024-01-10',0,0,1000,0)",
             "INSERT INTO AccountDaily VALUES (1,31,0,'2024-02-20',0,0,2500.5,0)",
             "INSERT INTO AccountDaily VALUES (1,31,0,'2024-03-05',0,0,700,300)",
             "INSERT INTO AccountDaily VALUES (1,31,0,'2024-03-20',0,0,0,11)",
             "INSERT INTO AccountDaily VALUES (2,31,0,'2024-03-12',0,0,90,0)",
         })
      db->Execute(sql);
    host.State.NextIDs["ProjectFundIn"] = 5000;
    host.State.NextIDs["ProjectInvoice"] = 6000;
  }

  void TearDown() override {
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  // Opens a card through ProjectClass, as the project list does, and works it with the script, which
  // must close it.
  void Fund(int id, const std::string& text, std::function<void(ui::Driver&, FundCard&)> script) {
    support::RunModal(
        ui, "frmEnterPriceCard", [&](ui::Driver& d) { script(d, dynamic_cast<FundCard&>(d.form())); },
        [&] { project->frmEnterPriceCard_ShowCard(id, text); });
  }
  void Invoice(int id, const std::string& text, std::function<void(ui::Driver&, InvoiceCard&)> script) {
    support::RunModal(
        ui, "frmProDataCard", [&](ui::Driver& d) { script(d, dynamic_cast<InvoiceCard&>(d.form())); },
        [&] { project->frmProDataCard_ShowCard(id, text); });
  }
  // Opens the balance check for a project text, modally, as the project list does.
  void Check(const std::string& projectText, std::function<void(ui::Driver&, BalanceCheck&)> script) {
    support::RunModal(
        ui, "frmBalCKCard", [&](ui::Driver& d) { script(d, dynamic_cast<BalanceCheck&>(d.form())); },
        [&] {
          project->frmBalCKCard_Project(projectText);
          project->frmBalCKCard_Show(ui::vbModal);
        });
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
  Texts AllFunds() { return Rows("SELECT * FROM ProjectFundIn ORDER BY lngDetailID"); }
  Texts AllInvoices() { return Rows("SELECT * FROM ProjectInvoice ORDER BY lngInvoiceDetailID"); }
  std::string Setting(const std::string& key) {
    Texts t = Rows("SELECT strSetting FROM Setting WHERE lngModuleID=16 AND strSection='所有的工程' AND strKey='" +
                   key + "' AND lngOrganizationID=1");
    return t.empty() ? "(none)" : t[0];
  }
};

// ---- acting on a card as a user

// A data row's visible cells from the date column on, joined by "|".
inline std::string RowText(const items::EntryGridCard& w, int row, int firstCol) {
  std::string s;
  for (int c = firstCol; c < w.msgGrid.Cols(); ++c) s += (c > firstCol ? "|" : "") + w.msgGrid.TextMatrix(row, c);
  return s;
}

// Double-clicks a cell, so that its editor opens.
inline void OpenCell(ui::Driver& d, const items::EntryGridCard& w, int row, int col) {
  d.ClickCell(w.msgGrid.Name(), row, col);
  d.DblClickCell(w.msgGrid.Name(), row, col);
}

// Opens a text cell, types its new text over the old one and confirms with Enter.
inline void TypeCell(ui::Driver& d, const items::EntryGridCard& w, int row, int col, const std::string& text) {
  OpenCell(d, w, row, col);
  d.Type("txtPaste", text);
  d.Key(ui::vbKeyReturn);
}

// Opens a date cell and types the date into the picker, confirmed with Enter.
inline void TypeDate(ui::Driver& d, const items::EntryGridCard& w, int row, int col, const std::string& date) {
  OpenCell(d, w, row, col);
  d.Type("dtePaste", date);
  d.Key(ui::vbKeyReturn);
}

}  // namespace contracts
