// The final-account item list driven through ProjectClass on the test host: a small organization with
// construction-cost items and final-account items, the host's own list library with the two lists
// defined for the test, and the other windows replaced by hooks that note each call.
#include "items/frmProjectItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db/ListDefinitions.h"
#include "host/ListView.h"
#include "host/MainControl.h"
#include "suite/ListGrid.h"
#include "suite/ListGridSurface.h"
#include "suite/frmMain.h"
#include "support/StatementRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/Input.h"
#include "ui/Screen.h"
#include "ui/Scripted.h"

namespace {

using db::ViewDefinition;
using Field = db::ViewFieldDefinition;

// The statements are split on ";\n" by SetUp, so each must end with a semicolon directly followed
// by a newline. Organization 1 owns the first three BuildCost rows. The fourth row carries 2 in
// the organization position and must never show. Only class 12 (A-01-01) has a non-blank
// strFinalDate, so it is the single finalised item. Class 15 has no ProjFinal row, so the join
// always drops it. The ProjFinal row for class 10 under organization 2 is excluded by the
// organization filter.
constexpr const char* kFixture = R"(
INSERT INTO BuildCost VALUES (1, '01', '土建工程', 0, 0, 1, 1);
INSERT INTO BuildCost VALUES (2, '01-01', '安装工程', 1, 0, 1, 2);
INSERT INTO BuildCost VALUES (3, '02', '基础工程', 1, 0, 1, 1);
INSERT INTO BuildCost VALUES (4, '09', '别处的项目', 1, 0, 2, 1);
INSERT INTO Class2 VALUES (10, 'A', '总工程甲', 1, 0, 0);
INSERT INTO Class2 VALUES (11, 'A-01', '单项一', 2, 0, 0);
INSERT INTO Class2 VALUES (12, 'A-01-01', '资产一', 3, 1, 0);
INSERT INTO Class2 VALUES (13, 'A-02', '单项二', 2, 1, 0);
INSERT INTO Class2 VALUES (14, 'B', '综合费用', 1, 1, 0);
INSERT INTO Class2 VALUES (15, 'C', '未引入', 1, 1, 0);
INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate) VALUES (10, 1, 1, ' ');
INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate) VALUES (11, 1, 2, ' ');
INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate) VALUES (12, 1, 3, '2024-06-30');
INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate) VALUES (13, 1, 2, ' ');
INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate) VALUES (14, 1, 4, ' ');
INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate) VALUES (10, 2, 1, ' ');
)";

// The two lists as the test defines them (View1 and ViewField rows).
constexpr std::int32_t kIsDetailField = 126104;
// The fields marked true are the ones offered in cboFindKind (three here; 末级 is left out). The
// trailing 1 on 项目编号 is its stored sort order: 1 ascending, 2 descending, 0 none, as
// FieldSortOrder reports later.
ViewDefinition CostList() {
  return {1261,
          "建设成本项目列表",
          "From BuildCost",
          "",
          0,
          {
              Field{126101, "项目编号", "BuildCost.strBuildCostCode", "STRING", 30, 0, 0, 1200, true, 1},
              Field{126102, "项目名称", "BuildCost.strBuildCostName", "STRING", 60, 0, 0, 1200, true, 0},
              Field{126103, "级次", "BuildCost.intLevel", "INTEGER", 4, 0, 0, 1200, true, 0},
              Field{kIsDetailField, "末级", "BuildCost.blnIsDetail", "BOOLEAN", 1, 0, 0, 1200, false, 0},
          }};
}

// The join condition becomes part of every page-1 query, ahead of the final-date and organization
// conditions, as the count query in FinalisedItemsShowOnlyWithShowAllAndCarryTheMark shows.
ViewDefinition ItemList() {
  return {1262,
          "工程决算项目列表",
          "From ProjFinal,Class2",
          "ProjFinal.lngClassID2 = Class2.lngClassID",
          0,
          {
              Field{126201, "项目编号", "Class2.strClassCode", "STRING", 30, 0, 0, 1200, true, 1},
              Field{126202, "项目名称", "Class2.strClassName", "STRING", 60, 0, 0, 1200, true, 0},
              Field{126203, "项目类型", "ProjFinal.bytProjectType", "INTEGER", 4, 0, 0, 1200, false, 0},
              Field{126204, "决算日期", "ProjFinal.strFinalDate", "STRING", 10, 0, 0, 1200, true, 0},
          }};
}

// The window's count and list queries of page 0; the list's fields are the list library's column list.
const std::string kCostCount =
    " Select Count(*)  As Num From BuildCost Where  BuildCost.lngOrganizationID = 1";
// The hidden ID is select column 1 and the mark is column 2, so the fields start at 3. "Order By
// 3" is the code, and view column n shows select column n+1 (view 1 mark, 2 code, 3 name).
const std::string kCostList =
    "Select BuildCost.lngBuildCostID As ID,' ' As \"停用\",BuildCost.strBuildCostCode As \"项目编号\","
    "BuildCost.strBuildCostName As \"项目名称\",BuildCost.intLevel As \"级次\",BuildCost.blnIsDetail As "
    "\"末级\" From BuildCost WHERE  BuildCost.lngOrganizationID = 1 Order By 3 Asc ";

// Members are built in declaration order, and each one needs the one before it: host takes *db and
// project takes host. Reordering them would bind to objects not yet constructed.
class ItemListTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  ui::Scripted scripted;
  support::TestProject project{host};
  std::vector<std::string> calls;

  void SetUp() override {
    // A chunk holding only spaces or newlines is skipped, so a blank tail or leading newline never
    // reaches Execute.
    for (std::string_view rest = kFixture; !rest.empty();) {
      auto end = rest.find(";\n");
      std::string statement(rest.substr(0, end));
      if (statement.find_first_not_of(" \n") != std::string::npos) db->Execute(statement);
      // When no separator remains, end is npos and end + 2 would wrap around, so the rest is
      // emptied instead of calling substr.
      rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
    }
    // Both lists must exist before Open, because the window reads its list settings while loading.
    support::DefineList(*db, CostList());
    support::DefineList(*db, ItemList());
    auto& form = host.MainWindow().MainForm();
    // The window copies these host menu captions into its context menus, so the popup caption
    // lists expect exactly these texts.
    form.mnuEditFilter.SetCaption("筛选(&F)");
    form.mnuEditColumn.SetCaption("栏目(&L)");
    form.mnuToolRefresh.SetCaption("刷新(&R)");
    form.mnuFilePrint.SetCaption("打印(&P)");
    // Hooks go in before any Open so that every call from the window to another window lands in
    // calls instead of opening it.
    RecordOtherWindows();
  }

  // The screen's mouse pointer is global and outlives the window, so it is reset for the next
  // test.
  void TearDown() override { ui::Screen::SetMousePointer(ui::vbDefault); }

  // Hooks that take an item ID record it after the name, e.g. "ItemCard 13". The hooks that return
  // something give back false, an empty Variant or 0.
  void RecordOtherWindows() {
    auto& h = project->Hooks();
    auto note = [this](std::string call) { calls.push_back(std::move(call)); };
    h.frmFinal.Final = [note] { note("Final"); };
    h.frmFinalCancel.FinalCancel = [note] { note("FinalCancel"); };
    h.frmProjectStandard.ShowMe = [note] {
      note("Standard");
      return false;
    };
    h.frmProjectItemList.FinishToFixed = [note] {
      note("FinishToFixed");
      return facade::Variant();
    };
    h.frmProjectCheckBalance.ShowMe = [note] { note("CheckBalance"); };
    h.frmProjFixedCheckBalance.ShowMe = [note] { note("FixedCheckBalance"); };
    h.frmProjectIn.ShowMe = [note] {
      note("ProjectIn");
      return 0;
    };
    h.frmProjectItemPropertiy.ShowMe = [note](std::int32_t id) { note("ItemCard " + std::to_string(id)); };
    h.frmProjItemApportion.ShowMe = [note](std::int32_t id) { note("ItemApportion " + std::to_string(id)); };
    h.frmProjExpenseApportion.ShowMe = [note](std::int32_t id) {
      note("ExpenseApportion " + std::to_string(id));
    };
    h.frmProjFixedDetail.ShowMe = [note](std::int32_t id) { note("FixedDetail " + std::to_string(id)); };
  }

  // ShowMe creates a new instance each time, so Window() always resolves the latest one through
  // the hooks instead of caching a reference.
  items::frmProjectItemList& Open() {
    project->frmProjectItemList_ShowMe();
    return Window();
  }
  items::frmProjectItemList& Window() {
    return dynamic_cast<items::frmProjectItemList&>(project->Hooks().frmProjectItemList.Instance());
  }
  // ListGrid() becomes nullptr once the window unloads, so Grid() and everything built on it are
  // only usable while the window is loaded.
  suite::ListGrid& Grid() { return dynamic_cast<suite::ListGrid&>(*Window().ListGrid()); }
  host::ListView& View() { return Grid().View(); }
  host::MainControl& Control() { return *host.ControlOf(Window()); }
  ui::Driver Driver() { return ui::Driver(Window(), scripted); }
  suite::frmMain& Main() { return host.MainWindow().MainForm(); }
  template <class T>
  T& Get(std::string_view name, int index = -1) {
    return *Window().Find<T>(name, index);
  }

  // Where on pctDataGrid the list shows a cell (twips in its client area); the grid must place it there.
  struct Point {
    int x, y;
  };
  // The point is the centre of the cell in twips, taken from the FlexGrid layout. The host's hit
  // test must agree on row, column and area. EXPECT rather than ASSERT keeps the test going with
  // the computed point after a mismatch.
  Point At(int row, int col, host::HitArea area) {
    const ui::FlexGrid& g = Grid().Grid();
    Point p{g.ColPos(col) + g.ColWidth(col) / 2, g.RowPos(row) + g.RowHeight(row) / 2};
    host::HitInfo hit = View().HitTest(float(p.x), float(p.y));
    EXPECT_EQ(hit.Row, row);
    EXPECT_EQ(hit.Col, col);
    EXPECT_EQ(hit.Area, area);
    return p;
  }
  // All mouse input goes to pctDataGrid, the picture box the list is drawn on, and coordinates are
  // in its client twips.
  void ClickAt(Point p) { ui::Input::MouseClick(Get<ui::PictureBox>("pctDataGrid"), ui::vbLeftButton, 0, p.x, p.y); }
  void DblClickAt(Point p) { ui::Input::DblClick(Get<ui::PictureBox>("pctDataGrid"), ui::vbLeftButton, 0, p.x, p.y); }
  void MoveTo(Point p) { ui::Input::MouseMove(Get<ui::PictureBox>("pctDataGrid"), 0, 0, p.x, p.y); }
  // The operator's stored list of a list number (0 when none).
  std::int64_t StoredList(int number) {
    // Operator 1 is the operator the test host logs in. No row means the list was never stored,
    // and 0 is returned.
    auto rs = db->OpenResultset("Select lngListID From List Where lngOperatorID = 1 And lngViewID = " +
                                std::to_string(number));
    return rs.Eof() ? 0 : rs.Get(0).AsInt();
  }

  // The texts of a list column, data rows only.
  std::vector<std::string> Column(int col) {
    std::vector<std::string> out;
    // Row 0 is the caption row, so data starts at 1 and an empty page yields an empty vector.
    for (int r = 1; r < View().Rows(); ++r) out.push_back(View().CellText(r, col));
    return out;
  }
  // The match is on view column 2, the code. On failure it returns 0, the caption row, after
  // recording the failure.
  int RowOf(const std::string& code) {
    for (int r = 1; r < View().Rows(); ++r)
      if (View().CellText(r, 2) == code) return r;
    ADD_FAILURE() << "no row " << code;
    return 0;
  }
  void SelectRow(const std::string& code) { View().SetRow(RowOf(code)); }
  std::vector<std::string> FindKinds() {
    auto& box = Get<ui::ComboBox>("cboFindKind");
    std::vector<std::string> out;
    for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
    return out;
  }
  // Pops the context menu up with the right mouse button on the list, choosing an item or none.
  const ui::PoppedMenu& RightClick(const std::string& choose = "") {
    // The choice is scripted before the popup, because the popup is resolved while MouseUp runs;
    // an empty choice dismisses it without picking anything.
    if (!choose.empty()) scripted.menus.Choose(choose);
    ui::Input::MouseUp(Get<ui::PictureBox>("pctDataGrid"), ui::vbRightButton);
    return scripted.menus.Popups().back();
  }
  // captions and enabled are parallel vectors, so the caption's index is the flag's index;
  // separators "-" are entries too.
  static bool ItemEnabled(const ui::PoppedMenu& menu, const std::string& caption) {
    auto it = std::find(menu.captions.begin(), menu.captions.end(), caption);
    if (it == menu.captions.end()) {
      ADD_FAILURE() << "no menu item " << caption;
      return false;
    }
    return menu.enabled[it - menu.captions.begin()];
  }
  // Joins with ";" and clears, so each check sees only the calls made since the previous check.
  std::string Calls() {
    std::string s;
    for (auto& c : calls) s += (s.empty() ? "" : ";") + c;
    calls.clear();
    return s;
  }
};

TEST_F(ItemListTest, OpensOnTheConstructionCostItemsOfTheOrganization) {
  // The recorder starts before Open so that it captures the load queries of page 0.
  support::StatementRecorder recorder(*db);
  auto& w = Open();

  EXPECT_TRUE(w.IsLoaded());
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "工程决算列表");
  EXPECT_EQ(w.HelpContextID(), 94001);
  EXPECT_EQ(w.OwnerForm(), &Main());
  EXPECT_EQ(host.State.Registered, std::vector<ui::Form*>{&w});
  EXPECT_EQ(host.State.WaitShown, 1);
  EXPECT_EQ(host.State.WaitUnloaded, 1);
  EXPECT_EQ(host.State.PicturesLoaded, (std::vector<std::pair<int, int>>{{101, 2}}));
  EXPECT_EQ(suite::SurfaceOf(Get<ui::PictureBox>("pctDataGrid").hWnd()), &Grid());
  EXPECT_EQ(Grid().PageCount(), 2);
  EXPECT_EQ(Grid().ListSet().ListNumber(), 1261);
  EXPECT_EQ(Grid().ListSet().ListMode(), 0);

  // The first page: the organization's cost items, by code.
  EXPECT_TRUE(recorder.Ran(kCostCount));
  EXPECT_TRUE(recorder.Ran(kCostList));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"01", "01-01", "02"}));
  // The mark column is blank on page 0 because the select fills it with a literal ' '.
  EXPECT_EQ(Column(1), (std::vector<std::string>{" ", " ", " "}));
  EXPECT_EQ(Grid().PageRowCount(0), 3);

  // The find row: the sortable fields, the stored sort field chosen and its value shown.
  EXPECT_EQ(FindKinds(), (std::vector<std::string>{"项目编号", "项目名称", "级次"}));
  auto& kinds = Get<ui::ComboBox>("cboFindKind");
  // The stored sort field (项目编号, sort order 1) is chosen at load, and txtFind shows its value in
  // the current row, "01".
  EXPECT_EQ(kinds.ListIndex(), 0);
  EXPECT_EQ(kinds.ItemData(0), 40);
  EXPECT_EQ(kinds.ItemData(1), 70);
  EXPECT_EQ(kinds.ItemData(2), 1);
  EXPECT_EQ(Grid().SortColumn(), 1);
  EXPECT_EQ(Grid().SortOrder(), 1);
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "01");
  EXPECT_TRUE(Get<ui::CommandButton>("cmdAgain").Enabled());

  // Controls and the host's menus.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Get<ui::CommandButton>("cmdEAR", i).Enabled()) << i;
  // Show-all exists only on page 1, so the box stays disabled on page 0.
  EXPECT_FALSE(Get<ui::CheckBox>("chkShowall").Enabled());
  EXPECT_EQ(Get<ui::TabControl>("sstPages").Tab(), 0);
  EXPECT_TRUE(Main().mnuEditEdit.Enabled());
  EXPECT_TRUE(Main().mnuEditNew.Enabled());
  EXPECT_TRUE(Main().mnuEditDel.Enabled());
  EXPECT_EQ(Main().mnuEditEdit.Caption(), "修改(&E)");
  EXPECT_EQ(Main().mnuEditShowAll.Caption(), "全部显示(&W)");
  EXPECT_FALSE(Main().mnuEditShowAll.Enabled());
  EXPECT_FALSE(Main().mnuEditInActive.Visible());
  EXPECT_TRUE(Main().mnuFilePrintSetup.Enabled());
  EXPECT_GT(host.MainWindow().ToolBarSets, 0);

  // Activation told the host.
  EXPECT_TRUE(w.IsActive());
  EXPECT_EQ(project.Module().HelpFile, "Zuv41.chm");
  ASSERT_FALSE(host.State.Activated.empty());
  EXPECT_EQ(host.State.Activated.back(), std::to_string(w.hWnd()));
}

TEST_F(ItemListTest, ShowAgainGivesAFreshWindowAndShowTellsTheHost) {
  auto* first = &Open();
  // A second ShowMe unloads the first window and registers a new one, so Registered ends up
  // holding both registrations.
  project->frmProjectItemList_ShowMe();
  EXPECT_EQ(host.State.Unregistered, std::vector<ui::Form*>{first});
  EXPECT_TRUE(Window().IsLoaded());
  EXPECT_EQ(host.State.Registered.size(), 2u);

  // Show on an open window only activates it as the host's current child.
  project->frmProjectItemList_Show();
  EXPECT_EQ(host.MainWindow().ChildActivated.back(), Window().hWnd());
}

TEST_F(ItemListTest, ABusinessReadOnlyOrganizationCannotChangeAnything) {
  // A read-only organization disables every changing command, while viewing commands such as the
  // filter stay on.
  host.State.BusinessEditable = false;
  auto& w = Open();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Get<ui::CommandButton>("cmdEAR", i).Enabled()) << i;
  EXPECT_FALSE(Main().mnuEditEdit.Enabled());
  EXPECT_FALSE(Main().mnuEditNew.Enabled());
  EXPECT_FALSE(Main().mnuEditDel.Enabled());
  EXPECT_TRUE(Main().mnuEditFilter.Enabled());

  const auto& menu = RightClick();
  EXPECT_EQ(menu.captions,
            (std::vector<std::string>{"修改(&E)", "新增(&N)", "删除(&D)", "-", "平衡检查(&K)", "-",
                                      "固资标准(&R)", "决算处理(&P)", "完工转固(&F)", "取消决算(&U)", "-",
                                      "筛选(&F)", "栏目(&L)", "-", "刷新(&R)", "打印(&P)"}));
  for (const char* item : {"修改(&E)", "新增(&N)", "删除(&D)", "平衡检查(&K)", "固资标准(&R)", "决算处理(&P)",
                           "完工转固(&F)", "取消决算(&U)"})
    EXPECT_FALSE(ItemEnabled(menu, item)) << item;
  EXPECT_TRUE(ItemEnabled(menu, "筛选(&F)"));

  // The page-1 menu is a different one, and all of its item commands are gated the same way.
  Get<ui::TabControl>("sstPages").ClickTab(1);
  const auto& items = RightClick();
  for (const char* item :
       {"引入工程决算项目(&A)", "工程属性(&K)", "分摊属性(&S)", "资产明细(&D)", "平衡检查(&V)"})
    EXPECT_FALSE(ItemEnabled(items, item)) << item;
  (void)w;
}

TEST_F(ItemListTest, ButtonsNeedTheirModuleRight) {
  Open();
  struct Case {
    int button;
    std::int32_t right;
    std::string call;
  };
  const Case cases[] = {
      {1, 1610, "Standard"}, {2, 1613, "Final"}, {3, 1614, "FinishToFixed"}, {4, 1615, "FinalCancel"}};
  // Each button is clicked twice: once with its right denied, which must call nothing, and once
  // with it granted. The recorder is created after the denied click, so it sees only the granted
  // click's statements.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    host.State.Denied = {c.right};
    Driver().Click("cmdEAR", c.button);
    EXPECT_EQ(Calls(), "");
    host.State.Denied.clear();
    support::StatementRecorder recorder(*db);
    Driver().Click("cmdEAR", c.button);
    EXPECT_EQ(Calls(), c.call);
    // Final accounts and their cancelling change the list: it is reloaded.
    bool reloads = c.button == 2 || c.button == 4;
    EXPECT_EQ(recorder.Ran(kCostList), reloads);
  }
}

TEST_F(ItemListTest, FinalisedItemsShowOnlyWithShowAllAndCarryTheMark) {
  Open();
  support::StatementRecorder recorder(*db);
  Get<ui::TabControl>("sstPages").ClickTab(1);

  // ' '||Ltrim(strFinalDate)=' ' keeps blank dates: ' ' trims to nothing and the concatenation is
  // ' '. A-01-01's date gives a longer string and fails, so page 1 opens with four items.
  EXPECT_TRUE(
      recorder.Ran(" Select Count(*)  As Num From ProjFinal,Class2 Where ProjFinal.lngClassID2 = "
                   "Class2.lngClassID AND ' '||"
                   "Ltrim(ProjFinal.strFinalDate)=' '  And  ProjFinal.lngOrganizationID = 1"));
  EXPECT_EQ(Grid().ListSet().ListNumber(), 1262);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "A-01", "A-02", "B"}));
  auto& box = Get<ui::CheckBox>("chkShowall");
  EXPECT_TRUE(box.Enabled());
  EXPECT_EQ(box.Value(), ui::vbUnchecked);
  EXPECT_FALSE(Main().mnuEditEdit.Enabled());
  EXPECT_FALSE(Main().mnuEditNew.Enabled());
  EXPECT_FALSE(Main().mnuEditDel.Enabled());
  EXPECT_TRUE(Main().mnuEditShowAll.Enabled());
  EXPECT_FALSE(Main().mnuEditShowAll.Checked());

  // Checking the box reloads with the date condition dropped, so A-01-01 appears with √ in the
  // mark column.
  Driver().Check("chkShowall", 1);
  EXPECT_TRUE(Grid().ShowAll());
  EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "A-01", "A-01-01", "A-02", "B"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{" ", " ", "√", " ", " "}));
  // The mark column gets at least 800 twips once marks are shown, converted here to the view's
  // pixels.
  EXPECT_GE(View().ColumnWidth(1), 800 / ui::Screen::TwipsPerPixelX());
  EXPECT_TRUE(Main().mnuEditShowAll.Checked());

  // Page 0 has no show-all; page 1 gets its own value back.
  Get<ui::TabControl>("sstPages").ClickTab(0);
  EXPECT_FALSE(box.Enabled());
  EXPECT_EQ(box.Value(), ui::vbUnchecked);
  EXPECT_FALSE(Main().mnuEditShowAll.Checked());
  project->frmProjectItemList_sstPagesTab(1);
  EXPECT_EQ(box.Value(), ui::vbChecked);
  EXPECT_EQ(Column(2).size(), 5u);

  // The host's "全部显示" works the box.
  Control().EditShowAll();
  EXPECT_EQ(box.Value(), ui::vbUnchecked);
  EXPECT_EQ(Column(2).size(), 4u);
}

TEST_F(ItemListTest, ChoosingTheSortFieldAgainFlipsTheOrderAnotherSortsAscending) {
  Open();
  support::StatementRecorder recorder(*db);
  // Choosing the current sort field again flips it to descending, and the page is requeried once
  // with "Order By 3 Desc".
  Driver().Select("cboFindKind", "项目编号");
  EXPECT_EQ(recorder.Containing("Order By 3 Desc ").size(), 1u);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"02", "01-01", "01"}));
  EXPECT_EQ(Grid().SortOrder(), 2);
  EXPECT_EQ(Grid().ListSet().FieldSortOrder(1), 2);
  // After the reload the first row is "02", and txtFind shows the sort field's value in that row.
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "02");

  // A different field starts ascending on select column 4, the name. The previous field's stored
  // order drops to 0.
  Driver().Select("cboFindKind", "项目名称");
  EXPECT_EQ(recorder.Containing("Order By 4 Asc ").size(), 1u);
  EXPECT_EQ(Grid().SortColumn(), 2);
  EXPECT_EQ(Grid().SortOrder(), 1);
  EXPECT_EQ(Grid().ListSet().FieldSortOrder(1), 0);
  EXPECT_EQ(Grid().ListSet().FieldSortOrder(2), 1);
  // (names in the engine's binary order)
  EXPECT_EQ(Column(3), (std::vector<std::string>{"土建工程", "基础工程", "安装工程"}));
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "土建工程");
  // The find row now searches the names (view column 3), not the codes or the levels.
  Driver().Type("txtFind", "安装");
  EXPECT_EQ(View().Row(), 3);
  Driver().Type("txtFind", "基础");
  EXPECT_EQ(View().Row(), 2);

  // A double-click on a caption does the same: the sort field's caption flips it.
  DblClickAt(At(0, 3, host::HitArea::Header));
  EXPECT_EQ(Grid().SortOrder(), 2);
  EXPECT_EQ(Column(3).front(), "安装工程");
  // The code caption makes the code the sort field again, and the combo box follows.
  DblClickAt(At(0, 2, host::HitArea::Header));
  EXPECT_EQ(Grid().SortColumn(), 1);
  EXPECT_EQ(Get<ui::ComboBox>("cboFindKind").Text(), "项目编号");
}

TEST_F(ItemListTest, AnEmptyPageLeavesNothingToFind) {
  // Organization 3 has no rows in the data, so both pages hold only the caption row.
  host.State.OrganizationID = 3;
  Open();
  EXPECT_EQ(View().Rows(), 1);
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "");
  EXPECT_FALSE(Get<ui::CommandButton>("cmdAgain").Enabled());
  EXPECT_FALSE(Main().mnuEditEdit.Enabled());
  EXPECT_FALSE(Main().mnuEditDel.Enabled());
  // New needs no current row, while edit and delete do.
  EXPECT_TRUE(Main().mnuEditNew.Enabled());
  const auto& menu = RightClick();
  EXPECT_FALSE(ItemEnabled(menu, "修改(&E)"));
  EXPECT_TRUE(ItemEnabled(menu, "新增(&N)"));
  Get<ui::TabControl>("sstPages").ClickTab(1);
  EXPECT_EQ(View().Rows(), 1);
  EXPECT_FALSE(Get<ui::CommandButton>("cmdAgain").Enabled());
  EXPECT_FALSE(ItemEnabled(RightClick(), "工程属性(&K)"));
}

TEST_F(ItemListTest, FindTextFollowsTheListAndFindAgainWalksTheMatches) {
  Open();
  auto& find = Get<ui::TextBox>("txtFind");
  auto& again = Get<ui::CommandButton>("cmdAgain");
  // Typing searches the sort field's column (项目编号, view column 2) and moves to the first match.
  Driver().Type("txtFind", "02");
  EXPECT_EQ(View().Row(), RowOf("02"));
  Driver().Type("txtFind", "01");
  EXPECT_EQ(View().Row(), RowOf("01"));
  EXPECT_TRUE(again.Enabled());
  // Find-again searches forward from the current row. From row 1, "01-01" is the next match. From
  // row 2 nothing further starts with "01", so the row stays and the button turns off.
  View().SetRow(1);
  Driver().Click("cmdAgain");  // "01-01" begins with "01"
  EXPECT_EQ(View().Row(), 2);
  Driver().Click("cmdAgain");  // "02" does not
  EXPECT_EQ(View().Row(), 2);
  EXPECT_FALSE(again.Enabled());

  // Backspace shrinks the typed prefix by one character more than the selection.
  find.SetText("安装工程");
  find.SetSelStart(2);
  find.SetSelLength(2);
  ui::Input::PressKey(find, ui::vbKeyBack);
  EXPECT_EQ(find.Text(), "安");

  // A click on the list shows the clicked row's value; the list grid does not search for it: in
  // descending order a search for "01" would move on to "01-01", the first row that begins with it.
  Driver().Select("cboFindKind", "项目编号");
  ASSERT_EQ(Column(2), (std::vector<std::string>{"02", "01-01", "01"}));
  ClickAt(At(RowOf("01"), 2, host::HitArea::Cell));
  EXPECT_EQ(find.Text(), "01");
  EXPECT_EQ(View().Row(), RowOf("01"));
}

TEST_F(ItemListTest, ClickingTheMarkRunsOrCancelsFinalAccounts) {
  Open();
  Get<ui::TabControl>("sstPages").ClickTab(1);
  auto& list = Get<ui::PictureBox>("pctDataGrid");
  // Row 1 is A, which is not finalised. Without show-all, clicks on the mark column start nothing.
  ClickAt(At(1, 1, host::HitArea::MarkColumn));
  EXPECT_EQ(Calls(), "");  // only while every item shows

  Driver().Check("chkShowall", 1);
  // A mark click on an open item runs final accounts, and on a finalised item cancels them. A
  // click outside the mark column does neither.
  ClickAt(At(RowOf("A-01"), 1, host::HitArea::MarkColumn));
  EXPECT_EQ(Calls(), "Final");
  ClickAt(At(RowOf("A-01-01"), 1, host::HitArea::MarkColumn));
  EXPECT_EQ(Calls(), "FinalCancel");
  ClickAt(At(RowOf("A-01-01"), 2, host::HitArea::Cell));
  EXPECT_EQ(Calls(), "");

  // The pointer over the mark column is the host's drag cursor.
  MoveTo(At(1, 1, host::HitArea::MarkColumn));
  EXPECT_EQ(list.MousePointer(), ui::vbCustom);
  MoveTo(At(1, 3, host::HitArea::Cell));
  EXPECT_EQ(list.MousePointer(), ui::vbDefault);

  // Without the right nothing starts.
  host.Deny(1613);
  ClickAt(At(RowOf("A-01"), 1, host::HitArea::MarkColumn));
  EXPECT_EQ(Calls(), "");
}

TEST_F(ItemListTest, TheFirstContextMenuUseStoresTheListWithThePeriodCondition) {
  Open();
  // No operator list exists until the first context-menu use stores one.
  EXPECT_EQ(Grid().ListSet().UserListID(), 0);
  RightClick("刷新(&R)");
  std::int32_t listID = Grid().ListSet().UserListID();
  EXPECT_GT(listID, 0);
  EXPECT_EQ(StoredList(1261), listID);
  // The period condition goes through the host's ExecuteSql with the new list's ID and is also in
  // ListCond afterwards.
  ASSERT_EQ(host.State.ExecutedSql.size(), 1u);
  EXPECT_EQ(host.State.ExecutedSql[0],
            "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) VALUES(" +
                std::to_string(listID) +
                ",9975,'日期',4, To_Date('2024-03-01','rrrr-mm-dd'),To_Date('2024-03-31','rrrr-mm-dd'))");
  auto rs = db->OpenResultset("Select Count(*) From ListCond Where lngListID = " + std::to_string(listID) +
                              " And lngViewFieldID = 9975");
  EXPECT_EQ(rs.Get(0).AsInt(), 1);

  // A second use finds the stored list: no further statement, the same ID, and one List row for
  // 1261.
  RightClick("刷新(&R)");
  EXPECT_EQ(host.State.ExecutedSql.size(), 1u);  // stored once
  EXPECT_EQ(Grid().ListSet().UserListID(), listID);
  EXPECT_EQ(db->OpenResultset("Select Count(*) From List Where lngViewID = 1261").Get(0).AsInt(), 1);
}

TEST_F(ItemListTest, ItemMenuFollowsTheKindOfTheCurrentItem) {
  Open();
  Get<ui::TabControl>("sstPages").ClickTab(1);
  Driver().Check("chkShowall", 1);
  struct Case {
    std::string code;
    bool card, apportion, detail;
  };
  // The expectations follow the fixture. A and A-01 have bytProjectType 1 and 2 with leaf flag 0.
  // A-01-01 is type 3 and a leaf, A-02 is type 2 and a leaf, and B is type 4 and a leaf.
  const Case cases[] = {
      {"A", true, false, false},       // total project, not a leaf
      {"A-01", true, false, false},    // single-item project, not a leaf
      {"A-01-01", false, true, true},  // asset item, leaf
      {"A-02", true, true, true},      // single-item project, leaf
      {"B", false, true, false},       // comprehensive cost, leaf
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SelectRow(c.code);
    const auto& menu = RightClick();
    EXPECT_TRUE(ItemEnabled(menu, "引入工程决算项目(&A)"));
    EXPECT_EQ(ItemEnabled(menu, "工程属性(&K)"), c.card);
    EXPECT_EQ(ItemEnabled(menu, "分摊属性(&S)"), c.apportion);
    EXPECT_EQ(ItemEnabled(menu, "资产明细(&D)"), c.detail);
    EXPECT_TRUE(ItemEnabled(menu, "平衡检查(&V)"));
  }
  EXPECT_EQ(scripted.menus.Popups().back().captions,
            (std::vector<std::string>{"引入工程决算项目(&A)", "-", "工程属性(&K)", "分摊属性(&S)", "-",
                                      "资产明细(&D)", "平衡检查(&V)", "-", "筛选(&F)", "栏目(&L)", "-",
                                      "刷新(&R)", "打印(&P)"}));

  // A failed read leaves the card and the asset detail to the windows themselves.
  db->ExecuteNative("ALTER TABLE ProjFinal RENAME TO ProjFinalGone");
  SelectRow("A");
  const auto& broken = RightClick();
  EXPECT_TRUE(ItemEnabled(broken, "工程属性(&K)"));
  EXPECT_TRUE(ItemEnabled(broken, "资产明细(&D)"));
}

TEST_F(ItemListTest, ItemMenuOpensTheItemWindows) {
  Open();
  Get<ui::TabControl>("sstPages").ClickTab(1);
  // The windows receive the Class2 ID of the current item: A-02 is 13 and B is 14. Later commands
  // use A-02 again because it is reselected.
  SelectRow("A-02");
  RightClick("分摊属性(&S)");
  SelectRow("B");
  RightClick("分摊属性(&S)");
  SelectRow("A-02");
  RightClick("资产明细(&D)");
  RightClick("工程属性(&K)");
  RightClick("平衡检查(&V)");
  RightClick("引入工程决算项目(&A)");
  EXPECT_EQ(Calls(),
            "ItemApportion 13;ExpenseApportion 14;FixedDetail 13;ItemCard 13;FixedCheckBalance;ProjectIn");

  // A double-click opens the asset detail where the menu would.
  SelectRow("A-02");
  // A double-click opens the asset detail only where the menu enables it: A-02 is a leaf, A is
  // not.
  DblClickAt(At(RowOf("A-02"), 2, host::HitArea::Cell));
  EXPECT_EQ(Calls(), "FixedDetail 13");
  SelectRow("A");
  DblClickAt(At(RowOf("A"), 2, host::HitArea::Cell));
  EXPECT_EQ(Calls(), "");

  // The right to final-account items guards them all, the card also from the button.
  host.Deny(1609);
  SelectRow("A-02");
  RightClick("分摊属性(&S)");
  RightClick("资产明细(&D)");
  RightClick("工程属性(&K)");
  scripted.menus.Choose("工程属性(&K)");
  Driver().Click("cmdEAR", 0);
  RightClick("引入工程决算项目(&A)");
  EXPECT_EQ(Calls(), "");
  RightClick("平衡检查(&V)");
  EXPECT_EQ(Calls(), "FixedCheckBalance");
}

TEST_F(ItemListTest, CostMenuAndHostCommandsUseTheCostCard) {
  // The host's cost card shows and is cancelled.
  scripted.OnModal("frmBuildCostCard", [](ui::Driver& d) { d.Click("cmdCancel"); });
  Open();
  SelectRow("01-01");
  RightClick("修改(&E)");
  ASSERT_EQ(host.State.Cards.size(), 1u);
  EXPECT_EQ(host.State.Cards[0].Op, "EditCard");
  EXPECT_EQ(host.State.Cards[0].Kind, 130);
  // The card gets the BuildCost ID of 01-01, which is 2; 02 is deleted below as ID 3.
  EXPECT_EQ(host.State.Cards[0].ID, 2);
  EXPECT_EQ(scripted.modal.Shown(), std::vector<std::string>{"frmBuildCostCard"});
  // After the modal closes the window is enabled again.
  EXPECT_TRUE(Window().Enabled());

  Control().EditNew();
  EXPECT_EQ(host.State.Cards.back().Op, "NewCard");
  EXPECT_EQ(host.State.Cards.back().Args.Code, "");
  EXPECT_EQ(scripted.modal.Shown().size(), 2u);

  // The host asks before it deletes the item; the list is reloaded without it.
  SelectRow("02");
  // Answering yes to the host's confirmation lets the delete go through; the list reloads without
  // 02.
  scripted.messages.Answer(ui::vbYes);
  Control().EditDel();
  EXPECT_EQ(host.State.Cards.back().Op, "DeleteCard");
  EXPECT_EQ(host.State.Cards.back().ID, 3);
  EXPECT_EQ(scripted.messages.Shown().back().text, "确实要删除建设成本项目“02 基础工程”吗？");
  EXPECT_EQ(db->OpenResultset("Select Count(*) From BuildCost Where lngBuildCostID = 3").Get(0).AsInt(), 0);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"01", "01-01"}));  // reloaded after the delete

  RightClick("平衡检查(&K)");
  RightClick("固资标准(&R)");
  RightClick("决算处理(&P)");
  RightClick("完工转固(&F)");
  RightClick("取消决算(&U)");
  EXPECT_EQ(Calls(), "CheckBalance;Standard;Final;FinishToFixed;FinalCancel");

  // Without the right to cost items the menu's card commands do nothing.
  host.Deny(1608);
  size_t cards = host.State.Cards.size();
  RightClick("修改(&E)");
  RightClick("新增(&N)");
  RightClick("删除(&D)");
  EXPECT_EQ(host.State.Cards.size(), cards);

  // On page 1 the cost card is never opened for an item.
  Get<ui::TabControl>("sstPages").ClickTab(1);
  Control().EditNew();
  Control().EditEdit();
  Control().EditDel();
  EXPECT_EQ(host.State.Cards.size(), cards);
}

TEST_F(ItemListTest, RefreshReloadsAndKeepsTheLayout) {
  Open();
  // Storing the list first gives the changed widths a ListField row to be written to.
  RightClick("刷新(&R)");  // the operator's list is stored: the layout has a place to go
  const int width = View().ColumnWidth(2) + 20;
  // Widths are in view pixels. The stored width is in twips, so it may differ by up to one pixel's
  // worth after conversion.
  View().SetColumnWidth(2, width);
  db->Execute("INSERT INTO BuildCost VALUES (5, '03', '设备购置', 1, 0, 1, 1)");
  project->frmProjectItemList_mclsMainControl_ToolRefresh();
  EXPECT_EQ(Column(2), (std::vector<std::string>{"01", "01-01", "02", "03"}));
  EXPECT_EQ(View().ColumnWidth(2), width);
  auto stored = db->OpenResultset("Select intWidth From ListField Where lngListID = " +
                                  std::to_string(StoredList(1261)) + " And lngViewFieldID = 126101");
  ASSERT_FALSE(stored.Eof());
  EXPECT_NEAR(stored.Get(0).AsInt(), width * ui::Screen::TwipsPerPixelX(), ui::Screen::TwipsPerPixelX());
  // Reload sets the wait pointer and must restore the default at the end.
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);

  db->Execute("INSERT INTO BuildCost VALUES (6, '04', '其他', 1, 0, 1, 1)");
  // The host's refresh command takes the same reload path as the hook called directly above.
  Control().ToolRefresh();
  EXPECT_EQ(Column(2).size(), 5u);
}

TEST_F(ItemListTest, EveryActivationAfterTheFirstReloads) {
  auto& w = Open();
  ui::Form other("other");
  support::StatementRecorder recorder(*db);
  // The opening activation does not reload. Showing another form and bringing the window back
  // does, every time.
  other.Show();
  w.ZOrder(0);
  EXPECT_TRUE(recorder.Ran(kCostList));
  recorder.Clear();
  other.ZOrder(0);
  w.ZOrder(0);
  EXPECT_TRUE(recorder.Ran(kCostList));
  // The other form is unloaded so it does not remain open after this test.
  other.UnloadForm();
}

TEST_F(ItemListTest, PrintsThePageWithItsTitle) {
  Open();
  Control().FilePrint();
  ASSERT_EQ(host.State.Printed.size(), 1u);
  const auto& print = host.State.Printed[0];
  EXPECT_EQ(print.reportNumber, 3471);
  // The title joins the list name, organization and operator with \x01. Captions may carry a sort
  // arrow, which WithoutArrow strips before comparing.
  EXPECT_EQ(print.title, "建设成本项目列表\x01测试单位\x01测试员");
  EXPECT_EQ(print.subtitle, "");
  EXPECT_EQ(print.printRights, 3);  // the host's print and export rights
  ASSERT_FALSE(print.table.header.empty());
  const auto& captions = print.table.header[0];
  EXPECT_NE(std::find_if(captions.begin(), captions.end(),
                         [](const std::string& c) { return suite::WithoutArrow(c) == "项目编号"; }),
            captions.end());
  EXPECT_EQ(print.table.rows.size(), 3u);

  // On page 1 both print setup and the menu's print use the page's own report number and list
  // name.
  Get<ui::TabControl>("sstPages").ClickTab(1);
  Control().FilePrintSetup();
  RightClick("打印(&P)");
  ASSERT_EQ(host.State.PrintSetups.size(), 1u);
  EXPECT_EQ(host.State.PrintSetups[0].reportNumber, 3472);
  EXPECT_EQ(host.State.PrintSetups[0].title, "工程决算项目列表\x01测试单位\x01测试员");
  ASSERT_EQ(host.State.Printed.size(), 2u);
  EXPECT_EQ(host.State.Printed[1].reportNumber, 3472);
}

TEST_F(ItemListTest, FilterAndColumnSettingsReloadThePage) {
  Open();
  // The find text typed before filtering is kept after the filter reloads the page.
  Driver().Type("txtFind", "01-");
  // The filter dialog stores the condition "末级 = 1" for the operator's list.
  host.State.OnFilterDialog = [this](std::int32_t listID) {
    db->Execute("INSERT INTO ListCond (lngListID, lngViewFieldID, strPath, strOperator, strValue1) VALUES (" +
                std::to_string(listID) + ", " + std::to_string(kIsDetailField) + ", '末级', '=', '1')");
  };
  Control().EditFilter();
  ASSERT_EQ(host.State.FilterDialogs.size(), 1u);
  EXPECT_EQ(host.State.FilterDialogs[0].second, "筛选");
  EXPECT_GT(host.State.FilterDialogs[0].first, 0);  // the operator's list, created for the filter
  EXPECT_EQ(StoredList(1261), host.State.FilterDialogs[0].first);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"01-01", "02"}));
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "01-");

  // The column dialog: only a change reopens the page (reads the list settings again). The dialog is the
  // host's own, so the list is reloaded in any case when it becomes active again after it, and the find
  // text then shows the current row's value.
  scripted.OnModal("frmListColumns", [](ui::Driver& d) { d.Click("cmdCancel"); });
  support::StatementRecorder recorder(*db);
  Control().EditColumn();
  EXPECT_EQ(scripted.modal.Shown(), std::vector<std::string>{"frmListColumns"});
  EXPECT_TRUE(recorder.Containing("ViewField").empty());
  EXPECT_EQ(FindKinds(), (std::vector<std::string>{"项目编号", "项目名称", "级次"}));
  scripted.OnModal("frmListColumns", [](ui::Driver& d) {
    d.Select("lstFields", 2);  // 级次
    d.Check("chkVisible", 0);
    d.Click("cmdOK");
  });
  recorder.Clear();
  Control().EditColumn();
  EXPECT_FALSE(recorder.Containing("ViewField").empty());
  EXPECT_EQ(FindKinds(), (std::vector<std::string>{"项目编号", "项目名称"}));
  // The filter stored earlier survives the column change.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"01-01", "02"}));
}

TEST_F(ItemListTest, EnterMovesOnAndAnArrowOnTheCaptionRowStartsAtTheFirstRow) {
  auto& w = Open();
  auto& find = Get<ui::TextBox>("txtFind");
  find.SetFocus();
  // Enter in txtFind is turned into a Tab sent to it, which moves focus off the box.
  ui::Input::PressKey(find, ui::vbKeyReturn);
  ASSERT_FALSE(host.State.SentKeys.empty());
  EXPECT_EQ(host.State.SentKeys.back(), (std::pair<host::WindowHandle, int>{find.hWnd(), ui::vbKeyTab}));
  EXPECT_NE(w.ActiveControl(), &find);

  find.SetText("x");
  // With the caption row current, Down moves to row 1, and the find text takes that row's code.
  View().SetRow(0);
  ui::Input::PressKey(Get<ui::PictureBox>("pctDataGrid"), ui::vbKeyDown);
  EXPECT_EQ(View().Row(), 1);
  EXPECT_EQ(find.Text(), "01");
}

TEST_F(ItemListTest, EscClosesAndTheHostForgetsTheWindow) {
  auto& w = Open();
  // Esc on the list closes the window, which unregisters it and releases its list grid.
  ui::Input::PressKey(Get<ui::PictureBox>("pctDataGrid"), ui::vbKeyEscape);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(host.State.Unregistered, std::vector<ui::Form*>{&w});
  EXPECT_EQ(w.ListGrid(), nullptr);
}

TEST_F(ItemListTest, ALoadErrorGoesToTheHostsHandler) {
  // Pointing list 1261 at a missing table makes the first load fail.
  db->Execute("UPDATE View1 SET strFromText = 'From NoSuchTable' WHERE lngViewID = 1261");
  // Answer 0 retries the load, which fails again; answer 1 gives up. That yields two handled
  // errors, an unloaded window, one wait dialog closed and nothing registered.
  host.State.HandleErrorAnswers = {0, 1};  // retry once, then give up
  project->frmProjectItemList_ShowMe();
  EXPECT_EQ(host.State.ErrorsHandled.size(), 2u);
  EXPECT_FALSE(Window().IsLoaded());
  EXPECT_EQ(host.State.WaitUnloaded, 1);
  EXPECT_TRUE(host.State.Registered.empty());
}

TEST_F(ItemListTest, ResizeKeepsAMinimumSizeAndLaysOutTheControls) {
  auto& w = Open();
  // Below the minimum size the window is held at 7300 by 3500 twips.
  w.Move(0, 0, 5000, 3000);
  EXPECT_EQ(w.Width(), 7300);
  EXPECT_EQ(w.Height(), 3500);
  w.Move(0, 0, 12000, 8000);
  // The layout is checked against the client area. The tabs keep a 50-twip margin below a 600-twip
  // top band, and the list sits inside them.
  const int W = w.ScaleWidth(), H = w.ScaleHeight();
  auto& tabs = Get<ui::TabControl>("sstPages");
  EXPECT_EQ(tabs.Left(), 50);
  EXPECT_EQ(tabs.Top(), 600);
  EXPECT_EQ(tabs.Width(), W - 100);
  EXPECT_EQ(tabs.Height(), H - 1100);
  auto& list = Get<ui::PictureBox>("pctDataGrid");
  EXPECT_EQ(list.Top(), 1050);
  EXPECT_EQ(list.Width(), tabs.Width() - 230);
  EXPECT_EQ(list.Height(), tabs.Height() - tabs.TabHeight() - 300);
  auto& find = Get<ui::TextBox>("txtFind");
  auto& again = Get<ui::CommandButton>("cmdAgain");
  // The find row is anchored right: cmdAgain ends 50 twips from the edge and txtFind ends 15 twips
  // before it.
  EXPECT_EQ(again.Left() + again.Width(), W - 50);
  EXPECT_EQ(find.Left() + find.Width() + 15, again.Left());
  auto& edit = Get<ui::CommandButton>("cmdEAR", 0);
  // The cmdEAR buttons share one row 50 twips above the bottom, and the show-all box is
  // right-aligned to the same margin.
  EXPECT_EQ(edit.Top(), H - edit.Height() - 50);
  EXPECT_EQ(Get<ui::CommandButton>("cmdEAR", 4).Top(), edit.Top());
  auto& box = Get<ui::CheckBox>("chkShowall");
  EXPECT_EQ(box.Left() + box.Width(), W - 50);
}

}  // namespace
