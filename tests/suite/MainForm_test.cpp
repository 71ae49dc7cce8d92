// The main window: commands from its menus, tool bar and pop-up menus reach the active child's
// MainControl; activation, the edit-state helpers and the module's menu.
#include "suite/MainForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/MainControl.h"
#include "suite/SysService.h"
#include "suite/WindowManager.h"
#include "ui/Form.h"
#include "ui/Scripted.h"

namespace suitetest {
namespace {

// A module window: registers on load, records the commands its MainControl raises.
struct ChildWindow : ui::Form {
  explicit ChildWindow(suite::WindowManager& wm, std::string name) : ui::Form(std::move(name)), wm_(wm) {
    Load.Connect([this] {
      control = wm_.RegisterChild(*this);
      auto note = [this](std::string what) { return [this, what] { log.push_back(what); }; };
      control->ToolRefresh.Connect(note("ToolRefresh"));
      control->EditNew.Connect(note("EditNew"));
      control->EditEdit.Connect(note("EditEdit"));
      control->EditDel.Connect(note("EditDel"));
      control->EditFilter.Connect(note("EditFilter"));
      control->EditColumn.Connect(note("EditColumn"));
      control->FilePrint.Connect(note("FilePrint"));
      control->FilePrintSetup.Connect(note("FilePrintSetup"));
      control->ChildActive.Connect(note("ChildActive"));
      control->EditInActive.Connect(note("EditInActive"));
      control->EditShowAll.Connect(note("EditShowAll"));
      control->ListEditMenu.Connect([this](int i) { log.push_back("ListEditMenu " + std::to_string(i)); });
      control->ListReportMenu.Connect(
          [this](int i) { log.push_back("ListReportMenu " + std::to_string(i)); });
    });
    Unload.Connect([this](bool&) { wm_.UnregisterChild(*this); });
  }
  suite::WindowManager& wm_;
  std::shared_ptr<host::MainControl> control;
  std::vector<std::string> log;
};

class MainFormTest : public ::testing::Test {
 protected:
  void EnableAll() {
    for (ui::Menu* m : {&main.mnuEditNew(), &main.mnuEditEdit(), &main.mnuEditDel(), &main.mnuEditInActive(),
                        &main.mnuEditShowAll(), &main.mnuEditFilter(), &main.mnuEditColumn(),
                        &main.mnuFilePrint(), &main.mnuFilePrintSetup(), &main.mnuToolRefresh()})
      m->SetEnabled(true);
    main.SetToolBar();
  }
  ui::Scripted ui;
  suite::WindowManager windows;
  suite::MainForm main{windows};
  suite::SysService sys{windows, main};
};

TEST_F(MainFormTest, MenusAndToolBarReachTheActiveChild) {
  ChildWindow a(windows, "frmA"), b(windows, "frmB");
  a.Show();
  b.Show();  // b is active now
  EXPECT_EQ(main.ActiveForm(), &b);
  EXPECT_TRUE(b.log.empty());  // the window's own activation, no host command
  EnableAll();

  struct Case {
    ui::Menu* menu;
    const char* event;
  } cases[] = {{&main.mnuEditNew(), "EditNew"},
               {&main.mnuEditEdit(), "EditEdit"},
               {&main.mnuEditDel(), "EditDel"},
               {&main.mnuEditInActive(), "EditInActive"},
               {&main.mnuEditShowAll(), "EditShowAll"},
               {&main.mnuEditFilter(), "EditFilter"},
               {&main.mnuEditColumn(), "EditColumn"},
               {&main.mnuFilePrint(), "FilePrint"},
               {&main.mnuFilePrintSetup(), "FilePrintSetup"},
               {&main.mnuToolRefresh(), "ToolRefresh"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.menu->Choose()) << c.event;
    ASSERT_FALSE(b.log.empty());
    EXPECT_EQ(b.log.back(), c.event);
  }
  for (const char* key : {"New", "Edit", "Delete", "Filter", "Column", "Print", "Refresh"}) {
    EXPECT_TRUE(main.ClickToolButton(key)) << key;
  }
  EXPECT_EQ(std::vector<std::string>(b.log.end() - 7, b.log.end()),
            (std::vector<std::string>{"EditNew", "EditEdit", "EditDel", "EditFilter", "EditColumn",
                                      "FilePrint", "ToolRefresh"}));
  EXPECT_TRUE(a.log.empty());

  // The pop-up menus: the window loads items into the arrays and pops the menu up.
  main.mnuListEditMenu().Load(3).SetCaption("删除(&D)");
  ui.menus.Choose("删除(&D)");
  b.PopupMenu(main.mnuListEdit());
  EXPECT_EQ(b.log.back(), "ListEditMenu 3");
  main.mnuListReportMenu().Load(2).SetCaption("打印(&P)");
  ui.menus.Choose("打印(&P)");
  b.PopupMenu(main.mnuListReport());
  EXPECT_EQ(b.log.back(), "ListReportMenu 2");

  // Activating a, the commands go there.
  main.ChildActive(a.hWnd());
  EXPECT_EQ(main.ActiveForm(), &a);
  EXPECT_TRUE(a.IsActive());
  main.mnuEditEdit().Choose();
  EXPECT_EQ(a.log.back(), "EditEdit");
  a.UnloadForm();
  b.UnloadForm();
}

TEST_F(MainFormTest, DisabledCommandsDoNothing) {
  ChildWindow a(windows, "frmA");
  a.Show();
  a.log.clear();
  main.SetEditUnEnabled();
  EXPECT_FALSE(main.mnuEditEdit().Choose());
  EXPECT_FALSE(main.ClickToolButton("Edit"));
  EXPECT_FALSE(main.ClickToolButton("NoSuchKey"));
  main.mnuFilePrint().SetEnabled(true);
  EXPECT_FALSE(main.FindToolButton("Print")->Enabled);  // until SetToolBar
  main.SetToolBar();
  EXPECT_TRUE(main.FindToolButton("Print")->Enabled);
  main.SetToolButtonEnabled("Print", false);
  EXPECT_FALSE(main.ClickToolButton("Print"));
  EXPECT_TRUE(a.log.empty());
  a.UnloadForm();
}

TEST_F(MainFormTest, ChildActiveRestoresAndActivatesAndTheHostTracksTheActiveChild) {
  ChildWindow a(windows, "frmA"), b(windows, "frmB");
  a.Show();
  b.Show();
  a.SetWindowState(ui::vbMinimized);
  a.log.clear();
  int activations = 0;
  a.Activate.Connect([&] { ++activations; });
  main.ChildActive(a.hWnd());
  EXPECT_EQ(a.WindowState(), ui::vbNormal);
  EXPECT_TRUE(a.IsActive());
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(a.log.empty());
  // Asked again while active: no activation, so the host tells the window through its MainControl.
  main.ChildActive(a.hWnd());
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(a.log, std::vector<std::string>{"ChildActive"});
  main.MainWindowActivated();
  EXPECT_EQ(a.log.size(), 2u);

  sys.ActivateChild(std::to_string(b.hWnd()));
  EXPECT_EQ(main.ActiveForm(), &b);
  EXPECT_EQ(sys.LastActivated(), std::to_string(b.hWnd()));
  sys.ActivateChild("not a handle");
  EXPECT_EQ(main.ActiveForm(), &b);

  // The active child closes: no active child, and the edit commands are off.
  EnableAll();
  b.UnloadForm();
  EXPECT_EQ(main.ActiveForm(), nullptr);
  EXPECT_FALSE(main.mnuEditEdit().Enabled());
  EXPECT_FALSE(main.FindToolButton("Refresh")->Enabled);
  EXPECT_FALSE(main.mnuEditEdit().Choose());
  a.UnloadForm();
  EXPECT_TRUE(windows.Children().empty());
}

TEST_F(MainFormTest, ModalFlagAndModuleMenu) {
  EXPECT_FALSE(main.gblnShowMod());
  main.SetgblnShowMod(true);
  EXPECT_TRUE(main.gblnShowMod());

  std::vector<std::string> called;
  main.ModuleCommand.Connect([&](std::string m) { called.push_back(m); });
  main.ApplyRights([](int right) { return right != 1613; });
  EXPECT_FALSE(main.FindModuleEntry("frmFinal_Final")->Item->Choose());
  EXPECT_TRUE(main.FindModuleEntry("MenuClick")->Item->Choose());
  EXPECT_TRUE(main.Window().mnuModule.FindItem("在建工程列表(&L)")->Choose());
  EXPECT_EQ(called, (std::vector<std::string>{"MenuClick", "frmListJobItem_Show"}));
  // Every entry names a member of ProjectClass or is a separator.
  for (const suite::ModuleMenuEntry& e : main.ModuleEntries()) EXPECT_EQ(e.Caption == "-", e.Member.empty());
}

TEST_F(MainFormTest, ChangeNoticesReachEveryWindowOnce) {
  ChildWindow a(windows, "frmA"), b(windows, "frmB");
  a.Show();
  b.Show();
  windows.NotifyChange("125");
  windows.NotifyChange("124");
  windows.NotifyChange("125");
  EXPECT_EQ(a.control->ChangeNotices(), (std::vector<std::string>{"125", "124"}));
  a.control->ClearNotice("125");
  windows.NotifyChange("125");
  EXPECT_EQ(a.control->ChangeNotices(), (std::vector<std::string>{"124", "125"}));
  EXPECT_EQ(b.control->ChangeNotices(), (std::vector<std::string>{"125", "124"}));
  // Registering again keeps the one command object.
  EXPECT_EQ(windows.RegisterChild(a), a.control);
  a.UnloadForm();
  b.UnloadForm();
}

}  // namespace
}  // namespace suitetest
