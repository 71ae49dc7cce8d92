// The contract payment summary on the desktop, as a user works with it: log in on a fresh demo database,
// open the summary through the module menu, widen it to every project and partner in the two boxes, and
// check the rows and totals against the tables. A screenshot goes to the build's screenshot folder.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <string>
#include <vector>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "common/Number.h"
#include "db/SuiteDatabase.h"
#include "desktop/MainFrame.h"
#include "sql/Connection.h"
#include "suite/ListGridSurface.h"
#include "ui/Calendar.h"
#include "ui/FlexGrid.h"
#include "ui/ListText.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

namespace desktoptest {
namespace {

class ContractPaymentScenario : public DemoDesktopTest {
 protected:
  // A read of what the session wrote, on a connection of its own opened for it.
  double Number(const std::string& query) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Read);
    sql::Resultset rs = conn->OpenResultset(query);
    return rs.Eof() || rs.Get(0).IsNull() ? 0 : rs.Get(0).AsDouble();
  }
  std::string Text(const std::string& query) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Read);
    sql::Resultset rs = conn->OpenResultset(query);
    return rs.Eof() ? std::string() : rs.Get(0).AsText();
  }
  // The report drawn into the window's picture box.
  const ui::FlexGrid& ReportRows(ui::Form& w) {
    auto* box = w.Find<ui::PictureBox>("picBook");
    suite::GridSurface* surface = box ? suite::SurfaceOf(box->hWnd()) : nullptr;
    if (!surface) throw std::runtime_error("the contract payment report draws no grid");
    return surface->SurfaceGrid();
  }
  // Types an entry's text into a filter box and confirms it with Enter.
  void Choose(ui::Form& w, const char* box, const QString& text) {
    auto* list = w.Find<ui::ListText>(box);
    ASSERT_NE(list, nullptr);
    ReplaceText(*list, text);
    Key(W(*list), Qt::Key_Return);
    R().SyncAll();
    EXPECT_EQ(list->Text(), text.toStdString());
  }
  static double Shown(ui::Form& w, const char* box) {
    return common::ToNumber(w.Find<ui::TextBox>(box)->Text());
  }
};

TEST_F(ContractPaymentScenario, TheSummaryOpensFromTheModuleMenuAndAddsUpOverEveryContract) {
  Login("01-01");
  ASSERT_TRUE(host_->RunModuleCommand("frmContractPayment_ShowReport"));
  R().SyncAll();
  ui::Form* w = LoadedForm("frmContractPayment");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Caption(), "工程合同付款汇总查询");
  auto* sub = qobject_cast<QMdiSubWindow*>(R().ViewOf(*w)->Frame());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(host_->Frame().MdiArea()->activeSubWindow(), sub);
  // It opens on the branch's first project.
  const std::string org =
      Text("SELECT lngOrganizationID FROM Organization WHERE strOrganizationCode = '01-01'");
  auto* job = w->Find<ui::ListText>("lstJob");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->Column(2), Text("SELECT MIN(strProjectCode) FROM Project WHERE lngOrganizationID = " + org));

  Choose(*w, "lstJob", QStringLiteral("所有"));
  Choose(*w, "lstCompany", QStringLiteral("所有"));
  const ui::FlexGrid& g = ReportRows(*w);
  ASSERT_EQ(g.TextMatrix(0, 0), "工程编号↑");
  EXPECT_EQ(g.TextMatrix(0, 5), "合同金额");
  const std::string contracts =
      " FROM ProjectOrder, Project WHERE ProjectOrder.lngProjectID = Project.lngProjectID AND "
      "Project.lngOrganizationID = " +
      org;
  EXPECT_EQ(g.Rows() - g.FixedRows(), int(Number("SELECT COUNT(*)" + contracts)));
  // The hidden IDs take no room.
  for (int c = g.Cols() - 3; c < g.Cols(); ++c) EXPECT_EQ(g.ColWidth(c), 0) << c;

  // The totals are the plans, payments and invoices of the branch's contracts up to the end date.
  const std::string end = w->Find<ui::Calendar>("detEnd")->Text();
  ASSERT_FALSE(end.empty());
  const double amount = Number(
      "SELECT SUM(ProjectOrderPlan.dblAmount) FROM ProjectOrderPlan, ProjectOrder, "
      "Project WHERE ProjectOrderPlan.lngOrderID = ProjectOrder.lngOrderID AND "
      "ProjectOrder.lngProjectID = Project.lngProjectID AND Project.lngOrganizationID = " +
      org);
  const double paid = Number(
      "SELECT SUM(VoucherDetail.dblPaymentAmount) FROM VoucherDetail, Voucher, Project WHERE "
      "VoucherDetail.lngVoucherID = Voucher.lngVoucherID AND Voucher.blnIsVoid = 0 AND "
      "VoucherDetail.lngPayCustomerID > 0 AND VoucherDetail.lngProjectID = Project.lngProjectID AND "
      "Project.lngOrganizationID = " +
      org + " AND VoucherDetail.strPayDate <= '" + end +
      "' AND EXISTS (SELECT 1 FROM ProjectOrder WHERE ProjectOrder.lngProjectID = Project.lngProjectID)");
  const double invoiced = Number(
      "SELECT SUM(ProjectInvoice.dblAmount) FROM ProjectInvoice, ProjectOrder, Project WHERE "
      "ProjectInvoice.lngOrderID = ProjectOrder.lngOrderID AND ProjectOrder.lngProjectID = "
      "Project.lngProjectID"
      " AND Project.lngOrganizationID = " +
      org + " AND ProjectInvoice.strDate <= '" + end + "'");
  ASSERT_GT(amount, 0);
  EXPECT_NEAR(Shown(*w, "txtTotal"), amount, 0.005);
  EXPECT_NEAR(Shown(*w, "txtBalance"), amount - paid, 0.005);
  EXPECT_NEAR(Shown(*w, "txtNotInvoice"), amount - invoiced, 0.005);

  sub->resize(1100, 560);
  R().SyncAll();
  Pump(30);
  R().SyncAll();
  SaveShot(sub, QStringLiteral("contract-payment.png"));
}

}  // namespace
}  // namespace desktoptest
