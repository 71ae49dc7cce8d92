// The import of final-account items, opened through ProjectClass on the scripted host over a small
// project classification.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/ModalScript.h"
#include "support/ScriptedHost.h"
#include "support/StatementRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/ListBox.h"
#include "ui/Scripted.h"
#include "ui/TabControl.h"

namespace {

// Move buttons: tab * 4 + one of these.
constexpr int kIn = 0, kAllIn = 1, kOut = 2, kAllOut = 3;

std::vector<std::string> Entries(const ui::ListBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

class ProjectIn : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  ui::Scripted scripted;
  support::TestProject project{host};

  // The classification: 01 with two single-item candidates that are not leaves (01-01, 01-04), two leaf
  // children and one leaf that is alone under its parent (01-04-01); 02 with leaf children only; 03 a leaf
  // at the top; 04 finalized with its child; 05 inactive.
  void SetUp() override {
    Item(1, "01", "甲工程", 1, 0);
    Item(2, "01-01", "主厂房", 2, 0);
    Item(3, "01-01-01", "土建", 3, 1);
    Item(4, "01-01-02", "安装", 3, 1);
    Item(5, "01-02", "仓库", 2, 1);
    Item(6, "01-03", "待摊费用", 2, 1);
    Item(7, "01-04", "宿舍", 2, 0);
    Item(8, "01-04-01", "宿舍楼", 3, 1);
    Item(9, "02", "乙工程", 1, 0);
    Item(10, "02-01", "道路", 2, 1);
    Item(11, "02-02", "绿化", 2, 1);
    Item(12, "03", "零星工程", 1, 1);
    Item(13, "04", "丙工程", 1, 0);
    Item(14, "04-01", "丙一", 2, 1);
    Item(15, "05", "停用工程", 1, 0, 1);
    Final(13, 1, "2023-12-31");
    Final(14, 2, "2023-12-31");
    // Construction-cost items: two active leaves of organization 1 get cost lines; an inactive one, a
    // non-leaf and another organization's do not.
    Cost(101, "01", 1, 0, 1);
    Cost(102, "02", 1, 0, 1);
    Cost(103, "03", 1, 1, 1);
    Cost(104, "04", 0, 0, 1);
    Cost(105, "01", 1, 0, 2);
  }

  void Item(int id, const std::string& code, const std::string& name, int level, int detail,
            int inactive = 0) {
    db->Execute(
        "INSERT INTO Class2 (lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive) "
        "VALUES (" +
        std::to_string(id) + ",'" + code + "','" + name + "'," + std::to_string(level) + "," +
        std::to_string(detail) + "," + std::to_string(inactive) + ")");
  }
  void Final(int id, int type, const std::string& date = " ", int org = 1) {
    db->Execute("INSERT INTO ProjFinal (lngClassID2,bytProjectType,lngOrganizationID,strFinalDate) VALUES (" +
                std::to_string(id) + "," + std::to_string(type) + "," + std::to_string(org) + ",'" + date +
                "')");
  }
  void Cost(int id, const std::string& code, int detail, int inactive, int org) {
    db->Execute(
        "INSERT INTO BuildCost (lngBuildCostID,strBuildCostCode,strBuildCostName,blnIsDetail,blnIsInActive,"
        "lngOrganizationID,intLevel) VALUES (" +
        std::to_string(id) + ",'" + code + "','成本" + code + "'," + std::to_string(detail) + "," +
        std::to_string(inactive) + "," + std::to_string(org) + ",1)");
  }
  // 01 in final accounts: 01-01, 01-02 and 01-04 single-item projects, 01-03 a comprehensive cost.
  void Store01() {
    for (auto [id, type] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 2}, {6, 4}, {7, 2}, {8, 3}})
      Final(id, type);
  }
  // Rows of every final-account table for items of 01, in organization 1 and in organization 2.
  void StoreDetailsOf01() {
    for (int org : {1, 2}) {
      const std::string o = std::to_string(org);
      db->Execute(
          "INSERT INTO ProjFinalAcnt (lngClassID2,strItemName,dblAmount,lngOrganizationID) VALUES "
          "(1,'投资',5," +
          o + ")");
      db->Execute(
          "INSERT INTO ProjFinalDesg (lngClassID2,strCDN,dblPass,dblAdd,dblDec,lngOrganizationID) VALUES "
          "(2,'概算',1,0,0," +
          o + ")");
      db->Execute(
          "INSERT INTO ProjFinalTag (lngClassID2,strName,strUnit,dblQuantity,dblPrice,lngOrganizationID) "
          "VALUES (5,'面积','平方米',10,100," +
          o + ")");
      db->Execute(
          "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
          "dblQuantity,dblAmount,blnIsFixed,lngOrganizationID) VALUES (" +
          std::to_string(900 + org) + ",3," + (org == 1 ? "101" : "105") + ",1,'厂房',1,1000,0," + o + ")");
    }
    Final(3, 3, " ", 2);
    for (int id : {1, 3, 6})
      for (int cost : {101, 105})
        db->Execute("INSERT INTO ProjFinalCost VALUES (" + std::to_string(id) + "," + std::to_string(cost) +
                    ",0,1,1,1,100,0,0)");
  }

  long Count(const std::string& table, const std::string& where = "1=1") {
    auto rs = db->OpenResultset("SELECT Count(*) AS Num FROM " + table + " WHERE " + where);
    return static_cast<long>(rs["Num"].Int());
  }
  // ID -> project type of organization 1.
  std::map<int, int> Types() {
    std::map<int, int> out;
    auto rs =
        db->OpenResultset("SELECT lngClassID2,bytProjectType FROM ProjFinal WHERE lngOrganizationID = 1");
    for (; !rs.Eof(); rs.MoveNext()) out[static_cast<int>(rs[0].Int())] = static_cast<int>(rs[1].Int());
    return out;
  }
  // Every row of the final-account tables, as text.
  std::string Snapshot() {
    std::string out;
    for (const char* table :
         {"ProjFinal", "ProjFinalCost", "ProjFinalAcnt", "ProjFinalDesg", "ProjFinalFixed", "ProjFinalTag"}) {
      out += std::string(table) + ":";
      auto rs = db->OpenResultset(std::string("SELECT * FROM ") + table + " ORDER BY 1,2");
      for (; !rs.Eof(); rs.MoveNext()) {
        for (int c = 0; c < rs.ColumnCount(); ++c) out += rs.Get(c).AsText() + "|";
        out += "\n";
      }
    }
    return out;
  }

  // Opens the import with a script (see RunModal).
  void Import(std::function<void(ui::Driver&)> script) {
    support::RunModal(scripted, "frmProjectIn", std::move(script), [&] { EXPECT_EQ(project->frmProjectIn_ShowMe(), 0); });
  }

  static ui::ListBox& Can(ui::Driver& d, int tab) { return d.Get<ui::ListBox>("lstCanSelect", tab); }
  static ui::ListBox& Chosen(ui::Driver& d, int tab) { return d.Get<ui::ListBox>("lstSelected", tab); }
  // Picks one entry of a list and presses a move button of the tab.
  static void Move(ui::Driver& d, const char* list, int tab, const std::string& entry, int button) {
    d.Select(list, entry, tab).Click("cmdCheck", 4 * tab + button);
  }
};

TEST_F(ProjectIn, OnlyWarnsWhenEveryProjectIsFinalizedOrRelatedToOne) {
  db->Execute("DELETE FROM Class2 WHERE lngClassID < 13");
  EXPECT_EQ(project->frmProjectIn_ShowMe(), 0);
  EXPECT_TRUE(scripted.modal.Shown().empty()) << "the dialog does not show";
  ASSERT_EQ(host.Messages().size(), 1u);
  const support::ShownMessage& box = host.Messages()[0];
  EXPECT_EQ(box.Text, "账套中没有未决算的可用项目，不能引入！");
  EXPECT_EQ(box.Caption, "警告信息");
  EXPECT_EQ(box.Flags, 8240);
  EXPECT_EQ(box.Owner, host.MainWindow().Form().hWnd());
  EXPECT_EQ(host.State.Attached.size(), host.State.Detached.size());
}

TEST_F(ProjectIn, OffersTheProjectsNotYetFinalizedAsTotalProjects) {
  Import([&](ui::Driver& d) {
    EXPECT_EQ(d.form().Caption(), "引入工程决算项目");
    EXPECT_EQ(d.form().HelpContextID(), 94007);
    auto& tabs = d.Get<ui::TabControl>("SSTab1");
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_EQ(tabs.TabCaption(1), "单项工程(&U)");
    // Leaves, finalized projects with their children and inactive projects are not offered.
    EXPECT_EQ(Entries(Can(d, 0)),
              (std::vector<std::string>{"01 甲工程", "01-01 主厂房", "01-04 宿舍", "02 乙工程"}));
    EXPECT_TRUE(Entries(Chosen(d, 0)).empty());
    EXPECT_FALSE(d.Get("cmdCheck", kIn).Enabled());
    EXPECT_TRUE(d.Get("cmdCheck", kAllIn).Enabled());
    EXPECT_FALSE(d.Get("cmdCheck", kOut).Enabled());
    EXPECT_FALSE(d.Get("cmdCheck", kAllOut).Enabled());
    EXPECT_TRUE(d.Get("fraPage", 0).Enabled());
    EXPECT_FALSE(d.Get("fraPage", 1).Enabled());
    d.Click("cmdOkCancel", 1);
  });

  // The operator's data rights on Class2 narrow the candidates.
  db->Execute(
      "INSERT INTO OperatorDataRight (lngOperatorID, strTableName, lngDataID) SELECT 1, 'Class2', lngClassID "
      "FROM Class2 WHERE strClassCode <> '02'");
  Import([&](ui::Driver& d) {
    EXPECT_EQ(Entries(Can(d, 0)), (std::vector<std::string>{"01 甲工程", "01-01 主厂房", "01-04 宿舍"}));
    d.Click("cmdOkCancel", 1);
  });
}

TEST_F(ProjectIn, TotalProjectsNeverNest) {
  struct Case {
    const char* first;
    const char* refused;
  };
  for (const Case& c : {Case{"01 甲工程", "01-01 主厂房"}, Case{"01-01 主厂房", "01 甲工程"}}) {
    SCOPED_TRACE(c.first);
    Import([&](ui::Driver& d) {
      Move(d, "lstCanSelect", 0, c.first, kIn);
      Move(d, "lstCanSelect", 0, c.refused, kIn);
      EXPECT_EQ(Entries(Chosen(d, 0)), std::vector<std::string>{c.first});
      EXPECT_NE(Can(d, 0).FindItem(c.refused), -1);
      d.Click("cmdOkCancel", 1);
    });
    EXPECT_TRUE(scripted.messages.Shown().empty()) << "a refused move says nothing";
  }
  // ">>" takes the outermost projects and leaves the ones under them.
  Import([&](ui::Driver& d) {
    d.Click("cmdCheck", kAllIn);
    EXPECT_EQ(Entries(Chosen(d, 0)), (std::vector<std::string>{"01 甲工程", "02 乙工程"}));
    EXPECT_EQ(Entries(Can(d, 0)), (std::vector<std::string>{"01-01 主厂房", "01-04 宿舍"}));
    d.Click("cmdOkCancel", 1);
  });
}

TEST_F(ProjectIn, ListsSelectAndMoveAsTheUserPoints) {
  Import([&](ui::Driver& d) {
    ui::ListBox& can = Can(d, 0);
    // A list that gets the focus with nothing selected selects its first entry.
    can.SetFocus();
    EXPECT_EQ(can.ListIndex(), 0);
    EXPECT_TRUE(d.Get("cmdCheck", kIn).Enabled());
    // Several entries at once: taken from the bottom up, then the entry at the topmost place is selected.
    can.ClickItem(1);
    can.ClickItem(3, ui::vbCtrlMask);
    d.Click("cmdCheck", kIn);
    EXPECT_EQ(Entries(Chosen(d, 0)), (std::vector<std::string>{"01-01 主厂房", "02 乙工程"}));
    EXPECT_EQ(Entries(can), (std::vector<std::string>{"01 甲工程", "01-04 宿舍"}));
    EXPECT_EQ(can.ListIndex(), 1);
    EXPECT_EQ(can.SelCount(), 1);
    // A double-click moves an entry either way.
    ui::ListBox& chosen = Chosen(d, 0);
    ui::Input::DblClick(chosen, ui::vbLeftButton, 0, 100, chosen.ItemHeight() / 2);
    EXPECT_EQ(Entries(chosen), std::vector<std::string>{"02 乙工程"});
    ui::Input::DblClick(can, ui::vbLeftButton, 0, 100, can.ItemHeight() * 2 + can.ItemHeight() / 2);
    EXPECT_EQ(Entries(chosen), (std::vector<std::string>{"01-04 宿舍", "02 乙工程"}));
    EXPECT_TRUE(d.Get("cmdCheck", kAllOut).Enabled());
    // Enter moves on to the next control.
    can.SetFocus();
    d.Key(ui::vbKeyReturn);
    EXPECT_NE(d.form().ActiveControl(), &can);
    EXPECT_EQ(host.State.SentKeys.back(), std::make_pair(can.hWnd(), ui::vbKeyTab));
    d.Click("cmdOkCancel", 1);
  });
}

TEST_F(ProjectIn, ANewTotalProjectNeverShownOnTab1FailsThere) {
  Import([&](ui::Driver& d) {
    Move(d, "lstCanSelect", 0, "02 乙工程", kIn);
    Move(d, "lstCanSelect", 0, "01 甲工程", kIn);
    d.Click("cmdOkCancel", 0);
    const ui::ShownMessage& box =
        scripted.messages.Expect("总工程（01 甲工程）没有选择任何单项工程，不能存盘！");
    EXPECT_EQ(box.flags, 8240);
    EXPECT_EQ(box.caption, "保存卡片");
    EXPECT_EQ(d.Get<ui::TabControl>("SSTab1").Tab(), 1);
    auto& combo = d.Get<ui::ComboBox>("cboInput");
    EXPECT_EQ(combo.Text(), "01 甲工程");
    EXPECT_TRUE(combo.HasFocus());
    EXPECT_TRUE(d.Get("fraPage", 1).Enabled());
    EXPECT_FALSE(d.Get("fraPage", 0).Enabled());
    // Its children: the non-leaf ones are always single-item projects.
    EXPECT_EQ(Entries(Chosen(d, 1)), (std::vector<std::string>{"01-01 主厂房", "01-04 宿舍"}));
    EXPECT_EQ(Entries(Can(d, 1)), (std::vector<std::string>{"01-02 仓库", "01-03 待摊费用"}));
    d.Click("cmdOkCancel", 1);
  });
  EXPECT_EQ(Count("ProjFinal", "lngOrganizationID = 1"), 2);
}

TEST_F(ProjectIn, NonLeafChildrenAndTheLastSingleItemProjectStay) {
  Import([&](ui::Driver& d) {
    d.Click("cmdCheck", kAllIn);  // 01 and 02
    d.Select("SSTab1", 1);
    auto& combo = d.Get<ui::ComboBox>("cboInput");
    EXPECT_EQ(combo.Text(), "01 甲工程");
    Move(d, "lstSelected", 1, "01-01 主厂房", kOut);
    d.Click("cmdCheck", 4 + kAllOut);
    EXPECT_EQ(Entries(Chosen(d, 1)), (std::vector<std::string>{"01-01 主厂房", "01-04 宿舍"}));
    Move(d, "lstCanSelect", 1, "01-02 仓库", kIn);
    d.Click("cmdCheck", 4 + kAllOut);  // only the leaf goes back
    EXPECT_EQ(Entries(Chosen(d, 1)), (std::vector<std::string>{"01-01 主厂房", "01-04 宿舍"}));

    // A total project with leaf children only gets its first child chosen when shown.
    d.Select("cboInput", "02 乙工程");
    EXPECT_EQ(Entries(Chosen(d, 1)), std::vector<std::string>{"02-01 道路"});
    Move(d, "lstSelected", 1, "02-01 道路", kOut);
    d.Click("cmdCheck", 4 + kAllOut);
    EXPECT_EQ(Entries(Chosen(d, 1)), std::vector<std::string>{"02-01 道路"});
    Move(d, "lstCanSelect", 1, "02-02 绿化", kIn);
    d.Click("cmdCheck", 4 + kAllOut);  // one must stay
    EXPECT_EQ(Entries(Chosen(d, 1)), std::vector<std::string>{"02-02 绿化"});

    // The choice is kept per total project.
    d.Select("cboInput", "01 甲工程");
    d.Select("cboInput", "02 乙工程");
    EXPECT_EQ(Entries(Chosen(d, 1)), std::vector<std::string>{"02-02 绿化"});
    EXPECT_EQ(Entries(Can(d, 1)), std::vector<std::string>{"02-01 道路"});
    d.Click("cmdOkCancel", 1);
  });
  EXPECT_TRUE(scripted.messages.Shown().empty());
}

TEST_F(ProjectIn, ADirectChildNeitherSingleItemNorCostFails) {
  Import([&](ui::Driver& d) {
    Move(d, "lstCanSelect", 0, "01 甲工程", kIn);
    d.Select("SSTab1", 1);
    d.Click("cmdOkCancel", 0);
    scripted.messages.Expect("总工程（01 甲工程）的二级工程（01-02）不为单项工程或综合费用，不能存盘！");
    EXPECT_EQ(d.Get<ui::TabControl>("SSTab1").Tab(), 2);
    // The leaf alone under 01-04 is never offered as a comprehensive cost.
    EXPECT_EQ(Entries(Can(d, 2)),
              (std::vector<std::string>{"01-01-01 土建", "01-01-02 安装", "01-02 仓库", "01-03 待摊费用"}));
    d.Click("cmdOkCancel", 1);
  });
  EXPECT_EQ(Count("ProjFinal", "lngOrganizationID = 1"), 2);
}

// Checked for the single-item projects of every total project, not only of the one tab 1 showed last.
TEST_F(ProjectIn, ASingleItemProjectOfCostsOnlyFailsWhicheverTotalTab1ShowedLast) {
  Import([&](ui::Driver& d) {
    d.Click("cmdCheck", kAllIn);  // 01 and 02
    d.Select("SSTab1", 1);
    Move(d, "lstCanSelect", 1, "01-02 仓库", kIn);
    d.Select("cboInput", "02 乙工程");
    Move(d, "lstCanSelect", 1, "02-02 绿化", kIn);
    d.Select("SSTab1", 2);
    d.Click("cmdCheck", 8 + kAllIn);
    EXPECT_EQ(Entries(Chosen(d, 2)),
              (std::vector<std::string>{"01-01-01 土建", "01-01-02 安装", "01-03 待摊费用"}));
    d.Click("cmdOkCancel", 0);
    const ui::ShownMessage& box =
        scripted.messages.Expect("单项工程（01-01 主厂房）的下级编码全为综合费用，不能存盘！");
    EXPECT_EQ(box.caption, "保存卡片");
    EXPECT_EQ(d.Get<ui::TabControl>("SSTab1").Tab(), 2);
    // One leaf back makes the structure valid.
    Move(d, "lstSelected", 2, "01-01-02 安装", kOut);
    d.Click("cmdOkCancel", 0);
  });
  EXPECT_EQ(Types(), (std::map<int, int>{{1, 1},
                                         {2, 2},
                                         {3, 4},
                                         {4, 3},
                                         {5, 2},
                                         {6, 4},
                                         {7, 2},
                                         {8, 3},
                                         {9, 1},
                                         {10, 2},
                                         {11, 2},
                                         {13, 1},
                                         {14, 2}}));
}

TEST_F(ProjectIn, ImportWritesTheItemsAndTheirCostLines) {
  Import([&](ui::Driver& d) {
    Move(d, "lstCanSelect", 0, "01 甲工程", kIn);
    d.Select("SSTab1", 1);
    Move(d, "lstCanSelect", 1, "01-02 仓库", kIn);
    d.Select("SSTab1", 2);
    Move(d, "lstCanSelect", 2, "01-03 待摊费用", kIn);
    d.Click("cmdOkCancel", 0);
  });
  EXPECT_TRUE(scripted.messages.Shown().empty());
  EXPECT_EQ(Types(), (std::map<int, int>{
                         {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 2}, {6, 4}, {7, 2}, {8, 3}, {13, 1}, {14, 2}}));
  EXPECT_EQ(Count("ProjFinal", "lngClassID2 < 13 And strFinalDate = ' '"), 8);
  // One line per active leaf construction-cost item of the organization, flags 1, amounts 0.
  EXPECT_EQ(Count("ProjFinalCost"), 16);
  EXPECT_EQ(Count("ProjFinalCost", "lngBuildCostID = 101"), 8);
  EXPECT_EQ(Count("ProjFinalCost", "lngBuildCostID = 102"), 8);
  EXPECT_EQ(Count("ProjFinalCost",
                  "dblBudgetaryAmount = 0 And blnIsBuild = 1 And blnIsAccount = 1 And bytType = 1 "
                  "And dblAmount = 0 And dblAppoAmount = 0 And dblAppoBuildAmount = 0"),
            16);
}

TEST_F(ProjectIn, ReopeningShowsTheStoredStructureAndRetypesItems) {
  Store01();
  // Nothing changed: confirming closes without writing.
  Import([&](ui::Driver& d) { d.Click("cmdOkCancel", 0); });
  EXPECT_TRUE(host.State.ExecutedSql.empty());

  Import([&](ui::Driver& d) {
    EXPECT_EQ(Entries(Chosen(d, 0)), std::vector<std::string>{"01 甲工程"});
    EXPECT_EQ(Entries(Can(d, 0)), (std::vector<std::string>{"01-01 主厂房", "01-04 宿舍", "02 乙工程"}));
    d.Select("SSTab1", 1);
    EXPECT_EQ(Entries(Chosen(d, 1)), (std::vector<std::string>{"01-01 主厂房", "01-02 仓库", "01-04 宿舍"}));
    EXPECT_EQ(Entries(Can(d, 1)), std::vector<std::string>{"01-03 待摊费用"});
    d.Select("SSTab1", 2);
    EXPECT_EQ(Entries(Chosen(d, 2)), std::vector<std::string>{"01-03 待摊费用"});
    EXPECT_EQ(Entries(Can(d, 2)), (std::vector<std::string>{"01-01-01 土建", "01-01-02 安装"}));
    // 01-03 becomes a single-item project.
    Move(d, "lstSelected", 2, "01-03 待摊费用", kOut);
    d.Select("SSTab1", 1);
    Move(d, "lstCanSelect", 1, "01-03 待摊费用", kIn);
    d.Click("cmdOkCancel", 0);
  });
  EXPECT_EQ(Types()[6], 2);
  EXPECT_EQ(Count("ProjFinalCost"), 0) << "items already in final accounts get no new cost lines";
  const auto& sql = host.State.ExecutedSql;
  EXPECT_NE(std::find(sql.begin(), sql.end(),
                      "UPDATE ProjFinal SET bytProjectType=2 WHERE lngClassID2=6 And lngOrganizationID = 1"),
            sql.end());
  EXPECT_TRUE(
      std::none_of(sql.begin(), sql.end(), [](const std::string& s) { return s.find("INSERT") == 0; }));
}

TEST_F(ProjectIn, RemovingATotalProjectWithAssetDetailsAsksAndDeletesItsData) {
  Store01();
  StoreDetailsOf01();
  Final(9, 1);
  Final(10, 2);
  Final(11, 4);
  const std::string question =
      "工程项目 01 甲工程 被取消，系统保存时将自动删除它对应的资产明细，是否继续进行？";
  Import([&](ui::Driver& d) {
    d.Answer(ui::vbNo);
    Move(d, "lstSelected", 0, "01 甲工程", kOut);
    const ui::ShownMessage& box = scripted.messages.Expect(question);
    EXPECT_EQ(box.caption, "删除资产明细");
    EXPECT_EQ(box.flags, 8228);
    EXPECT_EQ(Entries(Chosen(d, 0)), (std::vector<std::string>{"01 甲工程", "02 乙工程"})) << "No keeps it";
    d.Answer(ui::vbYes);
    Move(d, "lstSelected", 0, "01 甲工程", kOut);
    scripted.messages.Expect(question);
    EXPECT_EQ(Entries(Chosen(d, 0)), std::vector<std::string>{"02 乙工程"});
    d.Click("cmdOkCancel", 0);
  });
  const std::string items01 = "lngClassID2 Between 1 And 8";
  EXPECT_EQ(Count("ProjFinal", items01 + " And lngOrganizationID = 1"), 0);
  for (const char* table : {"ProjFinalAcnt", "ProjFinalDesg", "ProjFinalFixed", "ProjFinalTag"}) {
    EXPECT_EQ(Count(table, items01 + " And lngOrganizationID = 1"), 0) << table;
    EXPECT_EQ(Count(table, items01 + " And lngOrganizationID = 2"), 1) << table << " of another organization";
  }
  EXPECT_EQ(Count("ProjFinalCost", items01 + " And lngBuildCostID = 101"), 0);
  EXPECT_EQ(Count("ProjFinalCost", items01 + " And lngBuildCostID = 105"), 3)
      << "another organization's lines";
  EXPECT_EQ(Count("ProjFinal", "lngOrganizationID = 2"), 1);
  EXPECT_EQ(Types(), (std::map<int, int>{{9, 1}, {10, 2}, {11, 4}, {13, 1}, {14, 2}}));
}

TEST_F(ProjectIn, DeletesDroppedItemsInChunksOfAHundred) {
  Item(20, "10", "大工程", 1, 0);
  Final(20, 1);
  for (int i = 1; i <= 249; ++i) {
    std::string n = std::to_string(i);
    std::string code = "10-" + std::string(3 - n.size(), '0') + n;
    Item(1000 + i, code, "子项" + n, 2, 1);
    Final(1000 + i, 2);
  }
  std::unique_ptr<support::StatementRecorder> recorder;
  Import([&](ui::Driver& d) {
    Move(d, "lstSelected", 0, "10 大工程", kOut);
    recorder = std::make_unique<support::StatementRecorder>(*db);
    d.Click("cmdOkCancel", 0);
  });
  ASSERT_TRUE(recorder);
  std::vector<std::string> deletes;
  for (const std::string& s : recorder->Statements())
    if (s.rfind("DELETE", 0) == 0) deletes.push_back(s);
  recorder.reset();
  ASSERT_EQ(deletes.size(), 18u);
  const char* order[] = {"DELETE FROM ProjFinalAcnt ", "DELETE FROM ProjFinalCost ",
                         "DELETE FROM ProjFinalDesg ", "DELETE FROM ProjFinalFixed ",
                         "DELETE FROM ProjFinalTag ",  "DELETE FROM ProjFinal "};
  std::vector<long> sizes;
  for (std::size_t i = 0; i < deletes.size(); ++i) {
    EXPECT_EQ(deletes[i].rfind(order[i % 6], 0), 0u) << deletes[i];
    if (i % 6 == 0) {
      const std::string& s = deletes[i];
      const std::size_t open = s.find("IN ("), close = s.find(')', open);
      sizes.push_back(std::count(s.begin() + open, s.begin() + close, ',') + 1);
      EXPECT_NE(s.find(") And lngOrganizationID In (1)"), std::string::npos) << s;
    }
  }
  EXPECT_EQ(sizes, (std::vector<long>{100, 100, 50}));
  EXPECT_EQ(
      deletes[5].rfind("DELETE FROM ProjFinal WHERE lngOrganizationID = 1 And lngClassID2 IN (20,1001,", 0),
      0u);
  EXPECT_EQ(Count("ProjFinal", "lngOrganizationID = 1 And lngClassID2 >= 20"), 0);
}

// A list of 101 IDs is deleted in one piece; only a longer one gives up its first 100.
TEST_F(ProjectIn, DeletesUpTo101DroppedItemsAtOnce) {
  struct Case {
    std::string code;
    int children;
    std::vector<long> chunks;
  };
  const Case cases[] = {{"10", 100, {101}}, {"11", 101, {100, 2}}};
  int id = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Item(++id, c.code, "大工程", 1, 0);
    Final(id, 1);
    for (int i = 1; i <= c.children; ++i) {
      Item(++id, c.code + "-" + std::to_string(100 + i), "子项", 2, 1);
      Final(id, 2);
    }
    std::unique_ptr<support::StatementRecorder> recorder;
    Import([&](ui::Driver& d) {
      Move(d, "lstSelected", 0, c.code + " 大工程", kOut);
      recorder = std::make_unique<support::StatementRecorder>(*db);
      d.Click("cmdOkCancel", 0);
    });
    ASSERT_TRUE(recorder);
    std::vector<long> chunks;
    for (const std::string& s : recorder->Statements()) {
      if (s.rfind("DELETE FROM ProjFinalAcnt ", 0) != 0) continue;
      const std::size_t open = s.find("IN ("), close = s.find(')', open);
      chunks.push_back(std::count(s.begin() + open, s.begin() + close, ',') + 1);
    }
    recorder.reset();
    EXPECT_EQ(chunks, c.chunks);
    EXPECT_EQ(Count("ProjFinal", "lngOrganizationID = 1 And lngClassID2 > 2000"), 0);
  }
}

TEST_F(ProjectIn, AFailingStatementLeavesTheDatabaseAsItWasAndTheDialogOpen) {
  Store01();
  StoreDetailsOf01();
  db->ExecuteNative(
      "CREATE TRIGGER refuseTag BEFORE DELETE ON ProjFinalTag BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const std::string before = Snapshot();
  Import([&](ui::Driver& d) {
    Move(d, "lstCanSelect", 0, "02 乙工程", kIn);
    d.Select("SSTab1", 1);
    d.Select("cboInput", "02 乙工程");
    Move(d, "lstCanSelect", 1, "02-02 绿化", kIn);
    d.Select("SSTab1", 0);
    d.Answer(ui::vbYes);
    Move(d, "lstSelected", 0, "01 甲工程", kOut);
    d.Click("cmdOkCancel", 0);
    EXPECT_TRUE(d.form().IsLoaded());
    EXPECT_TRUE(d.form().Visible());
    EXPECT_EQ(Entries(Chosen(d, 0)), std::vector<std::string>{"02 乙工程"}) << "the choices are kept";
    d.Click("cmdOkCancel", 1);
  });
  EXPECT_FALSE(host.State.SqlErrors.empty());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(db->InTransaction());
}

// The save reads the final-accounts flags again: items finalized meanwhile are never deleted, and an item
// whose row someone removed meanwhile is written again rather than lost.
TEST_F(ProjectIn, SavingReadsTheFlagsAgain) {
  Store01();
  Final(9, 1);
  Final(10, 2);
  Final(11, 4);
  Import([&](ui::Driver& d) {
    Move(d, "lstSelected", 0, "02 乙工程", kOut);
    db->Execute("UPDATE ProjFinal SET strFinalDate='2024-03-01' WHERE lngClassID2 IN (9,10,11)");
    db->Execute("DELETE FROM ProjFinal WHERE lngClassID2 = 6");
    d.Click("cmdOkCancel", 0);
  });
  EXPECT_EQ(Count("ProjFinal", "lngClassID2 IN (9,10,11) And strFinalDate = '2024-03-01'"), 3);
  EXPECT_EQ(Types()[6], 4);
  EXPECT_EQ(Count("ProjFinalCost", "lngClassID2 = 6"), 2);
}

TEST_F(ProjectIn, ALoadingErrorLeavesNothingOpen) {
  db->ExecuteNative("DROP TABLE ProjFinal");
  EXPECT_EQ(project->frmProjectIn_ShowMe(), 0);
  const auto& forms = ui::Forms();
  EXPECT_TRUE(
      std::none_of(forms.begin(), forms.end(), [](ui::Form* f) { return f->Name() == "frmProjectIn"; }));
  EXPECT_EQ(host.State.Attached.size(), host.State.Detached.size());
}

TEST_F(ProjectIn, ClosingAfterAChangeAsksAndCancelDoesNot) {
  Import([&](ui::Driver& d) { d.Close(); });  // unchanged: closes without a question
  EXPECT_TRUE(scripted.messages.Shown().empty());
  Import([&](ui::Driver& d) {
    Move(d, "lstCanSelect", 0, "02 乙工程", kIn);
    d.Answer(ui::vbNo).Close();
    const ui::ShownMessage& box = scripted.messages.Expect("数据已经修改，您确实要退出吗？");
    EXPECT_EQ(box.flags, 8228);
    EXPECT_TRUE(d.form().IsLoaded());
    d.Click("cmdOkCancel", 1);
    EXPECT_TRUE(scripted.messages.Unchecked().empty());
  });
  Import([&](ui::Driver& d) {
    Move(d, "lstCanSelect", 0, "02 乙工程", kIn);
    d.Answer(ui::vbYes).Close();
    scripted.messages.Expect("数据已经修改，您确实要退出吗？");
  });
  EXPECT_EQ(Count("ProjFinal", "lngClassID2 = 9"), 0);
}

}  // namespace
