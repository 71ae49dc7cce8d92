// SuiteShell: the reference host's main-window model (suite::MainForm) as the main window shows it.
//
// The menu bar is frmMain's: 文件, 编辑, 工具 and the module's menu (在建工程), whose entries open the
// module's windows through ProjectClass; then the frame's window and help menus. The tool bar shows the
// host's buttons (tlbMain: 新增 修改 删除 | 筛选 栏目 | 打印 | 刷新) with their own enabled state, which
// the module sets through SetToolBar / SetToolButtonEnabled; a pressed button is MainForm::ClickToolButton
// (its command goes to the active child's MainControl), and a last button 退出 chooses 文件 / 退出. The
// main window's renewed activation is MainForm::MainWindowActivated. F1 shows the help topic of the active
// window (its HelpContextID) in the application's help file.
#pragma once
#include <string>
#include <vector>

#include "desktop/ShellModel.h"

namespace suite {
class MainForm;
}

namespace desktop {

// The application's help file, as the module's windows set it on activation.
inline constexpr const char* kHelpFile = "Zuv41.chm";

class SuiteShell : public ShellModel {
 public:
  explicit SuiteShell(suite::MainForm& main);

  ui::Form& Form() override;
  std::vector<ui::Menu*> MenuBar() override;
  std::vector<ToolButtonModel> ToolBar() override;
  std::string StatusText() override;
  bool PressToolButton(const std::string& key) override;
  void MainWindowActivated() override;
  bool HasWindowMenu() override { return true; }
  bool HasHelp() override { return true; }
  void ShowHelp() override;
  void ShowAbout() override;

  // The status line: the login (unit, operator, date) and a note of the last thing done (a print).
  void SetLogin(std::string text) { login_ = std::move(text); }
  void SetNote(std::string text) { note_ = std::move(text); }
  // Where the help file is looked for (the program's folder unless set).
  void SetHelpFolder(std::string folder) { helpFolder_ = std::move(folder); }
  // The help topic F1 shows now: the active window's caption and help context (0 when none).
  std::string HelpTopic(int* context = nullptr) const;

 private:
  suite::MainForm& main_;
  std::string login_, note_, helpFolder_;
};

}  // namespace desktop
