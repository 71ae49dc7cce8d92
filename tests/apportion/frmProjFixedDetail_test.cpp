// The asset detail window: opening, the two boxes, the read-only state, refresh, print and closing.
#include "FixedDetailFixture.h"

#include "grid/Grid.h"
#include "host/MainControl.h"
#include "ui/Menu.h"
#include "support/StatementRecorder.h"
#include "suite/ListPrinterJob.h"
#include "suite/Session.h"

#include <algorithm>

namespace fixeddetail {
namespace {

// Detail 1001 as RowTexts renders it: the fourteen cells after the hidden ID column.
const std::string kRow1001 =
    "固定资产|办公楼A|01-01 办公楼|框架|栋|1|1000.00|01 一号库|01 财务科|某建筑公司|2024-01-05|1015.00|10.00|5.00";
// A deferred asset fills only name, value and apportioned amount; the other cells stay empty.
const std::string kRow1002 = "递延资产|开办费|||||300.00|||||300.00||";

TEST_F(FixedDetailTest, OpensOnTheProjectWithItsFirstCostItemsDetails) {
  W& w = Open(11);
  EXPECT_EQ(w.Caption(), kCaption);
  EXPECT_EQ(w.HelpContextID(), 94006);
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.ltxtItem.Text(), "01-01 单项一");
  EXPECT_EQ(w.ltxtBuild.Text(), "01-01 建筑工程");
  EXPECT_EQ(w.CurrentProject(), 11);
  EXPECT_EQ(w.CurrentCostItem(), 102);
  // The transferred detail 1003 never shows; the rows come by asset type.
  EXPECT_EQ(RowTexts(w), (Texts{kRow1001, kRow1002}));
  auto& g = Grid(w);
  EXPECT_EQ(g.Cols(), 15);
  // The detail ID sits in column 0, which the width check below keeps hidden.
  EXPECT_EQ(g.TextMatrix(1, 0), "1001");
  EXPECT_EQ(g.ColWidth(0), 0);
  EXPECT_EQ(g.ColWidth(12), 1600);
  EXPECT_EQ(g.ColAlignment(6), ui::flexAlignRightCenter);
  EXPECT_EQ(g.ColAlignment(2), ui::flexAlignLeftCenter);
  const char* titles[] = {"ID",       "资产类型", "资产名称", "固资类型", "规格型号",   "单位",       "数量",      "原始价值",
                          "所在地点", "使用科室", "供应商",   "增加日期", "分摊后金额", "摊入财务费", "摊入建管费"};
  for (int c = 0; c < 15; ++c) EXPECT_EQ(g.TextMatrix(0, c), titles[c]);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(w.cmdArr[i].Enabled()) << i;
  EXPECT_EQ(w.cmdArr[0].Caption(), "插入(&N)");
  EXPECT_EQ(w.cmdArr[1].Caption(), "删除(&D)");
  // The tags are the number the print, OK and Cancel buttons carry in Tag.
  EXPECT_EQ(w.cmdArr[2].Tag(), "1012");
  EXPECT_EQ(w.cmdArr[3].Tag(), "1001");
  EXPECT_EQ(w.cmdArr[4].Tag(), "1002");
  EXPECT_FALSE(w.Changed());
  EXPECT_FALSE(w.ReadOnly());
  // The editors by column.
  grid::Grid& cls = *w.DetailGrid();
  // Column 1 uses a list editor, 2 a text editor, 6 a numeric editor and 11 a calendar. The
  // apportioned columns 12 to 14 cannot be edited.
  EXPECT_EQ(cls.EditType(1), grid::editListText);
  EXPECT_EQ(cls.EditType(2), grid::editTEdit);
  EXPECT_EQ(cls.EditType(6), grid::editCalEdit);
  EXPECT_EQ(cls.EditType(11), grid::editCalendar);
  EXPECT_TRUE(cls.ReadOnlyCol(12));
  EXPECT_TRUE(cls.ReadOnlyCol(14));
}

TEST_F(FixedDetailTest, TheProjectBoxOffersTheActiveDetailProjectsOfTypesTwoAndThree) {
  // ID 0 names no project, so the window opens on the first entry of the box.
  W& w = Open(0);
  Texts entries;
  for (int i = 0; i < w.ltxtItem.ReferCount(); ++i) entries.push_back(w.ltxtItem.EntryText(i));
  // The box lists projects 01-01, 01-02, 01-03 and 01-06, then three command entries.
  EXPECT_EQ(entries, (Texts{"01-01 单项一", "01-02 资产二", "01-03 已决算", "01-06 资产六", "<新增>", "<修改>", "<删除>"}));
  // With no project given the first one is shown.
  EXPECT_EQ(w.CurrentProject(), 11);
  EXPECT_EQ(w.ltxtItem.Text(), "01-01 单项一");
  EXPECT_EQ(w.CurrentCostItem(), 102);
  EXPECT_EQ(RowTexts(w).size(), 2u);
  // The cost-item box: the project's active leaf cost items in code order.
  Texts costs;
  // The box also ends with three command entries, which this loop skips, leaving only cost items.
  for (int i = 0; i < w.ltxtBuild.ReferCount() - 3; ++i) costs.push_back(w.ltxtBuild.EntryText(i));
  EXPECT_EQ(costs, (Texts{"01-01 建筑工程", "02 设备投资"}));
}

TEST_F(FixedDetailTest, AProjectAndCostItemWithoutDetailsShowOneBlankRow) {
  W& w = Open(12);
  EXPECT_EQ(w.CurrentCostItem(), 104);
  ASSERT_EQ(Grid(w).Rows(), 2);
  EXPECT_EQ(RowText(w, 1), "|||||||||||||");
}

// With no cost lines, the current cost item is taken from the project's first detail, here 104.
TEST_F(FixedDetailTest, AProjectWithoutCostLinesShowsAllItsDetailsAndTheFirstDetailsCostItem) {
  W& w = Open(16);
  EXPECT_EQ(w.CurrentCostItem(), 104);
  EXPECT_EQ(RowTexts(w), (Texts{"递延资产|装修费|||||70.00|||||70.00||"}));
}

TEST_F(FixedDetailTest, ChoosingAnotherCostItemShowsItsDetails) {
  W& w = Open(11);
  auto d = Driver(w);
  d.Select("ltxtBuild", "02 设备投资");
  EXPECT_EQ(w.CurrentCostItem(), 104);
  EXPECT_EQ(RowTexts(w), (Texts{"无形资产|专利|||||50.00|||||50.00||"}));
}

// Project 13 opens read-only. Print and Cancel stay enabled; the Insert, Delete and OK buttons are
// disabled.
TEST_F(FixedDetailTest, AFinalisedProjectIsShownWithoutEditors) {
  W& w = Open(13);
  EXPECT_TRUE(w.ReadOnly());
  EXPECT_EQ(RowTexts(w).size(), 1u);
  EXPECT_FALSE(w.cmdArr[0].Enabled());
  EXPECT_FALSE(w.cmdArr[1].Enabled());
  EXPECT_TRUE(w.cmdArr[2].Enabled());
  EXPECT_FALSE(w.cmdArr[3].Enabled());
  EXPECT_TRUE(w.cmdArr[4].Enabled());
  for (int c = 1; c < 15; ++c) EXPECT_TRUE(w.DetailGrid()->ReadOnlyCol(c)) << c;
  auto d = Driver(w);
  d.DblClickCell("msgItem", 1, 2);
  EXPECT_FALSE(w.txtInput.Visible());
  // Typing into the quantity cell opens no editor and leaves the stored "2" in place.
  d.ClickCell("msgItem", 1, 6).TypeMore("5");
  EXPECT_FALSE(w.curInput.Visible());
  EXPECT_EQ(Grid(w).TextMatrix(1, 6), "2");
  // Cancel still closes it.
  d.Click("cmdArr", 4);
  EXPECT_FALSE(w.IsLoaded());
}

// When the host forbids business edits, the grid and every button but Cancel are disabled.
TEST_F(FixedDetailTest, AnOrganizationThatMayNotChangeBusinessDataGetsOnlyCancel) {
  host.State.BusinessEditable = false;
  W& w = Open(11);
  EXPECT_FALSE(w.msgItem.Enabled());
  EXPECT_FALSE(w.cmdArr[0].Enabled());
  EXPECT_FALSE(w.cmdArr[3].Enabled());
  EXPECT_TRUE(w.cmdArr[4].Enabled());
  // Another project loaded keeps the buttons as the rule left them.
  w.ltxtItem.ReferRowID(12);
  EXPECT_EQ(w.CurrentProject(), 12);
  EXPECT_FALSE(w.cmdArr[0].Enabled());
  EXPECT_FALSE(w.cmdArr[3].Enabled());
}

TEST_F(FixedDetailTest, ChoosingAnotherProjectWithUnsavedChanges) {
  W& w = Open(11);
  auto d = Driver(w);
  // Yes with a save that fails: the previous project stays chosen with the user's edits.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_fixed BEFORE UPDATE ON ProjFinalFixed BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EditCell(d, w, 2, W::colName, "txtInput", "开办费改");
  EXPECT_TRUE(w.Changed());
  // A Yes whose save fails puts the project box back and leaves the grid unchanged.
  d.Answer(ui::vbYes).Select("ltxtItem", "01-02 资产二");
  d.ExpectMessage(kAskSave);
  d.ExpectMessage(kSaveFailed);
  EXPECT_EQ(w.CurrentProject(), 11);
  EXPECT_EQ(w.ltxtItem.Text(), "01-01 单项一");
  EXPECT_EQ(Grid(w).TextMatrix(2, 2), "开办费改");
  EXPECT_TRUE(w.Changed());
  db->ExecuteNative("DROP TRIGGER refuse_fixed");

  // No: the edits are dropped and the other project shows, without a second question.
  d.Answer(ui::vbNo).Select("ltxtItem", "01-06 资产六");
  d.ExpectMessage(kAskSave);
  EXPECT_EQ(w.CurrentProject(), 16);
  EXPECT_FALSE(w.Changed());
  EXPECT_EQ(RowTexts(w).size(), 1u);
  // The dropped edit never reached the table.
  EXPECT_EQ(Details(11, 102)[1], "1002|2|开办费|0|300");
}

TEST_F(FixedDetailTest, RefreshAsksFirstAndReloads) {
  W& w = Open(11);
  auto d = Driver(w);
  EditCell(d, w, 2, W::colName, "txtInput", "新名称");
  // A change made outside the window while it holds an unsaved edit.
  db->Execute("UPDATE ProjFinalFixed SET strFixedName='别人改的' WHERE lngProjFinalFixedID=1001");
  d.Answer(ui::vbNo);
  // After No, the reload shows the outside change and discards the window's own edit.
  host.ControlOf(w)->ToolRefresh();
  d.ExpectMessage(kAskSave);
  EXPECT_EQ(Grid(w).TextMatrix(1, 2), "别人改的");
  EXPECT_EQ(Grid(w).TextMatrix(2, 2), "开办费");
  EXPECT_FALSE(w.Changed());
}

// Records each job it receives, so the test can inspect what was printed.
struct RecordingSink : suite::PrintSink {
  std::vector<suite::PrintJob> jobs;
  void Print(const suite::PrintJob& job) override { jobs.push_back(job); }
};

TEST_F(FixedDetailTest, PrintsTheGridAsShownWithoutTheSortArrow) {
  auto sink = std::make_shared<RecordingSink>();
  host.Session().SetPrintSink(sink);
  W& w = Open(11);
  auto d = Driver(w);
  // Sorting on column 2 adds an arrow to that column's title.
  w.DetailGrid()->SetColSort(2, true);
  w.DetailGrid()->Sort(2, grid::sortAscending);
  EXPECT_EQ(Grid(w).TextMatrix(0, 2), "资产名称↑");
  d.Click("cmdArr", 2);
  ASSERT_EQ(sink->jobs.size(), 1u);
  const suite::PrintJob& job = sink->jobs.back();
  EXPECT_EQ(job.printKind, 23);
  ASSERT_FALSE(job.titlePieces.empty());
  EXPECT_EQ(job.titlePieces[0], kCaption);
  ASSERT_FALSE(job.table.header.empty());
  const auto& header = job.table.header[0];
  // The printed header carries the plain title without the arrow, and the grid still shows the
  // arrow afterwards.
  EXPECT_NE(std::find(header.begin(), header.end(), "资产名称"), header.end());
  EXPECT_EQ(job.table.rows.size(), 2u);
  EXPECT_EQ(Grid(w).TextMatrix(0, 2), "资产名称↑");

  // With unsaved changes it asks first; No prints what is stored.
  EditCell(d, w, 1, W::colName, "txtInput", "不存");
  // No drops the edit, and the window then prints the reloaded, stored rows.
  d.Answer(ui::vbNo).Click("cmdArr", 2);
  d.ExpectMessage(kAskSave);
  ASSERT_EQ(sink->jobs.size(), 2u);
  EXPECT_FALSE(w.Changed());
  EXPECT_EQ(Grid(w).TextMatrix(1, 2), "办公楼A");
}

TEST_F(FixedDetailTest, ActivationSetsTheHostMenus) {
  W& w = Open(11);
  auto& main = host.MainWindow();
  main.mnuFilePrintSetup().SetEnabled(true);
  main.mnuFilePrint().SetEnabled(false);
  main.mnuToolRefresh().SetEnabled(false);
  // Another form is shown first, so MakeActive is a real change of active window.
  ui::Form other("frmOther");
  other.Show();
  w.MakeActive();
  EXPECT_FALSE(main.mnuFilePrintSetup().Enabled());
  EXPECT_TRUE(main.mnuFilePrint().Enabled());
  EXPECT_TRUE(main.mnuToolRefresh().Enabled());
  other.UnloadForm();
}

TEST_F(FixedDetailTest, KeepsItsMinimumSizeAndLaysOutTheBoxesAndButtons) {
  W& w = Open(11);
  // A move to 3000 by 2000 is clamped to the minimum size of 6950 by 3600.
  w.Move(w.Left(), w.Top(), 3000, 2000);
  EXPECT_EQ(w.Width(), 6950);
  EXPECT_EQ(w.Height(), 3600);
  w.Move(w.Left(), w.Top(), 10000, 6000);
  EXPECT_EQ(w.ltxtItem.Width(), w.ltxtBuild.Width());
  EXPECT_EQ(w.ltxtBuild.Left() + w.ltxtBuild.Width(), w.msgItem.Left() + w.msgItem.Width());
  // The grid spans the width, less a 280 margin.
  EXPECT_EQ(w.msgItem.Width(), w.ScaleWidth() - 280);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(w.cmdArr[i].Left(), w.cmdArr[i - 1].Left() + w.cmdArr[i - 1].Width());
  EXPECT_EQ(w.cmdArr[0].Left(), w.msgItem.Left());
  // The button row ends 60 above the bottom edge, below the grid.
  EXPECT_EQ(w.cmdArr[0].Top() + w.cmdArr[0].Height(), w.ScaleHeight() - 60);
  EXPECT_LT(w.msgItem.Top() + w.msgItem.Height(), w.cmdArr[0].Top());
}

TEST_F(FixedDetailTest, ClosingWithUnsavedChangesAsks) {
  W& w = Open(11);
  auto d = Driver(w);
  EditCell(d, w, 2, W::colName, "txtInput", "新名称");
  // Yes with a failing save keeps the window open.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_fixed BEFORE UPDATE ON ProjFinalFixed BEGIN SELECT RAISE(ABORT, 'refused'); END");
  d.Answer(ui::vbYes).Close();
  d.ExpectMessage(kAskSave);
  d.ExpectMessage(kSaveFailed);
  EXPECT_TRUE(w.IsLoaded());
  db->ExecuteNative("DROP TRIGGER refuse_fixed");
  // OK saves and closes.
  d.Click("cmdArr", 3);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(Details(11, 102)[1], "1002|2|新名称|0|300");
}

TEST_F(FixedDetailTest, ShowMeOnTheOpenWindowKeepsWhatItShowsUntilACostItemIsChosen) {
  W& w = Open(11);
  // ShowMe reuses the open window and changes the project to 16. No cost item is chosen and
  // project 11's two rows stay in the grid.
  project->frmProjFixedDetail_ShowMe(16);
  EXPECT_EQ(Window(), &w);
  EXPECT_EQ(w.CurrentProject(), 16);
  EXPECT_EQ(w.CurrentCostItem(), 0);
  EXPECT_EQ(RowTexts(w).size(), 2u);
  // With no cost item chosen, the save refuses.
  EXPECT_FALSE(w.SaveDetails());
  Driver(w).ExpectMessage("没有选择建设成本项目。");
}

}  // namespace
}  // namespace fixeddetail
