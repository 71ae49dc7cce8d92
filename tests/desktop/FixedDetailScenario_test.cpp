// The asset detail window on the desktop, as a user works with it: log in on a fresh demo database, open
// the item list on its final-account items, double-click a detail project, and in the window that opens
// insert a row, type it through the grid's editors (list, text, calculator and calendar boxes) and confirm.
// A screenshot goes to the build's screenshot folder.
#include <QMdiSubWindow>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "desktop/GridWidget.h"
#include "desktop/Metrics.h"
#include "sql/Connection.h"
#include "suite/ListGridSurface.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/ListText.h"
#include "ui/PictureBox.h"

namespace desktoptest {
namespace {

class FixedDetailScenario : public DemoDesktopTest {
 protected:
  void TearDown() override {
    conn_.reset();
    DemoDesktopTest::TearDown();
  }

  sql::Connection& Db() {
    if (!conn_) conn_ = sql::Connection::OpenSQLite(db_);
    return *conn_;
  }

  // The list drawn into the item list's picture box, and the widget it is drawn on.
  const ui::FlexGrid& ListRows(ui::Form& list) {
    auto* box = list.Find<ui::PictureBox>("pctDataGrid");
    suite::GridSurface* surface = box ? suite::SurfaceOf(box->hWnd()) : nullptr;
    if (!surface) throw std::runtime_error("the item list draws no grid");
    return surface->SurfaceGrid();
  }
  QWidget* ListWidget(ui::Form& list) {
    QWidget* picture = R().WidgetOf(*list.Find<ui::PictureBox>("pctDataGrid"));
    if (!picture) return nullptr;
    for (QWidget* w : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (dynamic_cast<desktop::GridWidget*>(w)) return w;
    return nullptr;
  }

  std::unique_ptr<sql::Connection> conn_;
};

TEST_F(FixedDetailScenario, ADetailRowTypedThroughTheEditorsIsSaved) {
  // No message box is expected; one that comes up anyway is noted and closed so that the test goes on.
  std::vector<std::string> boxes;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&boxes] {
    const QString text = AnswerBox();
    if (!text.isEmpty()) boxes.push_back(text.toStdString());
  });
  answer.start(50);
  Login("01-01");
  ASSERT_TRUE(host_->RunModuleCommand("frmProjectItemList_ShowMe"));
  R().SyncAll();
  ui::Form* list = LoadedForm("frmProjectItemList");
  ASSERT_NE(list, nullptr);
  auto* pages = list->Find<ui::TabControl>("sstPages");
  ASSERT_NE(pages, nullptr);
  ClickTab(*pages, 1);
  ASSERT_EQ(pages->Tab(), 1);

  // A detail project of the organization that is not finalised and has an active cost line.
  std::string code;
  int64_t id = 0;
  {
    sql::Resultset rs = Db().OpenResultset(
        "SELECT Class2.strClassCode, Class2.lngClassID FROM ProjFinal, Class2, Organization WHERE "
        "ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = Organization.lngOrganizationID"
        " AND Organization.strOrganizationCode = '01-01' AND ProjFinal.bytProjectType IN (2,3)"
        " AND Class2.blnIsDetail = 1 AND Class2.blnIsInActive = 0"
        " AND (ProjFinal.strFinalDate IS NULL OR ProjFinal.strFinalDate = ' ')"
        " AND EXISTS (SELECT 1 FROM ProjFinalCost, BuildCost WHERE ProjFinalCost.lngClassID2 = Class2.lngClassID"
        " AND BuildCost.lngBuildCostID = ProjFinalCost.lngBuildCostID AND BuildCost.blnIsDetail = 1"
        " AND BuildCost.blnIsInActive = 0 AND BuildCost.lngOrganizationID = ProjFinal.lngOrganizationID)"
        " ORDER BY Class2.strClassCode");
    ASSERT_FALSE(rs.Eof());
    code = rs[0].Text();
    id = rs[1].Int();
  }

  // The user double-clicks the project's row on page 1.
  const ui::FlexGrid& rows = ListRows(*list);
  int row = 0, col = 0;
  for (int r = rows.FixedRows(); r < rows.Rows() && !row; ++r)
    for (int c = 2; c < rows.Cols(); ++c)
      if (rows.TextMatrix(r, c) == code) {
        row = r, col = c;
        break;
      }
  ASSERT_GT(row, 0) << code << " is listed on page 1";
  QWidget* listWidget = ListWidget(*list);
  ASSERT_NE(listWidget, nullptr);
  for (int notch = 0; notch < 40 && !rows.RowIsVisible(row); ++notch)
    Wheel(listWidget, listWidget->rect().center(), -120);
  const QPoint at(desktop::PxX(rows.ColPos(col) + rows.ColWidth(col) / 2),
                  desktop::PxY(rows.RowPos(row) + rows.RowHeight(row) / 2));
  Click(listWidget, at);
  Mouse(listWidget, QEvent::MouseButtonDblClick, at);
  Mouse(listWidget, QEvent::MouseButtonRelease, at);
  R().SyncAll();
  Pump(20);
  R().SyncAll();

  ui::Form* window = LoadedForm("frmProjFixedDetail");
  ASSERT_NE(window, nullptr) << "the double-click opens the asset detail";
  EXPECT_EQ(window->Caption(), "资产明细");
  auto* project = window->Find<ui::ListText>("ltxtItem");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->Text().rfind(code + " ", 0), 0u) << project->Text();
  auto* cost = window->Find<ui::ListText>("ltxtBuild");
  ASSERT_NE(cost, nullptr);
  ASSERT_GE(cost->ListIndex(), 0);
  const int64_t costID = cost->ItemID();

  auto* sub = qobject_cast<QMdiSubWindow*>(R().ViewOf(*window)->Frame());
  ASSERT_NE(sub, nullptr);

  // Insert a row and type it.
  auto& g = *window->Find<ui::FlexGrid>("msgItem");
  ClickOn(*window->Find<ui::CommandButton>("cmdArr", 0));
  R().SyncAll();
  const int r = g.Row();
  ASSERT_GE(r, 1);
  TypeCell(*window, g, r, 1, "ltxtInput", QStringLiteral("递延资产"));
  TypeCell(*window, g, r, 2, "txtInput", QStringLiteral("桌面录入的开办费"));
  TypeCell(*window, g, r, 7, "curInput", QStringLiteral("4321.5"));
  TypeCell(*window, g, r, 11, "datInput", QStringLiteral("2024-05-06"));
  EXPECT_EQ(g.TextMatrix(r, 1), "递延资产");
  EXPECT_EQ(g.TextMatrix(r, 2), "桌面录入的开办费");
  EXPECT_EQ(g.TextMatrix(r, 7), "4321.50");
  EXPECT_EQ(g.TextMatrix(r, 11), "2024-05-06");
  g.SetLeftCol(1);
  R().SyncAll();
  Pump(30);
  R().SyncAll();
  SaveShot(sub, QStringLiteral("fixed-detail.png"));

  for (const std::string& b : boxes) ADD_FAILURE() << "message box: " << b;
  ClickOn(*window->Find<ui::CommandButton>("cmdArr", 3));
  R().SyncAll();
  EXPECT_EQ(LoadedForm("frmProjFixedDetail"), nullptr) << "OK saves and closes";
  sql::Resultset saved = Db().OpenResultset(
      "SELECT bytTypeID, dblAmount, strDate, lngBuildCostID FROM ProjFinalFixed WHERE lngClassID2 = " +
      std::to_string(id) + " AND strFixedName = '桌面录入的开办费'");
  ASSERT_FALSE(saved.Eof()) << "the row is in ProjFinalFixed";
  EXPECT_EQ(saved[0].Int(), 2);
  EXPECT_EQ(saved[1].Double(), 4321.5);
  EXPECT_EQ(saved[2].Text(), "2024-05-06");
  EXPECT_EQ(saved[3].Int(), costID);
}

}  // namespace
}  // namespace desktoptest
