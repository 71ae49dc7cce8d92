// The construction-cost apportionment window on the desktop, as a user works with it: log in on a fresh
// demo database, open the item list on its final-account items, pick a detail item and choose 分摊属性 from
// the list's 编辑 menu; in the window that opens, turn one line's construction-management fee off through
// the flag column's list box and confirm. A screenshot goes to the build's screenshot folder.
#include <QMdiSubWindow>
#include <QTimer>
#include <string>
#include <vector>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "desktop/GridWidget.h"
#include "sql/Connection.h"
#include "suite/ListGridSurface.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/ListText.h"
#include "ui/PictureBox.h"

namespace desktoptest {
namespace {

class ApportionScenario : public DemoDesktopTest {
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
  static const ui::FlexGrid& ListRows(ui::Form& list) {
    auto* box = list.Find<ui::PictureBox>("pctDataGrid");
    suite::GridSurface* surface = box ? suite::SurfaceOf(box->hWnd()) : nullptr;
    if (!surface) throw std::runtime_error("the item list draws no grid");
    return surface->SurfaceGrid();
  }
  static QWidget* ListWidget(ui::Form& list) {
    QWidget* picture = R().WidgetOf(*list.Find<ui::PictureBox>("pctDataGrid"));
    if (!picture) return nullptr;
    for (QWidget* w : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (dynamic_cast<desktop::GridWidget*>(w)) return w;
    return nullptr;
  }

  std::unique_ptr<sql::Connection> conn_;
};

TEST_F(ApportionScenario, AFlagTurnedOffThroughTheListBoxIsSaved) {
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

  // A detail item below the top level that is no comprehensive cost, not finalised, with cost lines that
  // take the construction-management fee (the import flags every line).
  std::string code;
  int64_t id = 0;
  {
    sql::Resultset rs = Db().OpenResultset(
        "SELECT Class2.strClassCode, Class2.lngClassID FROM ProjFinal, Class2, Organization WHERE "
        "ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = "
        "Organization.lngOrganizationID"
        " AND Organization.strOrganizationCode = '01-01' AND ProjFinal.bytProjectType IN (2,3)"
        " AND Class2.blnIsDetail = 1 AND Class2.blnIsInActive = 0 AND Class2.intLevel >= 2"
        " AND (ProjFinal.strFinalDate IS NULL OR ProjFinal.strFinalDate = ' ')"
        " AND (SELECT COUNT(*) FROM ProjFinalCost, BuildCost WHERE ProjFinalCost.lngClassID2 = "
        "Class2.lngClassID"
        " AND BuildCost.lngBuildCostID = ProjFinalCost.lngBuildCostID AND BuildCost.blnIsDetail = 1"
        " AND BuildCost.lngOrganizationID = ProjFinal.lngOrganizationID AND ProjFinalCost.blnIsBuild = 1) >= "
        "2"
        " ORDER BY Class2.strClassCode");
    ASSERT_FALSE(rs.Eof());
    code = rs[0].Text();
    id = rs[1].Int();
  }

  // The user picks the item's row on page 1 and chooses 分摊属性 from the 编辑 menu.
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
  Click(listWidget, QPoint(desktop::PxX(rows.ColPos(col) + rows.ColWidth(col) / 2),
                           desktop::PxY(rows.RowPos(row) + rows.RowHeight(row) / 2)));
  ASSERT_EQ(rows.Row(), row);
  bool chosen = false;
  {
    OnPopup popup([&](QMenu& menu) { chosen = ClickMenuItem(menu, QStringLiteral("分摊属性(&S)")); });
    ClickOn(*list->Find<ui::CommandButton>("cmdEAR", 0));
  }
  ASSERT_TRUE(chosen) << "分摊属性 is enabled for a detail item";
  R().SyncAll();
  Pump(20);
  R().SyncAll();

  ui::Form* window = LoadedForm("frmProjItemApportion");
  ASSERT_NE(window, nullptr) << "the menu opens the apportionment window";
  EXPECT_EQ(window->Caption(), "工程决算项目分摊属性");
  auto* item = window->Find<ui::ListText>("ltxtItem");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text().rfind(code + " ", 0), 0u) << item->Text();
  auto* sub = qobject_cast<QMdiSubWindow*>(R().ViewOf(*window)->Frame());
  ASSERT_NE(sub, nullptr);

  // The first detail line's construction-management fee is turned off.
  auto& g = *window->Find<ui::FlexGrid>("msgItem");
  ASSERT_EQ(g.TextMatrix(0, 4), "是否分摊建管费");
  int line = 0;
  for (int r = 1; r < g.Rows() && !line; ++r)
    if (g.TextMatrix(r, 1) == "1") line = r;
  ASSERT_GT(line, 0);
  ASSERT_EQ(g.TextMatrix(line, 4), "是");
  const std::string cost = g.TextMatrix(line, 0);
  TypeCell(*window, g, line, 4, "ltxtBuild", QStringLiteral("否"));
  EXPECT_EQ(g.TextMatrix(line, 4), "否");
  R().SyncAll();
  Pump(30);
  R().SyncAll();
  SaveShot(sub, QStringLiteral("item-apportion.png"));

  for (const std::string& b : boxes) ADD_FAILURE() << "message box: " << b;
  ClickOn(*window->Find<ui::CommandButton>("cmdArr", 0));
  R().SyncAll();
  EXPECT_EQ(LoadedForm("frmProjItemApportion"), nullptr) << "confirm saves and closes";
  sql::Resultset saved = Db().OpenResultset(
      "SELECT lngBuildCostID, blnIsBuild, blnIsAccount FROM ProjFinalCost WHERE lngClassID2 = " +
      std::to_string(id) + " AND lngBuildCostID = " + cost);
  ASSERT_FALSE(saved.Eof());
  EXPECT_EQ(saved[1].Int(), 0) << "the line no longer takes the fee";
  EXPECT_EQ(saved[2].Int(), 1) << "its financial expense is untouched";
  sql::Resultset summary = Db().OpenResultset(
      "SELECT ProjFinal.blnIsAppoBuild FROM ProjFinal, Organization WHERE ProjFinal.lngClassID2 = " +
      std::to_string(id) +
      " AND ProjFinal.lngOrganizationID = Organization.lngOrganizationID AND "
      "Organization.strOrganizationCode = "
      "'01-01'");
  ASSERT_FALSE(summary.Eof());
  EXPECT_EQ(summary[0].Int(), 1) << "another line still takes it";
}

}  // namespace
}  // namespace desktoptest
