// ApportionWindow: what the two apportionment windows share. Each edits, for one final-account item, a
// choice per construction-cost line (ProjFinalCost) in a grid: frmProjItemApportion which lines take the
// construction-management fee and the financial expense, frmProjExpenseApportion the expense type of a
// comprehensive-cost item's lines. Both are modeless children of the host's main window with an item box
// (its card commands included), a grid whose choice columns are edited through a hidden list box, a
// confirm, a cancel and further buttons, and the same save question on switching items and closing.
//
// The window files hold what differs: the columns and their statement, the choices, the writes of a
// save, the buttons and the host's menu on activation. This unit holds the rest: opening, the item box,
// loading the grid, the check and the transaction of a save, closing, activation and layout.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/ModuleGridHost.h"
#include "items/WindowKit.h"
#include "ui/CommandButton.h"
#include "ui/ControlArray.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListText.h"

namespace common {
struct Module;
}
namespace grid {
class Grid;
}
namespace host {
class MainControl;
}
namespace sql {
class Resultset;
}

namespace items {

class ApportionWindow : public ui::Form {
 public:
  ~ApportionWindow() override;

  // Opens the window on an item (nothing for an ID of 0 or less), modeless and in front. On a window that
  // is open already it switches to the item as choosing it in the item box does.
  void ShowMe(std::int32_t lngID);

  // The host's refresh command (connected by the windows that take it): asks to save, refills the boxes
  // and reloads the grid.
  void mclsMainControl_ToolRefresh();

  // State for the host's tests and the renderer.
  std::int32_t CurrentItem() const { return itemID_; }
  bool Changed() const { return changed_; }
  bool Finalized() const { return finalized_; }
  grid::Grid* LineGrid() const { return mclsGrid.get(); }

 protected:
  // How a grid column is filled from the line's row of the statement.
  enum class Cell {
    Plain,           // the field's text, trimmed
    Amount,          // the field in the amount format, empty for 0
    ChoiceOnDetail,  // a choice: the field's text, trimmed, on detail lines only (else empty)
    Choice,          // a choice: the field's text, trimmed, on every line
  };
  struct LineColumn {
    const char* title;
    int width;
    int alignment;
    const char* field;
    Cell cell;
  };
  // The texts and numbers that tell the two windows apart.
  struct Texts {
    const char* caption;
    const char* askSave;          // the save question on switching items, refreshing and closing
    const char* projectTypeTest;  // the item box's test on ProjFinal.bytProjectType: "<>4", "=4"
    const char* editorName;       // the hidden list box that edits the choice columns
    int buttons;                  // cmdArr(0) confirm, cmdArr(1) cancel, then the window's own
  };

  ApportionWindow(common::Module& module, std::string name, const Texts& texts);
  // Called by the window's constructor once it is built: captions, layout, events.
  void Build();

  // ---- what each window gives
  // The grid's columns for a finalised item or another.
  virtual std::vector<LineColumn> Columns(bool finalized) const = 0;
  // The select list of the lines statement (the FROM, organization, item and order pieces are shared).
  virtual std::string LinesSelect(bool finalized) const = 0;
  // The texts a choice cell may hold; they are also the editor's entries.
  virtual std::vector<std::string> Choices() const = 0;
  // The buttons, cmdArr(0) confirm and cmdArr(1) cancel first.
  virtual CommandTable ButtonCommands() = 0;
  // Writes the lines of the rows (every data row, checked) inside the save's transaction; throws on error.
  virtual void WriteLines(const std::vector<int>& rows) = 0;
  // What the window does besides the shared steps when it is activated.
  virtual void Activated() {}
  // Whether the host's refresh command reaches the window.
  virtual bool TakesRefresh() const { return false; }

  // ---- shared steps the windows call under their own names
  void FillItemBox();
  void FillEditorList();
  bool IsItemFinalized();
  void LoadLines();
  bool SaveLines();
  // Confirm: save, and close on success.
  void ConfirmAndClose();

  // The grid column whose title (trimmed, any case) begins with the title; 0 when none.
  int FindColumn(std::string_view title) const;
  // A cell's text, trimmed.
  std::string CellText(int row, int col) const;
  int Msg(std::string_view text, int flags);
  // Whether the item has lines and is not finalised: confirm is enabled then.
  bool Saveable() const { return hasLines_ && !finalized_; }
  std::string OrgText() const;
  std::string ItemText() const;

  common::Module& m_;

 public:
  // ---- controls
  ui::Label lblItem{this, "lblItem"};
  ui::ListText ltxtItem{this, "ltxtItem"};
  ui::FlexGrid msgItem{this, "msgItem"};
  ui::ListText ltxtChoice;  // the window names it: ltxtBuild, ltxtType
  ui::ControlArray<ui::CommandButton> cmdArr;

 protected:
  grid::ModuleGridHost gridHost_;
  // The grid engine, declared after the controls it drives so that it goes first.
  std::unique_ptr<grid::Grid> mclsGrid;

 private:
  void LayOut();
  void ConnectEvents();
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_QueryUnload(bool& cancel, int mode);
  void Form_Unload(bool& cancel);
  void UpdateButtons();
  void cmdArr_Click(int index);
  // The item box: a chosen item, a typed text that names none, and the card commands.
  void ltxtItem_ItemChosen();
  void ltxtItem_NotInList(const std::string& text);
  void ltxtItem_AddCommand();
  void ltxtItem_EditCommand();
  void ltxtItem_DeleteCommand();
  void ltxtItem_KeyDown(int& keyCode);
  // Makes the item current as choosing it does: asks to save unsaved edits first; a failed save keeps
  // the current item.
  void SwitchTo(std::int32_t id);
  void SelectItem(std::int32_t id);
  // Asks whether to save unsaved edits; false when the user wants them saved and the save failed.
  bool SaveOrDropChanges();
  std::string AmountText(double value) const;
  void FillRow(int row, const std::vector<LineColumn>& columns, const sql::Resultset& rs);

  Texts texts_;
  std::shared_ptr<host::MainControl> mainControl_;
  std::vector<std::function<void()>> controlDisconnects_;

  // ---- window state
  std::int32_t itemID_ = 0;
  bool finalized_ = false;
  bool changed_ = false;
  bool loading_ = false;
  bool hasLines_ = false;
  std::string amountFormat_;
};

}  // namespace items
