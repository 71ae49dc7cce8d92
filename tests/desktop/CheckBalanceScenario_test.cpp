// The balance checks on the desktop, as a user runs them before the final accounts: log in on a fresh
// demo database, open the item list, and choose 平衡检查 from the list's 编辑 menu, on page 1 the
// asset-investment check and on page 0 the account check. Both open modal over the list; a header click
// sorts the asset check by its book amounts. Screenshots go to the build's screenshot folder.
#include <QMenu>
#include <cstdlib>
#include <string>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "desktop/Metrics.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"

namespace desktoptest {
namespace {

class CheckBalanceScenario : public DemoDesktopTest {
 protected:
  void OpenItemList() {
    Login("01-01");
    ASSERT_TRUE(host_->RunModuleCommand("frmProjectItemList_ShowMe"));
    R().SyncAll();
    list_ = LoadedForm("frmProjectItemList");
    ASSERT_NE(list_, nullptr);
  }
  void ShowPage(int page) {
    auto* pages = list_->Find<ui::TabControl>("sstPages");
    ASSERT_NE(pages, nullptr);
    ClickTab(*pages, page);
    ASSERT_EQ(pages->Tab(), page);
  }
  // Clicks the list's "编辑" button and, in the menu it pops up, the item with this caption.
  void EditMenu(const QString& caption) {
    bool chosen = false;
    {
      OnPopup popup([&](QMenu& menu) { chosen = ClickMenuItem(menu, caption); });
      ClickOn(*list_->Find<ui::CommandButton>("cmdEAR", 0));
    }
    EXPECT_TRUE(chosen) << "no enabled menu item " << caption.toStdString();
    R().SyncAll();
  }

  // A click on a header cell of a drawn grid.
  static void ClickHeader(ui::FlexGrid& g, int col) {
    QWidget* w = R().WidgetOf(g);
    ASSERT_NE(w, nullptr);
    Click(w, QPoint(desktop::PxX(g.ColPos(col) + g.ColWidth(col) / 2), desktop::PxY(g.RowHeight(0) / 2)));
    R().SyncAll();
  }
  static std::string Column(const ui::FlexGrid& g, int col) {
    std::string out;
    for (int r = 1; r < g.Rows(); ++r) out += g.TextMatrix(r, col) + ";";
    return out;
  }

  ui::Form* list_ = nullptr;
};

TEST_F(CheckBalanceScenario, TheAssetCheckOpensFromTheItemListAndSortsByAHeaderClick) {
  OpenItemList();
  ShowPage(1);
  bool checked = false;
  {
    OnForm check("frmProjFixedCheckBalance", [&](ui::Form& w) {
      EXPECT_EQ(w.Caption(), "工程决算项目资产投资平衡检查");
      EXPECT_TRUE(w.IsModal());
      auto& g = *w.Find<ui::FlexGrid>("msgAccount");
      // The demo's books match its asset details: every row of the organization's detail projects balances.
      ASSERT_GT(g.Rows(), 10);
      EXPECT_EQ(g.TextMatrix(0, 1), "工程编码↑");
      for (int r = 1; r < g.Rows(); ++r) EXPECT_EQ(g.TextMatrix(r, 8), "平衡") << r;
      EXPECT_TRUE(w.Find<ui::CommandButton>("cmdPrint")->Enabled());
      R().SyncAll();
      Pump(30);
      R().SyncAll();
      SaveShot(R().ViewOf(w)->Frame()->window(), QStringLiteral("fixed-check-balance.png"));

      // The book amounts sort as numbers, up and then down.
      ClickHeader(g, 5);
      EXPECT_EQ(g.TextMatrix(0, 5), "账面金额↑");
      EXPECT_EQ(g.TextMatrix(0, 1), "工程编码");
      double last = -1;
      for (int r = 1; r < g.Rows(); ++r) {
        const double v = g.TextMatrix(r, 5).empty() ? 0 : std::atof(g.TextMatrix(r, 5).c_str());
        EXPECT_GE(v, last) << r;
        last = v;
      }
      const std::string up = Column(g, 5);
      ClickHeader(g, 5);
      EXPECT_EQ(g.TextMatrix(0, 5), "账面金额↓");
      EXPECT_NE(Column(g, 5), up);
      ClickOn(*w.Find<ui::CommandButton>("cmdCancel"));
      checked = true;
    });
    EditMenu(QStringLiteral("平衡检查(&V)"));
  }
  EXPECT_TRUE(checked);
  EXPECT_EQ(LoadedForm("frmProjFixedCheckBalance"), nullptr) << "closed";
  EXPECT_EQ(LoadedForm("frmProjectItemList"), list_) << "the list stays open";
}

TEST_F(CheckBalanceScenario, TheAccountCheckOfTheDemoIsEmpty) {
  OpenItemList();
  ShowPage(0);
  bool checked = false;
  {
    OnForm check("frmProjectCheckBalance", [&](ui::Form& w) {
      EXPECT_EQ(w.Caption(), "平衡检查");
      EXPECT_EQ(w.Find<ui::Label>("lblNote")->Caption(),
                "以下会计科目有工程决算项目，但是在建设成本项目中没有指定该科目，请仔细检查！");
      // Every account the demo keeps by project is linked to a cost item of the organization.
      EXPECT_EQ(w.Find<ui::FlexGrid>("msgAccount")->Rows(), 1);
      EXPECT_FALSE(w.Find<ui::CommandButton>("cmdPrint")->Enabled());
      R().SyncAll();
      Pump(30);
      R().SyncAll();
      SaveShot(R().ViewOf(w)->Frame()->window(), QStringLiteral("account-check-balance.png"));
      ClickOn(*w.Find<ui::CommandButton>("cmdCancel"));
      checked = true;
    });
    EditMenu(QStringLiteral("平衡检查(&K)"));
  }
  EXPECT_TRUE(checked);
  EXPECT_EQ(LoadedForm("frmProjectCheckBalance"), nullptr) << "closed";
}

}  // namespace
}  // namespace desktoptest
