// The project and contract list on the desktop, as a user works with it: log in on a fresh demo database
// (the second branch, which keeps one finished sub-project inactive), open the list through the module
// menu, look at a contract row's menu, show every project, and clear the inactive mark with a click on
// it. A screenshot goes to the build's screenshot folder.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <memory>
#include <string>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "db/SuiteDatabase.h"
#include "desktop/GridWidget.h"
#include "desktop/MainFrame.h"
#include "sql/Connection.h"
#include "suite/ListGridSurface.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"

namespace desktoptest {
namespace {

class JobListScenario : public DemoDesktopTest {
 protected:
  // A read of what the session wrote, on a connection of its own opened for it.
  std::string Text(const std::string& query) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Read);
    sql::Resultset rs = conn->OpenResultset(query);
    return rs.Eof() ? std::string() : rs.Get(0).AsText();
  }
  std::string Org() {
    return Text("SELECT lngOrganizationID FROM Organization WHERE strOrganizationCode = '01-02'");
  }

  // The list drawn into the window's picture box, and the widget it is drawn on.
  const ui::FlexGrid& ListRows() {
    auto* box = list_->Find<ui::PictureBox>("pctDataGrid");
    suite::GridSurface* surface = box ? suite::SurfaceOf(box->hWnd()) : nullptr;
    if (!surface) throw std::runtime_error("the project list draws no grid");
    return surface->SurfaceGrid();
  }
  QWidget* ListWidget() {
    QWidget* picture = R().WidgetOf(*list_->Find<ui::PictureBox>("pctDataGrid"));
    if (!picture) return nullptr;
    for (QWidget* w : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (dynamic_cast<desktop::GridWidget*>(w)) return w;
    return nullptr;
  }
  // The row whose column reads `text`, 0 when none.
  int RowOf(int col, const std::string& text) {
    const ui::FlexGrid& g = ListRows();
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
      if (g.TextMatrix(r, col) == text) return r;
    return 0;
  }
  // Scrolls the row into view with the wheel, as a user does, and clicks its cell.
  void ClickCell(int row, int col) {
    const ui::FlexGrid& g = ListRows();
    QWidget* w = ListWidget();
    ASSERT_NE(w, nullptr);
    for (int notch = 0; notch < 60 && !g.RowIsVisible(row); ++notch) Wheel(w, w->rect().center(), -120);
    ASSERT_TRUE(g.RowIsVisible(row));
    Click(w, QPoint(desktop::PxX(g.ColPos(col) + g.ColWidth(col) / 2),
                    desktop::PxY(g.RowPos(row) + g.RowHeight(row) / 2)));
    R().SyncAll();
  }

  ui::Form* list_ = nullptr;
};

TEST_F(JobListScenario, TheListOpensFromTheModuleMenuAndAClickClearsAnInactiveMark) {
  Login("01-02");
  ASSERT_TRUE(host_->RunModuleCommand("frmListJobItem_Show"));
  R().SyncAll();
  list_ = LoadedForm("frmListJobItem");
  ASSERT_NE(list_, nullptr);
  EXPECT_EQ(list_->Caption(), "在建工程列表");
  auto* sub = qobject_cast<QMdiSubWindow*>(R().ViewOf(*list_)->Frame());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(host_->Frame().MdiArea()->activeSubWindow(), sub);

  // The organization's active projects, each followed by its contracts.
  const std::string org = Org();
  const ui::FlexGrid& g = ListRows();
  ASSERT_EQ(g.TextMatrix(0, 2), "在建工程编号↑");
  ASSERT_EQ(g.TextMatrix(0, 4), "合同号");
  int projects = 0, contracts = 0;
  std::string project;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) {
    if (!g.TextMatrix(r, 2).empty()) {
      ++projects;
      project = g.TextMatrix(r, 0);
      continue;
    }
    ++contracts;
    EXPECT_EQ(g.TextMatrix(r, 0), project) << "contract row " << r << " under its project";
    EXPECT_FALSE(g.TextMatrix(r, 4).empty());
  }
  EXPECT_EQ(std::to_string(projects),
            Text("SELECT COUNT(*) FROM Project WHERE blnIsInActive = 0 AND lngOrganizationID = " + org));
  EXPECT_EQ(
      std::to_string(contracts),
      Text("SELECT COUNT(*) FROM ProjectOrder, Project WHERE ProjectOrder.lngProjectID = Project.lngProjectID"
           " AND Project.blnIsInActive = 0 AND Project.lngOrganizationID = " +
           org));
  ASSERT_GT(contracts, 0);

  // On a contract row the menu offers no inactive mark, but the contract's card and the project's funds.
  int firstContract = 0;
  for (int r = g.FixedRows(); r < g.Rows() && !firstContract; ++r)
    if (g.TextMatrix(r, 2).empty()) firstContract = r;
  ClickCell(firstContract, 4);
  bool looked = false;
  {
    OnPopup popup([&](QMenu& menu) {
      for (QAction* a : menu.actions()) {
        if (a->text() == QStringLiteral("停用(&H)")) {
          EXPECT_FALSE(a->isEnabled());
        } else if (a->text() == QStringLiteral("修改(&E)")) {
          EXPECT_TRUE(a->isEnabled());
        } else if (a->text() == QStringLiteral("资金拨入(&Z)")) {
          EXPECT_TRUE(a->isEnabled()) << "a detail project's contract";
        }
      }
      looked = true;
    });
    ClickOn(*list_->Find<ui::CommandButton>("cmdEAR", 0));
  }
  EXPECT_TRUE(looked);
  R().SyncAll();

  // 拨入 on that row opens the fund card of its project, modal; 取消 closes it without a question.
  const std::string ownProject = Text("SELECT strProjectCode FROM Project WHERE lngProjectID = " +
                                      g.TextMatrix(firstContract, 0));
  bool funds = false;
  {
    OnForm card("frmEnterPriceCard", [&](ui::Form& w) {
      EXPECT_EQ(w.Caption(), "拨入资金");
      EXPECT_TRUE(w.IsModal());
      EXPECT_EQ(w.Find<ui::Label>("lblEnter")->Caption().rfind("在建工程：" + ownProject + " ", 0), 0u)
          << w.Find<ui::Label>("lblEnter")->Caption();
      ClickOn(*w.Find<ui::CommandButton>("cmdOK", 1));
      funds = true;
    });
    ClickOn(*list_->Find<ui::CommandButton>("cmdEAR", 1));
  }
  EXPECT_TRUE(funds) << "拨入 opens the fund card";
  EXPECT_EQ(LoadedForm("frmEnterPriceCard"), nullptr);
  R().SyncAll();

  // Every project shown: the inactive one with its mark.
  const std::string inactive =
      Text("SELECT strProjectCode FROM Project WHERE blnIsInActive = 1 AND lngOrganizationID = " + org);
  ASSERT_FALSE(inactive.empty());
  EXPECT_EQ(RowOf(2, inactive), 0);
  ClickOn(*list_->Find<ui::CheckBox>("chkShowall"));
  R().SyncAll();
  const int row = RowOf(2, inactive);
  ASSERT_GT(row, 0);
  EXPECT_EQ(g.TextMatrix(row, 1), "√");
  ClickCell(row, 2);
  Pump(30);
  R().SyncAll();
  SaveShot(sub, QStringLiteral("job-list.png"));

  // A click on the mark makes it active again (nothing inactive below it: nobody is asked).
  ClickCell(row, 1);
  Pump(20);
  R().SyncAll();
  EXPECT_EQ(Text("SELECT blnIsInActive FROM Project WHERE strProjectCode = '" + inactive + "'"), "0");
  EXPECT_EQ(ListRows().TextMatrix(RowOf(2, inactive), 1), "");
}

}  // namespace
}  // namespace desktoptest
