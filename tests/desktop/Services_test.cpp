// The desktop's services and windows: message boxes, modal forms, the close box, timers, the please-wait
// note, grid overlay lines, and the main window with its menus and MDI children.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

#include "DesktopTest.h"
#include "desktop/FormView.h"
#include "desktop/MainFrame.h"
#include "desktop/MessageBoxes.h"
#include "desktop/ShellModel.h"
#include "desktop/WaitWindow.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/Services.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"

namespace desktoptest {
namespace {

TEST_F(DesktopTest, MessageBoxFlagsGiveIconButtonsDefaultAndEscape) {
  struct Case {
    int flags;
    QMessageBox::Icon icon;
    std::vector<int> buttons;
    int defaultCode, escapeCode;  // 0 = none set
  };
  const Case cases[] = {
      {0, QMessageBox::NoIcon, {ui::vbOK}, ui::vbOK, ui::vbOK},
      {16, QMessageBox::Critical, {ui::vbOK}, ui::vbOK, ui::vbOK},
      {48 + 8192, QMessageBox::Warning, {ui::vbOK}, ui::vbOK, ui::vbOK},
      {64, QMessageBox::Information, {ui::vbOK}, ui::vbOK, ui::vbOK},
      {33, QMessageBox::Question, {ui::vbOK, ui::vbCancel}, ui::vbOK, ui::vbCancel},
      {35, QMessageBox::Question, {ui::vbYes, ui::vbNo, ui::vbCancel}, ui::vbYes, ui::vbCancel},
      {36 + 256, QMessageBox::Question, {ui::vbYes, ui::vbNo}, ui::vbNo, 0},
      {8228, QMessageBox::Question, {ui::vbYes, ui::vbNo}, ui::vbYes, 0},
      {2 + 512, QMessageBox::NoIcon, {ui::vbAbort, ui::vbRetry, ui::vbIgnore}, ui::vbIgnore, 0},
      {5, QMessageBox::NoIcon, {ui::vbRetry, ui::vbCancel}, ui::vbRetry, ui::vbCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    std::unique_ptr<QMessageBox> box(desktop::MessageBoxes::Build("text", c.flags, "caption", nullptr));
    EXPECT_EQ(box->icon(), c.icon);
    std::vector<int> codes;
    for (QAbstractButton* b : box->buttons()) codes.push_back(b->property("vbCode").toInt());
    std::sort(codes.begin(), codes.end());
    std::vector<int> want = c.buttons;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(codes, want);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->property("vbCode").toInt(), c.defaultCode);
    if (c.escapeCode) {
      ASSERT_NE(box->escapeButton(), nullptr);
      EXPECT_EQ(box->escapeButton()->property("vbCode").toInt(), c.escapeCode);
    }
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
  }
  EXPECT_EQ(desktop::MessageBoxes::ButtonText(ui::vbNo), QStringLiteral("否(&N)"));
}

TEST_F(DesktopTest, MessageBoxAnsweredWithEscOrEnter) {
  // Esc on an OK/Cancel box is Cancel; Enter presses the default button (the second one here).
  Later(50, [] { Key(QApplication::activeModalWidget(), Qt::Key_Escape); });
  EXPECT_EQ(ui::MsgBox("继续吗？", ui::vbOKCancel + ui::vbQuestion, "询问"), ui::vbCancel);
  Later(50, [] { Key(QApplication::activeModalWidget(), Qt::Key_Return, QStringLiteral("\r")); });
  EXPECT_EQ(ui::MsgBox("保存吗？", ui::vbYesNo + ui::vbDefaultButton2), ui::vbNo);
}

struct Dialog : ui::Form {
  Dialog() : ui::Form("frmDialog") {
    SetCaption("对话框");
    Move(0, 0, 4200, 3300);
    txt.Move(120, 120, 2000, 300);
    cmdOK.SetCaption("确定");
    cmdOK.Move(120, 600, 1000, 360);
    cmdOK.Click.Connect([this] { UnloadForm(); });
    QueryUnload.Connect([this](bool& cancel, int mode) {
      modes.push_back(mode);
      cancel = refuse;
    });
  }
  ui::TextBox txt{this, "txt"};
  ui::CommandButton cmdOK{this, "cmdOK"};
  std::vector<int> modes;
  bool refuse = false;
};

TEST_F(DesktopTest, ShowModalRunsUntilTheFormIsUnloaded) {
  Dialog dlg;
  bool wasModal = false;
  int depth = 0;
  Later(50, [&] {
    desktop::FormView* v = R().ViewOf(dlg);
    ASSERT_NE(v, nullptr);
    wasModal = v->isVisible() && v->windowModality() == Qt::ApplicationModal;
    depth = R().ModalDepth();
    Type(W(dlg.txt), QStringLiteral("abc"));
    Click(R().WidgetOf(dlg.cmdOK));
  });
  dlg.ShowModal();
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(R().ModalDepth(), 0);
  EXPECT_FALSE(dlg.IsLoaded());
  EXPECT_EQ(dlg.txt.Text(), "abc");
  EXPECT_EQ(R().ViewOf(dlg), nullptr);
}

TEST_F(DesktopTest, TheCloseBoxAsksTheFormWhichMayRefuse) {
  Dialog dlg;
  dlg.refuse = true;
  dlg.Show();
  R().SyncAll();
  desktop::FormView* v = R().ViewOf(dlg);
  ASSERT_NE(v, nullptr);
  v->close();
  EXPECT_EQ(dlg.modes, std::vector<int>{ui::vbFormControlMenu});
  EXPECT_TRUE(dlg.IsLoaded());
  EXPECT_TRUE(v->isVisible());
  dlg.refuse = false;
  v->close();
  EXPECT_FALSE(dlg.IsLoaded());
  EXPECT_EQ(R().ViewOf(dlg), nullptr);
}

TEST_F(DesktopTest, TheRenderersClockFiresTheFormsTimers) {
  Dialog dlg;
  ui::Timer tmr(&dlg, "tmr");
  int ticks = 0;
  tmr.Tick.Connect([&] { ++ticks; });
  tmr.SetInterval(20);
  dlg.Show();
  Pump(200);
  EXPECT_GE(ticks, 2);
  tmr.SetEnabled(false);
}

TEST_F(DesktopTest, ChangeNoticesUpdateOnlyWhatChangedAndIdleCostsNoSyncs) {
  Dialog dlg;
  ui::Label other(&dlg, "lblOther");
  other.Move(120, 1200, 2000, 300);
  other.SetCaption("其他");
  dlg.Show();
  R().SyncAll();
  Pump(50);  // what showing the window set off (the model learns where the window opened)
  const int idle = R().SyncCount();
  Pump(300);
  EXPECT_EQ(R().SyncCount(), idle);  // nothing changed: nothing polls

  // A burst of setters is one sync from the event loop, with nobody calling SyncAll.
  for (int i = 0; i <= 100; ++i) dlg.txt.SetText(std::to_string(i));
  EXPECT_EQ(R().SyncCount(), idle);
  QCoreApplication::processEvents();
  EXPECT_EQ(R().SyncCount(), idle + 1);
  auto* line = qobject_cast<QLineEdit*>(W(dlg.txt));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), QStringLiteral("100"));

  // Only the changed control's view is brought in line: a mark on another control's widget stays.
  QWidget* otherWidget = R().WidgetOf(other);
  ASSERT_NE(otherWidget, nullptr);
  otherWidget->setToolTip(QStringLiteral("mark"));
  dlg.txt.SetText("x");
  QCoreApplication::processEvents();
  EXPECT_EQ(line->text(), QStringLiteral("x"));
  EXPECT_EQ(otherWidget->toolTip(), QStringLiteral("mark"));
  other.SetCaption("改了");
  QCoreApplication::processEvents();
  EXPECT_EQ(otherWidget->toolTip(), QString());  // synced from its model again
  const int after = R().SyncCount();
  Pump(200);
  EXPECT_EQ(R().SyncCount(), after);
}

TEST_F(DesktopTest, DoubleClickAndOverlayLinesOnAGrid) {
  Dialog dlg;
  ui::FlexGrid grid(&dlg, "grid");
  grid.Move(120, 1000, 3600, 1500);  // room for every row: a click scrolls nothing
  grid.SetRows(5);
  grid.SetCols(3);
  int dbl = 0, clicks = 0;
  grid.DblClick.Connect([&] { ++dbl; });
  grid.Click.Connect([&] { ++clicks; });
  R().SetGridOverlay(grid, [] { return std::vector<desktop::OverlayLine>{{0, 0, 30, 0, ui::vbRed, 1, false}}; });
  dlg.Show();
  R().SyncAll();
  QWidget* w = R().WidgetOf(grid);
  const QPoint cell(2 + desktop::PxX(grid.ColPos(1) + grid.ColWidth(1) / 2),
                    2 + desktop::PxY(grid.RowPos(2) + grid.RowHeight(2) / 2));
  Mouse(w, QEvent::MouseButtonPress, cell);
  Mouse(w, QEvent::MouseButtonRelease, cell);
  Mouse(w, QEvent::MouseButtonDblClick, cell);
  Mouse(w, QEvent::MouseButtonRelease, cell);
  EXPECT_EQ(dbl, 1);
  EXPECT_GE(clicks, 1);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  const QImage image = w->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(2 + 10, 2)), QColor(Qt::red));
  R().ClearGridOverlay(grid);
}

TEST_F(DesktopTest, PleaseWaitShowsANoteAndTheHourglassUntilTheLastUnload) {
  desktop::WaitWindow& wait = App().WaitWindow();
  wait.PleaseWait();
  wait.PleaseWait();
  ASSERT_NE(wait.Widget(), nullptr);
  EXPECT_TRUE(wait.Widget()->isVisible());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  wait.Unload();
  EXPECT_TRUE(wait.Widget()->isVisible());
  wait.Unload();
  EXPECT_FALSE(wait.Widget()->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A main-window model with a File and an Edit menu and two tool buttons.
struct Shell : desktop::ShellModel {
  Shell() {
    form.SetCaption("主窗口");
    mnuFile.SetCaption("文件(&F)");
    mnuFilePrint.SetCaption("打印(&P)");
    mnuEdit.SetCaption("编辑(&E)");
    mnuEditNew.SetCaption("新增(&N)");
    mnuEditBar.SetCaption("-");
    mnuEditDel.SetCaption("删除(&D)");
    mnuListEdit.SetCaption("列表");
    mnuListEdit.SetVisible(false);  // a pop-up menu: not on the bar
  }
  ui::Form& Form() override { return form; }
  std::vector<ui::Menu*> MenuBar() override { return {&mnuFile, &mnuEdit, &mnuListEdit}; }
  std::vector<desktop::ToolButtonModel> ToolBar() override {
    desktop::ToolButtonModel print, del;
    print.key = "Print", print.caption = "打印", print.command = &mnuFilePrint, print.enabled = printEnabled;
    del.key = "Delete", del.caption = "删除", del.command = &mnuEditDel;
    return {print, del};
  }
  std::string StatusText() override { return "就绪"; }
  ui::Form form{"MainForm"};
  ui::Menu mnuFile{&form, "mnuFile"};
  ui::Menu mnuFilePrint{&form, "mnuFilePrint", &mnuFile};
  ui::Menu mnuEdit{&form, "mnuEdit"};
  ui::Menu mnuEditNew{&form, "mnuEditNew", &mnuEdit};
  ui::Menu mnuEditBar{&form, "mnuEditBar", &mnuEdit};
  ui::Menu mnuEditDel{&form, "mnuEditDel", &mnuEdit};
  ui::Menu mnuListEdit{&form, "mnuListEdit"};
  bool printEnabled = true;
};

TEST_F(DesktopTest, MainFrameShowsTheModelsMenusAndRunsTheirCommands) {
  Shell shell;
  int news = 0, prints = 0;
  shell.mnuEditNew.Click.Connect([&] { ++news; });
  shell.mnuFilePrint.Click.Connect([&] { ++prints; });
  {
    desktop::MainFrame frame(shell, R());
    frame.show();
    R().SyncAll();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("主窗口"));
    const QList<QAction*> tops = frame.menuBar()->actions();
    ASSERT_EQ(tops.size(), 2);  // the hidden pop-up menu is not on the bar
    EXPECT_EQ(tops[1]->text(), QStringLiteral("编辑(&E)"));
    QMenu* edit = tops[1]->menu();
    shell.mnuEditDel.SetEnabled(false);
    Q_EMIT edit->aboutToShow();
    ASSERT_EQ(edit->actions().size(), 3);
    EXPECT_TRUE(edit->actions()[1]->isSeparator());
    EXPECT_FALSE(edit->actions()[2]->isEnabled());
    edit->actions()[0]->trigger();
    EXPECT_EQ(news, 1);
    // The tool bar follows the commands' and its own enabled state.
    R().SyncAll();
    QList<QAction*> buttons = frame.ToolBar()->actions();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());  // its command is disabled
    buttons[0]->trigger();
    EXPECT_EQ(prints, 1);
    shell.printEnabled = false;
    R().SyncAll();
    EXPECT_FALSE(frame.ToolBar()->actions()[0]->isEnabled());

    // A modeless form opens as a child window; closing the main window asks it first (vbFormMDIForm).
    Dialog child;
    child.refuse = true;
    child.Show();
    R().SyncAll();
    desktop::FormView* v = R().ViewOf(child);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsMdiChild());
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(child.modes, std::vector<int>{ui::vbFormMDIForm});
    EXPECT_TRUE(child.IsLoaded());
    child.refuse = false;
    shell.form.LoadForm();
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(child.IsLoaded());
    EXPECT_FALSE(shell.form.IsLoaded());
    // A modal form is never a child window.
    Dialog modal;
    Later(50, [&] {
      desktop::FormView* mv = R().ViewOf(modal);
      EXPECT_TRUE(mv && !mv->IsMdiChild());
      modal.UnloadForm();
      R().SyncAll();
    });
    modal.ShowModal();
  }
  EXPECT_EQ(R().MdiArea(), nullptr);
}

}  // namespace
}  // namespace desktoptest
