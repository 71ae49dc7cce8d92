// ShellModel: what the main window (MainFrame) shows, as the host's main-form model provides it. For the
// reference host's MainForm it is SuiteShell (SuiteShell.h); the menu items are the same
// ui::Menu objects the module enables, checks and copies (mnuEditEdit, mnuFilePrint, ...), so the menu bar
// always shows their current state and choosing an item is Menu::Choose (its Click).
#pragma once
#include <string>
#include <vector>

namespace ui {
class Form;
class Menu;
}  // namespace ui

namespace desktop {

struct ToolButtonModel {
  std::string key;              // the host's button key ("Print"), used by SetToolButtonEnabled
  std::string caption;          // shown under or beside the icon
  std::string toolTip;
  ui::Menu* command = nullptr;  // the menu item the button stands for: clicking chooses it
  bool enabled = true;          // the button's own state (also off while its command is unavailable)
  bool visible = true;
  bool separator = false;       // a gap in the tool bar (no other field counts)
};

class ShellModel {
 public:
  virtual ~ShellModel() = default;
  // The main window's own form: its caption, size and life (closing the window unloads it).
  virtual ui::Form& Form() = 0;
  // The top menus of the menu bar, left to right; each one's items (Menu::Items) make its drop-down.
  // Hidden top menus (the pop-ups mnuListEdit, mnuListReport) are left out of the bar.
  virtual std::vector<ui::Menu*> MenuBar() = 0;
  // The tool bar's buttons, left to right.
  virtual std::vector<ToolButtonModel> ToolBar() = 0;
  // The status line's text.
  virtual std::string StatusText() { return {}; }
  // Whether a modeless form opens as a child window of the main window (modal forms never do).
  virtual bool IsMdiChild(const ui::Form& form) { return true; }
  // The user pressed a tool button: true when the model ran it itself (the button's command is then not
  // chosen).
  virtual bool PressToolButton(const std::string& key) { return false; }
  // The main window became active again, or the user activated the child window that was active already:
  // the model tells the active child (its own activation does not run then).
  virtual void MainWindowActivated() {}
  // Menus the frame adds after the model's own: the window menu of the MDI area ("窗口(&W)": cascade,
  // tile, the open child windows) and the help menu ("帮助(&H)", F1 = ShowHelp, "关于" = ShowAbout).
  virtual bool HasWindowMenu() { return false; }
  virtual bool HasHelp() { return false; }
  virtual void ShowHelp() {}
  virtual void ShowAbout() {}
};

}  // namespace desktop
