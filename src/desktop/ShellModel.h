// ShellModel: what the main window (MainFrame) shows, as the host's main-form model provides it. The
// reference host's MainForm implements this next to host::MainWindow; the menu items are the same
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
};

}  // namespace desktop
