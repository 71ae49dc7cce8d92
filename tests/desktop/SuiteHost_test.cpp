// The suite's desktop application on the offscreen platform: log in on a demo database, load the module
// library, open the item list through the module menu, and use the main window's menus and tool bar as a
// user does: commands reach the active child's MainControl, prints become PDF files, Exit closes it all.
// Qt keywords are off in this project (QT_NO_KEYWORDS), so any header may come first.
#include "sql/Connection.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "DemoDesktopTest.h"
#include "db/Demo.h"
#include "db/Schema.h"
#include "desktop/FormView.h"
#include "desktop/GridWidget.h"
#include "desktop/LoginDialog.h"
#include "desktop/MainFrame.h"
#include "desktop/PrinterSink.h"
#include "desktop/SuiteHost.h"
#include "desktop/SuiteShell.h"
#include "desktop/WaitWindow.h"
#include "host/MainControl.h"
#include "suite/BaseClassService.h"
#include "suite/ListGridSurface.h"
#include "suite/MainForm.h"
#include "suite/SmallServices.h"
#include "suite/WindowManager.h"
#include "ui/FlexGrid.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

class SuiteDesktop : public DemoDesktopTest {
 protected:
  void OpenItemList() {
    ASSERT_TRUE(host_->RunModuleCommand("frmProjectItemList_ShowMe"));
    R().SyncAll();
    ASSERT_NE(ItemList(), nullptr);
  }
  static ui::Form* ItemList() {
    for (ui::Form* f : ui::Forms())
      if (f->Name() == "frmProjectItemList" && f->IsLoaded()) return f;
    return nullptr;
  }
  desktop::MainFrame& Frame() { return host_->Frame(); }
  suite::MainForm& Main() { return host_->Session().Main(); }

  // The item of a menu of the main window's bar, as the user sees it when the menu opens.
  QAction* MenuItem(const QString& top, const QString& item) {
    for (QAction* t : Frame().menuBar()->actions()) {
      if (t->text() != top || !t->menu()) continue;
      Q_EMIT t->menu()->aboutToShow();
      for (QAction* a : t->menu()->actions())
        if (a->text() == item) return a;
    }
    return nullptr;
  }
  QAction* ToolButton(const QString& key) {
    for (QAction* a : Frame().ToolBar()->actions())
      if (a->objectName() == key) return a;
    return nullptr;
  }
  QMdiSubWindow* SubWindowOf(const ui::Form& f) {
    desktop::FormView* v = R().ViewOf(f);
    return v ? qobject_cast<QMdiSubWindow*>(v->Frame()) : nullptr;
  }
  // A key as the user presses it: to the focused widget of the active window (or the window itself),
  // shortcuts first, as the platform delivers it. False when no window has the keyboard.
  static bool UserKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target) return false;
    QTest::keyClick(target, key, modifiers);
    return true;
  }
  // The widget with the keyboard focus is in `w` (or is it).
  static bool HasKeyboard(const QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }

};

// A registered child window that counts the commands its MainControl receives.
struct CountingWindow : ui::Form {
  explicit CountingWindow(suite::WindowManager& windows) : ui::Form("frmCounting") {
    SetCaption("计数窗口");
    Move(600, 600, 4800, 3000);
    control = windows.RegisterChild(*this);
    control->EditEdit.Connect([this] { ++edits; });
    control->ToolRefresh.Connect([this] { ++refreshes; });
    control->ChildActive.Connect([this] { ++activations; });
  }
  std::shared_ptr<host::MainControl> control;
  int edits = 0, refreshes = 0, activations = 0;
};

TEST_F(SuiteDesktop, TheItemListOpensThroughTheModuleMenuAsAChildOfTheMainWindow) {
  Login();
  OpenItemList();
  ui::Form& list = *ItemList();

  // The main window: the host's menus, the module's menu, window and help; the tool bar; the login.
  QStringList tops;
  for (QAction* a : Frame().menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops, QStringList({"文件(&F)", "编辑(&E)", "工具(&T)", "在建工程(&J)", "窗口(&W)", "帮助(&H)"}));
  EXPECT_NE(MenuItem("在建工程(&J)", "建设成本及决算项目(&I)"), nullptr);
  EXPECT_NE(MenuItem("在建工程(&J)", "在建工程列表(&L)"), nullptr);
  ASSERT_NE(ToolButton("Refresh"), nullptr);
  EXPECT_TRUE(ToolButton("Refresh")->isEnabled());  // the list enabled it through SetToolBar
  EXPECT_TRUE(host_->Shell().StatusText().find("操作员：系统管理员") != std::string::npos);
  EXPECT_EQ(Frame().windowTitle().toStdString(), Main().Form().Caption());

  // The item list is the one child window, under its caption, and the active child of the host.
  QMdiSubWindow* sub = SubWindowOf(list);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isVisible());
  EXPECT_EQ(sub->windowTitle(), QStringLiteral("工程决算列表"));
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), sub);
  EXPECT_EQ(Main().ActiveForm(), &list);
  QAction* listed = MenuItem("窗口(&W)", "&1 工程决算列表");
  ASSERT_NE(listed, nullptr);
  EXPECT_TRUE(listed->isChecked());

  // The host's list grid is drawn inside the picture box, with the model's rows.
  auto* box = list.Find<ui::PictureBox>("pctDataGrid");
  ASSERT_NE(box, nullptr);
  suite::GridSurface* surface = suite::SurfaceOf(box->hWnd());
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(surface->SurfaceGrid().Rows(), 2);
  QWidget* picture = R().WidgetOf(*box);
  ASSERT_NE(picture, nullptr);
  desktop::GridWidget* drawn = nullptr;
  for (QWidget* w : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (auto* g = dynamic_cast<desktop::GridWidget*>(w)) drawn = g;
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->isVisible());
  EXPECT_EQ(drawn->pos(), box->BorderStyle() ? QPoint(2, 2) : QPoint(0, 0));  // inside the box's border
  EXPECT_EQ(drawn->size(), QSize(desktop::PxX(box->ScaleWidth()), desktop::PxY(box->ScaleHeight())));

  Pump(50);  // the tool bar lays its buttons out
  R().SyncAll();
  const QString file = OutputDir() + QStringLiteral("/kpsuite-main.png");
  ASSERT_TRUE(Frame().grab().save(file));
  std::printf("screenshot: %s\n", file.toStdString().c_str());
}

TEST_F(SuiteDesktop, AMaximisedChildWindowLaysItsControlsOutForItsNewSize) {
  Login();
  OpenItemList();
  ui::Form& list = *ItemList();
  auto* box = list.Find<ui::PictureBox>("pctDataGrid");
  ASSERT_NE(box, nullptr);
  const int before = box->Width();
  SubWindowOf(list)->showMaximized();
  R().SyncAll();
  Pump(20);
  R().SyncAll();
  EXPECT_EQ(list.WindowState(), ui::vbMaximized);
  EXPECT_EQ(desktop::PxX(list.ScaleWidth()), R().ViewOf(list)->width());
  EXPECT_EQ(desktop::PxY(list.ScaleHeight()), R().ViewOf(list)->height());
  EXPECT_GT(box->Width(), before);  // the window's Resize handler stretched the list
}

TEST_F(SuiteDesktop, ClicksAndKeysOnTheListGridGoThroughThePictureBox) {
  Login();
  OpenItemList();
  ui::Form& list = *ItemList();
  auto* box = list.Find<ui::PictureBox>("pctDataGrid");
  ASSERT_NE(box, nullptr);
  const ui::FlexGrid& grid = suite::SurfaceOf(box->hWnd())->SurfaceGrid();
  ASSERT_GT(grid.Rows(), 4);
  QWidget* picture = R().WidgetOf(*box);
  QWidget* drawn = nullptr;
  for (QWidget* w : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (dynamic_cast<desktop::GridWidget*>(w)) drawn = w;
  ASSERT_NE(drawn, nullptr);

  // A click on row 3 makes it current; the window's own handler then shows its code in the find box.
  const int row = 3, col = 3;
  const QPoint at(desktop::PxX(grid.ColPos(col) + grid.ColWidth(col) / 2),
                  desktop::PxY(grid.RowPos(row) + grid.RowHeight(row) / 2));
  Click(drawn, at);
  EXPECT_EQ(grid.Row(), row);
  auto* find = list.Find<ui::TextBox>("txtFind");
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->Text(), grid.TextMatrix(row, 2));
  // The arrow key moves the current row one down.
  Key(picture, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), row + 1);
  EXPECT_EQ(find->Text(), grid.TextMatrix(row + 1, 2));
}

TEST_F(SuiteDesktop, MenuAndToolBarCommandsReachTheActiveChildsMainControl) {
  Login();
  OpenItemList();
  CountingWindow counting(host_->Session().Windows());
  counting.Show();
  R().SyncAll();
  ASSERT_EQ(Main().ActiveForm(), &counting);
  Pump(20);

  // 编辑 / 修改 and the Refresh button go to the active child, the counting window.
  Main().mnuEditEdit().SetEnabled(true);
  Main().mnuToolRefresh().SetEnabled(true);
  Main().SetToolBar();
  R().SyncAll();
  QAction* edit = MenuItem("编辑(&E)", "修改(&E)");
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled());
  edit->trigger();
  EXPECT_EQ(counting.edits, 1);
  ASSERT_TRUE(ToolButton("Refresh")->isEnabled());
  ToolButton("Refresh")->trigger();
  EXPECT_EQ(counting.refreshes, 1);

  // The user activates the item list: the commands go there now (its refresh, not the counting window's).
  QMdiSubWindow* listSub = SubWindowOf(*ItemList());
  ASSERT_NE(listSub, nullptr);
  Frame().MdiArea()->setActiveSubWindow(listSub);
  R().SyncAll();
  EXPECT_EQ(Main().ActiveForm(), ItemList());
  ASSERT_TRUE(ToolButton("Refresh")->isEnabled());
  ToolButton("Refresh")->trigger();
  EXPECT_EQ(counting.refreshes, 1);

  // Back to the counting window; the user then activates it again while it is active: the host tells
  // it through ChildActive, as its own activation does not run.
  Frame().MdiArea()->setActiveSubWindow(SubWindowOf(counting));
  R().SyncAll();
  ASSERT_EQ(Main().ActiveForm(), &counting);
  Pump(20);
  const int before = counting.activations;
  Q_EMIT Frame().MdiArea()->subWindowActivated(SubWindowOf(counting));
  Pump(20);
  EXPECT_EQ(counting.activations, before + 1);
  counting.UnloadForm();
}

TEST_F(SuiteDesktop, AChildWindowClosedWithEscapeLeavesTheKeyboardWithTheMainWindow) {
  Login();
  OpenItemList();
  Frame().activateWindow();
  Pump(20);
  ASSERT_EQ(QApplication::activeWindow(), &Frame());
  ASSERT_TRUE(HasKeyboard(SubWindowOf(*ItemList())));

  ASSERT_TRUE(UserKey(Qt::Key_Escape));  // the list unloads itself on Esc
  Pump(20);
  ASSERT_EQ(ItemList(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), &Frame());
  EXPECT_TRUE(HasKeyboard(&Frame()));

  // Alt+J opens the module's menu at once, without a click first.
  ASSERT_TRUE(UserKey(Qt::Key_J, Qt::AltModifier));
  Pump(20);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("在建工程(&J)"));
  menu->close();
  Pump(20);
}

TEST_F(SuiteDesktop, AChildWindowClosedWithEscapeActivatesTheNextChild) {
  Login();
  OpenItemList();
  CountingWindow counting(host_->Session().Windows());
  counting.Show();
  R().SyncAll();
  Frame().activateWindow();
  Pump(20);
  Frame().MdiArea()->setActiveSubWindow(SubWindowOf(*ItemList()));
  Pump(20);
  ASSERT_EQ(Main().ActiveForm(), ItemList());
  ASSERT_TRUE(HasKeyboard(SubWindowOf(*ItemList())));
  int activated = 0;
  counting.Activate.Connect([&] { ++activated; });

  ASSERT_TRUE(UserKey(Qt::Key_Escape));
  Pump(20);
  ASSERT_EQ(ItemList(), nullptr);
  // The counting window is the active child, for the model and on screen, and has the keyboard.
  EXPECT_EQ(ui::ActiveForm(), &counting);
  EXPECT_EQ(Main().ActiveForm(), &counting);
  EXPECT_EQ(activated, 1);  // its Activate ran, as when the user activates it
  ASSERT_NE(SubWindowOf(counting), nullptr);
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), SubWindowOf(counting));
  EXPECT_EQ(QApplication::activeWindow(), &Frame());
  EXPECT_TRUE(HasKeyboard(SubWindowOf(counting)));
  counting.UnloadForm();
  R().SyncAll();
  EXPECT_TRUE(HasKeyboard(&Frame()));
}

TEST_F(SuiteDesktop, PrintingTheListWritesAPdfFile) {
  Login();
  OpenItemList();
  QAction* print = MenuItem("文件(&F)", "打印(&P)");
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(print->isEnabled());
  print->trigger();
  ASSERT_EQ(host_->Printer().Files().size(), 1u);
  const fs::path pdf = host_->Printer().Files()[0];
  EXPECT_EQ(pdf.parent_path(), dir_ / "prints");
  EXPECT_EQ(pdf.filename(), "print-3471-1.pdf");  // page 0's report number
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  std::ifstream in(pdf, std::ios::binary);
  std::string magic(5, '\0');
  in.read(magic.data(), 5);
  EXPECT_EQ(magic, "%PDF-");
  EXPECT_NE(host_->Shell().StatusText().find("已打印到"), std::string::npos);
  // A second print never overwrites the first.
  print->trigger();
  ASSERT_EQ(host_->Printer().Files().size(), 2u);
  EXPECT_EQ(fs::path(host_->Printer().Files()[1]).filename(), "print-3471-2.pdf");
}

TEST_F(SuiteDesktop, ExitClosesTheChildWindowsAndTheMainWindow) {
  Login();
  OpenItemList();
  QAction* exit = MenuItem("文件(&F)", "退出(&X)");
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  Pump(20);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(ItemList(), nullptr);
}

TEST_F(SuiteDesktop, TheHostsWaitWindowAndScrollBarsAreTheDesktops) {
  Login();
  suite::WaitWindow& wait = host_->Session().BaseClass().Wait();
  wait.PleaseWait();
  EXPECT_TRUE(App().WaitWindow().IsShown());
  wait.Unload();
  EXPECT_FALSE(App().WaitWindow().IsShown());
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  EXPECT_EQ(host_->Session().Env().ScrollBarWidth(), desktop::TwipsX(bar));
  EXPECT_EQ(host_->Session().Env().ScrollBarHeight(), desktop::TwipsY(bar));
}

TEST_F(SuiteDesktop, HelpShowsTheActiveWindowsTopic) {
  Login();
  OpenItemList();
  int context = 0;
  EXPECT_EQ(host_->Shell().HelpTopic(&context), "工程决算列表");
  EXPECT_EQ(context, 94001);
}

TEST_F(SuiteDesktop, RefusedLoginsLeaveNothingOpen) {
  suite::LoginRequest login;
  login.OperatorCode = "001";
  login.OrganizationCode = "01-01";
  login.LoginDate = "1990-01-01";  // outside the periods
  EXPECT_THROW(host_->Open(db_, login), suite::LoginError);
  EXPECT_FALSE(host_->IsOpen());
  login.LoginDate.clear();
  EXPECT_THROW(host_->Open((dir_ / "missing.kpdb").string(), login), std::runtime_error);
  EXPECT_FALSE(host_->IsOpen());
  const fs::path junk = dir_ / "junk.kpdb";
  std::ofstream(junk) << "not a database";
  EXPECT_THROW(host_->Open(junk.string(), login), std::runtime_error);
  EXPECT_FALSE(host_->IsOpen());
  host_->Open(db_, login);
  EXPECT_TRUE(host_->IsOpen());
}

TEST_F(SuiteDesktop, LoginChoicesComeFromTheDatabase) {
  const desktop::LoginChoices c = desktop::ReadLoginChoices(db_);
  ASSERT_EQ(c.organizations.size(), 3u);
  ASSERT_EQ(c.operators.size(), 2u);
  EXPECT_EQ(c.operators[0].code, "001");
  ASSERT_NE(desktop::DefaultOrganization(c), nullptr);
  EXPECT_EQ(desktop::DefaultOrganization(c)->code, "01-01");  // the first one without branches
  ASSERT_NE(desktop::FindOrganization(c, "01-02"), nullptr);
  EXPECT_EQ(desktop::FindOrganization(c, "01-02")->name, "华建实业集团第二分公司");
  ASSERT_NE(desktop::FindOrganization(c, "1"), nullptr);  // an ID
  EXPECT_EQ(desktop::FindOrganization(c, "1")->code, "01");
  EXPECT_EQ(desktop::FindOrganization(c, "99"), nullptr);
  EXPECT_TRUE(desktop::ReadLoginChoices((dir_ / "missing.kpdb").string()).organizations.empty());
}

TEST_F(SuiteDesktop, TheLoginDialogKeepsItsInputWhenTheLoginIsRefused) {
  desktop::LoginDialog dialog;
  dialog.SetDatabase(db_);
  dialog.SetOperator("002");
  dialog.SetOrganization("01-02");
  dialog.SetLoginDate("1990-01-01");
  int tries = 0;
  dialog.TryLogin = [&](const std::string& file, const suite::LoginRequest& login) {
    ++tries;
    host_->Open(file, login);
  };
  dialog.show();
  QString shown;
  Later(50, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  dialog.accept();
  EXPECT_EQ(tries, 1);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("登录日期“1990-01-01”不在会计期间内"))) << shown.toStdString();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(dialog.Request().OperatorCode, "002");
  EXPECT_EQ(dialog.Request().OrganizationCode, "01-02");

  dialog.findChild<QDateEdit*>("dtpLoginDate")->setDate(QDate::currentDate());
  dialog.accept();
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(host_->IsOpen());
  EXPECT_NE(host_->Shell().StatusText().find("张会计"), std::string::npos);
}

}  // namespace
}  // namespace desktoptest
