// frmProjectItemList: the final-account item list ("工程决算列表"), a child window of the host's main
// window. Page 0 lists the organization's construction-cost items (BuildCost, list 1261), page 1 its
// final-account items (ProjFinal, list 1262). The host's list grid draws into pctDataGrid; a find row
// (find kind, find text, find again), a show-all box, the host's column settings, filters and printing,
// the host's menu commands (through the window's MainControl) and a context menu built in the host's
// main window make it the starting point of every final-account tool.
// The user's actions live in frmProjectItemList.cpp; the page queries and the reads behind the context
// menu in frmProjectItemListQuery.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/ListWindowKit.h"
#include "items/WindowKit.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/PictureBox.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}
namespace host {
class ListGrid;
}
namespace ui {
class Menu;
}

namespace items {

class frmProjectItemList : public ui::Form, private ListWindowOwner {
 public:
  explicit frmProjectItemList(common::Module& module);
  ~frmProjectItemList() override;

  // Shows the window as a child of the host's main window and brings it to the front.
  void ShowMe();
  // The host's refresh command: saves the layout and reloads the current page.
  void mclsMainControl_ToolRefresh();
  // Selects a page (0 construction-cost items, 1 final-account items), as the user clicking its tab.
  void sstPagesTab(int page);

  // The host's list grid drawing the pages (nullptr while the window is not loaded).
  host::ListGrid* ListGrid() const { return kit_.GridOrNull(); }

 private:
  ui::Label lblFindKind{this, "lblFindKind"};
  ui::ComboBox cboFindKind{this, "cboFindKind"};
  ui::Label lblFind{this, "lblFind"};
  ui::TextBox txtFind{this, "txtFind"};
  ui::CommandButton cmdAgain{this, "cmdAgain"};
  ui::Line fraLine{this, "fraLine"};
  ui::TabControl sstPages{this, "sstPages"};
  ui::PictureBox pctDataGrid{this, "pctDataGrid"};
  ui::CheckBox chkShowall{this, "chkShowall"};
  ui::CommandButton cmdEAR[5]{{this, "cmdEAR", 0},
                              {this, "cmdEAR", 1},
                              {this, "cmdEAR", 2},
                              {this, "cmdEAR", 3},
                              {this, "cmdEAR", 4}};

  common::Module& m_;
  // Declared after the controls: the list grid lets go of the picture box first. The kit holds the list
  // grid, the window's MainControl, the loaded and find-sync flags and the activation counter.
  ListWindowKit kit_{m_, *this, {*this, pctDataGrid, cboFindKind, txtFind, cmdAgain}};

  std::int32_t mlngListID[2] = {1261, 1262};
  bool mblnEditable = false;          // Organization.BusinessEditable when the window loaded
  int mintShowAll = ui::vbUnchecked;  // the show-all value page 1 had last
  bool mblnOpenCard = false;          // the context menu asked for the item card
  std::int32_t mlngCurrentID = 0;     // the ID taken when the context menu was popped up or chosen
  bool loading_ = false;              // inside Form_Load: the tab's Click does not open a page
  bool settingShowAll_ = false;       // the page sets chkShowall: its Click does not reload
  bool resizing_ = false;

  // Events.
  void Form_Load();
  void Form_Resize();
  void Form_Unload(bool& cancel);
  void Form_MouseUp(int button, int shift, int x, int y);
  void sstPages_Click(int previousTab);
  void chkShowall_Click();
  void cmdEAR_Click(int index);
  void pctDataGrid_MouseDown(int button, int shift, int x, int y);
  void pctDataGrid_MouseMove(int button, int shift, int x, int y);
  void pctDataGrid_MouseUp(int button, int shift, int x, int y);
  void pctDataGrid_DblClick();
  void pctDataGrid_KeyDown(int& keyCode, int& shift);

  // MainControl events.
  void mclsMainControl_EditNew();
  void mclsMainControl_EditEdit();
  void mclsMainControl_EditDel();
  void mclsMainControl_EditColumn();
  void mclsMainControl_EditFilter();
  void mclsMainControl_EditShowAll();
  void mclsMainControl_FilePrint();
  void mclsMainControl_FilePrintSetup();
  void mclsMainControl_ChildActive() override;
  void mclsMainControl_ListEditMenu(int index);

  void ConnectMainControl();

  // Pages and the list (frmProjectItemListQuery.cpp builds the queries).
  int Page() const override { return sstPages.Tab(); }
  bool Ready() const { return kit_.Ready(); }
  void LoadPage(int page);
  void ReloadList() override;
  void OpenPage(int page);
  std::int32_t CurrentID() { return kit_.CurrentID(); }

  // Menus.
  // What the context menu's enabled states depend on, read by UpdateContextMenu.
  struct MenuFacts {
    bool current = false;   // a row is current
    bool business = false;  // Organization.BusinessEditable now
    bool leaf = false;      // page 1: the current item is a leaf
    int projectType = 0;    // page 1: its ProjFinal.bytProjectType (0: no row)
    bool readFailed = false;
  };
  // The context menu of the current page, in menu order (the index is the ListEditMenu index).
  ContextMenuTable ContextMenu();
  // The buttons cmdEAR(0) to cmdEAR(4).
  CommandTable ButtonCommands();
  void UpdateMenus() override;
  void UpdateContextMenu();
  void PopupContextMenu(bool rightButton, int x, int y);
  // Reads whether the item is a leaf and its project type for the page-1 context menu; false when
  // the item has no ProjFinal row. Throws on a database error.
  bool ReadItemKind(std::int32_t id, bool& leaf, int& projectType);
  MenuFacts menuFacts_;

  // Actions.
  bool Can(int right);  // CanEditModule
  void ItemApportion(std::int32_t id);
  void ShowStandard();    // the fixed-asset standard
  void RunFinal();        // final accounts, then reload
  void RunToFixed();      // transfer to fixed assets
  void RunFinalCancel();  // cancelling final accounts, then reload
  void ReloadWithHourglass();
  void Redraw();
  void OpenItemCard(std::int32_t id);
};

}  // namespace items
