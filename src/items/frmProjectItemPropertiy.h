// frmProjectItemPropertiy: the property card of one final-account item ("工程决算项目属性"), a modal dialog
// with five pages: general properties, the preliminary design estimate, the main financial figures, the
// technical-economic indicators and the construction-cost estimate. One save writes every page in one
// transaction. A finalized item is shown read-only.
//
// The window's user actions live in frmProjectItemPropertiy.cpp, the four grid pages in
// frmProjectItemPropertiyPages.cpp and the validation and the save in frmProjectItemPropertiySave.cpp.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "grid/ModuleGridHost.h"
#include "items/WindowKit.h"
#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/TEdit.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}
namespace grid {
class Grid;
}
namespace host {
class MainControl;
}

namespace items {

class frmProjectItemPropertiy : public ui::Form {
 public:
  explicit frmProjectItemPropertiy(common::Module& module);
  ~frmProjectItemPropertiy() override;

  // Opens the card of the item modally and returns when it has closed; an ID of 0 or less opens nothing.
  void ShowMe(std::int32_t lngClassID);

  // The grid pages, in the order the card loads and saves them.
  void LoadEstimateGrid();
  void LoadFinanceGrid();
  void LoadIndicatorGrid();
  void LoadCostGrid();
  // Removes the first blank data row of each grid (before validation).
  void DropBlankRows();
  void SaveEstimatePage();
  void SaveFinancePage();
  void SaveIndicatorPage();
  void SaveCostPage();
  // The first column whose caption, trimmed and upper-cased, begins with the title; 0 when none.
  static int FindColumn(const ui::FlexGrid& grid, std::string_view title);

 private:
  // One grid page (1 estimate, 2 finance, 3 indicators, 4 cost).
  struct Page {
    ui::FlexGrid* flex = nullptr;
    std::unique_ptr<grid::Grid>* cls = nullptr;
    ui::TEdit* textEditor = nullptr;  // none on the cost page
    ui::CalEdit* amountEditor = nullptr;
    int rowLimit = 0;  // 0: no limit
    const char* rowLimitMessage = "";
    const char* keyTitle = "";  // the key column checked when saving
    const char* keyEmptyMessage = "";
    const char* keyTwinMessage = "";
  };
  struct Column {
    const char* title;
    int width;
    int alignment;
  };

  // frmProjectItemPropertiy.cpp: the window and the general page.
  void LayOut();
  void ConnectEvents();
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_QueryUnload(bool& cancel, int mode);
  void Form_Unload(bool& cancel);
  void cmdArr_Click(int index);
  void sstItem_Click(int previousTab);
  void ShowPage();
  void ReadItemState();
  void LoadCard();
  void LoadGeneralPage();
  void LockGeneralPage();
  void EnterToTab(ui::Control& control, int& keyCode);
  void RefuseBadChar(ui::TextBox& box);
  void TextEditor_GotFocus(ui::TEdit& editor, ui::FlexGrid& flex);
  int Msg(std::string_view text, int flags);

  // frmProjectItemPropertiyPages.cpp: the grid pages.
  Page& PageOf(int page);
  void SetUpGrid(int page, const Column* columns, int count);
  void FinishGrid(int page, const Column* columns, int count);
  std::string AmountText(double value) const;
  void Grid_DataValid(int page, bool& blnCancel);
  void mclsDesgGrid_AfterSave();
  void SumCostParents();
  void ShowListEditMenu();
  // The two items of the grid page's list-edit menu: insert (the cost page: update) and delete a row.
  CommandTable ListEditCommands(int page);
  void BuildListEditMenu(int page);
  void mnuListEditMenu_Click(int index);
  void InsertPageRow(int page);
  void InsertGridRow(ui::FlexGrid& flex);
  void DeleteCurrentRow(int page);
  void DeleteGridRow(ui::FlexGrid& flex);
  static bool IsRowBlank(const ui::FlexGrid& flex, int row);
  static void RemoveGridRow(ui::FlexGrid& flex, int row);

  // frmProjectItemPropertiySave.cpp: validation and the save.
  bool ValidateCard();
  bool CheckArea(int index, const char* notNumber, const char* tooLong);
  bool CheckDates(int begin, int end);
  bool CheckKeyColumn(int page);
  void FocusBox(int page, ui::Control& box);
  void FocusCell(int page, int row, int col);
  bool SaveCard();
  void SaveGeneralPage();

  common::Module& m_;
  grid::ModuleGridHost gridHost_;

 public:
  // ---- controls
  ui::TabControl sstItem{this, "sstItem"};
  ui::Frame fraPage[5]{{this, "fraPage", 0},
                       {this, "fraPage", 1},
                       {this, "fraPage", 2},
                       {this, "fraPage", 3},
                       {this, "fraPage", 4}};
  // Page 0: general properties.
  ui::Label lblName{this, "lblName"};
  ui::TextBox txtName{this, "txtName"};
  ui::Label lblItem[6]{{this, "lblItem", 0}, {this, "lblItem", 1}, {this, "lblItem", 2},
                       {this, "lblItem", 3}, {this, "lblItem", 4}, {this, "lblItem", 5}};
  ui::TEdit txtItem[6]{{this, "txtItem", 0}, {this, "txtItem", 1}, {this, "txtItem", 2},
                       {this, "txtItem", 3}, {this, "txtItem", 4}, {this, "txtItem", 5}};
  ui::Frame fraArea{this, "fraArea"};
  ui::Label lblArea[2]{{this, "lblArea", 0}, {this, "lblArea", 1}};
  ui::CalEdit curItem[2]{{this, "curItem", 0}, {this, "curItem", 1}};
  ui::Frame fraAbility{this, "fraAbility"};
  ui::Frame fraDate{this, "fraDate"};
  ui::Label lblDate[4]{
      {this, "lblDate", 0}, {this, "lblDate", 1}, {this, "lblDate", 2}, {this, "lblDate", 3}};
  ui::Calendar CalDate[4]{
      {this, "CalDate", 0}, {this, "CalDate", 1}, {this, "CalDate", 2}, {this, "CalDate", 3}};
  // Pages 1 to 4: the grids with their labels and editors.
  ui::Label lblPage[4]{
      {this, "lblPage", 1}, {this, "lblPage", 2}, {this, "lblPage", 3}, {this, "lblPage", 4}};
  ui::FlexGrid msgDesg{this, "msgDesg"};
  ui::TEdit txtDesg{this, "txtDesg"};
  ui::CalEdit curDesg{this, "curDesg"};
  ui::FlexGrid msgAcnt{this, "msgAcnt"};
  ui::TEdit txtAcnt{this, "txtAcnt"};
  ui::CalEdit curAcnt{this, "curAcnt"};
  ui::FlexGrid msgTag{this, "msgTag"};
  ui::TEdit txtTag{this, "txtTag"};
  ui::CalEdit curTag{this, "curTag"};
  ui::FlexGrid msgCost{this, "msgCost"};
  ui::CalEdit curCost{this, "curCost"};
  // Confirm (tag "1001") and cancel (tag "1002").
  ui::CommandButton cmdArr[2]{{this, "cmdArr", 0}, {this, "cmdArr", 1}};
  // The hidden pop-up menu of the grid pages.
  ui::Menu mnuListEdit{this, "mnuListEdit", nullptr};
  ui::MenuArray mnuListEditMenu{this, "mnuListEditMenu", &mnuListEdit, 1};

 private:
  // The grid engines, declared after the controls they drive so that they go first.
  std::unique_ptr<grid::Grid> mclsDesgGrid;
  std::unique_ptr<grid::Grid> mclsACntGrid;
  std::unique_ptr<grid::Grid> mclsTagGrid;
  std::unique_ptr<grid::Grid> mclsCostGrid;
  std::shared_ptr<host::MainControl> mainControl_;
  Page pages_[5];

  // ---- state of one opening
  std::int32_t itemID_ = 0;
  bool finalized_ = false;
  int projectType_ = 0;
  bool changed_ = false;
  bool loading_ = false;
  std::string amountFormat_;
};

}  // namespace items
