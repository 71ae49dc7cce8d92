// frmListJobItem: the list of construction projects and their contracts ("在建工程列表"), a child window of
// the host's main window. One list over the host's list 1196: each project row is followed by the rows of
// its contracts. From here the user edits, adds and deletes projects and contracts through the host's
// cards (125 and 124), marks projects inactive (停用), and opens the funds allocated in, the invoicing data
// and the approved-amount check of the project in the current row.
// The user's actions live in frmListJobItem.cpp; the list query and the reads and writes behind the
// commands in frmListJobItemQuery.cpp. The find row, activation and the host's list commands are the
// list-window kit's (items/ListWindowKit.h).
#pragma once
#include <cstdint>
#include <string>

#include "items/ListWindowKit.h"
#include "items/WindowKit.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}
namespace host {
class ListGrid;
}

namespace items {

class frmListJobItem : public ui::Form, private ListWindowOwner {
 public:
  explicit frmListJobItem(common::Module& module);
  ~frmListJobItem() override;

  // The project ID of the current row (a contract row gives its project's): 0 when the list holds no
  // record; the current row is clamped to the records first.
  std::int32_t ListID();
  // Refills the find kinds from the list's columns and takes the stored sort column (nothing is reloaded).
  void intcboFindKind();
  // Builds the query again and reloads the list; always false.
  bool ToolRefresh();
  // Code and name of the current row's project, joined by a blank; empty without a row or project.
  std::string GetNewProjectName();

  // The host's list grid (nullptr while the window is not loaded).
  host::ListGrid* ListGrid() const { return kit_.GridOrNull(); }

 private:
  ui::Label lblFindKind{this, "lblFindKind"};
  ui::ComboBox cboFindKind{this, "cboFindKind"};
  ui::Label lblFind{this, "lblFind"};
  ui::TextBox txtFind{this, "txtFind"};
  ui::CommandButton cmdAgain{this, "cmdAgain"};
  ui::PictureBox pctDataGrid{this, "pctDataGrid"};
  ui::CheckBox chkShowall{this, "chkShowall"};
  ui::CommandButton cmdEAR[4]{
      {this, "cmdEAR", 0}, {this, "cmdEAR", 1}, {this, "cmdEAR", 2}, {this, "cmdEAR", 3}};

  common::Module& m_;
  // Declared after the controls: the list grid lets go of the picture box first. The kit holds the list
  // grid, the window's MainControl, the loaded and find-sync flags and the activation counter.
  ListWindowKit kit_{m_, *this, {*this, pctDataGrid, cboFindKind, txtFind, cmdAgain}};

  bool mblnRight = false;  // the project right (CanEditModule(0)) when the window loaded
  // One-shot flags the context menu sets; acted upon once the menu is gone.
  bool mblnEdit = false;
  bool mblnNewProject = false;
  bool mblnNewContract = false;
  bool loading_ = false;  // inside Form_Load: the show-all box's Click does not reload
  bool resizing_ = false;

  // The current row as the menus and commands see it.
  struct CurrentRow {
    bool current = false;        // a row lies within the records (the result set is positioned on it)
    std::int32_t projectID = 0;  // its id column: the project, or the contract's project
    bool projectRow = false;     // its project-code column is not blank
    std::string code;            // the project code (project rows)
    std::string contract;        // the contract number (contract rows)
    bool inactive = false;       // its "停用" mark is not blank
  };
  // What the menus' and buttons' enabled states depend on, read by UpdateMenus.
  struct MenuFacts {
    bool current = false;
    bool projectRow = false;
    bool detail = false;    // the row's project is a detail project
    bool business = false;  // Organization.BusinessEditable now
  };
  MenuFacts facts_;

  // Events.
  void Form_Load();
  void Form_Resize();
  void Form_Unload(bool& cancel);
  void Form_MouseUp(int button, int shift, int x, int y);
  void chkShowall_Click();
  void cmdEAR_Click(int index);
  void pctDataGrid_MouseDown(int button, int shift, int x, int y);
  void pctDataGrid_MouseUp(int button, int shift, int x, int y);
  void pctDataGrid_DblClick();
  void pctDataGrid_KeyDown(int& keyCode, int& shift);

  // MainControl events.
  void ConnectMainControl();
  void mclsMainControl_ToolRefresh();
  void mclsMainControl_EditEdit();
  void mclsMainControl_EditDel();
  void mclsMainControl_EditInActive();
  void mclsMainControl_EditShowAll();
  void mclsMainControl_EditFilter();
  void mclsMainControl_EditColumn();
  void mclsMainControl_FilePrint();
  void mclsMainControl_FilePrintSetup();
  void mclsMainControl_ChildActive() override;
  void mclsMainControl_ListEditMenu(int index);

  // The list (frmListJobItemQuery.cpp).
  int Page() const override { return 0; }  // the list has one page
  bool Ready() const { return kit_.Ready(); }
  void LoadPage();
  void ReloadList() override;  // View.Clear, the query built and run again, drawn, menus
  void OpenList();             // the list definition loaded again, the find kinds refilled, reloaded
  // The caption the operator gave the view field of this description in list 1196 (the description
  // itself when the operator gave none).
  std::string UserColumnCaption(const std::string& description);
  // Positions the page's result set on the current row (clamped) and reads it.
  CurrentRow ReadRow();
  bool IsDetailProject(std::int32_t projectID);
  std::int32_t OrderID(const CurrentRow& row);  // the contract row's ProjectOrder, 0 when none
  bool HasInactiveBelow(const std::string& code);
  bool SetInActive(const std::string& code);
  bool ClearInActive(const std::string& code, bool descendants);

  // Menus and buttons.
  void UpdateMenus() override;  // the host's menus, the buttons, the find text, the tool bar
  ContextMenuTable ContextMenu();
  CommandTable ButtonCommands();
  void PopupContextMenu(int x, int y);

  // Actions.
  bool Can(int right);  // CanEditModule
  void EditRow();
  void DeleteRow();
  void NewProject();
  void NewContract();
  void ToggleInActive();
  void FundsIn();
  void Invoices();
  void BalanceCheck();
  void Redraw();
};

}  // namespace items
