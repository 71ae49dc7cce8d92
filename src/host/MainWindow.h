// MainForm: the host's MDI main window, owner of the module's child windows.
#pragma once
#include <string_view>

#include "host/Types.h"

namespace host {

class MainWindow {
 public:
  virtual ~MainWindow() = default;

  virtual ui::Form& Form() = 0;  // the window itself: owner of child windows, caption

  virtual void ChildActive(WindowHandle window) = 0;  // activates a child window
  virtual ui::Form* ActiveForm() = 0;                 // the active child, nullptr when none
  virtual void SetActiveForm(ui::Form& window) = 0;
  virtual void SetToolBar() = 0;        // brings the tool bar in line with the menus
  virtual void SetEditUnEnabled() = 0;  // disables the edit commands before a window sets its own
  virtual bool gblnShowMod() = 0;       // a modal module window is up
  virtual void SetgblnShowMod(bool value) = 0;
  // Enables a button of the tool bar tlbMain by its key ("Print").
  virtual void SetToolButtonEnabled(std::string_view key, bool enabled) = 0;

  // Menu items.
  virtual ui::Menu& mnuEditEdit() = 0;
  virtual ui::Menu& mnuEditNew() = 0;
  virtual ui::Menu& mnuEditDel() = 0;
  virtual ui::Menu& mnuEditInActive() = 0;
  virtual ui::Menu& mnuEditShowAll() = 0;
  virtual ui::Menu& mnuEditUse() = 0;
  virtual ui::Menu& mnuEditFilter() = 0;
  virtual ui::Menu& mnuEditColumn() = 0;
  virtual ui::Menu& mnuEditBar2() = 0;  // a separator
  virtual ui::Menu& mnuFilePrint() = 0;
  virtual ui::Menu& mnuFilePrintSetup() = 0;
  virtual ui::Menu& mnuToolRefresh() = 0;
  // The pop-up menus and their item arrays.
  virtual ui::Menu& mnuListEdit() = 0;
  virtual ui::MenuArray& mnuListEditMenu() = 0;
  virtual ui::Menu& mnuListReport() = 0;
  virtual ui::MenuArray& mnuListReportMenu() = 0;
};

}  // namespace host
