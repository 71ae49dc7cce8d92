// Before the run: the checks before the wizard opens, the refresh of cost amounts from the ledger, the
// saving of the confirmed bases.
#include <string>
#include <vector>

#include "FinalFixture.h"

namespace finaltest {
namespace {

using items::FinalComputation;

class FinalPrepareTest : public FinalTest {
 protected:
  // A ledger row: organization 1, account, item, debit and credit (posted and unposted alike).
  void Ledger(int account, int item, double debit, double credit = 0, int org = 1) {
    db->Execute("INSERT INTO AccountDaily VALUES (" + std::to_string(org) + "," + std::to_string(account) +
                "," + std::to_string(item) + ",'2024-02-01'," + sql::FormatNumber(debit) + ",0," +
                sql::FormatNumber(credit) + ",0)");
  }
  std::string CostAmount(int id) {
    return Text("SELECT dblAmount FROM ProjFinalCost WHERE lngBuildCostID = 201 AND lngClassID2 = " +
                std::to_string(id));
  }
};

TEST_F(FinalPrepareTest, AssetsMatchTheBooksWhenEveryDetailProjectsValuesAddUpToItsBookAmount) {
  FinalComputation fc(Module());
  // No ledger rows: the books say 0 while the details hold values.
  EXPECT_FALSE(fc.AssetsMatchBooks());
  Ledger(501, 21, 600);
  Ledger(502, 21, 500, 100);  // two accounts of the cost item, debit less credit
  Ledger(501, 22, 1000);
  Ledger(501, 23, 1000);
  Ledger(501, 33, 600);
  Ledger(501, 34, 300);
  Ledger(501, 34, 0.004, 0, 2);  // another organization's books do not count
  EXPECT_TRUE(fc.AssetsMatchBooks());
  // Compared in the amount format: a thousandth less still shows the same.
  Ledger(501, 23, 0, 0.004);
  EXPECT_TRUE(fc.AssetsMatchBooks());
  Ledger(501, 23, 0, 0.01);
  EXPECT_FALSE(fc.AssetsMatchBooks());
  EXPECT_TRUE(fc.CheckBeforeOpening() == false);
  ExpectMessage("资产明细的原始价值之和与相应工程决算项目的账面金额必须相等!", ui::vbInformation);
  EXPECT_EQ(host.Messages().back().Caption, "决算处理");
}

// Records made by the transfer are no asset details: they do not count twice against the books, so the
// final accounts can run again after a transfer.
TEST_F(FinalPrepareTest, TransferredRecordsDoNotCountAgainstTheBooks) {
  for (auto [item, amount] :
       std::vector<std::pair<int, double>>{{21, 1000}, {22, 1000}, {23, 1000}, {33, 600}, {34, 300}})
    Ledger(501, item, amount);
  FinalComputation fc(Module());
  ASSERT_TRUE(fc.AssetsMatchBooks());
  db->Execute(
      "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
      "dblQuantity,dblAmount,blnIsFixed,strFixedCode,lngOrganizationID) VALUES "
      "(9001,21,201,1,'转固',1,1000,1,'01A0001',1)");
  db->Execute(
      "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
      "dblQuantity,dblAmount,blnIsFixed,lngOrganizationID) VALUES (9002,22,201,1,'别家',1,5,0,2)");
  EXPECT_TRUE(fc.AssetsMatchBooks());
}

TEST_F(FinalPrepareTest, DetailItemsWithoutCostItemsAreAskedAbout) {
  for (auto [item, amount] :
       std::vector<std::pair<int, double>>{{21, 1000}, {22, 1000}, {23, 1000}, {33, 600}, {34, 300}})
    Ledger(501, item, amount);
  FinalComputation fc(Module());
  EXPECT_EQ(fc.ProjectsWithoutCostItemsText(), "");
  EXPECT_TRUE(fc.CheckBeforeOpening());
  EXPECT_FALSE(fc.AcceptedWithoutCostItems());

  db->Execute("DELETE FROM ProjFinalCost WHERE lngClassID2 IN (21, 22, 23, 24)");
  // Names are added while the text is at most 30 bytes long; "等" tells that more are left.
  EXPECT_EQ(fc.ProjectsWithoutCostItemsText(),
            "( 02-01 单项一 02-02 单项二 02-03 单项三等)未设置建设成本项目,是否继续");
  struct Case {
    std::vector<int> answers;
    bool opens;
    int questions;
  } cases[] = {{{ui::vbNo}, false, 1}, {{ui::vbYes, ui::vbNo}, false, 2}, {{ui::vbYes, ui::vbYes}, true, 2}};
  for (const Case& c : cases) {
    for (int a : c.answers) host.Answer(a);
    fc.SetAcceptedWithoutCostItems(true);
    EXPECT_EQ(fc.CheckBeforeOpening(), c.opens);
    EXPECT_EQ(fc.AcceptedWithoutCostItems(), c.opens);
    ExpectMessage("( 02-01 单项一 02-02 单项二 02-03 单项三等)未设置建设成本项目,是否继续",
                  ui::vbYesNo | ui::vbQuestion);
    if (c.questions == 2) ExpectMessage("决算结果可能有误，是否继续", ui::vbYesNo | ui::vbQuestion);
  }
  db->Execute("DELETE FROM ProjFinalCost WHERE lngClassID2 = 25");
  db->Execute("INSERT INTO ProjFinalCost VALUES (21,201,0,1,1,0,0,0,0)");
  db->Execute("INSERT INTO ProjFinalCost VALUES (22,201,0,1,1,0,0,0,0)");
  EXPECT_EQ(fc.ProjectsWithoutCostItemsText(),
            "( 02-03 单项三 02-04 财务费用 02-05 建管费用)未设置建设成本项目,是否继续");
}

TEST_F(FinalPrepareTest, RefreshingAGroupTakesEveryDetailsBookAmountAndSumsThemUpTheTree) {
  Ledger(501, 21, 700);
  Ledger(502, 21, 400, 100);
  Ledger(501, 22, 250.25);
  Ledger(501, 33, 600);
  Ledger(501, 34, 300);
  Ledger(501, 34, 77, 0, 2);  // another organization's books
  db->Execute("UPDATE ProjFinalCost SET dblAmount = 99 WHERE lngClassID2 IN (23, 31)");
  FinalComputation fc(Module());
  ASSERT_TRUE(fc.RefreshCostAmounts(Choices({"02", "03", "03-01"})));
  EXPECT_EQ(CostAmount(21), "1000");
  EXPECT_EQ(CostAmount(22), "250.25");
  EXPECT_EQ(CostAmount(23), "0");
  EXPECT_EQ(CostAmount(20), "1250.25");  // a total project: the sum of its detail items
  EXPECT_EQ(CostAmount(33), "600");
  EXPECT_EQ(CostAmount(34), "300");
  EXPECT_EQ(CostAmount(31), "900");  // a non-detail child of the group: the sum below it
  EXPECT_EQ(CostAmount(30), "900");
  EXPECT_EQ(CostAmount(32), "0");  // two levels down: not refreshed
  // The group-code list: one blank, then per single-item project the group it was reached in.
  EXPECT_EQ(fc.GroupCodes(), (std::vector<std::string>{"", "03"}));
}

TEST_F(FinalPrepareTest, RefreshingADetailProjectTakesItsOwnBookAmounts) {
  Ledger(501, 21, 123.45);
  Ledger(501, 22, 1);
  FinalComputation fc(Module());
  ASSERT_TRUE(fc.RefreshCostAmounts(Choices({"02-01"})));
  EXPECT_EQ(CostAmount(21), "123.45");
  EXPECT_EQ(CostAmount(22), "0");
  EXPECT_EQ(fc.GroupCodes(), (std::vector<std::string>{"", ""}));
}

TEST_F(FinalPrepareTest, AFailedRefreshWritesNothing) {
  Ledger(501, 21, 10);
  db->ExecuteNative(
      "CREATE TRIGGER trFail BEFORE UPDATE ON ProjFinalCost WHEN new.lngClassID2 = 20 "
      "BEGIN SELECT RAISE(ABORT, 'no'); END");
  FinalComputation fc(Module());
  const std::vector<Texts> before = Everything();
  EXPECT_FALSE(fc.RefreshCostAmounts(Choices({"02"})));
  ExpectMessage("写数据库发生错误。", ui::vbExclamation);
  EXPECT_EQ(Everything(), before);
}

TEST_F(FinalPrepareTest, SavingTheBasesWritesBaseNoteAndBookAmountOfEveryRow) {
  FinalComputation fc(Module());
  ASSERT_TRUE(
      fc.SaveFinalBases({{21, 1000.5, 800.25, "  决算'备注  "}, {22, 0, 0, "   "}, {0, 5, 5, "skipped"}}));
  EXPECT_EQ(Text("SELECT dblAppoBase, strNote, dblAmount FROM ProjFinal WHERE lngClassID2 = 21"),
            "800.25|决算'备注|1000.5");
  EXPECT_EQ(Text("SELECT dblAppoBase, strNote, dblAmount FROM ProjFinal WHERE lngClassID2 = 22"), "0| |0");

  // All rows or none.
  db->ExecuteNative(
      "CREATE TRIGGER trFail BEFORE UPDATE ON ProjFinal WHEN new.lngClassID2 = 23 BEGIN SELECT RAISE(ABORT, "
      "'no'); END");
  const std::vector<Texts> before = Everything();
  EXPECT_FALSE(fc.SaveFinalBases({{22, 1, 1, "x"}, {23, 1, 1, "y"}}));
  ExpectMessage("写数据库发生错误。", ui::vbExclamation);
  EXPECT_EQ(Everything(), before);
}

}  // namespace
}  // namespace finaltest
