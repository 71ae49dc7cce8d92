// The item property card on the scripted host, with a small project tree of one organization:
//
//   Class2 (items)                          ProjFinal (organization 1)
//   10 01        总工程                       type 1, general fields filled, estimate/finance/indicator rows
//   11 01-01     土建工程                     type 2, finance rows A, B, C
//   12 01-01-01  主楼                         type 3
//   13 01-02     安装工程                     type 2, no page rows at all
//   20 02        配套工程                     (no ProjFinal row)
//   30 03        已决算工程                   type 1, finalized on 2024-01-31
//
//   BuildCost (organization 1 unless said): 101 "01" 建安工程 (not a leaf), 102 "01-01" 建筑工程,
//   103 "01-02" 安装工程, 104 "02" 设备投资, 105 "03" 待摊投资 (inactive), 201 "01-01" of organization 2.
//   ProjFinalDesg of item 10: 2001年计委批复 100/20/5 and 2002年追加批复 10; ProjFinalAcnt of item 10:
//   交付使用资产 1000 and 待核销基建支出 12.345; ProjFinalTag of item 10: 建筑面积 and 容积率.
//   ProjFinalCost: item 10 has 102 (500), 104 (300), 105 (40) and 201 (9); its descendants 11, 12 and 13
//   have 102, 104 and 105 with zero estimates, and 11 also has 103 (7), a line item 10 lacks; item 20 has
//   105 (1); item 30 has 102 (estimate 80, book amount 75).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/StatementRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/Scripted.h"
#include "ui/TEdit.h"
#include "ui/TabControl.h"

namespace itemcard {

constexpr const char* kCard = "frmProjectItemPropertiy";
constexpr const char* kCaption = "工程决算项目属性";
constexpr const char* kAskSave = "工程属性数据已经发生改变，是否保存？";

class ItemCardTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;

  void SetUp() override {
    for (const char* sql : {
             "INSERT INTO Class2 VALUES (10,'01','总工程',1,0,0)",
             "INSERT INTO Class2 VALUES (11,'01-01','土建工程',2,0,0)",
             "INSERT INTO Class2 VALUES (12,'01-01-01','主楼',3,1,0)",
             "INSERT INTO Class2 VALUES (13,'01-02','安装工程',2,1,0)",
             "INSERT INTO Class2 VALUES (20,'02','配套工程',1,1,0)",
             "INSERT INTO Class2 VALUES (30,'03','已决算工程',1,1,0)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strItemProperty,"
             "strProjectFinalName,strAddress,dblDesignArea,dblArea,strBuildBeginDate1,strBuildEndDate1) "
             "VALUES (10,1,1,'生产性','办公楼工程',' ',1200.5,0,'2001-05-01','2002-06-30')",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (11,1,2)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (12,1,3)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (13,1,2)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strFinalDate) "
             "VALUES (30,1,1,'2024-01-31')",
             "INSERT INTO BuildCost VALUES (101,'01','建安工程',0,0,1,1)",
             "INSERT INTO BuildCost VALUES (102,'01-01','建筑工程',1,0,1,2)",
             "INSERT INTO BuildCost VALUES (103,'01-02','安装工程',1,0,1,2)",
             "INSERT INTO BuildCost VALUES (104,'02','设备投资',1,0,1,1)",
             "INSERT INTO BuildCost VALUES (105,'03','待摊投资',1,1,1,1)",
             "INSERT INTO BuildCost VALUES (201,'01-01','其他单位成本',1,0,2,2)",
             "INSERT INTO ProjFinalDesg VALUES (10,'2001年计委批复',100,20,5,1)",
             "INSERT INTO ProjFinalDesg VALUES (10,'2002年追加批复',10,0,0,1)",
             "INSERT INTO ProjFinalAcnt VALUES (10,'交付使用资产',1000,1)",
             "INSERT INTO ProjFinalAcnt VALUES (10,'待核销基建支出',12.345,1)",
             "INSERT INTO ProjFinalAcnt VALUES (11,'A',1,1)",
             "INSERT INTO ProjFinalAcnt VALUES (11,'B',2,1)",
             "INSERT INTO ProjFinalAcnt VALUES (11,'C',3,1)",
             "INSERT INTO ProjFinalTag VALUES (10,'建筑面积','平方米',1200,3500,1)",
             "INSERT INTO ProjFinalTag VALUES (10,'容积率',' ',2.5,0,1)",
         })
      db->Execute(sql);
    CostLine(10, 102, 500);
    CostLine(10, 104, 300);
    CostLine(10, 105, 40);
    CostLine(10, 201, 9);
    for (int item : {11, 12, 13})
      for (int cost : {102, 104, 105}) CostLine(item, cost, 0);
    CostLine(11, 103, 7);
    CostLine(20, 105, 1);
    db->Execute("INSERT INTO ProjFinalCost VALUES (30,102,80,1,1,1,75,0,0)");
  }

  void TearDown() override {
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  void CostLine(int item, int cost, double budget) {
    db->Execute("INSERT INTO ProjFinalCost VALUES (" + std::to_string(item) + "," + std::to_string(cost) +
                "," + sql::FormatNumber(budget) + ",1,1,1,0,0,0)");
  }

  // Opens the card of an item through ProjectClass; the script acts as the user and must close it.
  void Open(int item, std::function<void(ui::Driver&)> script) {
    ui.OnModal(kCard, std::move(script));
    project->frmProjectItemPropertiy_ShowMe(item);
  }

  // The rows of a query, each as its values joined by "|".
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> out;
    sql::Resultset rs = db->OpenResultset(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int c = 0; c < rs.ColumnCount(); ++c) row.append(c ? "|" : "").append(rs.Get(c).AsText());
      out.push_back(row);
    }
    return out;
  }
  std::string Value(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() ? "<none>" : rows.front();
  }
  // Every table the card writes, for before-and-after comparisons.
  std::vector<std::string> CardTables() {
    std::vector<std::string> all;
    for (const char* sql : {"SELECT * FROM ProjFinal ORDER BY lngClassID2",
                            "SELECT * FROM ProjFinalDesg ORDER BY lngClassID2, strCDN",
                            "SELECT * FROM ProjFinalAcnt ORDER BY lngClassID2, strItemName",
                            "SELECT * FROM ProjFinalTag ORDER BY lngClassID2, strName",
                            "SELECT * FROM ProjFinalCost ORDER BY lngClassID2, lngBuildCostID"})
      for (auto& r : Rows(sql)) all.push_back(r);
    return all;
  }
  // The cost lines as "item|cost|estimate".
  std::vector<std::string> CostLines(const std::string& where = "1=1") {
    return Rows("SELECT lngClassID2, lngBuildCostID, dblBudgetaryAmount FROM ProjFinalCost WHERE " + where +
                " ORDER BY lngClassID2, lngBuildCostID");
  }
};

// ---- acting on the card as a user

inline ui::FlexGrid& Flex(ui::Driver& d, const char* name) {
  return d.Get<ui::FlexGrid>(name);
}

// The texts of a grid column from row 1 down.
inline std::vector<std::string> ColumnTexts(ui::FlexGrid& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

// Selects the whole text of a box and deletes it.
inline void ClearBox(ui::Driver& d, const char* name, int index = -1) {
  d.Type(name, index, "");
  d.Key(ui::vbKeyDelete);
}

// Pastes a text over the whole text of a box (pasting is not checked as typing is).
inline void PasteInto(ui::Driver& d, const char* name, int index, const std::string& text) {
  auto& box = d.Get<ui::TextBox>(name, index);
  box.SetFocus();
  box.SelectAll();
  box.SetSelText(text);
}

// Types into a cell of a grid as a user does: click the cell and type (the editor opens on the first key).
inline void TypeInCell(ui::Driver& d, const char* grid, int row, int col, const std::string& keys) {
  d.ClickCell(grid, row, col);
  d.TypeMore(keys);
}

// Opens a text cell's editor by a double-click and replaces its text.
inline void EditTextCell(ui::Driver& d, const char* grid, int row, int col, const char* editor,
                         const std::string& text) {
  d.DblClickCell(grid, row, col);
  if (text.empty())
    ClearBox(d, editor);
  else
    d.Type(editor, text);
  d.Key(ui::vbKeyReturn);
}

// Right-clicks a grid and chooses an item of the list-edit menu.
inline void ChooseListEdit(ui::Driver& d, const char* grid, const std::string& caption) {
  d.ChooseMenu(caption);
  d.RightClick(grid);
}

inline void Confirm(ui::Driver& d) {
  d.Click("cmdArr", 0);
}

// Closes with the cancel button, answering No to the question whether to save.
inline void CancelWithoutSaving(ui::Driver& d) {
  d.Answer(ui::vbNo).Click("cmdArr", 1);
  d.ExpectMessage(kAskSave);
}

}  // namespace itemcard
