// The contract payment summary on the demo database (year 2024, branch 01-01 logged in): every contract of
// the branch is a row, and the totals equal the sums of the payment plans, the voucher payments and the
// invoices they come from, computed here with plain SQL on the tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Number.h"
#include "contracts/frmContractPayment.h"
#include "db/Demo.h"
#include "db/Schema.h"
#include "host/ReportGrid.h"
#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/Scripted.h"

namespace contractpay {
namespace {

using Report = items::frmContractPayment;

class ContractPaymentDemo : public ::testing::Test {
 protected:
  static std::unique_ptr<sql::Connection> Demo() {
    auto conn = sql::Connection::OpenSQLite(":memory:", true);
    db::CreateSchema(*conn);
    db::DemoOptions options;
    options.year = 2024;
    db::CreateDemo(*conn, options);
    return conn;
  }

  void SetUp() override {
    org = std::to_string(
        Number("SELECT lngOrganizationID FROM Organization WHERE strOrganizationCode = '01-01'"));
    host.State.OrganizationID = std::int32_t(std::stoi(org));
  }

  double Number(const std::string& sql) {
    sql::Resultset rs = db->OpenResultset(sql);
    return rs.Eof() || rs.Get(0).IsNull() ? 0 : rs.Get(0).AsDouble();
  }
  // A total box's text as a number.
  static double Shown(const ui::TextBox& box) { return common::ToNumber(box.Text()); }

  std::unique_ptr<sql::Connection> db = Demo();
  support::ScriptedHost host{*db};
  support::TestProject project{host};
  ui::Scripted ui;
  std::string org;
};

TEST_F(ContractPaymentDemo, TheSummaryTotalsEqualTheSumsOfTheRowsTheyComeFrom) {
  std::int32_t pay = 0, rt = 2, order = 0, customer = 0;
  project->frmContractPayment_ShowReport(0, pay, rt, order, customer);
  Report* w = nullptr;
  for (ui::Form* f : ui::Forms())
    if (auto* r = dynamic_cast<Report*>(f)) w = r;
  ASSERT_NE(w, nullptr);
  ui::Driver d(*w, ui);
  d.Select("lstJob", "所有");
  d.Select("lstCompany", "所有");

  // The branch's contracts, each once.
  const std::string contracts =
      " FROM ProjectOrder, Project WHERE ProjectOrder.lngProjectID = Project.lngProjectID AND "
      "Project.lngOrganizationID = " +
      org;
  ASSERT_GT(Number("SELECT COUNT(*)" + contracts), 0);
  EXPECT_EQ(w->Records(), Number("SELECT COUNT(*)" + contracts));

  for (const char* end : {"2024-01-01", "2024-03-15", "2024-06-30", "2024-12-31"}) {
    SCOPED_TRACE(end);
    d.Type("detEnd", end);
    w->txtContent.SetFocus();
    ASSERT_EQ(w->detEnd.Text(), end);
    // The contract amount: the whole payment plan of every contract.
    const double amount = Number(
        "SELECT SUM(ProjectOrderPlan.dblAmount) FROM ProjectOrderPlan, ProjectOrder, Project WHERE "
        "ProjectOrderPlan.lngOrderID = ProjectOrder.lngOrderID AND ProjectOrder.lngProjectID = "
        "Project.lngProjectID AND Project.lngOrganizationID = " +
        org);
    // Payments: vouchers not void, with a payer, up to the end date, of projects that have contracts.
    const double paid = Number(
        "SELECT SUM(VoucherDetail.dblPaymentAmount) FROM VoucherDetail, Voucher, Project WHERE "
        "VoucherDetail.lngVoucherID = Voucher.lngVoucherID AND Voucher.blnIsVoid = 0 AND "
        "VoucherDetail.lngPayCustomerID > 0 AND VoucherDetail.lngProjectID = Project.lngProjectID AND "
        "Project.lngOrganizationID = " +
        org + " AND VoucherDetail.strPayDate <= '" + end +
        "' AND EXISTS (SELECT 1 FROM ProjectOrder WHERE ProjectOrder.lngProjectID = Project.lngProjectID)");
    // Invoices received for the contracts, up to the end date.
    const double invoiced = Number(
        "SELECT SUM(ProjectInvoice.dblAmount) FROM ProjectInvoice, ProjectOrder, Project WHERE "
        "ProjectInvoice.lngOrderID = ProjectOrder.lngOrderID AND ProjectOrder.lngProjectID = "
        "Project.lngProjectID AND Project.lngOrganizationID = " +
        org + " AND ProjectInvoice.strDate <= '" + end + "'");
    ASSERT_GT(amount, 0);
    EXPECT_NEAR(Shown(w->txtTotal), amount, 0.005);
    EXPECT_NEAR(Shown(w->txtBalance), amount - paid, 0.005);
    EXPECT_NEAR(Shown(w->txtNotInvoice), amount - invoiced, 0.005);
    // And the paid column adds up to the payments.
    double column = 0;
    for (int r = 1; r <= w->Records(); ++r) {
      const sql::Value v = w->ReportGrid()->CellValue(r, 7);
      if (!v.IsNull()) column += v.AsDouble();
    }
    EXPECT_NEAR(column, paid, 0.005);
  }
  // Something was paid and invoiced in the year, and something not.
  EXPECT_LT(Shown(w->txtBalance), Shown(w->txtTotal));
  w->UnloadForm();
}

}  // namespace
}  // namespace contractpay
