// Final-account items on the desktop, as a user works with them: log in on a fresh demo database, open
// the item list through the module menu, and go from there by clicks and typing on the rendered windows:
// the import of a total project through the list's 编辑 menu, and the item card of a listed item.
// Screenshots go to the build's desktop_test_output folder.
#include <QMdiSubWindow>
#include <filesystem>
#include <map>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "db/Demo.h"
#include "db/Schema.h"
#include "db/SuiteDatabase.h"
#include "desktop/GridWidget.h"
#include "desktop/MainFrame.h"
#include "desktop/SuiteHost.h"
#include "sql/Connection.h"
#include "suite/ListGridSurface.h"
#include "suite/MainForm.h"
#include "ui/CalEdit.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/PictureBox.h"
#include "ui/TEdit.h"
#include "ui/TextBox.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

class ItemScenarios : public DemoDesktopTest {
 protected:
  void TearDown() override {
    conn_.reset();
    DemoDesktopTest::TearDown();
  }

  // Logs in on organization 01-01 and opens the item list on its page 1, clicking the page's tab.
  void OpenFinalAccountItems() {
    Login("01-01");
    ASSERT_TRUE(host_->RunModuleCommand("frmProjectItemList_ShowMe"));
    R().SyncAll();
    list_ = LoadedForm("frmProjectItemList");
    ASSERT_NE(list_, nullptr);
    auto* pages = list_->Find<ui::TabControl>("sstPages");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->TabCaption(1), "工程决算项目");
    ClickTab(*pages, 1);
    ASSERT_EQ(pages->Tab(), 1);
    org_ = Number("SELECT lngOrganizationID AS N FROM Organization WHERE strOrganizationCode = '01-01'");
  }

  // The list drawn into the item list's picture box, and the widget it is drawn on.
  const ui::FlexGrid& ListRows() {
    auto* box = list_->Find<ui::PictureBox>("pctDataGrid");
    suite::GridSurface* surface = box ? suite::SurfaceOf(box->hWnd()) : nullptr;
    if (!surface) throw std::runtime_error("the item list draws no grid");
    return surface->SurfaceGrid();
  }
  QWidget* ListWidget() {
    QWidget* picture = R().WidgetOf(*list_->Find<ui::PictureBox>("pctDataGrid"));
    if (!picture) return nullptr;
    for (QWidget* w : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (dynamic_cast<desktop::GridWidget*>(w)) return w;
    return nullptr;
  }
  // The list column under this caption (perhaps followed by a sort arrow), -1 when none.
  int ListColumn(const std::string& caption) {
    const ui::FlexGrid& g = ListRows();
    for (int c = 0; c < g.Cols(); ++c)
      if (g.TextMatrix(0, c).rfind(caption, 0) == 0) return c;
    return -1;
  }
  // Item code -> project type as page 1 lists them.
  std::map<std::string, std::string> ListedItems() {
    const ui::FlexGrid& g = ListRows();
    const int code = ListColumn("项目编号"), type = ListColumn("项目类型");
    std::map<std::string, std::string> out;
    if (code < 0 || type < 0) return out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out[g.TextMatrix(r, code)] = g.TextMatrix(r, type);
    return out;
  }
  // The row and column of the list cell that reads `text`; false when none.
  bool FindCell(const std::string& text, int& row, int& col) {
    const ui::FlexGrid& g = ListRows();
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
      for (int c = 2; c < g.Cols(); ++c)
        if (g.TextMatrix(r, c) == text) {
          row = r, col = c;
          return true;
        }
    return false;
  }
  // Clicks the "编辑" button of the item list and, in the menu it pops up, the item with this caption.
  void EditMenu(const QString& caption) {
    bool chosen = false;
    {
      OnPopup popup([&](QMenu& menu) { chosen = ClickMenuItem(menu, caption); });
      ClickOn(*list_->Find<ui::CommandButton>("cmdEAR", 0));
    }
    EXPECT_TRUE(chosen) << "no enabled menu item " << caption.toStdString();
    R().SyncAll();
  }

  // Reads of the database the session writes, on a connection of their own.
  sql::Connection& Db() {
    if (!conn_) conn_ = db::OpenSuiteDatabase(db_, db::Access::Read);
    return *conn_;
  }
  int64_t Number(const std::string& query) {
    sql::Resultset rs = Db().OpenResultset(query);
    return rs.Eof() ? -1 : rs["N"].Int();
  }
  std::string Org() const { return std::to_string(org_); }

  desktop::MainFrame& Frame() { return host_->Frame(); }

  std::unique_ptr<sql::Connection> conn_;
  ui::Form* list_ = nullptr;
  int64_t org_ = 0;
};

// One classification item of the total project the demo leaves unimported.
struct ClassItem {
  std::string code, name;
  int level;
};

TEST_F(ItemScenarios, ImportingTheUnimportedTotalProjectListsItsItemsOnPageOne) {
  OpenFinalAccountItems();
  ASSERT_FALSE(HasFatalFailure());

  // The total project nobody imported, with its items in code order.
  std::string total;
  {
    sql::Resultset rs = Db().OpenResultset(
        "SELECT strClassCode FROM Class2 WHERE intLevel = 1 AND lngClassID NOT IN "
        "(SELECT lngClassID2 FROM ProjFinal) ORDER BY strClassCode");
    ASSERT_FALSE(rs.Eof());
    total = rs[0].Text();
  }
  std::vector<ClassItem> items;
  {
    sql::Resultset rs = Db().OpenResultset(
        "SELECT strClassCode,strClassName,intLevel FROM Class2 WHERE strClassCode = '" +
        total + "' OR strClassCode LIKE '" + total + "-%' ORDER BY strClassCode");
    for (; !rs.Eof(); rs.MoveNext())
      items.push_back({rs[0].Text(), rs[1].Text(), static_cast<int>(rs[2].Int())});
  }
  ASSERT_GT(items.size(), 5u);
  auto named = [&](const std::string& code) {
    for (const ClassItem& i : items)
      if (i.code == code) return i.code + " " + i.name;
    return code + " ?";
  };
  // Its direct children: the detail ones that are not comprehensive costs become single-item projects
  // (the non-detail ones are single-item projects anyway), the comprehensive costs are the management fee
  // and the interest.
  std::vector<std::string> singles, costs;
  for (const ClassItem& i : items) {
    if (i.level != 2) continue;
    if (i.name == "建设单位管理费" || i.name == "建设期借款利息")
      costs.push_back(i.code);
    else
      singles.push_back(i.code);
  }
  ASSERT_EQ(costs.size(), 2u);
  const std::map<std::string, std::string> before = ListedItems();
  ASSERT_FALSE(before.empty()) << "page 1 lists the organization's imported items";
  EXPECT_EQ(before.count(total), 0u);

  bool finished = false;
  OnForm dialog("frmProjectIn", [&](ui::Form& dlg) {
    EXPECT_EQ(dlg.Caption(), "引入工程决算项目");
    auto& tabs = *dlg.Find<ui::TabControl>("SSTab1");
    auto list = [&](const char* name, int tab) -> ui::ListBox& { return *dlg.Find<ui::ListBox>(name, tab); };
    auto button = [&](int index) -> ui::CommandButton& { return *dlg.Find<ui::CommandButton>("cmdCheck", index); };

    // Tab 0: the total project goes over to the chosen ones.
    ASSERT_TRUE(ClickEntry(list("lstCanSelect", 0), total + " "));
    ClickOn(button(0));
    ASSERT_GE(EntryIndex(list("lstSelected", 0), total + " "), 0) << "moved into the chosen total projects";

    // Tab 1: its single-item projects; the non-detail children are chosen already, the detail ones are added.
    ClickTab(tabs, 1);
    ASSERT_EQ(tabs.Tab(), 1);
    ASSERT_TRUE(ChooseComboEntry(*dlg.Find<ui::ComboBox>("cboInput"), total + " "));
    for (const std::string& code : singles) {
      if (EntryIndex(list("lstSelected", 1), code + " ") >= 0) continue;
      ASSERT_TRUE(ClickEntry(list("lstCanSelect", 1), code + " ")) << code;
      ClickOn(button(4));
    }
    for (const std::string& code : singles)
      EXPECT_GE(EntryIndex(list("lstSelected", 1), code + " "), 0) << named(code) << " is a single-item project";
    for (const std::string& code : costs)
      EXPECT_GE(EntryIndex(list("lstCanSelect", 1), code + " "), 0) << named(code) << " stays available";

    // Tab 2: the management fee and the interest are comprehensive costs.
    ClickTab(tabs, 2);
    ASSERT_EQ(tabs.Tab(), 2);
    for (const std::string& code : costs) {
      ASSERT_TRUE(ClickEntry(list("lstCanSelect", 2), code + " ")) << code;
      ClickOn(button(8));
      EXPECT_GE(EntryIndex(list("lstSelected", 2), code + " "), 0) << named(code);
    }
    R().SyncAll();
    SaveShot(R().ViewOf(dlg)->Frame()->window(), QStringLiteral("item-import-dialog.png"));

    ClickOn(*dlg.Find<ui::CommandButton>("cmdOkCancel", 0));
    finished = true;
  });
  EditMenu(QStringLiteral("引入工程决算项目(&A)"));
  ASSERT_TRUE(dialog.Ran() && finished) << "the import was done to the end";
  EXPECT_EQ(LoadedForm("frmProjectIn"), nullptr) << "the dialog closed when confirmed";

  // The list reloaded: page 1 shows every item of the total project besides what it showed before.
  std::map<std::string, std::string> after = ListedItems();
  EXPECT_EQ(after.size(), before.size() + items.size());
  for (const ClassItem& i : items) EXPECT_EQ(after.count(i.code), 1u) << i.code << " listed";
  for (const auto& [code, type] : before) EXPECT_EQ(after[code], type) << code << " still listed";
  EXPECT_EQ(after[total], "总工程");
  for (const std::string& code : singles) EXPECT_EQ(after[code], "单项工程") << code;
  for (const std::string& code : costs) EXPECT_EQ(after[code], "综合费用") << code;

  // The database: one ProjFinal row per item with its project type, one cost line per active detail
  // construction-cost item of the organization.
  std::map<std::string, int> types;
  {
    sql::Resultset rs = Db().OpenResultset(
        "SELECT Class2.strClassCode, ProjFinal.bytProjectType FROM ProjFinal, Class2 WHERE "
        "ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
        Org() + " AND (Class2.strClassCode = '" + total + "' OR Class2.strClassCode LIKE '" + total + "-%')");
    for (; !rs.Eof(); rs.MoveNext()) types[rs[0].Text()] = static_cast<int>(rs[1].Int());
  }
  ASSERT_EQ(types.size(), items.size());
  for (const ClassItem& i : items) {
    int want = 3;
    if (i.code == total) want = 1;
    for (const std::string& s : singles)
      if (i.code == s) want = 2;
    for (const std::string& c : costs)
      if (i.code == c) want = 4;
    EXPECT_EQ(types[i.code], want) << i.code;
  }
  const int64_t costItems = Number(
      "SELECT Count(*) AS N FROM BuildCost WHERE blnIsInActive = 0 AND blnIsDetail = 1 AND lngOrganizationID = " +
      Org());
  ASSERT_GT(costItems, 0);
  EXPECT_EQ(Number("SELECT Count(*) AS N FROM ProjFinalCost, Class2 WHERE ProjFinalCost.lngClassID2 = "
                   "Class2.lngClassID AND (Class2.strClassCode = '" +
                   total + "' OR Class2.strClassCode LIKE '" + total + "-%')"),
            costItems * static_cast<int64_t>(items.size()));

  // The main window afterwards: the user maximises the list and clicks the imported total project.
  auto* sub = qobject_cast<QMdiSubWindow*>(R().ViewOf(*list_)->Frame());
  ASSERT_NE(sub, nullptr);
  sub->showMaximized();
  R().SyncAll();
  Pump(20);
  R().SyncAll();
  int row = 0, col = 0;
  ASSERT_TRUE(FindCell(total, row, col));
  QWidget* rows = ListWidget();
  ASSERT_NE(rows, nullptr);
  const ui::FlexGrid& g = ListRows();
  for (int notch = 0; notch < 40 && !g.RowIsVisible(row); ++notch) Wheel(rows, rows->rect().center(), -120);
  ASSERT_TRUE(g.RowIsVisible(row));
  Click(rows, QPoint(desktop::PxX(g.ColPos(col) + g.ColWidth(col) / 2),
                     desktop::PxY(g.RowPos(row) + g.RowHeight(row) / 2)));
  EXPECT_EQ(g.Row(), row);
  Pump(50);
  R().SyncAll();
  SaveShot(&Frame(), QStringLiteral("item-import.png"));
}

TEST_F(ItemScenarios, TheItemCardOpensFromTheListAndSavesTheGeneralPage) {
  OpenFinalAccountItems();
  ASSERT_FALSE(HasFatalFailure());

  // The organization's total project: a listed item with a filled card.
  std::string code;
  int64_t id = 0;
  {
    sql::Resultset rs = Db().OpenResultset(
        "SELECT Class2.strClassCode, Class2.lngClassID FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = "
        "Class2.lngClassID AND ProjFinal.bytProjectType = 1 AND ProjFinal.lngOrganizationID = " +
        Org() + " ORDER BY Class2.strClassCode");
    ASSERT_FALSE(rs.Eof());
    code = rs[0].Text();
    id = rs[1].Int();
  }
  const auto column = [&](const char* name) {
    sql::Resultset rs = Db().OpenResultset(std::string("SELECT ") + name + " FROM ProjFinal WHERE lngClassID2 = " +
                                           std::to_string(id) + " AND lngOrganizationID = " + Org());
    return rs.Eof() ? std::string("<no row>") : rs[0].Text();
  };
  const std::string oldAddress = column("strAddress");
  const std::string property = column("strItemProperty");

  // The user picks the item's row.
  int row = 0, col = 0;
  ASSERT_TRUE(FindCell(code, row, col)) << code << " is listed on page 1";
  const ui::FlexGrid& g = ListRows();
  QWidget* rows = ListWidget();
  ASSERT_NE(rows, nullptr);
  Click(rows, QPoint(desktop::PxX(g.ColPos(col) + g.ColWidth(col) / 2),
                     desktop::PxY(g.RowPos(row) + g.RowHeight(row) / 2)));
  ASSERT_EQ(g.Row(), row);

  const QString address = QStringLiteral("上海市浦东新区张江高科技园区碧波路690号");
  bool finished = false;
  OnForm dialog("frmProjectItemPropertiy", [&](ui::Form& card) {
    EXPECT_EQ(card.Caption(), "工程决算项目属性");
    auto* tabs = card.Find<ui::TabControl>("sstItem");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->Tab(), 0);
    auto* name = card.Find<ui::TextBox>("txtName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text().rfind(code + " ", 0), 0u) << name->Text();
    auto* where = card.Find<ui::TEdit>("txtItem", 2);
    auto* area = card.Find<ui::CalEdit>("curItem", 0);
    ASSERT_NE(where, nullptr);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(where->Text(), oldAddress);

    ReplaceText(*where, address);
    EXPECT_EQ(where->Text(), address.toStdString());
    ReplaceText(*area, QStringLiteral("12345.5"));
    EXPECT_EQ(area->Text(), "12345.5");
    R().SyncAll();
    Pump(30);
    R().SyncAll();
    SaveShot(R().ViewOf(card)->Frame()->window(), QStringLiteral("item-card.png"));

    ClickOn(*card.Find<ui::CommandButton>("cmdArr", 0));
    finished = true;
  });
  EditMenu(QStringLiteral("工程属性(&K)"));
  ASSERT_TRUE(dialog.Ran() && finished) << "the card was edited to the end";
  EXPECT_EQ(LoadedForm("frmProjectItemPropertiy"), nullptr) << "the card closed when confirmed";

  EXPECT_EQ(column("strAddress"), address.toStdString());
  EXPECT_EQ(column("dblDesignArea"), "12345.5");
  EXPECT_EQ(column("strItemProperty"), property) << "the rest of the page is saved as it was";
  EXPECT_EQ(LoadedForm("frmProjectItemList"), list_) << "the list stays open";
}

}  // namespace
}  // namespace desktoptest
