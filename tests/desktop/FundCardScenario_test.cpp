// The funds allocated in and the approved-amount balance check on the desktop, on a fresh demo database:
// the check, chosen from the module menu, finds the funds recorded for all projects equal to the ledger's
// credit this year; a detail project's fund card, opened through ProjectClass as the project list opens
// it, takes a new allocation typed through its editors and saves it; the check, opened again as the list
// opens it, then shows the crossed sign, the new allocation not being in the books. Screenshots of the
// card and of both signs go to the build's screenshot folder.
#include <QDate>
#include <QTimer>
#include <string>
#include <vector>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "facade/KpProjectClass.h"
#include "sql/Connection.h"
#include "suite/ProjectModule.h"
#include "ui/Calendar.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListText.h"

namespace desktoptest {
namespace {

class FundCardScenario : public DemoDesktopTest {
 protected:
  void TearDown() override {
    conn_.reset();
    DemoDesktopTest::TearDown();
  }

  sql::Connection& Db() {
    if (!conn_) conn_ = sql::Connection::OpenSQLite(db_);
    return *conn_;
  }

  // The balance check's window: checks what it shows and takes its picture.
  static void LookAtCheck(ui::Form& w, const char* sign, const QString& shot, std::string& funds,
                          std::string& ledger) {
    EXPECT_EQ(w.Caption(), "审批金额平衡检查");
    auto* project = w.Find<ui::ComboBox>("cboProject");
    EXPECT_EQ(project->Text(), "所有的工程");
    EXPECT_GE(w.Find<ui::ListText>("lstBalCK")->ListIndex(), 0) << "the demo's account for all projects";
    funds = w.Find<ui::Label>("lblBalCk", 6)->Caption();
    ledger = w.Find<ui::Label>("lblBalCk", 7)->Caption();
    const bool crossed = w.Find<ui::Line>("Line2")->Visible();
    EXPECT_EQ(crossed ? "≠" : "=", std::string(sign)) << funds << " / " << ledger;
    R().SyncAll();
    Pump(30);
    R().SyncAll();
    SaveShot(R().ViewOf(w)->Frame(), shot);
  }

  std::unique_ptr<sql::Connection> conn_;
};

TEST_F(FundCardScenario, AnAllocationTypedInTheFundCardShowsInTheBalanceCheck) {
  std::vector<std::string> boxes;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&boxes] {
    const QString text = AnswerBox();
    if (!text.isEmpty()) boxes.push_back(text.toStdString());
  });
  answer.start(50);
  Login("01-01");
  facade::_ProjectClass* pc = suite::ProjectClassOf(host_->Session().Module());
  ASSERT_NE(pc, nullptr);

  // The check from the module menu: this year's funds of all projects match the ledger.
  std::string equalFunds, equalLedger;
  {
    OnForm check("frmBalCKCard", [&](ui::Form& w) {
      EXPECT_EQ(w.Find<ui::ComboBox>("cboBalCK")->Text(), "本期") << "the first opening";
      ASSERT_TRUE(ChooseComboEntry(*w.Find<ui::ComboBox>("cboBalCK"), "本年"));
      ClickOn(*w.Find<ui::CommandButton>("cmdOK", 0));
      R().SyncAll();
      LookAtCheck(w, "=", QStringLiteral("balance-check-equal.png"), equalFunds, equalLedger);
      EXPECT_EQ(equalFunds, equalLedger);
      EXPECT_NE(equalFunds, "");
      ClickOn(*w.Find<ui::CommandButton>("cmdOK", 1));
    });
    ASSERT_TRUE(host_->RunModuleCommand("frmBalCKCard_Show"));
    for (int i = 0; i < 100 && !check.Ran(); ++i) Pump(20);
  }

  // A detail project of the organization with a contract.
  std::int64_t id = 0;
  std::string text, contract;
  {
    sql::Resultset rs = Db().OpenResultset(
        "SELECT Project.lngProjectID, Project.strProjectCode, Project.strProjectName, ProjectOrder.strOrderCode "
        "FROM Project, Organization, ProjectOrder WHERE Project.lngOrganizationID = Organization.lngOrganizationID"
        " AND Organization.strOrganizationCode = '01-01' AND Project.blnIsDetail = 1 AND Project.blnIsInActive = 0"
        " AND ProjectOrder.lngProjectID = Project.lngProjectID ORDER BY Project.strProjectCode, "
        "ProjectOrder.strOrderCode");
    ASSERT_FALSE(rs.Eof());
    id = rs[0].Int();
    text = rs[1].Text() + " " + rs[2].Text();
    contract = rs[3].Text();
  }
  const int before = static_cast<int>(
      Db().OpenResultset("SELECT COUNT(*) FROM ProjectFundIn WHERE lngProjectID = " + std::to_string(id))[0].Int());
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

  {
    OnForm card("frmEnterPriceCard", [&](ui::Form& w) {
      EXPECT_EQ(w.Caption(), "拨入资金");
      EXPECT_TRUE(w.IsModal());
      EXPECT_EQ(w.Find<ui::Label>("lblEnter")->Caption(), "在建工程：" + text);
      auto& g = *w.Find<ui::FlexGrid>("msgEnter");
      ASSERT_EQ(g.Rows(), before + 2) << "the project's allocations and an entry row";
      const int r = g.Rows() - 1;
      EXPECT_EQ(g.Row(), r);
      TypeCell(w, g, r, 3, "dtePaste", today);
      EXPECT_EQ(g.Col(), 4) << "Enter moves one cell right";
      TypeCell(w, g, r, 4, "txtPaste", QStringLiteral("LZ-DESK-01"));
      TypeCell(w, g, r, 5, "txtPaste", QStringLiteral("桌面录入的拨入资金"));
      TypeCell(w, g, r, 6, "txtPaste", QStringLiteral("12345.67"));
      EXPECT_EQ(g.TextMatrix(r, 6), "12,345.67");
      // The contract: typed into its list and taken when the list is left.
      DblClickCell(g, r, 7);
      auto* list = w.Find<ui::ListText>("lstPaste");
      ASSERT_TRUE(list->Visible());
      QWidget* lw = W(*list);
      ASSERT_NE(lw, nullptr);
      Click(lw, QPoint(4, lw->height() / 2));
      Type(lw, QString::fromStdString(contract));
      QWidget* gw = R().WidgetOf(g);
      ASSERT_NE(gw, nullptr);
      Click(gw, QPoint(desktop::PxX(g.ColPos(4) + g.ColWidth(4) / 2), desktop::PxY(g.RowPos(r) + g.RowHeight(r) / 2)));
      R().SyncAll();
      EXPECT_EQ(g.TextMatrix(r, 7), contract);
      EXPECT_FALSE(list->Visible());
      EXPECT_NE(w.Find<ui::Label>("Label1")->Caption().find("金额合计："), std::string::npos);
      g.SetLeftCol(1);
      R().SyncAll();
      Pump(30);
      R().SyncAll();
      SaveShot(R().ViewOf(w)->Frame(), QStringLiteral("fund-card.png"));
      ClickOn(*w.Find<ui::CommandButton>("cmdOK", 0));
    });
    pc->frmEnterPriceCard_ShowCard(static_cast<std::int32_t>(id), text);
    EXPECT_TRUE(card.Ran());
  }
  EXPECT_EQ(LoadedForm("frmEnterPriceCard"), nullptr) << "OK saves and closes";
  {
    sql::Resultset saved = Db().OpenResultset(
        "SELECT ProjectFundIn.strDate, ProjectFundIn.dblAmount, ProjectFundIn.strRemark, ProjectOrder.strOrderCode "
        "FROM ProjectFundIn, ProjectOrder WHERE ProjectFundIn.lngOrderID = ProjectOrder.lngOrderID AND "
        "ProjectFundIn.lngProjectID = " +
        std::to_string(id) + " AND ProjectFundIn.strBookNo = 'LZ-DESK-01'");
    ASSERT_FALSE(saved.Eof()) << "the allocation is in ProjectFundIn";
    EXPECT_EQ(saved[0].Text(), today.toStdString());
    EXPECT_EQ(saved[1].Double(), 12345.67);
    EXPECT_EQ(saved[2].Text(), "桌面录入的拨入资金");
    EXPECT_EQ(saved[3].Text(), contract);
  }

  // The check as the project list opens it: the range is remembered, and the new allocation is not booked.
  {
    OnForm check("frmBalCKCard", [&](ui::Form& w) {
      EXPECT_TRUE(w.IsModal());
      EXPECT_EQ(w.Find<ui::ComboBox>("cboBalCK")->Text(), "本年");
      std::string funds, ledger;
      LookAtCheck(w, "≠", QStringLiteral("balance-check-unequal.png"), funds, ledger);
      EXPECT_EQ(ledger, equalLedger);
      EXPECT_NE(funds, equalFunds);
      ClickOn(*w.Find<ui::CommandButton>("cmdOK", 1));
    });
    pc->frmBalCKCard_Project("所有的工程");
    pc->frmBalCKCard_Show(1);
    EXPECT_TRUE(check.Ran());
  }
  EXPECT_EQ(LoadedForm("frmBalCKCard"), nullptr);
  for (const std::string& b : boxes) ADD_FAILURE() << "message box: " << b;
}

}  // namespace
}  // namespace desktoptest
