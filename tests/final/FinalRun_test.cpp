// The final-accounts run: shares and remainders to the cent, the expense items, the walk down the tree to
// the asset details, the fixed-asset standard, the final dates, and a failed run that changes nothing.
#include <string>
#include <vector>

#include "FinalFixture.h"
#include "final/AuditTrail.h"

namespace finaltest {
namespace {

using items::FinalComputation;

TEST_F(FinalTest, AFinancialExpenseOverThreeEqualBasesGivesTheLastChildTheCent) {
  Expense(100);
  ASSERT_TRUE(Run({"02"}));
  // The single-item projects are not chosen: they receive, but stay open.
  EXPECT_EQ(Final(21), " |33.33|0");
  EXPECT_EQ(Final(22), " |33.33|0");
  EXPECT_EQ(Final(23), " |33.34|0");
  EXPECT_EQ(CostShare(21), "33.33|0");
  EXPECT_EQ(CostShare(22), "33.33|0");
  EXPECT_EQ(CostShare(23), "33.34|0");
  // The remainder is an exact cent, not 0.01 plus binary noise.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM ProjFinal WHERE dblAppoAmount = 33.34 AND lngClassID2 = 23"), 1);
  EXPECT_EQ(Final(20), "2024-06-30|0|0");
}

TEST_F(FinalTest, TheFeeRemainderGoesToTheLastChildThatReceivedAFee) {
  // A fourth child after them takes no fee; no child takes a financial expense.
  Expense(0, 100);
  db->Execute("INSERT INTO Class2 VALUES (26,'02-06','单项四',2,1,0)");
  Item(26, 2, 1000);
  Cost(26, 0, 0);
  ASSERT_TRUE(Run({"02"}));
  EXPECT_EQ(Final(21), " |0|33.33");
  EXPECT_EQ(Final(22), " |0|33.33");
  EXPECT_EQ(Final(23), " |0|33.34");
  EXPECT_EQ(Final(26), " |0|0");
  EXPECT_EQ(CostShare(23), "0|33.34");
  EXPECT_EQ(CostShare(26), "0|0");
}

// A remainder of an amount with more decimals than the amounts keep is rounded like the shares.
TEST_F(FinalTest, TheRemainderIsRoundedToTheAmountDecimals) {
  Expense(100.005);
  ASSERT_TRUE(Run({"02"}));
  // 33.335 rounds to 33.34 three times; the last takes what they leave of 100.01: 33.33.
  EXPECT_EQ(Final(21), " |33.34|0");
  EXPECT_EQ(Final(22), " |33.34|0");
  EXPECT_EQ(Final(23), " |33.33|0");
  EXPECT_EQ(CostShare(23), "33.33|0");
}

TEST_F(FinalTest, ExpenseItemsAddTheirAmountsAreStampedAndReceiveNothing) {
  Expense(60, 40);
  // The total project's own cost line holds an expense of 30 from above as well.
  db->Execute("UPDATE ProjFinalCost SET dblAppoAmount = 30 WHERE lngClassID2 = 20");
  ASSERT_TRUE(Run({"02"}));
  EXPECT_EQ(Final(21), " |30|13.33");
  EXPECT_EQ(Final(22), " |30|13.33");
  EXPECT_EQ(Final(23), " |30|13.34");
  EXPECT_EQ(Final(24), "2024-06-30|0|0");
  EXPECT_EQ(Final(25), "2024-06-30|0|0");
  EXPECT_EQ(CostShare(24), "0|0");
  EXPECT_EQ(CostShare(25), "0|0");
}

TEST_F(FinalTest, ZeroBasesWithAnExpenseFailAndLeaveEveryTableAsItWas) {
  Expense(100);
  db->Execute("UPDATE ProjFinal SET dblAppoBase = 0 WHERE lngClassID2 IN (21,22,23)");
  const std::vector<Texts> before = Everything();
  EXPECT_FALSE(Run({"02"}));
  ExpectMessage("分摊基数录入不正确或工程的分摊属性没有指定分摊财务费 ", ui::vbExclamation);
  EXPECT_EQ(Everything(), before);
  EXPECT_FALSE(db->InTransaction());
  // Only the audit trail keeps the failed run.
  EXPECT_EQ(Rows("SELECT strAction, strProjects, blnSuccess, strMessage FROM FinalAudit"),
            Texts{"决算|02|0|分摊基数录入不正确或工程的分摊属性没有指定分摊财务费 "});
}

TEST_F(FinalTest, AFeeWithoutABuildBaseFailsWithTheFeeMessage) {
  Expense(0, 50);
  db->Execute("UPDATE ProjFinalCost SET blnIsBuild = 0 WHERE lngClassID2 IN (21,22,23)");
  const std::vector<Texts> before = Everything();
  EXPECT_FALSE(Run({"02"}));
  ExpectMessage("分摊基数录入不正确或工程的分摊属性没有指定分摊建管费 ", ui::vbExclamation);
  EXPECT_EQ(Everything(), before);
}

TEST_F(FinalTest, AChildWithBaseZeroReceivesNoShare) {
  Expense(100);
  db->Execute("UPDATE ProjFinal SET dblAppoBase = 0 WHERE lngClassID2 = 22");
  ASSERT_TRUE(Run({"02"}));
  EXPECT_EQ(Final(21), " |50|0");
  EXPECT_EQ(Final(22), " |0|0");
  EXPECT_EQ(Final(23), " |50|0");
}

// A project without cost lines fails the run: silently, or with the cost-item message when projects
// without cost items were accepted before the wizard opened.
TEST_F(FinalTest, AProjectWithoutCostLinesFailsTheRun) {
  db->Execute("DELETE FROM ProjFinalCost WHERE lngClassID2 = 20");
  const std::vector<Texts> before = Everything();
  EXPECT_FALSE(Run({"02"}));
  ExpectNoMoreMessages();
  FinalComputation fc(Module());
  fc.SetAcceptedWithoutCostItems(true);
  EXPECT_FALSE(Run({"02"}, &fc));
  ExpectMessage("建设成本设置有错误导致决算出错", ui::vbExclamation);
  EXPECT_EQ(Everything(), before);
}

// The walk goes down level by level: the total project's expense reaches the single-item project, its
// asset group and asset items, and their details; asset items and groups are stamped.
TEST_F(FinalTest, TheExpenseWalksDownToTheAssetDetails) {
  FinalComputation fc(Module());
  EXPECT_EQ(fc.FinalIDList("03-01"), (items::IdSet{31, 32}));
  EXPECT_EQ(fc.FinalIDList("03"), (items::IdSet{30}));
  EXPECT_EQ(fc.FinalIDList("09"), items::IdSet{});
  ASSERT_TRUE(Run({"03", "03-01"}, &fc));
  EXPECT_EQ(Final(31), "2024-06-30|90|0");
  EXPECT_EQ(Final(32), "2024-06-30|60|0");
  EXPECT_EQ(Final(33), "2024-06-30|60|0");
  EXPECT_EQ(Final(34), "2024-06-30|30|0");
  EXPECT_EQ(DetailShare(3301), "1|60|0");
  EXPECT_EQ(DetailShare(3401), "1|20|0");
  EXPECT_EQ(DetailShare(3402), "1|10|0");
  EXPECT_EQ(Final(30), "2024-06-30|0|0");
  EXPECT_EQ(fc.LastResult().ids, (items::IdSet{30, 31, 32}));
  EXPECT_DOUBLE_EQ(fc.LastResult().apportioned, 90);
  EXPECT_FALSE(fc.MissingAssetDetails());
  EXPECT_EQ(Rows("SELECT strAction, strProjects, blnSuccess, dblAmount, lngRecords FROM FinalAudit"),
            Texts{"决算|03,03-01|1|90|3"});
}

// Details share the item's expense and fee by their values, the last detail taking the remainder.
TEST_F(FinalTest, DetailsShareByValueTheLastTakingTheRemainder) {
  db->Execute("DELETE FROM ProjFinalFixed WHERE lngClassID2 = 21");
  Detail(2102, 21, 100);
  Detail(2103, 21, 100);
  Detail(2104, 21, 100);
  db->Execute("UPDATE ProjFinal SET dblAppoAmount = 10, dblAppoBuildAmount = 1 WHERE lngClassID2 = 21");
  ASSERT_TRUE(Run({"02-01"}));
  EXPECT_EQ(DetailShare(2102), "1|3.33|0.33");
  EXPECT_EQ(DetailShare(2103), "1|3.33|0.33");
  EXPECT_EQ(DetailShare(2104), "1|3.34|0.34");
  EXPECT_EQ(Final(21), "2024-06-30|10|1");
}

// The standard: value 4,000, quantity 2, apportioned 500 and 300 is 2,400 a unit.
TEST_F(FinalTest, TheStandardTurnsFixedAssetsBelowItIntoDeferredAssets) {
  struct Case {
    const char* standard;  // nullptr: no setting row
    int type;
  } cases[] = {{"2500", 4}, {"2400", 1}, {"2400.01", 4}, {nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard ? c.standard : "no standard");
    db->Execute("DELETE FROM Setting WHERE lngModuleID = 501");
    if (c.standard)
      db->Execute(std::string("INSERT INTO Setting VALUES (501,'固资标准','固资标准','") + c.standard +
                  "','Double',1)");
    db->Execute("DELETE FROM ProjFinalFixed WHERE lngClassID2 = 21");
    db->Execute(
        "UPDATE ProjFinal SET strFinalDate = ' ', dblAppoAmount = 500, dblAppoBuildAmount = 300 "
        "WHERE lngClassID2 = 21");
    Detail(2105, 21, 4000, 2);
    Detail(2106, 21, 0, 2, 2);  // a deferred asset stays what it is
    FinalComputation fc(Module());
    ASSERT_TRUE(Run({"02-01"}, &fc));
    EXPECT_EQ(DetailShare(2105), std::to_string(c.type) + "|500|300");
    EXPECT_EQ(DetailShare(2106), "2|0|0");
    EXPECT_DOUBLE_EQ(fc.Standard(), c.standard ? std::stod(c.standard) : 0);
  }
  // Without a standard even a tiny asset stays a fixed asset.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM ProjFinalFixed WHERE bytTypeID = 4"), 0);
}

// The standard applies to the organization's own details: the items are shared by organizations.
TEST_F(FinalTest, TheStandardLeavesOtherOrganizationsDetailsAlone) {
  db->Execute("INSERT INTO Setting VALUES (501,'固资标准','固资标准','5000','Double',1)");
  db->Execute(
      "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
      "dblQuantity,dblAmount,blnIsFixed,lngOrganizationID) VALUES (9901,21,201,1,'别家',1,10,0,2)");
  ASSERT_TRUE(Run({"02-01"}));
  EXPECT_EQ(DetailShare(2101), "4|0|0");
  EXPECT_EQ(DetailShare(9901), "1|0|0");
}

TEST_F(FinalTest, AProjectWithoutAssetDetailsStillFinalisesWithAWarning) {
  db->Execute("DELETE FROM ProjFinalFixed WHERE lngClassID2 = 21");
  FinalComputation fc(Module());
  ASSERT_TRUE(Run({"02-01"}, &fc));
  ExpectMessage("本次决算中包含未指定资产明细的工程", ui::vbExclamation);
  EXPECT_TRUE(fc.MissingAssetDetails());
  EXPECT_EQ(Final(21), "2024-06-30|0|0");
}

TEST_F(FinalTest, TheFinalDateIsTheLoginDateWhenTheCalendarHoldsNoDate) {
  FinalComputation fc(Module());
  ASSERT_TRUE(fc.RunFinal(Choices({"02-01"}), "not a date"));
  EXPECT_EQ(Final(21), std::string(support::kTestLoginDate) + "|0|0");
  ASSERT_TRUE(fc.RunFinal(Choices({"02-02"}), "2024/7/1"));
  EXPECT_EQ(Final(22), "2024-07-01|0|0");
}

// A database error part-way rolls the whole run back and says so.
TEST_F(FinalTest, ADatabaseErrorRollsTheRunBack) {
  Expense(100);
  db->ExecuteNative(
      "CREATE TRIGGER trFail BEFORE UPDATE OF dblAppoAmount ON ProjFinalCost WHEN new.lngClassID2 = 23 "
      "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
  const std::vector<Texts> before = Everything();
  EXPECT_FALSE(Run({"02"}));
  ExpectMessage("写数据库发生错误。", ui::vbExclamation);
  EXPECT_EQ(Everything(), before);
  EXPECT_FALSE(db->InTransaction());
  const std::string audit = Text("SELECT blnSuccess || '|' || strMessage FROM FinalAudit");
  EXPECT_EQ(audit.rfind("0|写数据库发生错误。", 0), 0u) << audit;
  EXPECT_NE(audit.find("disk on fire"), std::string::npos) << audit;
}

// The run's statements: one per share, shares written by ID; no statement adds a zero remainder.
TEST_F(FinalTest, NoStatementAddsAZeroRemainder) {
  Expense(90);
  std::vector<std::string> statements;
  db->SetObserver([&](std::string_view s) { statements.emplace_back(s); });
  ASSERT_TRUE(Run({"02"}));
  db->SetObserver(nullptr);
  for (const std::string& s : statements) EXPECT_EQ(s.find("+ 0 "), std::string::npos) << s;
  EXPECT_EQ(Final(23), " |30|0");
}

}  // namespace
}  // namespace finaltest
