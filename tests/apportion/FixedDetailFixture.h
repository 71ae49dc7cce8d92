// The asset detail window on the scripted host, with a small project tree of organization 1:
//
//   Class2 / ProjFinal                 cost lines (ProjFinalCost)     details (ProjFinalFixed)
//   10 01     总工程    type 1          -                              -
//   11 01-01  单项一    type 2          102 建筑工程, 104 设备投资       102: 1001 固定资产 办公楼A, 1002 递延资产
//                                                                     开办费, 1003 transferred; 104: 1004 无形资产
//   12 01-02  资产二    type 3          104                            none
//   13 01-03  已决算    type 2, final    102                            102: 1005
//   14 01-04  综合费用  type 4          -                              -
//   16 01-06  资产六    type 3          none                           104: 1006 递延资产 装修费
//
//   BuildCost 102 "01-01" 建筑工程, 104 "02" 设备投资, 105 "03" 停用 (inactive).
//   FixedType 1 "01" 房屋 (not a leaf), 2 "01-01" 办公楼 (accounts 1601 / 1602), 3 "02" 设备 (1611 / 1612).
//   Department 1 "01" 财务科, 2 "02" 基建科, 3 "03" 撤销科 (inactive). Location 1 "01" 一号库, 2 "02" 二号库.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apportion/frmProjFixedDetail.h"
#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/ListText.h"
#include "ui/Scripted.h"
#include "ui/Services.h"
#include "ui/TEdit.h"

namespace fixeddetail {

using Texts = std::vector<std::string>;
using W = items::frmProjFixedDetail;

constexpr const char* kWindow = "frmProjFixedDetail";
constexpr const char* kCaption = "资产明细";
constexpr const char* kAskSave = "工程资产明细已经发生改变，是否保存？";
constexpr const char* kSaveFailed = "写数据库发生错误。";

// Each test gets a fresh database, a scripted host over it and a project over the host. The
// members must stay in this order, because members are initialised in declaration order and each
// one uses the one before it.
class FixedDetailTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;

  // Seeds the tree described in the header comment, then adds six detail rows through Detail.
  // Every row belongs to organization 1.
  void SetUp() override {
    // BuildCost 105 is the one inserted with 1 in its fifth value (the header calls it inactive).
    // Item 11 has a cost line for 105 but no details under it. Only item 13 carries a
    // strFinalDate.
    for (const char* sql : {
             "INSERT INTO Class2 VALUES (10,'01','总工程',1,0,0)",
             "INSERT INTO Class2 VALUES (11,'01-01','单项一',2,1,0)",
             "INSERT INTO Class2 VALUES (12,'01-02','资产二',2,1,0)",
             "INSERT INTO Class2 VALUES (13,'01-03','已决算',2,1,0)",
             "INSERT INTO Class2 VALUES (14,'01-04','综合费用',2,1,0)",
             "INSERT INTO Class2 VALUES (16,'01-06','资产六',2,1,0)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (10,1,1)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (11,1,2)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (12,1,3)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strFinalDate) "
             "VALUES (13,1,2,'2024-06-30')",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (14,1,4)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (16,1,3)",
             "INSERT INTO BuildCost VALUES (102,'01-01','建筑工程',1,0,1,2)",
             "INSERT INTO BuildCost VALUES (104,'02','设备投资',1,0,1,1)",
             "INSERT INTO BuildCost VALUES (105,'03','停用',1,1,1,1)",
             "INSERT INTO ProjFinalCost VALUES (11,102,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (11,104,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (11,105,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (12,104,0,1,1,1,0,0,0)",
             "INSERT INTO ProjFinalCost VALUES (13,102,0,1,1,1,0,0,0)",
             "INSERT INTO FixedType (lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,"
             "blnIsInActive,lngFixedAccountID,lngDeprectionAccountID) VALUES (1,'01','房屋',1,0,0,0,0)",
             "INSERT INTO FixedType (lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,"
             "blnIsInActive,lngFixedAccountID,lngDeprectionAccountID) VALUES (2,'01-01','办公楼',2,1,0,1601,1602)",
             "INSERT INTO FixedType (lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,"
             "blnIsInActive,lngFixedAccountID,lngDeprectionAccountID) VALUES (3,'02','设备',1,1,0,1611,1612)",
             "INSERT INTO Department VALUES (1,'01','财务科',1,0)",
             "INSERT INTO Department VALUES (2,'02','基建科',1,0)",
             "INSERT INTO Department VALUES (3,'03','撤销科',1,1)",
             "INSERT INTO Location VALUES (1,'01','一号库',1,0)",
             "INSERT INTO Location VALUES (2,'02','二号库',1,0)",
         })
      db->Execute(sql);
    // The apportioned 10 and 5 make the 15 that the amount-after-apportionment column adds to the
    // amount: entering 1234.5 shows 1249.50, and clearing the amount shows 15.00. The stock text
    // repeats location 1's code and name.
    Detail(1001, 11, 102, 1, 1, "办公楼A", 2, "框架", "栋", 1, 1000, 10, 5, "01 一号库", 1, 1, "某建筑公司",
           "2024-01-05", 0);
    // Blank text fields are stored as a single space. After a cleared location is saved, strStock
    // reads back as " " as well.
    Detail(1002, 11, 102, 2, 2, "开办费", 0, " ", " ", 0, 300, 0, 0, " ", 0, 0, " ", " ", 0);
    // The last argument 1 sets blnIsFixed, which makes 1003 the transferred detail.
    Detail(1003, 11, 102, 3, 1, "已转固资产", 2, " ", " ", 1, 99, 0, 0, " ", 1, 0, " ", " ", 1);
    // The only detail under cost item 104 of item 11.
    Detail(1004, 11, 104, 1, 3, "专利", 0, " ", " ", 0, 50, 0, 0, " ", 0, 0, " ", " ", 0);
    // The detail of item 13, the project with a final date.
    Detail(1005, 13, 102, 1, 1, "已决算资产", 3, " ", "台", 2, 80, 0, 0, " ", 2, 0, " ", "2024-06-01", 0);
    // Item 16 has no ProjFinalCost line at all, yet it has this detail under 104.
    Detail(1006, 16, 104, 1, 2, "装修费", 0, " ", " ", 0, 70, 0, 0, " ", 0, 0, " ", " ", 0);
  }

  // Closes a window a test left open. Changed is read before UnloadForm because unloading a
  // changed window asks kAskSave. The No answer must therefore be queued before the unload, and
  // the question checked after it.
  void TearDown() override {
    if (W* w = Window()) {
      const bool asks = w->Changed();
      if (asks) ui.messages.Answer(ui::vbNo);
      w->UnloadForm();
      if (asks) ui.messages.Expect(kAskSave);
    }
    // Any message shown but never expected by the test fails it here.
    for (const auto& m : ui.messages.Unchecked()) ADD_FAILURE() << "message not checked: " << m.text;
  }

  // Inserts one ProjFinalFixed row with the arguments in column order. Texts are placed between
  // single quotes as given, numbers go through sql::FormatNumber, and lngOrganizationID is always
  // 1.
  void Detail(int id, int item, int cost, int row, int type, const char* name, int fixedType, const char* style,
              const char* unit, double quantity, double amount, double appo, double appoBuild, const char* stock,
              int department, int location, const char* supplier, const char* date, int transferred) {
    db->Execute(
        "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,lngRowID,bytTypeID,"
        "strFixedName,lngFixedTypeID,strFixedStyle,strUnit,dblQuantity,dblAmount,dblAppoAmount,"
        "dblAppoBuildAmount,strStock,lngDepartmentID,lngLocationID,strCustomerName,strDate,blnIsFixed,"
        "lngOrganizationID) VALUES (" +
        std::to_string(id) + "," + std::to_string(item) + "," + std::to_string(cost) + "," +
        std::to_string(row) + "," + std::to_string(type) + ",'" + name + "'," + std::to_string(fixedType) +
        ",'" + style + "','" + unit + "'," + sql::FormatNumber(quantity) + "," + sql::FormatNumber(amount) + "," +
        sql::FormatNumber(appo) + "," + sql::FormatNumber(appoBuild) + ",'" + stock + "'," +
        std::to_string(department) + "," + std::to_string(location) + ",'" + supplier + "','" + date + "'," +
        std::to_string(transferred) + ",1)");
  }

  // The open window, nullptr when none.
  static W* Window() {
    // Only a loaded form named kWindow counts, so after UnloadForm this returns nullptr. The
    // dynamic_cast also yields nullptr if that form is not a W.
    for (ui::Form* f : ui::Forms())
      if (f->Name() == kWindow && f->IsLoaded()) return dynamic_cast<W*>(f);
    return nullptr;
  }
  // Opens the window through ProjectClass, as the host does.
  W& Open(int id) {
    // Opens the window for project ID id. Open throws when no loaded window results, so a test
    // stops at once instead of acting on nothing.
    project->frmProjFixedDetail_ShowMe(id);
    W* w = Window();
    if (!w) throw std::runtime_error("the window did not open");
    return *w;
  }
  ui::Driver Driver(W& w) { return ui::Driver(w, ui); }

  // The rows of a query, each as its values joined by "|".
  Texts Rows(const std::string& sql) {
    Texts out;
    sql::Resultset rs = db->OpenResultset(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      // Each column's AsText value, separated by "|". A two-column row of 1001 and 2 becomes
      // "1001|2".
      for (int c = 0; c < rs.ColumnCount(); ++c) row += (c ? "|" : "") + rs.Get(c).AsText();
      out.push_back(row);
    }
    return out;
  }
  // Every detail, whole rows in ID order, for before-and-after comparisons.
  Texts AllDetails() { return Rows("SELECT * FROM ProjFinalFixed ORDER BY lngProjFinalFixedID"); }
  // The details of a project and cost item as "ID|type|name|quantity|amount".
  Texts Details(int item, int cost) {
    // Yields for example "1002|2|开办费|0|300" for item 11 and cost 102.
    return Rows("SELECT lngProjFinalFixedID, bytTypeID, strFixedName, dblQuantity, dblAmount FROM ProjFinalFixed "
                "WHERE lngClassID2=" +
                std::to_string(item) + " AND lngBuildCostID=" + std::to_string(cost) +
                " ORDER BY lngProjFinalFixedID");
  }
};

// ---- acting on the window as a user

inline ui::FlexGrid& Grid(W& w) {
  return w.msgItem;
}

// A row's cells from column 1 on, joined by "|".
inline std::string RowText(W& w, int row) {
  std::string s;
  // Starts at column 1, which skips column 0 (it holds the detail ID). Each logical column is
  // mapped to its grid position with Pos, so the text follows enum order whatever the layout. A
  // row whose only set cells are the type and the department reads "递延资产||||||||02 基建科|||||".
  for (int c = 1; c < W::kColumns; ++c) s += (c > 1 ? "|" : "") + w.msgItem.TextMatrix(row, w.Pos(static_cast<W::Column>(c)));
  return s;
}

inline std::vector<std::string> RowTexts(W& w) {
  std::vector<std::string> out;
  // Row 0 is the header, so only data rows are collected.
  for (int r = 1; r < w.msgItem.Rows(); ++r) out.push_back(RowText(w, r));
  return out;
}

// Opens a cell's editor by a double-click, replaces its text and confirms it with Enter.
inline void EditCell(ui::Driver& d, W& w, int row, W::Column col, const char* editor, const std::string& text) {
  // The cell is scrolled into view by a first click, so that the double-click lands on it.
  d.ClickCell("msgItem", row, w.Pos(col));
  // The double-click opens the column's editor named by editor.
  d.DblClickCell("msgItem", row, w.Pos(col));
  // An empty text is entered as an empty Type followed by the Delete key. Any other text is typed
  // as given.
  if (text.empty()) {
    d.Type(editor, "");
    d.Key(ui::vbKeyDelete);
  } else {
    d.Type(editor, text);
  }
  // Enter ends the edit and runs the cell check. A refused value shows a message and can leave the
  // editor open, which callers then expect.
  d.Key(ui::vbKeyReturn);
}

}  // namespace fixeddetail
