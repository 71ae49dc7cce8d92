// Cancelling final accounts: what one project's cancel clears, what it keeps, one transaction each.
#include "final/CancelFinal.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "FinalFixture.h"
#include "final/FixedTransfer.h"

namespace finaltest {
namespace {

class CancelTest : public FinalTest {
 protected:
  // 总工程乙 and 单项甲 finalised with the standard at 150 (detail 3402, 110 after apportionment,
  // becomes deferred), then transferred.
  void SetUp() override {
    FinalTest::SetUp();
    db->Execute("INSERT INTO Setting VALUES (501,'固资标准','固资标准','150','Double',1)");
    ASSERT_TRUE(Run({"03", "03-01"}));
    items::FinishToFixed(Module());
    ExpectMessage("所有完工工程已经转换为固定资产");
    db->Execute("DELETE FROM FinalAudit");
  }
};

TEST_F(CancelTest, TheSetUpHasFinalisedTransferredAndDeferred) {
  EXPECT_EQ(Final(31), "2024-06-30|90|0");
  EXPECT_EQ(DetailShare(3402), "4|10|0");
  EXPECT_EQ(Int("SELECT COUNT(*) FROM ProjFinalFixed WHERE blnIsFixed = 1"), 2);  // 3301 and 3401
}

// Cancelling the total project alone: its single-item project keeps its final date; the asset items below
// are opened, every descendant's bases and amounts cleared, the transferred records deleted.
TEST_F(CancelTest, CancellingATotalProjectKeepsItsSingleItemProjectsFinalDates) {
  db->Execute("UPDATE ProjFinal SET dblAmount = 5, dblAppoBase = 7 WHERE lngClassID2 = 30");
  items::CancelFinal(Module(), 30, "03");
  EXPECT_EQ(Text("SELECT strFinalDate, dblAmount, dblAppoBase FROM ProjFinal WHERE lngClassID2 = 30"),
            " |5|7");
  EXPECT_EQ(Final(31), "2024-06-30|0|0");
  for (int id : {32, 33, 34}) EXPECT_EQ(Final(id), " |0|0") << id;
  EXPECT_EQ(Text("SELECT dblAmount, dblAppoBase FROM ProjFinal WHERE lngClassID2 = 31"), "0|0");
  for (int id : {31, 32, 33, 34}) EXPECT_EQ(CostShare(id), "0|0") << id;
  EXPECT_EQ(CostShare(30), "90|0");  // the project's own cost line stays
  EXPECT_EQ(Int("SELECT COUNT(*) FROM ProjFinalFixed WHERE blnIsFixed = 1"), 0);
  EXPECT_EQ(DetailShare(3301), "1|0|0");
  EXPECT_EQ(DetailShare(3401), "1|0|0");
  EXPECT_EQ(DetailShare(3402), "1|0|0");  // deferred by the standard: a fixed asset again
  EXPECT_EQ(Rows("SELECT strAction, strProjects, blnSuccess, lngRecords FROM FinalAudit"),
            Texts{"取消决算|03|1|2"});
}

// As the cancel window does it: the ticked projects one by one in code order, each its own transaction.
TEST_F(CancelTest, CancellingTheTotalAndItsSingleItemProjectOpensBoth) {
  project->frmFinalCancel_CancelFinal(30, "03");
  project->frmFinalCancel_CancelFinal(31, "03-01");
  EXPECT_EQ(Final(30), " |0|0");
  EXPECT_EQ(Final(31), " |0|0");
  EXPECT_EQ(Rows("SELECT strProjects FROM FinalAudit ORDER BY lngAuditID"), (Texts{"03", "03-01"}));
  // Open again, with the bases confirmed anew (the cancel cleared them): the run gives what it gave.
  items::FinalComputation fc(Module());
  ASSERT_TRUE(
      fc.SaveFinalBases({{31, 900, 900, ""}, {32, 600, 600, ""}, {33, 600, 600, ""}, {34, 300, 300, ""}}));
  ASSERT_TRUE(Run({"03", "03-01"}, &fc));
  EXPECT_EQ(DetailShare(3402), "4|10|0");
}

TEST_F(CancelTest, ADatabaseErrorCancelsNothingAndReachesTheCaller) {
  db->ExecuteNative(
      "CREATE TRIGGER trKeep BEFORE DELETE ON ProjFinalFixed BEGIN SELECT RAISE(ABORT, 'kept'); END");
  const std::vector<Texts> before = Everything();
  EXPECT_THROW(items::CancelFinal(Module(), 31, "03-01"), std::exception);
  EXPECT_EQ(Everything(), before);
  EXPECT_FALSE(db->InTransaction());
  const std::string audit = Text(
      "SELECT strAction || '|' || strProjects || '|' || blnSuccess || '|' || strMessage FROM FinalAudit");
  EXPECT_EQ(audit.rfind("取消决算|03-01|0|", 0), 0u) << audit;
  EXPECT_NE(audit.find("kept"), std::string::npos) << audit;
}

// Another organization's rows of the same items are left alone.
TEST_F(CancelTest, OtherOrganizationsAreLeftAlone) {
  db->Execute(
      "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strFinalDate,dblAppoBase) "
      "VALUES (33,2,3,'2024-01-31',5)");
  db->Execute(
      "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
      "dblQuantity,dblAmount,dblAppoAmount,blnIsFixed,lngOrganizationID) VALUES "
      "(9901,33,201,4,'别家',1,1,3,1,2)");
  items::CancelFinal(Module(), 31, "03-01");
  EXPECT_EQ(
      Text(
          "SELECT strFinalDate, dblAppoBase FROM ProjFinal WHERE lngClassID2 = 33 AND lngOrganizationID = 2"),
      "2024-01-31|5");
  EXPECT_EQ(DetailShare(9901), "4|3|0");
}

}  // namespace
}  // namespace finaltest
