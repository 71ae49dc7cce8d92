// MainForm of the reference host: the main window model (frmMain) with its menus, tool bar and the
// module's menu. Commands from the menus and the tool bar go to the active child window's MainControl.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Event.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "suite/frmMain.h"

namespace suite {

class WindowManager;

struct ToolButton {
  std::string Key;      // "New", "Edit", "Delete", "Filter", "Column", "Print", "Refresh"
  std::string Caption;  // 新增, 修改, ...
  bool Enabled = false;
  bool Visible = true;
};

// An entry of the module's menu: a ProjectClass member the host calls when the item is chosen, and the
// right it needs (0 = none). A separator has the caption "-" and no member.
struct ModuleMenuEntry {
  std::string Caption;
  std::string Member;
  int Right = 0;
  ui::Menu* Item = nullptr;
};

// The entries of the module's menu, in menu order.
std::vector<ModuleMenuEntry> DefaultModuleMenu();

class MainForm : public host::MainWindow {
 public:
  explicit MainForm(WindowManager& windows);
  ~MainForm() override;
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  ui::Form& Form() override { return form_; }
  frmMain& Window() { return form_; }

  // Activates a registered child window (restored when minimised, shown when hidden). A window that
  // becomes active runs its own activation; one that was active already gets ChildActive on its
  // MainControl instead.
  void ChildActive(host::WindowHandle window) override;
  // The active child window: the registered window activated last, while it is loaded.
  ui::Form* ActiveForm() override;
  void SetActiveForm(ui::Form& window) override;
  // Enables each tool-bar button like its menu item.
  void SetToolBar() override;
  // Disables the edit commands (new, edit, delete, inactive, show all, use, filter, column) and the tool
  // bar with them.
  void SetEditUnEnabled() override;
  bool gblnShowMod() override { return showMod_; }
  void SetgblnShowMod(bool value) override { showMod_ = value; }
  void SetToolButtonEnabled(std::string_view key, bool enabled) override;
  // The main window itself became active again (the desktop calls this): the active child gets
  // ChildActive, as its own activation did not run.
  void MainWindowActivated();

  ui::Menu& mnuEditEdit() override { return form_.mnuEditEdit; }
  ui::Menu& mnuEditNew() override { return form_.mnuEditNew; }
  ui::Menu& mnuEditDel() override { return form_.mnuEditDel; }
  ui::Menu& mnuEditInActive() override { return form_.mnuEditInActive; }
  ui::Menu& mnuEditShowAll() override { return form_.mnuEditShowAll; }
  ui::Menu& mnuEditUse() override { return form_.mnuEditUse; }
  ui::Menu& mnuEditFilter() override { return form_.mnuEditFilter; }
  ui::Menu& mnuEditColumn() override { return form_.mnuEditColumn; }
  ui::Menu& mnuEditBar2() override { return form_.mnuEditBar2; }
  ui::Menu& mnuFilePrint() override { return form_.mnuFilePrint; }
  ui::Menu& mnuFilePrintSetup() override { return form_.mnuFilePrintSetup; }
  ui::Menu& mnuToolRefresh() override { return form_.mnuToolRefresh; }
  ui::Menu& mnuListEdit() override { return form_.mnuListEdit; }
  ui::MenuArray& mnuListEditMenu() override { return form_.mnuListEditMenu; }
  ui::Menu& mnuListReport() override { return form_.mnuListReport; }
  ui::MenuArray& mnuListReportMenu() override { return form_.mnuListReportMenu; }

  // The tool bar tlbMain.
  const std::vector<suite::ToolButton>& ToolButtons() const { return buttons_; }
  const suite::ToolButton* FindToolButton(std::string_view key) const;
  // The user pressed a button: its command goes to the active child. False when the button is missing,
  // hidden or disabled.
  bool ClickToolButton(std::string_view key);

  // The module's menu.
  const std::vector<ModuleMenuEntry>& ModuleEntries() const { return entries_; }
  ModuleMenuEntry* FindModuleEntry(std::string_view member);
  // Enables each entry whose right the operator holds (entries without a right stay enabled).
  void ApplyRights(const std::function<bool(int)>& hasRight);
  host::Event<std::string> ModuleCommand;  // (member) an entry of the module's menu was chosen
  host::Event<> ExitRequested;             // 文件 / 退出

 private:
  void OnRegistered(ui::Form* form);
  void OnUnregistered(ui::Form* form);
  void OnActivated(ui::Form* form);
  void RaiseChildActive(ui::Form* form);
  void Route(host::Event<> host::MainControl::*command);
  ui::Menu* MenuOfButton(std::string_view key);

  WindowManager& windows_;
  frmMain form_;
  std::vector<suite::ToolButton> buttons_;
  std::vector<ModuleMenuEntry> entries_;
  std::vector<std::unique_ptr<ui::Menu>> moduleItems_;  // destroyed before form_
  struct Hook {
    ui::Form* form;
    int activateId;
  };
  std::vector<Hook> hooks_;
  ui::Form* activeChild_ = nullptr;
  ui::Form* raising_ = nullptr;
  bool showMod_ = false;
  int registeredKey_ = 0, unregisteredKey_ = 0;
};

}  // namespace suite
