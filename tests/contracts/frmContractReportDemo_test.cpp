// The five report kinds on the demo database (a branch of the demo organization, the year 2024): every
// column has something to show, and the amounts agree with sums taken from the tables with plain SQL.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "contracts/frmContractReport.h"
#include "db/Demo.h"
#include "db/Schema.h"
#include "sql/Connection.h"
#include "suite/ReportGrid.h"
#include "support/ScriptedHost.h"
#include "support/TestProject.h"
#include "ui/Scripted.h"

namespace {

using Report = items::frmContractReport;

// Builds a fresh in-memory SQLite database with the schema and the demo data for 2024, so each
// fixture starts from the same rows.
std::unique_ptr<sql::Connection> DemoDatabase() {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  db::DemoOptions options;
  options.year = 2024;
  db::CreateDemo(*conn, options);
  return conn;
}

// Members are initialised in declaration order: db must come first because host, project and pool
// are built on it, and pool needs the project's module.
class ReportOnDemo : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = DemoDatabase();
  ui::Scripted ui;
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  items::ReportWindowPool pool{project.Module()};

  // Organization 2 is the branch the reports read; kOrg below applies the same restriction to the
  // SQL each check compares against.
  void SetUp() override { host.State.OrganizationID = 2; }

  // The kind goes in as rt. The first date, 2024-06-30, is the end date and the second,
  // 2024-09-30, is the expected-use date, as the approval test's check on detUse shows. The two
  // numeric zeros are left empty, so no project or contract is chosen.
  Report& Open(int kind) {
    auto w = pool.New();
    std::int32_t pay = 0, rt = kind;
    w->ShowReport("2024-06-30", "2024-09-30", 0, 0, pay, rt);
    return *w;
  }
  // A reference dynamic_cast throws std::bad_cast when the window's grid is not a ReportGrid, so a
  // wrong grid type fails the test instead of reading garbage.
  suite::ReportGrid& Grid(Report& w) { return dynamic_cast<suite::ReportGrid&>(*w.Grid()); }
  double Sql(const std::string& query) {
    sql::Resultset rs = db->OpenResultset(query);
    // Both no row and a NULL SUM give 0, so a project with no matching rows compares equal to an
    // empty grid cell read through Number.
    return rs.Eof() || rs.Get(0).IsNull() ? 0 : rs.Get(0).AsDouble();
  }
  double Number(Report& w, int row, int col) {
    const sql::Value v = Grid(w).CellValue(row, col);
    // An empty (null) cell counts as 0, matching Sql's treatment of NULL sums.
    return v.IsNull() ? 0 : v.AsDouble();
  }
  int Col(Report& w, const std::string& header) {
    // Headers are read from row 1, which holds the leaf headers; the approval table keeps a group
    // header above it in row 0. rfind(header, 0) == 0 is a prefix test, so a header that carries a
    // sort mark such as "↑" still matches.
    for (int c = 0; c < Grid(w).Cols(); ++c)
      if (Grid(w).CellText(1, c).rfind(header, 0) == 0) return c;
    // Reports the missing column but returns 0, so the caller goes on reading column 0 instead of
    // aborting.
    ADD_FAILURE() << "no column " << header;
    return 0;
  }
  // Every visible column shows something in some row.
  void ExpectEveryColumnUsed(Report& w) {
    suite::ReportGrid& g = Grid(w);
    // Data begins at row 2 after the two header rows, so at least one data row is required. ASSERT
    // here returns only from this helper.
    ASSERT_GT(g.Rows(), 2) << w.Caption();
    for (int c = 0; c < g.Cols(); ++c) {
      // Hidden columns, such as the ID columns the tests read by position, may legitimately be
      // empty and are skipped.
      if (g.ColumnHidden(c)) continue;
      bool used = false;
      for (int r = 2; r < g.Rows() && !used; ++r) used = !g.CellText(r, c).empty();
      EXPECT_TRUE(used) << w.Caption() << ": column " << g.CellText(1, c) << " is empty in every row";
    }
  }
};

// The leading space lets this be appended straight after a WHERE clause; it keeps only projects of
// organization 2, as SetUp chose.
constexpr const char* kOrg = " And Project.lngOrganizationID = 2";

TEST_F(ReportOnDemo, TheApprovalTableAgreesWithTheTables) {
  Report& w = Open(items::kApprovalTable);
  ASSERT_EQ(w.detUse.Text(), "2024-09-30");
  ExpectEveryColumnUsed(w);
  suite::ReportGrid& g = Grid(w);
  const int cols = g.Cols();
  std::map<std::string, double> applied;
  for (int r = 2; r < g.Rows(); ++r) {
    // The trailing hidden columns are read by position: cols-5 holds the project code, cols-4 a
    // flag where 1 marks a detail project, and cols-3 the project ID.
    const std::string id = g.CellValue(r, cols - 3).AsText();
    const std::string code = g.CellValue(r, cols - 5).AsText();
    // Parent rows (flag not 1) are skipped here and checked afterwards against the sums of their
    // children.
    if (g.CellValue(r, cols - 4).AsInt() != 1) continue;
    SCOPED_TRACE(code);
    // The contract amount takes every plan line of the project's orders with no date limit.
    // Planned payments stop at the use date (2024-09-30), while funds and payments stop at the end
    // date (2024-06-30).
    const std::string plan = "SELECT SUM(p.dblAmount) FROM ProjectOrderPlan p, ProjectOrder o WHERE p.lngOrderID = "
                             "o.lngOrderID AND o.lngProjectID = " + id;
    EXPECT_NEAR(Number(w, r, Col(w, "合同金额")), Sql(plan), 0.005);
    EXPECT_NEAR(Number(w, r, Col(w, "计划付款")), Sql(plan + " AND p.strDate <= '2024-09-30'"), 0.005);
    const double funds =
        Sql("SELECT SUM(dblAmount) FROM ProjectFundIn WHERE strDate <= '2024-06-30' AND lngProjectID = " + id);
    EXPECT_NEAR(Number(w, r, Col(w, "批复金额")), funds, 0.005);
    double total = 0;
    // One column per payer name from PayNames. The "合计" total column is checked separately at the
    // end against the sum of the payer columns.
    for (const std::string& payer : w.PayNames()) {
      if (payer == "合计") continue;
      const double paid = Sql(
          "SELECT SUM(d.dblPaymentAmount) FROM VoucherDetail d, Voucher v, PayCustomer c WHERE d.lngVoucherID = "
          "v.lngVoucherID AND v.blnIsVoid = 0 AND c.lngPayCustomerID = d.lngPayCustomerID AND d.strPayDate <= "
          "'2024-06-30' AND c.strPayCustomerName = '" + payer + "' AND d.lngProjectID = " + id);
      EXPECT_NEAR(Number(w, r, Col(w, payer)), paid, 0.005) << payer;
      total += paid;
    }
    EXPECT_NEAR(Number(w, r, Col(w, "合计")), total, 0.005);
    // The applied allocation is planned payments minus approved funds; for example, 1,000 planned
    // and 800 approved gives 200.
    EXPECT_NEAR(Number(w, r, Col(w, "申请拨款")), Number(w, r, Col(w, "计划付款")) - funds, 0.005);
    applied[code] = Number(w, r, Col(w, "申请拨款"));
  }
  // The parents take their detail projects' applied allocation.
  ASSERT_FALSE(applied.empty());
  // A parent's applied allocation is the sum over codes that begin with its code plus "-". For
  // example, "01" takes "01-01" and "01-02", but neither a lookalike such as "011" nor itself.
  for (int r = 2; r < g.Rows(); ++r) {
    if (g.CellValue(r, cols - 4).AsInt() == 1) continue;
    const std::string code = g.CellValue(r, cols - 5).AsText();
    double sum = 0;
    for (const auto& [child, value] : applied)
      if (child.rfind(code + "-", 0) == 0) sum += value;
    EXPECT_NEAR(Number(w, r, Col(w, "申请拨款")), sum, 0.005) << code;
  }
}

TEST_F(ReportOnDemo, TheContractSummaryAgreesWithTheTables) {
  Report& w = Open(items::kContractSummary);
  ExpectEveryColumnUsed(w);
  suite::ReportGrid& g = Grid(w);
  // The summary has one record per contract joined to a project of organization 2.
  EXPECT_EQ(w.Records(), Sql("SELECT COUNT(*) FROM ProjectOrder o, Project WHERE o.lngProjectID = "
                             "Project.lngProjectID" + std::string(kOrg)));
  for (int r = 2; r < g.Rows(); ++r) {
    // cols-2 is the hidden order ID, used to sum that contract's plan lines and invoices.
    const std::string order = g.CellValue(r, g.Cols() - 2).AsText();
    SCOPED_TRACE(g.CellText(r, 2));
    const double contract = Sql("SELECT SUM(dblAmount) FROM ProjectOrderPlan WHERE lngOrderID = " + order);
    const double invoiced = Sql("SELECT SUM(dblAmount) FROM ProjectInvoice WHERE strDate <= '2024-06-30' AND "
                                "lngOrderID = " + order);
    EXPECT_NEAR(Number(w, r, Col(w, "合同金额")), contract, 0.005);
    // The amount due counts plan lines up to the end date; the amount not yet due (next check) is
    // the contract amount minus that.
    EXPECT_NEAR(Number(w, r, Col(w, "应付金额")),
                Sql("SELECT SUM(dblAmount) FROM ProjectOrderPlan WHERE strDate <= '2024-06-30' AND lngOrderID = " +
                    order),
                0.005);
    EXPECT_NEAR(Number(w, r, Col(w, "未到期金额")), contract - Number(w, r, Col(w, "应付金额")), 0.005);
    EXPECT_NEAR(Number(w, r, Col(w, "已开票金额")), invoiced, 0.005);
    EXPECT_NEAR(Number(w, r, Col(w, "未开票金额")), contract - invoiced, 0.005);
  }
}

TEST_F(ReportOnDemo, TheDetailReportsListTheirRows) {
  Report& funds = Open(items::kFundsDetail);
  ExpectEveryColumnUsed(funds);
  // Only funds dated up to the end date are listed.
  EXPECT_EQ(funds.Records(), Sql("SELECT COUNT(*) FROM ProjectFundIn f, Project WHERE f.lngProjectID = "
                                 "Project.lngProjectID AND f.strDate <= '2024-06-30'" + std::string(kOrg)));
  Report& payments = Open(items::kPaymentDetail);
  ExpectEveryColumnUsed(payments);
  // Counts only detail lines of non-void vouchers that have a payer (ID > 0), up to the end date.
  EXPECT_EQ(payments.Records(),
            Sql("SELECT COUNT(*) FROM VoucherDetail d, Voucher v, Project WHERE d.lngVoucherID = v.lngVoucherID AND "
                "v.blnIsVoid = 0 AND d.lngPayCustomerID > 0 AND d.lngProjectID = Project.lngProjectID AND "
                "d.strPayDate <= '2024-06-30'" + std::string(kOrg)));
  Report& plans = Open(items::kPlanDetail);
  ExpectEveryColumnUsed(plans);
  // No date condition: the plan detail lists every plan line of the organization's contracts.
  EXPECT_EQ(plans.Records(), Sql("SELECT COUNT(*) FROM ProjectOrderPlan p, ProjectOrder o, Project WHERE "
                                 "p.lngOrderID = o.lngOrderID AND o.lngProjectID = Project.lngProjectID" +
                                 std::string(kOrg)));
}

}  // namespace
