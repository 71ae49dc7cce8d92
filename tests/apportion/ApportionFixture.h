// The two apportionment windows on the scripted host, with a project tree of organization 1:
//
//   Class2 / ProjFinal                           cost lines (ProjFinalCost: cost item, flags, type, amount)
//   20 01        总工程    type 1                 201 202 203 204
//   21 01-01     单项一    type 2, detail         201 202 203 204
//   22 01-02     单项二    type 2                 201 202 203 204
//   23 01-02-03  资产三    type 3, detail         201 202 203 204
//   24 01-02-04  资产四    type 3, detail         201 202 203 204
//   25 01-05     管理费    type 4, detail         201 (type 1), 202 (type 0), 203 (type 2), 204 (type 1)
//   26 01-06     已决算    type 2, detail, final  201 202 (book 1234.5) 203 (book 0.004) 204
//   27 01-07     无成本    type 3, detail         none
//   28 01-08     停用      type 2, detail, inactive
//   29 01-09     利息      type 4, detail         202 (type 1), 203 (type 1), 204 (type 2)
//   30 01-10     空费用    type 4, detail         none
//   31 01-11     已决费用  type 4, detail, final  202 (type 2, book 88), 204 (type 1)
//
//   BuildCost of organization 1: 201 "01" 建安工程 (not a leaf), 202 "01-01" 建筑工程, 203 "01-02" 安装工程,
//   204 "02" 设备投资. Every flag starts at 0.
//
//   Organization 2 keeps 20 and 23 in its final accounts too, with its own cost item 301 "01-01" 建筑工程:
//   its lines on 20 and 23 carry both flags.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apportion/frmProjExpenseApportion.h"
#include "apportion/frmProjItemApportion.h"
#include "sql/Connection.h"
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

namespace apportion {

using Texts = std::vector<std::string>;
using ItemW = items::frmProjItemApportion;
using ExpenseW = items::frmProjExpenseApportion;

constexpr const char* kItemCaption = "工程决算项目分摊属性";
constexpr const char* kExpenseCaption = "费用项目分摊属性";
constexpr const char* kItemAsk = "工程项目分摊属性已经发生改变，是否保存？";
constexpr const char* kExpenseAsk = "费用项目分摊属性已经发生改变，是否保存？";
constexpr const char* kSaveFailed = "写数据库发生错误。";

inline std::string BadRow(int row) {
  return "第" + std::to_string(row) + "行录入的数据错误，请重新录入。";
}

// The window's name and its save question.
template <class W>
struct WindowOf;
template <>
struct WindowOf<ItemW> {
  static constexpr const char* name = "frmProjItemApportion";
  static constexpr const char* ask = kItemAsk;
};
template <>
struct WindowOf<ExpenseW> {
  static constexpr const char* name = "frmProjExpenseApportion";
  static constexpr const char* ask = kExpenseAsk;
};

class ApportionTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;

  void SetUp() override {
    for (const char* sql : {
             "INSERT INTO Class2 VALUES (20,'01','总工程',1,0,0)",
             "INSERT INTO Class2 VALUES (21,'01-01','单项一',2,1,0)",
             "INSERT INTO Class2 VALUES (22,'01-02','单项二',2,0,0)",
             "INSERT INTO Class2 VALUES (23,'01-02-03','资产三',3,1,0)",
             "INSERT INTO Class2 VALUES (24,'01-02-04','资产四',3,1,0)",
             "INSERT INTO Class2 VALUES (25,'01-05','管理费',2,1,0)",
             "INSERT INTO Class2 VALUES (26,'01-06','已决算',2,1,0)",
             "INSERT INTO Class2 VALUES (27,'01-07','无成本',2,1,0)",
             "INSERT INTO Class2 VALUES (28,'01-08','停用',2,1,1)",
             "INSERT INTO Class2 VALUES (29,'01-09','利息',2,1,0)",
             "INSERT INTO Class2 VALUES (30,'01-10','空费用',2,1,0)",
             "INSERT INTO Class2 VALUES (31,'01-11','已决费用',2,1,0)",
             "INSERT INTO BuildCost VALUES (201,'01','建安工程',0,0,1,1)",
             "INSERT INTO BuildCost VALUES (202,'01-01','建筑工程',1,0,1,2)",
             "INSERT INTO BuildCost VALUES (203,'01-02','安装工程',1,0,1,2)",
             "INSERT INTO BuildCost VALUES (204,'02','设备投资',1,0,1,1)",
             "INSERT INTO BuildCost VALUES (301,'01-01','建筑工程',1,0,2,2)",
         })
      db->Execute(sql);
    Final(20, 1);
    Final(21, 2);
    Final(22, 2);
    Final(23, 3);
    Final(24, 3);
    Final(25, 4);
    Final(26, 2, "2024-06-30");
    Final(27, 3);
    Final(28, 2);
    Final(29, 4);
    Final(30, 4);
    Final(31, 4, "2024-06-30");
    for (int item : {20, 21, 22, 23, 24, 26})
      for (int cost : {201, 202, 203, 204}) Line(item, cost, 0, 0, 1, 0);
    db->Execute(
        "UPDATE ProjFinalCost SET dblAmount = 1234.5 WHERE lngClassID2 = 26 AND lngBuildCostID = 202");
    db->Execute("UPDATE ProjFinalCost SET dblAmount = 0.004 WHERE lngClassID2 = 26 AND lngBuildCostID = 203");
    Line(25, 201, 0, 0, 1, 0);
    Line(25, 202, 0, 0, 0, 0);
    Line(25, 203, 0, 0, 2, 0);
    Line(25, 204, 0, 0, 1, 0);
    Line(29, 202, 0, 0, 1, 0);
    Line(29, 203, 0, 0, 1, 0);
    Line(29, 204, 0, 0, 2, 0);
    Line(31, 202, 0, 0, 2, 88);
    Line(31, 204, 0, 0, 1, 0);
    // Organization 2's own final accounts on the same items.
    db->Execute(
        "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,blnIsAppoBuild,"
        "blnIsAppoAccount) VALUES (20,2,1,1,1)");
    db->Execute(
        "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,blnIsAppoBuild,"
        "blnIsAppoAccount) VALUES (23,2,3,1,1)");
    Line(20, 301, 1, 1, 1, 0);
    Line(23, 301, 1, 1, 1, 0);
  }

  void TearDown() override {
    Close<ItemW>();
    Close<ExpenseW>();
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  template <class W>
  void Close() {
    if (W* w = Window<W>()) {
      const bool asks = w->Changed();
      if (asks) ui.messages.Answer(ui::vbNo);
      w->UnloadForm();
      if (asks) ui.messages.Expect(WindowOf<W>::ask);
    }
  }

  void Final(int item, int type, const char* finalDate = nullptr) {
    db->Execute(
        "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strFinalDate,blnIsAppoBuild,"
        "blnIsAppoAccount) VALUES (" +
        std::to_string(item) + ",1," + std::to_string(type) + "," +
        (finalDate ? "'" + std::string(finalDate) + "'" : std::string("' '")) + ",0,0)");
  }
  void Line(int item, int cost, int build, int account, int type, double amount) {
    db->Execute("INSERT INTO ProjFinalCost VALUES (" + std::to_string(item) + "," + std::to_string(cost) +
                ",0," + std::to_string(build) + "," + std::to_string(account) + "," + std::to_string(type) +
                "," + sql::FormatNumber(amount) + ",0,0)");
  }

  // The open window of a kind, nullptr when none.
  template <class W>
  static W* Window() {
    for (ui::Form* f : ui::Forms())
      if (f->Name() == WindowOf<W>::name && f->IsLoaded()) return dynamic_cast<W*>(f);
    return nullptr;
  }
  // Opens a window through ProjectClass, as the host and the item list do.
  ItemW& OpenItem(int id) {
    project->frmProjItemApportion_ShowMe(id);
    return Require(Window<ItemW>());
  }
  ExpenseW& OpenExpense(int id) {
    project->frmProjExpenseApportion_ShowMe(id);
    return Require(Window<ExpenseW>());
  }
  template <class W>
  static W& Require(W* w) {
    if (!w) throw std::runtime_error("the window did not open");
    return *w;
  }
  ui::Driver Driver(ui::Form& w) { return ui::Driver(w, ui); }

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
  // An item's lines as "cost|build|account|type", by cost item.
  Texts Lines(int item) {
    return Rows(
        "SELECT lngBuildCostID, blnIsBuild, blnIsAccount, bytType FROM ProjFinalCost WHERE lngClassID2 = " +
        std::to_string(item) + " ORDER BY lngBuildCostID");
  }
  // An item's summary flags in an organization as "build|account".
  std::string Summary(int item, int org = 1) {
    const Texts r = Rows("SELECT blnIsAppoBuild, blnIsAppoAccount FROM ProjFinal WHERE lngClassID2 = " +
                         std::to_string(item) + " AND lngOrganizationID = " + std::to_string(org));
    return r.empty() ? "none" : r[0];
  }
  Texts AllLines() { return Rows("SELECT * FROM ProjFinalCost ORDER BY lngClassID2, lngBuildCostID"); }
  Texts AllFinal() { return Rows("SELECT * FROM ProjFinal ORDER BY lngClassID2, lngOrganizationID"); }
};

// ---- acting on a window as a user

// A row's cells from column 2 on (the hidden ID and leaf columns left out), joined by "|".
inline std::string RowText(const ui::FlexGrid& g, int row) {
  std::string s;
  for (int c = 2; c < g.Cols(); ++c) s += (c > 2 ? "|" : "") + g.TextMatrix(row, c);
  return s;
}
inline Texts RowTexts(const ui::FlexGrid& g) {
  Texts out;
  for (int r = 1; r < g.Rows(); ++r) out.push_back(RowText(g, r));
  return out;
}
inline Texts Titles(const ui::FlexGrid& g) {
  Texts out;
  for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(0, c));
  return out;
}

// Opens a cell's editor by a double-click, types the text into it and confirms it with Enter.
inline void EditCell(ui::Driver& d, int row, int col, const char* editor, const std::string& text) {
  d.ClickCell("msgItem", row, col);
  d.DblClickCell("msgItem", row, col);
  d.Type(editor, text);
  d.Key(ui::vbKeyReturn);
}

}  // namespace apportion
