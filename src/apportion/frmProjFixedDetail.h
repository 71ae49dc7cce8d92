// frmProjFixedDetail: the asset details of a final-account item ("资产明细"), a modeless child of the host's
// main window. One grid row per detail (table ProjFinalFixed) of one project and construction-cost item:
// fixed, deferred and intangible assets with their type, name, fixed-asset type, model, unit, quantity,
// value, location, department, supplier and date, and the two amounts the final-accounts run apportions to
// them. A finalised project is shown read-only.
//
// The window's user actions live in frmProjFixedDetail.cpp, the lists and the loading of the grid in
// frmProjFixedDetailLoad.cpp, and the editing checks, the whole-grid check and the save in
// frmProjFixedDetailSave.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "grid/ModuleGridHost.h"
#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListText.h"
#include "ui/TEdit.h"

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

class frmProjFixedDetail : public ui::Form {
 public:
  // The grid's columns by their number at load (users may move them; MapColumns finds them again).
  enum Column {
    colID = 0,
    colType,
    colName,
    colFixedType,
    colStyle,
    colUnit,
    colQuantity,
    colAmount,
    colLocation,
    colDepartment,
    colSupplier,
    colDate,
    colTotal,
    colAppo,
    colAppoBuild,
    kColumns
  };

  explicit frmProjFixedDetail(common::Module& module);
  ~frmProjFixedDetail() override;

  // Shows the details of a project (0: the first one), modeless, brought to the front. On a window that is
  // open already it only sets the project and clears the cost item; what it shows stays until the next load.
  void ShowMe(std::int32_t lngID);

  // Host commands.
  void mclsMainControl_ToolRefresh();
  void PrintDetails();

  // The editing procedures, also reached by the buttons.
  void InsertDetailRow();
  void DeleteDetailRow(int row, bool ask);
  void RemoveEmptyRow();
  bool ValidateDetails();
  bool SaveDetails();

  // State for the host's tests and the renderer.
  std::int32_t CurrentProject() const { return projectID_; }
  std::int32_t CurrentCostItem() const { return costItemID_; }
  bool Changed() const { return changed_; }
  bool ReadOnly() const { return readOnly_; }
  grid::Grid* DetailGrid() const { return mclsGrid.get(); }
  // The grid position of a column (after MapColumns).
  int Pos(Column c) const { return positions_[c]; }

 private:
  // One grid row's detail (the row's RowData holds its index; index 0 is never used).
  struct DetailRecord {
    std::int32_t id = 0;  // lngProjFinalFixedID; 0 for a row not yet saved
    std::int32_t rowID = 0;
    std::int32_t typeID = 0;
    std::int32_t fixedTypeID = 0;
    double departmentID = 0;
    std::int32_t locationID = 0;
  };
  // One button: caption (empty: dressed by the host through its tag), tag, whether it is enabled, action.
  struct ButtonCommand {
    const char* caption;
    const char* tag;
    std::function<bool()> enabled;
    std::function<void()> run;
  };

  // frmProjFixedDetail.cpp: the window, its boxes and buttons.
  void LayOut();
  void ConnectEvents();
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_QueryUnload(bool& cancel, int mode);
  void Form_Unload(bool& cancel);
  void UpdateButtons();
  void cmdArr_Click(int index);
  void ltxtItem_ItemChosen();
  void ltxtBuild_ItemChosen();
  void ltxtItem_NotInList(const std::string& text);
  void ltxtBuild_NotInList(const std::string& text);
  void ltxtItem_AddCommand();
  void ltxtBuild_AddCommand();
  void ltxtItem_EditCommand();
  void ltxtBuild_EditCommand();
  void ltxtItem_DeleteCommand();
  void ltxtBuild_DeleteCommand();
  void SelectUnderGuard(ui::ListText& box, bool& guard, std::int32_t id);
  // Asks whether to save unsaved edits; false when the user wants them saved and the save failed.
  bool SaveOrDropChanges();
  void EnterToTab(ui::Control& control, int& keyCode);
  void txtInput_Change();
  int Msg(std::string_view text, int flags);

  // frmProjFixedDetailLoad.cpp: lists and loading.
  void FillProjectList();
  void FillCostItemList();
  void FillBox(ui::ListText& box, const std::string& sql);
  bool IsProjectFinalised(std::int32_t project);
  void LoadDetails();
  void SetUpColumns();
  void BindEditors();
  void TakeSnapshot();
  void MapColumns();
  std::string AmountText(double value) const;
  void FillEditorList(int kind);

  // frmProjFixedDetailSave.cpp: editing checks, rows, the whole-grid check and the save.
  void mclsGrid_BeforeEdit(bool& blnCancel);
  void mclsGrid_DataValid(bool& blnCancel);
  bool DataValidPass1(Column col, bool& blnCancel);
  void DataValidPass2(Column col);
  void EndEdit();
  bool IsRowEmpty(int row) const;
  void MoveRowTexts(int from, int to);
  void FocusCell(int row, Column col);
  bool CheckRow(int row);
  DetailRecord& RecordOf(int row);
  void WriteDetails(std::vector<std::int32_t>& newIDs);
  Column ColumnAt(int position) const;

  common::Module& m_;
  grid::ModuleGridHost gridHost_;

 public:
  // ---- controls
  ui::Label lblItem{this, "lblItem"};
  ui::ListText ltxtItem{this, "ltxtItem"};
  ui::Label lblBuild{this, "lblBuild"};
  ui::ListText ltxtBuild{this, "ltxtBuild"};
  ui::FlexGrid msgItem{this, "msgItem"};
  // The editors the grid lays over a cell.
  ui::TEdit txtInput{this, "txtInput"};
  ui::CalEdit curInput{this, "curInput"};
  ui::ListText ltxtInput{this, "ltxtInput"};
  ui::Calendar datInput{this, "datInput"};
  // 0 insert, 1 delete, 2 print (tag "1012"), 3 OK (tag "1001"), 4 cancel (tag "1002").
  ui::CommandButton cmdArr[5]{{this, "cmdArr", 0},
                              {this, "cmdArr", 1},
                              {this, "cmdArr", 2},
                              {this, "cmdArr", 3},
                              {this, "cmdArr", 4}};

 private:
  // The grid engine, declared after the controls it drives so that it goes first.
  std::unique_ptr<grid::Grid> mclsGrid;
  std::shared_ptr<host::MainControl> mainControl_;
  std::vector<std::function<void()>> controlDisconnects_;
  std::vector<ButtonCommand> buttons_;

  // ---- window state
  std::int32_t projectID_ = 0;
  std::int32_t costItemID_ = 0;
  std::int32_t defaultProject_ = 0;
  std::int32_t defaultCostItem_ = 0;
  bool loading_ = false;
  bool readOnly_ = false;
  // The organization may change business data (the host's read-only rule): else only print and cancel work.
  bool orgEditable_ = true;
  bool changed_ = false;
  bool projectGuard_ = false;
  bool costGuard_ = false;
  std::string amountFormat_;
  std::vector<DetailRecord> records_;
  std::string titles_[kColumns];
  int positions_[kColumns] = {};
  // The details as loaded, by ID (each its saved columns as one text), and the IDs the window showed: the
  // save refuses to overwrite or delete what someone else changed since.
  std::map<std::int32_t, std::string> snapshot_;
};

}  // namespace items
