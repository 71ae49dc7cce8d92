// The expense-type window: opening, the type column, what a save writes and refuses, a failing save, and
// where it differs from the construction-cost window (no refresh command, the host's menus left alone).
#include "ApportionFixture.h"
#include "grid/Grid.h"
#include "host/MainControl.h"
#include "support/RecordingServices.h"
#include "ui/CommandButton.h"
#include "ui/Menu.h"

namespace apportion {
namespace {

// Column index of the type on an item that is not finalised. A finalised item adds the book-amount
// column before it, moving the type to 5.
constexpr int kType = 4;  // the type column of an item that is not finalised

TEST_F(ApportionTest, ExpenseWindowOpensOnTheItemWithTheTypeOfEveryLine) {
  ExpenseW& w = OpenExpense(25);
  EXPECT_EQ(w.Caption(), kExpenseCaption);
  EXPECT_EQ(w.HelpContextID(), 94009);
  EXPECT_EQ(w.CurrentItem(), 25);
  // The item box shows code and name. Its list holds the items followed by the three command
  // entries.
  EXPECT_EQ(w.ltxtItem.Text(), "01-05 管理费");
  Texts entries;
  for (int i = 0; i < w.ltxtItem.ReferCount(); ++i) entries.push_back(w.ltxtItem.EntryText(i));
  EXPECT_EQ(entries, (Texts{"01-05 管理费", "01-09 利息", "01-10 空费用", "01-11 已决费用", "<新增>",
                            "<修改>", "<删除>"}));

  const ui::FlexGrid& g = w.msgItem;
  EXPECT_EQ(Titles(g), (Texts{"ID", "末级", "建设成本项目编码", "建设成本项目名称", "费用类型"}));
  // The ID and 末级 columns are hidden by a width of 0.
  const int widths[] = {0, 0, 2200, 2200, 1200};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
  EXPECT_EQ(g.RowHeight(0), 270);
  // The parent cost item has a type too; a type stored as 0 reads as a construction-management fee.
  EXPECT_EQ(RowTexts(g), (Texts{"01|建安工程|建管费", "01-01|建筑工程|建管费", "01-02|安装工程|财务费",
                                "02|设备投资|建管费"}));
  ASSERT_EQ(w.ltxtType.ReferCount(), 2);
  EXPECT_EQ(w.ltxtType.ReferText(0, 1), "建管费");
  EXPECT_EQ(w.ltxtType.ReferText(1, 1), "财务费");

  const char* captions[] = {"确定", "取消", "关联账册(&S)"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.cmdArr[i].Caption(), captions[i]);
    EXPECT_TRUE(w.cmdArr[i].Enabled()) << i;
  }
  EXPECT_EQ(w.cmdArr[0].Tag(), "1001");
  EXPECT_EQ(w.cmdArr[1].Tag(), "1002");
  // There are only three buttons; a fourth index finds no control.
  EXPECT_EQ(w.FindControl("cmdArr", 3), nullptr);
  // The type is edited on detail lines only.
  auto d = Driver(w);
  // Row 1 is the parent cost item 01, so double-clicking its type opens no editor. Row 2 is a
  // detail line, so it does. Escape then drops that edit.
  d.ClickCell("msgItem", 1, kType).DblClickCell("msgItem", 1, kType);
  EXPECT_FALSE(w.ltxtType.Visible());
  d.ClickCell("msgItem", 2, kType).DblClickCell("msgItem", 2, kType);
  EXPECT_TRUE(w.ltxtType.Visible());
  d.Key(ui::vbKeyEscape);
}

TEST_F(ApportionTest, ALineStoredWithTypeZeroIsSavedAsAConstructionManagementFee) {
  ExpenseW& w = OpenExpense(25);
  const Texts others =
      Rows("SELECT * FROM ProjFinalCost WHERE lngClassID2 <> 25 ORDER BY lngClassID2, lngBuildCostID");
  const Texts finals = AllFinal();
  // Confirm on the unchanged grid.
  Driver(w).Click("cmdArr", 0);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(Lines(25), (Texts{"201|0|0|1", "202|0|0|1", "203|0|0|2", "204|0|0|1"}));
  // Nothing else: no summary flag, no ancestor.
  EXPECT_EQ(Rows("SELECT * FROM ProjFinalCost WHERE lngClassID2 <> 25 ORDER BY lngClassID2, lngBuildCostID"),
            others);
  EXPECT_EQ(AllFinal(), finals);
}

TEST_F(ApportionTest, AFinancialExpenseOnOneLineChangesOnlyThatLine) {
  ExpenseW& w = OpenExpense(29);
  EXPECT_EQ(RowTexts(w.msgItem),
            (Texts{"01-01|建筑工程|建管费", "01-02|安装工程|建管费", "02|设备投资|财务费"}));
  const Texts others =
      Rows("SELECT * FROM ProjFinalCost WHERE lngClassID2 <> 29 ORDER BY lngClassID2, lngBuildCostID");
  auto d = Driver(w);
  EditCell(d, 2, kType, "ltxtType", "财务费");
  EXPECT_TRUE(w.Changed());
  // Saving directly leaves the window open and clears Changed.
  ASSERT_TRUE(w.SaveExpenseTypes());
  EXPECT_FALSE(w.Changed());
  EXPECT_EQ(Lines(29), (Texts{"202|0|0|1", "203|0|0|2", "204|0|0|2"}));
  EXPECT_EQ(Rows("SELECT * FROM ProjFinalCost WHERE lngClassID2 <> 29 ORDER BY lngClassID2, lngBuildCostID"),
            others);
}

TEST_F(ApportionTest, ExpenseItemWithoutLinesShowsOneEmptyRowAndCannotBeConfirmed) {
  ExpenseW& w = OpenExpense(30);
  // An item without lines still gets one empty data row, whose cells read as "||".
  EXPECT_EQ(w.msgItem.Rows(), 2);
  EXPECT_EQ(RowTexts(w.msgItem), (Texts{"||"}));
  EXPECT_FALSE(w.cmdArr[0].Enabled());
  EXPECT_TRUE(w.cmdArr[1].Enabled());
  // Another item with lines enables it again.
  Driver(w).Select("ltxtItem", "01-09 利息");
  EXPECT_TRUE(w.cmdArr[0].Enabled());
}

TEST_F(ApportionTest, AFinalisedExpenseItemShowsItsBookAmountsReadOnly) {
  ExpenseW& w = OpenExpense(31);
  const ui::FlexGrid& g = w.msgItem;
  EXPECT_EQ(Titles(g), (Texts{"ID", "末级", "建设成本项目编码", "建设成本项目名称", "账面金额", "费用类型"}));
  EXPECT_EQ(g.ColAlignment(4), ui::flexAlignRightCenter);
  EXPECT_EQ(g.ColWidth(5), 1200);
  // The finalised item shows the book amount with two decimals; 02 has none and stays blank.
  EXPECT_EQ(RowTexts(g), (Texts{"01-01|建筑工程|88.00|财务费", "02|设备投资||建管费"}));
  EXPECT_FALSE(w.cmdArr[0].Enabled());
  // On a finalised item no row opens the type editor, even a detail line.
  Driver(w).ClickCell("msgItem", 1, 5).DblClickCell("msgItem", 1, 5);
  EXPECT_FALSE(w.ltxtType.Visible());
}

TEST_F(ApportionTest, AnUnknownTypeIsRefusedOnItsRow) {
  ExpenseW& w = OpenExpense(29);
  auto d = Driver(w);
  EditCell(d, 1, kType, "ltxtType", "财务费");
  // 管理费 is not in the type list, so the save refuses row 3. It moves the cursor to that row's type
  // cell and writes nothing, not even row 1's valid edit.
  EditCell(d, 3, kType, "ltxtType", "管理费");
  const Texts lines = AllLines();
  d.Click("cmdArr", 0);
  d.ExpectMessage(BadRow(3));
  EXPECT_EQ(ui.messages.Shown().back().caption, kExpenseCaption);
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_EQ(w.msgItem.Row(), 3);
  EXPECT_EQ(w.msgItem.Col(), kType);
  EXPECT_EQ(AllLines(), lines);
}

TEST_F(ApportionTest, AnExpenseSaveThatFailsWritesNothingAndKeepsTheEdits) {
  // The last line cannot be written: the lines before it go back too.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_line BEFORE UPDATE ON ProjFinalCost WHEN NEW.lngBuildCostID = 204 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  ExpenseW& w = OpenExpense(29);
  auto d = Driver(w);
  EditCell(d, 1, kType, "ltxtType", "财务费");
  const Texts lines = AllLines();
  d.Click("cmdArr", 0);
  d.ExpectMessage(kSaveFailed);
  EXPECT_EQ(AllLines(), lines);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_TRUE(w.Changed());
  EXPECT_EQ(w.msgItem.TextMatrix(1, kType), "财务费");

  // Closing asks with the window's own question; No leaves what is stored.
  d.Answer(ui::vbNo).Click("cmdArr", 1);
  d.ExpectMessage(kExpenseAsk);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(Lines(29)[0], "202|0|0|1");
}

TEST_F(ApportionTest, ExpenseWindowTakesNoRefreshAndLeavesTheHostMenusAlone) {
  ExpenseW& w = OpenExpense(29);
  auto d = Driver(w);
  EditCell(d, 1, kType, "ltxtType", "财务费");
  // The host's refresh does not reach it: no question, the edit stays.
  host.ControlOf(w)->ToolRefresh();
  EXPECT_TRUE(w.Changed());
  EXPECT_EQ(w.msgItem.TextMatrix(1, kType), "财务费");

  auto& main = host.MainWindow();
  // The menus are set to states that any change made on activation would overturn.
  main.mnuFilePrintSetup().SetEnabled(true);
  main.mnuToolRefresh().SetEnabled(false);
  const int before = main.EditUnEnabledCalls;
  // Cleared so that the last recorded activation can only come from this switch.
  host.State.Activated.clear();
  ui::Form other("frmOther");
  other.Show();
  w.MakeActive();
  EXPECT_TRUE(main.mnuFilePrintSetup().Enabled());
  EXPECT_FALSE(main.mnuToolRefresh().Enabled());
  EXPECT_EQ(main.EditUnEnabledCalls, before);
  ASSERT_FALSE(host.State.Activated.empty());
  EXPECT_EQ(host.State.Activated.back(), std::to_string(w.hWnd()));
  other.UnloadForm();
}

TEST_F(ApportionTest, ExpenseWindowSwitchesItemsAndOpensTheAccountBook) {
  // The report ID the account-book command passes on. It pairs with the current item, giving (55,
  // 29) below.
  host.State.ReportIDs[1806] = 55;
  ExpenseW& w = OpenExpense(25);
  auto d = Driver(w);
  EditCell(d, 2, kType, "ltxtType", "财务费");
  d.Answer(ui::vbYes).Select("ltxtItem", "01-09 利息");
  d.ExpectMessage(kExpenseAsk);
  EXPECT_EQ(w.CurrentItem(), 29);
  EXPECT_EQ(Lines(25), (Texts{"201|0|0|1", "202|0|0|2", "203|0|0|2", "204|0|0|1"}));
  d.Click("cmdArr", 2);
  ASSERT_EQ(host.State.AccountBooks.size(), 1u);
  EXPECT_EQ(host.State.AccountBooks[0], std::make_pair(55, 29));
  // ShowMe on the open window switches as the box does.
  project->frmProjExpenseApportion_ShowMe(25);
  EXPECT_EQ(Window<ExpenseW>(), &w);
  EXPECT_EQ(w.CurrentItem(), 25);
  EXPECT_EQ(w.ltxtItem.Text(), "01-05 管理费");
}

TEST_F(ApportionTest, BothWindowsCanBeOpenAtOnce) {
  ItemW& a = OpenItem(23);
  ExpenseW& b = OpenExpense(25);
  EXPECT_TRUE(a.IsLoaded());
  EXPECT_TRUE(b.IsLoaded());
  // The two windows are separate form objects.
  EXPECT_NE(static_cast<ui::Form*>(&a), static_cast<ui::Form*>(&b));
}

}  // namespace
}  // namespace apportion
