// The two balance-check windows on the scripted host, with the books, cost lines and asset details of
// organization 1 (and a little of organization 2 that must not show):
//
//   Class2 / ProjFinal (org 1)        cost lines        booked (AccountDaily, org 1)         asset details
//   10 01     总工程   type 1          -                 -                                    -
//   11 01-01  单项一   type 2, leaf    101 (no leaf)     102: 60.004 posted + 40 unposted      102: 100
//                                      102, 103, 104     103: 250.5                            103: none
//                                                        104: 80 on 1003, 20 - 10 on 1004      104: 95
//   12 01-02  资产二   type 3, leaf    102               102: 500                              102: 200, 300 (transferred)
//   13 01-03  综合费用 type 4, leaf    102               102: 9                                -
//   14 01-04  非末级   type 2, no leaf 102               -                                     -
//   15 01-05  别单位   (org 2 only)    102               -                                     -
//   17 01-00  资产零   type 3, leaf    103               nothing                               none
//
//   BuildCost of org 1: 101 "01" (no leaf), 102 "01-01" 建筑工程 -> account 1001, 103 "02" 设备投资 -> 1002,
//   104 "03" 待摊投资 -> 1003 and 1004. Of org 2: 201 "01-01" -> 1001 and 1005.
//   Accounts kept by project: 1001-1005; 1006 "1002" 银行存款 is not, but organization 1 keeps it by project
//   in AccountEx. Unlinked for org 1: 1005 "160404" 其他投资 and 1006 "1002" 银行存款（项目）.
//   Also booked: class 11, account 1003, by organization 2 (77), and class 12 on account 1003 (66).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apportion/frmProjFixedCheckBalance.h"
#include "apportion/frmProjectCheckBalance.h"
#include "grid/ListSet.h"
#include "host/BaseService.h"
#include "sql/Connection.h"
#include "suite/ListPrinterJob.h"
#include "suite/Session.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Scripted.h"

namespace checkbalance {

using Texts = std::vector<std::string>;
using AccountWindow = items::frmProjectCheckBalance;
using AssetWindow = items::frmProjFixedCheckBalance;

class CheckBalanceTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;

  void SetUp() override {
    for (const char* sql : {
             "INSERT INTO Class2 VALUES (10,'01','总工程',1,0,0)",
             "INSERT INTO Class2 VALUES (11,'01-01','单项一',2,1,0)",
             "INSERT INTO Class2 VALUES (12,'01-02','资产二',2,1,0)",
             "INSERT INTO Class2 VALUES (13,'01-03','综合费用',2,1,0)",
             "INSERT INTO Class2 VALUES (14,'01-04','非末级',2,0,0)",
             "INSERT INTO Class2 VALUES (15,'01-05','别单位',2,1,0)",
             "INSERT INTO Class2 VALUES (17,'01-00','资产零',2,1,0)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (10,1,1)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (11,1,2)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (12,1,3)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (13,1,4)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (14,1,2)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (15,2,2)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (17,1,3)",
             "INSERT INTO BuildCost VALUES (101,'01','建筑安装',0,0,1,1)",
             "INSERT INTO BuildCost VALUES (102,'01-01','建筑工程',1,0,1,2)",
             "INSERT INTO BuildCost VALUES (103,'02','设备投资',1,0,1,1)",
             "INSERT INTO BuildCost VALUES (104,'03','待摊投资',1,0,1,1)",
             "INSERT INTO BuildCost VALUES (201,'01-01','建筑工程',1,0,2,2)",
             "INSERT INTO Account VALUES (1001,'16040101','建筑工程',1,3,1,0)",
             "INSERT INTO Account VALUES (1002,'16040201','设备投资',1,3,1,0)",
             "INSERT INTO Account VALUES (1003,'16040301','建设单位管理费',1,3,1,0)",
             "INSERT INTO Account VALUES (1004,'16040302','借款费用',1,3,1,0)",
             "INSERT INTO Account VALUES (1005,'160404','其他投资',1,2,1,0)",
             "INSERT INTO Account VALUES (1006,'1002','银行存款',0,1,1,0)",
             "INSERT INTO AccountEx VALUES (1006,'1002','银行存款（项目）',1,1,1,0,1)",
             "INSERT INTO BuildCostAccount VALUES (102,1001)",
             "INSERT INTO BuildCostAccount VALUES (103,1002)",
             "INSERT INTO BuildCostAccount VALUES (104,1003)",
             "INSERT INTO BuildCostAccount VALUES (104,1004)",
             "INSERT INTO BuildCostAccount VALUES (201,1001)",
             "INSERT INTO BuildCostAccount VALUES (201,1005)",
             "INSERT INTO ProjFinalCost VALUES (11,101,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (11,102,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (11,103,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (11,104,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (12,102,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (13,102,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (14,102,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (15,102,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (17,103,0,1,1,1,0,0,0)",
         })
      db->Execute(sql);
    Book(1, 1001, 11, "2023-12-31", 60.004, 0, 0, 0);
    Book(1, 1001, 11, "2024-02-01", 0, 40, 0, 0);
    Book(1, 1002, 11, "2024-02-01", 250.5, 0, 0, 0);
    Book(1, 1003, 11, "2024-02-01", 80, 0, 0, 0);
    Book(1, 1004, 11, "2024-02-01", 20, 0, 0, 0);
    Book(1, 1004, 11, "2024-03-01", 0, 0, 4, 6);
    Book(2, 1003, 11, "2024-02-01", 77, 0, 0, 0);
    Book(1, 1003, 12, "2024-02-01", 66, 0, 0, 0);
    Book(1, 1001, 12, "2024-02-01", 500, 0, 0, 0);
    Book(1, 1001, 13, "2024-02-01", 9, 0, 0, 0);
    Detail(1001, 11, 102, 100, 0);
    Detail(1002, 11, 104, 95, 0);
    Detail(1003, 12, 102, 200, 0);
    Detail(1004, 12, 102, 300, 1);
  }

  void TearDown() override {
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  void Book(int org, int account, int item, const char* date, double postedDebit, double unpostedDebit,
            double postedCredit, double unpostedCredit) {
    db->Execute("INSERT INTO AccountDaily VALUES (" + std::to_string(org) + "," + std::to_string(account) + "," +
                std::to_string(item) + ",'" + date + "'," + sql::FormatNumber(postedDebit) + "," +
                sql::FormatNumber(unpostedDebit) + "," + sql::FormatNumber(postedCredit) + "," +
                sql::FormatNumber(unpostedCredit) + ")");
  }
  void Detail(int id, int item, int cost, double amount, int transferred) {
    db->Execute(
        "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,lngRowID,bytTypeID,"
        "strFixedName,dblQuantity,dblAmount,dblAppoAmount,dblAppoBuildAmount,blnIsFixed,lngOrganizationID) "
        "VALUES (" +
        std::to_string(id) + "," + std::to_string(item) + "," + std::to_string(cost) + ",1,1,'资产" +
        std::to_string(id) + "',1," + sql::FormatNumber(amount) + ",0,0," + std::to_string(transferred) + ",1)");
  }

  // Opens a check through its ProjectClass member, as the host's menu does; `act` works on the open
  // window, which is closed afterwards with its close button when `act` left it open.
  template <class W>
  void Open(const char* name, void (facade::ProjectClass::*member)(), const std::function<void(W&, ui::Driver&)>& act) {
    bool ran = false;
    ui.OnModal(name, [&](ui::Driver& d) {
      ran = true;
      W& w = dynamic_cast<W&>(d.form());
      act(w, d);
      if (w.IsLoaded()) d.Click("cmdCancel");
    });
    ((*project).*member)();
    if (!ran) throw std::runtime_error(std::string(name) + " did not open");
  }
  void OpenAccounts(const std::function<void(AccountWindow&, ui::Driver&)>& act) {
    Open<AccountWindow>("frmProjectCheckBalance", &facade::ProjectClass::frmProjectCheckBalance_ShowMe, act);
  }
  void OpenAssets(const std::function<void(AssetWindow&, ui::Driver&)>& act) {
    Open<AssetWindow>("frmProjFixedCheckBalance", &facade::ProjectClass::frmProjFixedCheckBalance_ShowMe, act);
  }
};

// The grid's rows, each its cells from column `from` on joined by "|".
inline Texts GridRows(const ui::FlexGrid& g, int from = 1) {
  Texts out;
  for (int r = 1; r < g.Rows(); ++r) {
    std::string s;
    for (int c = from; c < g.Cols(); ++c) s += (c > from ? "|" : "") + g.TextMatrix(r, c);
    out.push_back(s);
  }
  return out;
}

inline Texts Captions(const ui::FlexGrid& g) {
  Texts out;
  for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(0, c));
  return out;
}

// A left click in the middle of a header cell, as a user sorts.
inline void ClickHeader(ui::FlexGrid& g, int col) {
  ui::Input::MouseClick(g, ui::vbLeftButton, 0, g.ColPos(col) + g.ColWidth(col) / 2, g.RowHeight(0) / 2);
}

}  // namespace checkbalance
