// The apportionment report of a run: every figure read back equals what the run wrote in the tables, the
// totals and reconciliation lines add up, and the HTML page shows it safely escaped and ready for A4.
#include <string>
#include <vector>

#include "FinalFixture.h"
#include "final/ApportionReport.h"

namespace finaltest {
namespace {

using items::ApportionReport;
using items::ExactAmount;
using items::ReportItem;
using items::ReportProject;

class ApportionReportTest : public FinalTest {
 protected:
  // Two levels under 02 (three single-item projects with asset details, one with two), the expense
  // items 24 and 25, a second cost item with an own expense of 30 on the total project, and a
  // fixed-asset standard that turns the smaller detail of 02-01 into a deferred asset.
  void SetUp() override {
    FinalTest::SetUp();
    db->Execute("INSERT INTO BuildCost VALUES (202,'02','安装<工程>&',1,0,1,1)");
    for (int id : {20, 21, 22, 23}) Cost(id, 1, 1, 0, 0, 202);
    db->Execute("UPDATE ProjFinalCost SET dblAppoAmount = 30 WHERE lngClassID2 = 20 AND lngBuildCostID = 202");
    db->Execute("UPDATE Class2 SET strClassName = '单项\"一\"<b>' WHERE lngClassID = 21");
    Detail(2102, 21, 500);
    db->Execute("INSERT INTO Setting VALUES (501,'固资标准','固资标准','1020','Double',1)");
    Expense(100, 50);
  }

  static std::string T(const ExactAmount& a) { return a.Text(); }
  // A number as the database gives it, as exact text.
  std::string Num(const std::string& sql) {
    sql::Resultset rs = db->OpenResultset(sql);
    return rs.Eof() || rs.Get(0).IsNull() ? "0" : ExactAmount::Of(rs.Get(0).AsDouble()).Text();
  }
  const ReportItem& ItemOf(const ReportProject& p, int id) {
    for (const ReportItem& it : p.items)
      if (it.id == id) return it;
    throw std::runtime_error("no item " + std::to_string(id));
  }
};

TEST_F(ApportionReportTest, EveryFigureIsWhatTheRunWrote) {
  ASSERT_TRUE(Run({"02", "02-01", "02-02", "02-03"}));
  const ApportionReport r = items::ReadApportionReport(Module(), {"02"});
  ASSERT_EQ(r.projects.size(), 1u);
  const ReportProject& p = r.projects[0];
  EXPECT_EQ(p.code, "02");
  EXPECT_EQ(p.finalDate, "2024-06-30");
  ASSERT_TRUE(r.hasRun);
  EXPECT_EQ(r.run.entry.projects, "02,02-01,02-02,02-03");

  // The tree: the project first, depths relative to it.
  std::vector<int> ids, depths;
  for (const ReportItem& it : p.items) {
    ids.push_back(it.id);
    depths.push_back(it.depth);
  }
  EXPECT_EQ(ids, (std::vector<int>{20, 21, 22, 23, 24, 25}));
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 1, 1, 1, 1}));

  // Each single-item project: received = ProjFinal's amounts, per cost item = ProjFinalCost's; the
  // remainder cent went to the last one.
  for (int id : {21, 22, 23}) {
    SCOPED_TRACE(id);
    const ReportItem& it = ItemOf(p, id);
    const std::string where = " WHERE lngClassID2 = " + std::to_string(id);
    EXPECT_EQ(T(it.received.expense), Num("SELECT dblAppoAmount FROM ProjFinal" + where));
    EXPECT_EQ(T(it.received.fee), Num("SELECT dblAppoBuildAmount FROM ProjFinal" + where));
    EXPECT_EQ(T(it.base), Num("SELECT dblAppoBase FROM ProjFinal" + where));
    ASSERT_EQ(it.costs.size(), 2u);
    for (const items::ReportCostLine& cl : it.costs) {
      const std::string line = where + " AND lngBuildCostID = " + std::to_string(cl.costID);
      EXPECT_EQ(T(cl.received.expense), Num("SELECT dblAppoAmount FROM ProjFinalCost" + line));
      EXPECT_EQ(T(cl.received.fee), Num("SELECT dblAppoBuildAmount FROM ProjFinalCost" + line));
    }
    // It passed on what its details received.
    EXPECT_EQ(T(it.passedOn.expense), Num("SELECT SUM(dblAppoAmount) FROM ProjFinalFixed" + where));
    EXPECT_EQ(T(it.passedOn.fee), Num("SELECT SUM(dblAppoBuildAmount) FROM ProjFinalFixed" + where));
  }
  EXPECT_EQ(T(ItemOf(p, 23).received.expense), "43.34");
  EXPECT_EQ(T(ItemOf(p, 23).costs[0].received.expense), "33.34");
  EXPECT_EQ(T(ItemOf(p, 23).received.fee), "16.66");
  // The expense items carry their amounts to the project.
  EXPECT_EQ(T(ItemOf(p, 24).expenseItem.expense), "100");
  EXPECT_EQ(T(ItemOf(p, 25).expenseItem.fee), "50");
  EXPECT_TRUE(ItemOf(p, 24).costs.empty());

  // The project: its own expense (30 on cost item 02) and the expense items, all passed on.
  const ReportItem& root = ItemOf(p, 20);
  EXPECT_EQ(T(root.received.expense), Num("SELECT SUM(dblAppoAmount) FROM ProjFinalCost WHERE lngClassID2 = 20"));
  EXPECT_EQ(T(p.apportioned.expense), "130");
  EXPECT_EQ(T(p.apportioned.fee), "50");
  EXPECT_EQ(T(root.passedOn.expense),
            Num("SELECT SUM(dblAppoAmount) FROM ProjFinalCost WHERE lngClassID2 IN (21,22,23)"));
  EXPECT_EQ(T(root.passedOn.fee),
            Num("SELECT SUM(dblAppoBuildAmount) FROM ProjFinalCost WHERE lngClassID2 IN (21,22,23)"));

  // Every asset detail as stored; value after and unit value from the stored figures.
  ASSERT_EQ(p.details.size(), 4u);
  for (const items::ReportDetail& d : p.details) {
    SCOPED_TRACE(d.id);
    EXPECT_EQ(std::to_string(d.type) + "|" + T(d.shares.expense) + "|" + T(d.shares.fee), DetailShare(d.id));
    EXPECT_EQ(T(d.after), Num("SELECT dblAmount + dblAppoAmount + dblAppoBuildAmount FROM ProjFinalFixed WHERE "
                              "lngProjFinalFixedID = " +
                              std::to_string(d.id)));
  }
  EXPECT_EQ(p.details[1].id, 2102);
  EXPECT_TRUE(p.details[1].deferredByStandard());
  EXPECT_FALSE(p.details[0].deferredByStandard());
  EXPECT_EQ(T(p.details[1].unitValue), "520");
  // Totals over the details.
  EXPECT_EQ(T(p.toDetails.expense), Num("SELECT SUM(dblAppoAmount) FROM ProjFinalFixed WHERE lngClassID2 IN (21,22,23)"));
  EXPECT_EQ(T(p.toDetails.fee), Num("SELECT SUM(dblAppoBuildAmount) FROM ProjFinalFixed WHERE lngClassID2 IN (21,22,23)"));
  EXPECT_EQ(T(p.detailValue), Num("SELECT SUM(dblAmount) FROM ProjFinalFixed WHERE lngClassID2 IN (21,22,23)"));
  EXPECT_EQ(T(p.detailAfter), Num("SELECT SUM(dblAmount + dblAppoAmount + dblAppoBuildAmount) FROM ProjFinalFixed WHERE lngClassID2 IN (21,22,23)"));
  EXPECT_EQ(T(r.toDetails.expense + r.toDetails.fee), Num("SELECT dblAmount FROM FinalAudit"));

  // Reconciliation: the project and each single-item project passed on all they had.
  ASSERT_EQ(p.reconciliation.size(), 4u);
  EXPECT_EQ(p.reconciliation[0].itemID, 20);
  for (const items::ReportReconciliation& line : p.reconciliation) {
    SCOPED_TRACE(line.code);
    EXPECT_TRUE(line.Balanced());
    EXPECT_TRUE(line.finalised);
    EXPECT_EQ(T(line.passedOn.expense + line.left.expense), T(line.apportioned.expense));
    EXPECT_EQ(T(line.passedOn.fee + line.left.fee), T(line.apportioned.fee));
  }
  EXPECT_EQ(T(p.reconciliation[0].apportioned.expense), "130");
  // The bars: the single-item projects' shares of what the project apportioned.
  EXPECT_DOUBLE_EQ(ItemOf(p, 23).share, (43.34 + 16.66) / 180);
  EXPECT_DOUBLE_EQ(root.share, 30.0 / 180);
}

// A single-item project left open keeps what it received: the line shows it as not passed on.
TEST_F(ApportionReportTest, AnOpenItemShowsWhatItHasNotPassedOn) {
  ASSERT_TRUE(Run({"02"}));
  const ApportionReport r = items::ReadApportionReport(Module(), {"02"});
  ASSERT_EQ(r.projects.size(), 1u);
  const ReportProject& p = r.projects[0];
  EXPECT_TRUE(p.details.size() == 4u);
  EXPECT_TRUE(p.toDetails.expense.IsZero());
  ASSERT_EQ(p.reconciliation.size(), 4u);
  EXPECT_TRUE(p.reconciliation[0].Balanced());
  EXPECT_FALSE(p.reconciliation[1].Balanced());
  EXPECT_FALSE(p.reconciliation[1].finalised);
  EXPECT_EQ(T(p.reconciliation[1].left.expense), Num("SELECT dblAppoAmount FROM ProjFinal WHERE lngClassID2 = 21"));
}

TEST_F(ApportionReportTest, OnlyFinalisedTotalAndSingleItemProjectsAreReported) {
  ASSERT_TRUE(Run({"02"}));
  EXPECT_EQ(items::UnfinalisedProjects(Module(), {"02", "02-01", "02-04", "03", "99"}),
            (Texts{"02-01", "02-04", "03", "99"}));
  EXPECT_TRUE(items::UnfinalisedProjects(Module(), {"02"}).empty());
}

TEST_F(ApportionReportTest, TheHtmlPageIsSelfContainedEscapedAndForA4) {
  ASSERT_TRUE(Run({"02", "02-01", "02-02", "02-03"}));
  const std::string html = items::ApportionReportHtml(items::ReadApportionReport(Module(), {"02"}));
  for (const char* part : {"<!DOCTYPE html>", "@page", "A4", "<thead>", "单项&quot;一&quot;&lt;b&gt;",
                           "安装&lt;工程&gt;&amp;", "43.34", "16.66", "130.00", "相符", "递延资产(按固资标准)",
                           "bgcolor=\"#3a6ea5\""})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  for (const char* absent : {"<b>", "<工程>", "http:", "https:", "src=", "<link", "@import", "不符"})
    EXPECT_EQ(html.find(absent), std::string::npos) << absent;
  // The header rows repeat with every table: tree, details, reconciliation.
  std::size_t theads = 0;
  for (std::size_t at = html.find("<thead>"); at != std::string::npos; at = html.find("<thead>", at + 1)) ++theads;
  EXPECT_EQ(theads, 3u);
}

TEST_F(ApportionReportTest, AmountsShowWithSeparatorsAndTheDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{1234567.5, 2, "1,234,567.50"}, {-1000, 2, "-1,000.00"}, {0.005, 2, "0.01"}, {999, 0, "999"},
               {0, 3, "0.000"}};
  for (const Case& c : cases)
    EXPECT_EQ(items::ReportAmount(ExactAmount::Of(c.value), c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace finaltest
