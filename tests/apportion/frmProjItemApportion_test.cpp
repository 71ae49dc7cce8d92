// The construction-cost apportionment window: opening, the flag columns, the save with its roll-up to the
// ancestors, the checks, a failing save, switching items, refresh, closing, the buttons and activation.
#include "ApportionFixture.h"
#include "facade/WindowHooks.h"
#include "grid/Grid.h"
#include "host/MainControl.h"
#include "support/RecordingServices.h"
#include "ui/CommandButton.h"
#include "ui/Menu.h"

namespace apportion {
namespace {

constexpr int kBuild = 4, kAccount = 5;  // the flag columns of an item that is not finalised

// The item's grid as the user sees it: code|name|build|account.
const Texts kUnflagged = {"01|建安工程||", "01-01|建筑工程|否|否", "01-02|安装工程|否|否",
                          "02|设备投资|否|否"};

TEST_F(ApportionTest, OpensOnTheItemWithItsCostLines) {
  ItemW& w = OpenItem(23);
  EXPECT_EQ(w.Caption(), kItemCaption);
  EXPECT_EQ(w.HelpContextID(), 94009);
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.CurrentItem(), 23);
  EXPECT_EQ(w.ltxtItem.Text(), "01-02-03 资产三");
  EXPECT_EQ(w.lblItem.Caption(), "工程项目(&J)");
  ASSERT_EQ(host.State.Registered.size(), 1u);
  EXPECT_EQ(host.State.Registered[0], &w);

  const ui::FlexGrid& g = w.msgItem;
  EXPECT_EQ(Titles(g), (Texts{"ID", "末级", "建设成本项目编码", "建设成本项目名称", "是否分摊建管费",
                              "是否分摊财务费"}));
  const int widths[] = {0, 0, 2000, 2000, 1600, 1600};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
    EXPECT_EQ(g.ColAlignment(c), ui::flexAlignLeftCenter) << c;
  }
  // The parent cost item is listed with empty flag cells.
  EXPECT_EQ(RowTexts(g), kUnflagged);
  EXPECT_EQ(g.TextMatrix(1, 0), "201");
  EXPECT_EQ(g.TextMatrix(1, 1), "0");
  EXPECT_EQ(g.TextMatrix(2, 1), "1");

  const char* captions[] = {"确定", "取消", "资产明细(&D)", "平衡检查(&C)", "关联账册(&S)"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w.cmdArr[i].Caption(), captions[i]);
    EXPECT_TRUE(w.cmdArr[i].Enabled()) << i;
  }
  EXPECT_EQ(w.cmdArr[0].Tag(), "1001");
  EXPECT_EQ(w.cmdArr[1].Tag(), "1002");
  EXPECT_FALSE(w.Changed());
  EXPECT_FALSE(w.Finalized());

  // The editor holds the two answers and opens on the flag cells of detail lines only.
  ASSERT_EQ(w.ltxtBuild.ReferCount(), 2);
  EXPECT_EQ(w.ltxtBuild.ReferText(0, 1), "是");
  EXPECT_EQ(w.ltxtBuild.ReferText(1, 1), "否");
  EXPECT_FALSE(w.ltxtBuild.Visible());
  grid::Grid& cls = *w.LineGrid();
  EXPECT_FALSE(cls.ReadOnlyCol(kBuild));
  EXPECT_FALSE(cls.ReadOnlyCol(kAccount));
  EXPECT_TRUE(cls.ReadOnlyCol(2));
  auto d = Driver(w);
  d.ClickCell("msgItem", 1, kBuild).DblClickCell("msgItem", 1, kBuild);
  EXPECT_FALSE(w.ltxtBuild.Visible());
  d.ClickCell("msgItem", 2, kAccount).DblClickCell("msgItem", 2, kAccount);
  EXPECT_TRUE(w.ltxtBuild.Visible());
  d.Key(ui::vbKeyEscape);
  EXPECT_FALSE(w.ltxtBuild.Visible());
}

TEST_F(ApportionTest, TheItemBoxOffersTheActiveDetailItemsThatAreNoComprehensiveCost) {
  ItemW& w = OpenItem(21);
  Texts entries;
  for (int i = 0; i < w.ltxtItem.ReferCount(); ++i) entries.push_back(w.ltxtItem.EntryText(i));
  EXPECT_EQ(entries, (Texts{"01-01 单项一", "01-02-03 资产三", "01-02-04 资产四", "01-06 已决算",
                            "01-07 无成本", "<新增>", "<修改>", "<删除>"}));
}

TEST_F(ApportionTest, AFinalisedItemShowsItsBookAmountsReadOnly) {
  ItemW& w = OpenItem(26);
  EXPECT_TRUE(w.Finalized());
  const ui::FlexGrid& g = w.msgItem;
  EXPECT_EQ(Titles(g), (Texts{"ID", "末级", "建设成本项目编码", "建设成本项目名称", "账面金额",
                              "是否分摊建管费", "是否分摊财务费"}));
  EXPECT_EQ(g.ColWidth(4), 1200);
  EXPECT_EQ(g.ColAlignment(4), ui::flexAlignRightCenter);
  EXPECT_EQ(g.ColWidth(5), 1600);
  // An amount that rounds to zero in the amount format shows empty, as zero does.
  EXPECT_EQ(RowTexts(g), (Texts{"01|建安工程|||", "01-01|建筑工程|1234.50|否|否", "01-02|安装工程||否|否",
                                "02|设备投资||否|否"}));
  EXPECT_FALSE(w.cmdArr[0].Enabled());
  EXPECT_TRUE(w.cmdArr[1].Enabled());
  for (int c = 1; c < g.Cols(); ++c) EXPECT_TRUE(w.LineGrid()->ReadOnlyCol(c)) << c;
  Driver(w).ClickCell("msgItem", 2, 5).DblClickCell("msgItem", 2, 5);
  EXPECT_FALSE(w.ltxtBuild.Visible());
}

TEST_F(ApportionTest, AnItemWithoutLinesShowsOneEmptyRowAndCannotBeConfirmed) {
  ItemW& w = OpenItem(27);
  EXPECT_EQ(w.msgItem.Rows(), 2);
  EXPECT_EQ(RowTexts(w.msgItem), (Texts{"|||"}));
  EXPECT_FALSE(w.cmdArr[0].Enabled());
  EXPECT_TRUE(w.cmdArr[1].Enabled());
  const Texts before = AllFinal();
  // The save itself has nothing to write.
  EXPECT_TRUE(w.SaveApportion());
  EXPECT_EQ(AllFinal(), before);
}

// ---------------------------------------------------------------- the roll-up

TEST_F(ApportionTest, YesOnOneLineOfALevelThreeItemFlagsItAndEveryAncestor) {
  ItemW& w = OpenItem(23);
  auto d = Driver(w);
  EditCell(d, 3, kBuild, "ltxtBuild", "是");
  EXPECT_TRUE(w.Changed());
  EXPECT_EQ(w.msgItem.TextMatrix(3, kBuild), "是");
  d.Click("cmdArr", 0);
  EXPECT_FALSE(w.IsLoaded()) << "confirm saves and closes";

  EXPECT_EQ(Lines(23), (Texts{"201|0|0|1", "202|0|0|1", "203|1|0|1", "204|0|0|1", "301|1|1|1"}));
  // The item and both ancestors take the summary flag; the ancestors take the line flag of that cost item.
  EXPECT_EQ(Summary(23), "1|0");
  EXPECT_EQ(Summary(22), "1|0");
  EXPECT_EQ(Summary(20), "1|0");
  EXPECT_EQ(Lines(22), (Texts{"201|0|0|1", "202|0|0|1", "203|1|0|1", "204|0|0|1"}));
  EXPECT_EQ(Lines(20), (Texts{"201|0|0|1", "202|0|0|1", "203|1|0|1", "204|0|0|1", "301|1|1|1"}));
  // Nothing else changed: the sibling, the other branch and organization 2.
  EXPECT_EQ(Lines(24), (Texts{"201|0|0|1", "202|0|0|1", "203|0|0|1", "204|0|0|1"}));
  EXPECT_EQ(Lines(21), (Texts{"201|0|0|1", "202|0|0|1", "203|0|0|1", "204|0|0|1"}));
  EXPECT_EQ(Summary(24), "0|0");
  EXPECT_EQ(Summary(21), "0|0");
  EXPECT_EQ(Summary(20, 2), "1|1");
  EXPECT_EQ(Summary(23, 2), "1|1");
}

TEST_F(ApportionTest, AnAncestorKeepsTheFlagsOfItsOtherLinesWhenOneIsSetBelow) {
  db->Execute("UPDATE ProjFinalCost SET blnIsAccount = 1 WHERE lngClassID2 = 20 AND lngBuildCostID = 204");
  ItemW& w = OpenItem(21);
  auto d = Driver(w);
  EditCell(d, 2, kAccount, "ltxtBuild", "是");
  ASSERT_TRUE(w.SaveApportion());
  EXPECT_EQ(Summary(21), "0|1");
  EXPECT_EQ(Summary(20), "0|1");
  EXPECT_EQ(Lines(20), (Texts{"201|0|0|1", "202|0|1|1", "203|0|0|1", "204|0|1|1", "301|1|1|1"}));
  // 01-02 is no ancestor of 01-01.
  EXPECT_EQ(Summary(22), "0|0");
}

TEST_F(ApportionTest, NoOnEveryLineUnderAnAncestorClearsItsLines) {
  // Every line the user can flag under 01 carries both flags, and so does every line of 01 and 01-02.
  db->Execute(
      "UPDATE ProjFinalCost SET blnIsBuild = 1, blnIsAccount = 1 WHERE lngClassID2 IN (21,23,24) AND "
      "lngBuildCostID <> 201");
  db->Execute("UPDATE ProjFinalCost SET blnIsBuild = 1, blnIsAccount = 1 WHERE lngClassID2 IN (20,22)");
  db->Execute(
      "UPDATE ProjFinal SET blnIsAppoBuild = 1, blnIsAppoAccount = 1 WHERE lngOrganizationID = 1 AND "
      "lngClassID2 IN (20,21,22,23,24)");
  ItemW& w = OpenItem(21);
  auto d = Driver(w);
  auto allNo = [&] {
    for (int r = 2; r <= 4; ++r) {
      EditCell(d, r, kBuild, "ltxtBuild", "否");
      EditCell(d, r, kAccount, "ltxtBuild", "否");
    }
    ASSERT_TRUE(w.SaveApportion());
  };
  allNo();
  EXPECT_EQ(Summary(21), "0|0");
  // The other detail items under 01 still carry the flags: 01 keeps them.
  EXPECT_EQ(Summary(20), "1|1");
  EXPECT_EQ(Lines(20)[1], "202|1|1|1");

  d.Select("ltxtItem", "01-02-03 资产三");
  ASSERT_EQ(w.CurrentItem(), 23);
  allNo();
  // 01-02-04 still carries them.
  EXPECT_EQ(Summary(22), "1|1");
  EXPECT_EQ(Summary(20), "1|1");

  d.Select("ltxtItem", "01-02-04 资产四");
  ASSERT_EQ(w.CurrentItem(), 24);
  allNo();
  for (int item : {22, 20}) {
    SCOPED_TRACE(item);
    EXPECT_EQ(Summary(item), "0|0");
  }
  // All of 01's and 01-02's lines are cleared, the parent cost item's too; organization 2's line stays.
  EXPECT_EQ(Lines(22), (Texts{"201|0|0|1", "202|0|0|1", "203|0|0|1", "204|0|0|1"}));
  EXPECT_EQ(Lines(20), (Texts{"201|0|0|1", "202|0|0|1", "203|0|0|1", "204|0|0|1", "301|1|1|1"}));
  EXPECT_EQ(Summary(20, 2), "1|1");
}

TEST_F(ApportionTest, AnotherOrganizationsLinesNeitherFlagNorClearTheAncestors) {
  // Organization 2 flags 301 on 20 and 23; organization 1 sets nothing and saves.
  ItemW& w = OpenItem(23);
  ASSERT_TRUE(w.SaveApportion());
  EXPECT_EQ(Summary(23), "0|0");
  EXPECT_EQ(Summary(22), "0|0");
  EXPECT_EQ(Summary(20), "0|0");
  EXPECT_EQ(Lines(20).back(), "301|1|1|1");
  EXPECT_EQ(Lines(23).back(), "301|1|1|1");
}

TEST_F(ApportionTest, ALevelOneItemHasNoAncestors) {
  db->Execute("INSERT INTO Class2 VALUES (40,'09','单独项目',1,1,0)");
  Final(40, 2);
  Line(40, 202, 0, 0, 1, 0);
  ItemW& w = OpenItem(40);
  auto d = Driver(w);
  EditCell(d, 1, kBuild, "ltxtBuild", "是");
  const Texts others =
      Rows("SELECT * FROM ProjFinal WHERE lngClassID2 <> 40 ORDER BY lngClassID2, lngOrganizationID");
  ASSERT_TRUE(w.SaveApportion());
  EXPECT_EQ(Lines(40), (Texts{"202|1|0|1"}));
  EXPECT_EQ(Summary(40), "1|0");
  EXPECT_EQ(Rows("SELECT * FROM ProjFinal WHERE lngClassID2 <> 40 ORDER BY lngClassID2, lngOrganizationID"),
            others);
}

// ---------------------------------------------------------------- checks and failures

TEST_F(ApportionTest, AFlagOtherThanYesOrNoIsRefusedOnItsRow) {
  ItemW& w = OpenItem(23);
  auto d = Driver(w);
  EditCell(d, 2, kBuild, "ltxtBuild", "是");
  EditCell(d, 3, kAccount, "ltxtBuild", "Y");
  ASSERT_EQ(w.msgItem.TextMatrix(3, kAccount), "Y");
  const Texts lines = AllLines(), finals = AllFinal();
  d.Click("cmdArr", 0);
  d.ExpectMessage(BadRow(3));
  EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbInformation);
  EXPECT_EQ(ui.messages.Shown().back().caption, kItemCaption);
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_EQ(w.msgItem.Row(), 3);
  EXPECT_EQ(w.msgItem.Col(), kAccount);
  EXPECT_EQ(AllLines(), lines);
  EXPECT_EQ(AllFinal(), finals);
  EXPECT_TRUE(w.Changed());
  // Put right, the grid saves.
  EditCell(d, 3, kAccount, "ltxtBuild", "否");
  EXPECT_TRUE(w.SaveApportion());
  EXPECT_EQ(Lines(23)[1], "202|1|0|1");
}

TEST_F(ApportionTest, ASaveThatFailsInTheRollUpLeavesEverythingAsBeforeAndTheWindowChanged) {
  // The first ancestor's summary flag cannot be written: the item's own writes before it go back too.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_final BEFORE UPDATE ON ProjFinal WHEN NEW.lngClassID2 = 22 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const Texts lines = AllLines(), finals = AllFinal();
  ItemW& w = OpenItem(23);
  auto d = Driver(w);
  EditCell(d, 3, kBuild, "ltxtBuild", "是");
  d.Click("cmdArr", 0);
  d.ExpectMessage(kSaveFailed);
  EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbInformation);
  EXPECT_EQ(AllLines(), lines);
  EXPECT_EQ(AllFinal(), finals);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_TRUE(w.Changed());
  EXPECT_EQ(w.msgItem.TextMatrix(3, kBuild), "是");

  db->ExecuteNative("DROP TRIGGER refuse_final");
  d.Click("cmdArr", 0);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(Summary(22), "1|0");
}

// ---------------------------------------------------------------- switching, refresh, closing

TEST_F(ApportionTest, ChoosingAnotherItemWithUnsavedChanges) {
  ItemW& w = OpenItem(21);
  auto d = Driver(w);
  EditCell(d, 2, kBuild, "ltxtBuild", "是");
  // Yes with a save that fails: the item stays with the user's edits.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_final BEFORE UPDATE ON ProjFinal BEGIN SELECT RAISE(ABORT, 'x'); END");
  d.Answer(ui::vbYes).Select("ltxtItem", "01-02-03 资产三");
  d.ExpectMessage(kItemAsk);
  EXPECT_EQ(ui.messages.Shown().front().flags, ui::vbYesNo | ui::vbQuestion);
  d.ExpectMessage(kSaveFailed);
  EXPECT_EQ(w.CurrentItem(), 21);
  EXPECT_EQ(w.ltxtItem.Text(), "01-01 单项一");
  EXPECT_EQ(w.msgItem.TextMatrix(2, kBuild), "是");
  EXPECT_TRUE(w.Changed());
  db->ExecuteNative("DROP TRIGGER refuse_final");

  // Choosing the item shown again (the box does on leaving it) neither asks nor drops the edits.
  d.Select("ltxtItem", "01-01 单项一");
  EXPECT_TRUE(w.Changed());
  EXPECT_EQ(w.msgItem.TextMatrix(2, kBuild), "是");

  // No drops the edits and shows the other item.
  d.Answer(ui::vbNo).Select("ltxtItem", "01-02-03 资产三");
  d.ExpectMessage(kItemAsk);
  EXPECT_EQ(w.CurrentItem(), 23);
  EXPECT_FALSE(w.Changed());
  EXPECT_EQ(Lines(21)[1], "202|0|0|1");

  // Yes saves, then switches.
  EditCell(d, 2, kAccount, "ltxtBuild", "是");
  d.Answer(ui::vbYes).Select("ltxtItem", "01-02-04 资产四");
  d.ExpectMessage(kItemAsk);
  EXPECT_EQ(w.CurrentItem(), 24);
  EXPECT_EQ(Lines(23)[1], "202|0|1|1");
  EXPECT_EQ(RowTexts(w.msgItem), kUnflagged);

  // Unchanged: no question.
  d.Select("ltxtItem", "01-06 已决算");
  EXPECT_EQ(w.CurrentItem(), 26);
  EXPECT_TRUE(w.Finalized());
  EXPECT_EQ(w.msgItem.Cols(), 7);
}

TEST_F(ApportionTest, ShowMeOnTheOpenWindowSwitchesAsTheItemBoxDoes) {
  ItemW& w = OpenItem(21);
  auto d = Driver(w);
  EditCell(d, 2, kBuild, "ltxtBuild", "是");
  d.Answer(ui::vbNo);
  project->frmProjItemApportion_ShowMe(24);
  d.ExpectMessage(kItemAsk);
  EXPECT_EQ(Window<ItemW>(), &w);
  EXPECT_EQ(w.CurrentItem(), 24);
  EXPECT_EQ(w.ltxtItem.Text(), "01-02-04 资产四");
  EXPECT_FALSE(w.Changed());
  EXPECT_EQ(Lines(21)[1], "202|0|0|1");
  // Nothing happens for an ID of 0 or less.
  project->frmProjItemApportion_ShowMe(0);
  EXPECT_EQ(w.CurrentItem(), 24);
}

TEST_F(ApportionTest, RefreshAsksFirstAndReloads) {
  ItemW& w = OpenItem(21);
  auto d = Driver(w);
  EditCell(d, 2, kBuild, "ltxtBuild", "是");
  // Yes with a failing save stops the refresh.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_final BEFORE UPDATE ON ProjFinal BEGIN SELECT RAISE(ABORT, 'x'); END");
  d.Answer(ui::vbYes);
  host.ControlOf(w)->ToolRefresh();
  d.ExpectMessage(kItemAsk).ExpectMessage(kSaveFailed);
  EXPECT_EQ(w.msgItem.TextMatrix(2, kBuild), "是");
  EXPECT_TRUE(w.Changed());
  db->ExecuteNative("DROP TRIGGER refuse_final");

  // No: what is stored shows again, and so does an item added meanwhile.
  db->Execute("INSERT INTO Class2 VALUES (41,'01-12','新项目',2,1,0)");
  Final(41, 2);
  db->Execute("UPDATE ProjFinalCost SET blnIsAccount = 1 WHERE lngClassID2 = 21 AND lngBuildCostID = 204");
  d.Answer(ui::vbNo);
  host.ControlOf(w)->ToolRefresh();
  d.ExpectMessage(kItemAsk);
  EXPECT_FALSE(w.Changed());
  EXPECT_EQ(w.CurrentItem(), 21);
  EXPECT_EQ(RowTexts(w.msgItem),
            (Texts{"01|建安工程||", "01-01|建筑工程|否|否", "01-02|安装工程|否|否", "02|设备投资|否|是"}));
  EXPECT_GE(w.ltxtItem.FindID(41), 0);
}

TEST_F(ApportionTest, ClosingWithUnsavedChangesAsks) {
  ItemW& w = OpenItem(21);
  auto d = Driver(w);
  EditCell(d, 2, kBuild, "ltxtBuild", "是");
  // Yes with a failing save keeps the window open.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_final BEFORE UPDATE ON ProjFinal BEGIN SELECT RAISE(ABORT, 'x'); END");
  d.Answer(ui::vbYes).Close();
  d.ExpectMessage(kItemAsk).ExpectMessage(kSaveFailed);
  EXPECT_TRUE(w.IsLoaded());
  db->ExecuteNative("DROP TRIGGER refuse_final");
  // Yes saves and closes.
  d.Answer(ui::vbYes).Close();
  d.ExpectMessage(kItemAsk);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(Lines(21)[1], "202|1|0|1");
  ASSERT_EQ(host.State.Unregistered.size(), 1u);

  // No closes without saving.
  ItemW& again = OpenItem(21);
  auto d2 = Driver(again);
  EditCell(d2, 3, kBuild, "ltxtBuild", "是");
  d2.Answer(ui::vbNo).Click("cmdArr", 1);
  d2.ExpectMessage(kItemAsk);
  EXPECT_FALSE(again.IsLoaded());
  EXPECT_EQ(Lines(21)[2], "203|0|0|1");
}

// ---------------------------------------------------------------- the other buttons and the item box

TEST_F(ApportionTest, TheButtonsOpenTheAssetDetailTheBalanceCheckAndTheAccountBook) {
  int checks = 0;
  project->Hooks().frmProjFixedCheckBalance.ShowMe = [&checks] { ++checks; };
  host.State.ReportIDs[1806] = 77;
  ItemW& w = OpenItem(23);
  auto d = Driver(w);
  d.Click("cmdArr", 3);
  EXPECT_EQ(checks, 1);
  d.Click("cmdArr", 4);
  ASSERT_EQ(host.State.AccountBooks.size(), 1u);
  EXPECT_EQ(host.State.AccountBooks[0], std::make_pair(77, 23));
  d.Click("cmdArr", 2);
  ui::Form* detail = nullptr;
  for (ui::Form* f : ui::Forms())
    if (f->Name() == "frmProjFixedDetail" && f->IsLoaded()) detail = f;
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->Find<ui::ListText>("ltxtItem")->Text(), "01-02-03 资产三");
  EXPECT_TRUE(w.IsLoaded());
  detail->UnloadForm();
}

TEST_F(ApportionTest, TheItemBoxCommandsNeedACurrentItemAndATypedNameCanBecomeACard) {
  ItemW& w = OpenItem(21);
  auto d = Driver(w);
  // A text that names no item: the host asks whether to add it; any answer but 1 empties the box.
  d.Answer(ui::vbNo).Type("ltxtItem", "没有的项目").Key(ui::vbKeyReturn);
  d.ExpectMessage("没有工程项目：'没有的项目'。\n要增加吗？");
  ASSERT_FALSE(host.State.Cards.empty());
  EXPECT_EQ(host.State.Cards.back().Op, "AskNewCard");
  EXPECT_EQ(host.State.Cards.back().Caption, "新增工程项目");
  EXPECT_EQ(host.State.Cards.back().Text, "没有工程项目：'没有的项目'。");
  EXPECT_EQ(w.ltxtItem.Text(), "");
  EXPECT_EQ(w.CurrentItem(), 21);

  // Deleting the item through the box: without a current item it says so.
  host.State.DeleteCardResult = true;
  host.State.Cards.clear();
  d.Select("ltxtItem", "<删除>");
  ASSERT_EQ(host.State.Cards.size(), 1u);
  EXPECT_EQ(host.State.Cards[0].Op, "DeleteCard");
  EXPECT_EQ(host.State.Cards[0].Kind, 102);
  EXPECT_EQ(host.State.Cards[0].ID, 21);
  // The box is refilled and its first item shows.
  EXPECT_EQ(w.CurrentItem(), 21);
}

TEST_F(ApportionTest, EditingWithoutACurrentItemSaysSo) {
  ItemW& w = OpenItem(21);
  host.State.DeleteCardResult = true;
  db->Execute("UPDATE Class2 SET blnIsInActive = 1");
  auto d = Driver(w);
  d.Select("ltxtItem", "<删除>");
  EXPECT_EQ(w.CurrentItem(), 0);
  d.Select("ltxtItem", "<修改>");
  d.ExpectMessage("请选择要修改的工程项目后再进行修改。");
  d.Select("ltxtItem", "<删除>");
  d.ExpectMessage("请选择要删除的工程项目后再进行删除。");
}

// ---------------------------------------------------------------- activation and layout

TEST_F(ApportionTest, ActivationSetsTheHostMenusAndTellsTheHost) {
  ItemW& w = OpenItem(21);
  auto& main = host.MainWindow();
  main.mnuFilePrintSetup().SetEnabled(true);
  main.mnuToolRefresh().SetEnabled(false);
  const int before = main.EditUnEnabledCalls;
  host.State.Activated.clear();
  ui::Form other("frmOther");
  other.Show();
  w.MakeActive();
  EXPECT_FALSE(main.mnuFilePrintSetup().Enabled());
  EXPECT_TRUE(main.mnuToolRefresh().Enabled());
  EXPECT_GT(main.EditUnEnabledCalls, before);
  ASSERT_FALSE(host.State.Activated.empty());
  EXPECT_EQ(host.State.Activated.back(), std::to_string(w.hWnd()));
  other.UnloadForm();
}

TEST_F(ApportionTest, KeepsItsMinimumSizeAndLaysOutTheButtonsInAColumnAtTheRight) {
  ItemW& w = OpenItem(21);
  w.Move(w.Left(), w.Top(), 3000, 2000);
  EXPECT_EQ(w.Width(), 6500);
  EXPECT_EQ(w.Height(), 3100);
  w.Move(w.Left(), w.Top(), 10000, 6000);
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(w.cmdArr[i].Left(), w.cmdArr[0].Left());
    EXPECT_GT(w.cmdArr[i].Top(), w.cmdArr[i - 1].Top() + w.cmdArr[i - 1].Height() - 1);
  }
  EXPECT_LT(w.msgItem.Left() + w.msgItem.Width(), w.cmdArr[0].Left());
  EXPECT_LE(w.cmdArr[0].Left() + w.cmdArr[0].Width(), w.ScaleWidth());
  EXPECT_GT(w.msgItem.Top(), w.ltxtItem.Top() + w.ltxtItem.Height() - 1);
  EXPECT_LE(w.msgItem.Top() + w.msgItem.Height(), w.ScaleHeight());
  // A resize hides an open editor.
  auto d = Driver(w);
  d.ClickCell("msgItem", 2, kBuild).DblClickCell("msgItem", 2, kBuild);
  ASSERT_TRUE(w.ltxtBuild.Visible());
  w.Move(w.Left(), w.Top(), 9000, 5000);
  EXPECT_FALSE(w.ltxtBuild.Visible());
}

}  // namespace
}  // namespace apportion
