// The final-accounts wizard and the cancel window on the scripted host, over a small project tree of
// organization 1 whose books (AccountDaily through cost item 201's account 5001) match its asset details:
//
//   Class2 / ProjFinal                         cost amount   asset details (ProjFinalFixed)
//   10 01        甲总工程   type 1                  -
//   11 01-01     主厂房     type 2, group           -
//   111 01-01-01 厂房土建   type 3                 600          1111: 600
//   112 01-01-02 厂房设备   type 3                 400          1121: 400
//   12 01-02     仓库       type 2                1000          1201: 1000
//   13 01-03     建管费     type 4                 100 (fee, bytType 1)
//   20 02        乙总工程   type 1                  -
//   21 02-01     道路       type 2                 500          2101: 500
//   30 03        丙总工程   type 1, final 2024-01-31, base 900
//   31 03-01     桥梁       type 2, final 2024-01-31, base 900, fee 50
//
// Every item has a cost line of BuildCost 201 (taking part in fee and expense); the cost amounts are
// stored already (the refresh from the ledger writes the same values).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "final/FinalComputation.h"
#include "final/frmFinal.h"
#include "final/frmFinalCancel.h"
#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/CalEdit.h"
#include "ui/CommandButton.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/Scripted.h"
#include "ui/Services.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace wizardtest {

using Texts = std::vector<std::string>;
using Wizard = items::frmFinal;
using CancelWindow = items::frmFinalCancel;

constexpr const char* kCaption = "决算处理";
// The move buttons.
constexpr int kAllIn = 0, kIn = 1, kAllOut = 2, kOut = 3;
// The wizard's buttons.
constexpr int kCancel = 0, kBack = 1, kNext = 2, kFinish = 3;

class WizardTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;

  void SetUp() override {
    Item(10, "01", "甲总工程", 1, 0, 1);
    Item(11, "01-01", "主厂房", 2, 0, 2);
    Item(111, "01-01-01", "厂房土建", 3, 1, 3);
    Item(112, "01-01-02", "厂房设备", 3, 1, 3);
    Item(12, "01-02", "仓库", 2, 1, 2);
    Item(13, "01-03", "建管费", 2, 1, 4);
    Item(20, "02", "乙总工程", 1, 0, 1);
    Item(21, "02-01", "道路", 2, 1, 2);
    Item(30, "03", "丙总工程", 1, 0, 1, "2024-01-31", 900);
    Item(31, "03-01", "桥梁", 2, 1, 2, "2024-01-31", 900, 50);
    for (const char* sql : {
             "INSERT INTO BuildCost VALUES (201,'01','建筑工程',1,0,1,1)",
             "INSERT INTO BuildCostAccount VALUES (201,5001)",
         })
      db->Execute(sql);
    Cost(10, 0);
    Cost(11, 0);
    Cost(111, 600);
    Cost(112, 400);
    Cost(12, 1000);
    Cost(13, 100, 1);
    Cost(20, 0);
    Cost(21, 500);
    Cost(30, 0);
    Cost(31, 0);
    Detail(1111, 111, 600);
    Detail(1121, 112, 400);
    Detail(1201, 12, 1000);
    Detail(2101, 21, 500);
  }

  void TearDown() override {
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  // A Class2 item with its ProjFinal row of organization 1.
  void Item(int id, const std::string& code, const std::string& name, int level, int detail, int type,
            const std::string& finalDate = " ", double base = 0, double fee = 0) {
    db->Execute("INSERT INTO Class2 VALUES (" + std::to_string(id) + ",'" + code + "','" + name + "'," +
                std::to_string(level) + "," + std::to_string(detail) + ",0)");
    db->Execute(
        "INSERT INTO ProjFinal "
        "(lngClassID2,lngOrganizationID,bytProjectType,strFinalDate,dblAmount,dblAppoBase,"
        "dblAppoAmount,dblAppoBuildAmount,strNote) VALUES (" +
        std::to_string(id) + ",1," + std::to_string(type) + ",'" + finalDate + "'," +
        sql::FormatNumber(base) + "," + sql::FormatNumber(base) + ",0," + sql::FormatNumber(fee) + ",' ')");
  }
  // A cost line of item `id` for cost item 201 with its amount, and the ledger's balance behind it.
  void Cost(int id, double amount, int type = 0) {
    db->Execute("INSERT INTO ProjFinalCost VALUES (" + std::to_string(id) + ",201,0,1,1," +
                std::to_string(type) + "," + sql::FormatNumber(amount) + ",0,0)");
    if (amount != 0)
      db->Execute("INSERT INTO AccountDaily VALUES (1,5001," + std::to_string(id) + ",'2024-02-01'," +
                  sql::FormatNumber(amount) + ",0,0,0)");
  }
  // An untransferred fixed asset of one unit.
  void Detail(int id, int item, double amount) {
    db->Execute(
        "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,lngRowID,bytTypeID,"
        "strFixedName,lngFixedTypeID,strFixedStyle,strUnit,dblQuantity,dblAmount,dblAppoAmount,"
        "dblAppoBuildAmount,strStock,lngDepartmentID,lngLocationID,strCustomerName,strDate,blnIsFixed,"
        "lngOrganizationID) VALUES (" +
        std::to_string(id) + "," + std::to_string(item) + ",201,1,1,'资产" + std::to_string(id) +
        "',0,' ',' ',1," + sql::FormatNumber(amount) + ",0,0,' ',0,0,' ',' ',0,1)");
  }

  // The rows of a query, each as its values joined by "|".
  Texts Rows(const std::string& sql) {
    Texts out;
    sql::Resultset rs = db->OpenResultset(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int c = 0; c < rs.ColumnCount(); ++c)
        row += (c ? "|" : "") + (rs.Get(c).IsNull() ? "NULL" : rs.Get(c).AsText());
      out.push_back(row);
    }
    return out;
  }
  std::string FinalDate(int id) {
    Texts t = Rows("SELECT strFinalDate FROM ProjFinal WHERE lngOrganizationID = 1 AND lngClassID2 = " +
                   std::to_string(id));
    return t.empty() ? "?" : t[0];
  }

  // Opens the wizard through ProjectClass with a script that works it (and must close it).
  void RunWizard(const std::function<void(ui::Driver&, Wizard&)>& script) {
    bool ran = false;
    std::string failure;
    ui.OnModal("frmFinal", [&](ui::Driver& d) {
      ran = true;
      auto& w = dynamic_cast<Wizard&>(d.form());
      try {
        script(d, w);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      if (w.IsLoaded() && w.Visible()) d.Click("cmdButton", kCancel);
    });
    project->frmFinal_Final();
    EXPECT_TRUE(ran) << "the wizard did not open";
    EXPECT_EQ(failure, "");
  }
  void RunCancelWindow(const std::function<void(ui::Driver&, CancelWindow&)>& script) {
    bool ran = false;
    std::string failure;
    ui.OnModal("frmFinalCancel", [&](ui::Driver& d) {
      ran = true;
      auto& w = dynamic_cast<CancelWindow&>(d.form());
      try {
        script(d, w);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      if (w.IsLoaded() && w.Visible()) d.Click("cmdButton", 1);
    });
    project->frmFinalCancel_FinalCancel();
    EXPECT_TRUE(ran) << "the cancel window did not open";
    EXPECT_EQ(failure, "");
  }
};

// ---- the wizard's lists and grid as a user sees them

// The shown texts of a project list ("" for its blank row).
inline Texts ListTexts(const ui::FlexGrid& list) {
  Texts out;
  for (int r = 0; r < list.Rows(); ++r) out.push_back(list.TextMatrix(r, Wizard::lstText));
  return out;
}

// The row of a list whose code is `code`; -1 when none.
inline int ListRow(const ui::FlexGrid& list, const std::string& code) {
  for (int r = 0; r < list.Rows(); ++r)
    if (list.TextMatrix(r, Wizard::lstCode) == code) return r;
  return -1;
}

// Clicks (or double-clicks) a row of a project list as a user does.
inline void ClickListRow(ui::FlexGrid& list, int row, bool twice = false) {
  if (row < 0 || row >= list.Rows()) throw std::runtime_error("no such list row");
  const int x = list.ColPos(Wizard::lstText) + 60, y = list.RowPos(row) + 60;
  if (twice)
    ui::Input::DblClick(list, ui::vbLeftButton, 0, x, y);
  else
    ui::Input::MouseClick(list, ui::vbLeftButton, 0, x, y);
}

// Clicks a project in a list (0 available, 1 chosen) and presses the list's move button (">" or "<").
inline void Move(ui::Driver& d, Wizard& w, int list, const std::string& code) {
  const int row = ListRow(w.msgChange[list], code);
  if (row < 0) throw std::runtime_error(code + " is not in list " + std::to_string(list));
  ClickListRow(w.msgChange[list], row);
  d.Click("cmdChange", list == 0 ? kIn : kOut);
}

// The step-2 grid's row of a code; -1 when none.
inline int GridRow(const Wizard& w, const std::string& code) {
  for (int r = 1; r < w.msgGrid.Rows(); ++r)
    if (w.msgGrid.TextMatrix(r, Wizard::colCode) == code) return r;
  return -1;
}

// A grid row's visible cells from column 1 on, joined by "|".
inline std::string GridRowText(const Wizard& w, int row) {
  std::string s;
  for (int c = 1; c < Wizard::kColumns; ++c) s += (c > 1 ? "|" : "") + w.msgGrid.TextMatrix(row, c);
  return s;
}
inline Texts GridTexts(const Wizard& w) {
  Texts out;
  for (int r = 1; r < w.msgGrid.Rows(); ++r) out.push_back(GridRowText(w, r));
  return out;
}

// Chooses the projects (in this order) and goes to step 2.
inline void ToStep2(ui::Driver& d, Wizard& w, const std::vector<std::string>& codes) {
  for (const std::string& code : codes) Move(d, w, 0, code);
  d.Click("cmdButton", kNext);
  if (w.SSTab1.Tab() != 1) throw std::runtime_error("step 2 did not open");
}

// Types a base through the calculator box: a click on the cell opens it, Enter ends it.
inline void TypeBase(ui::Driver& d, Wizard& w, const std::string& code, const std::string& text) {
  const int row = GridRow(w, code);
  if (row < 0) throw std::runtime_error(code + " is not in the grid");
  // The box open on the cell covers it: the user types into it.
  if (!(w.cleEdit.Visible() && w.msgGrid.Row() == row && w.msgGrid.Col() == Wizard::colBase))
    d.ClickCell("msgGrid", row, Wizard::colBase);
  if (!w.cleEdit.Visible()) throw std::runtime_error("no calculator box on " + code);
  d.Type("cleEdit", text);
  d.Key(ui::vbKeyReturn);
}

}  // namespace wizardtest
