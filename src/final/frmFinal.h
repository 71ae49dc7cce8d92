// frmFinal: the final-accounts wizard ("决算处理"), modal, in two steps. Step 1 sets the final date and
// moves the projects that take part from the available list to the chosen one (a project only after its
// parent, given back only after its chosen sub-projects); step 2 shows the chosen projects with every item
// below them, their book amounts and apportionment bases, and lets the user change bases and notes (a
// changed base changes the bases of the rows above it in the tree). Finishing saves the bases and runs the
// computation (final/FinalComputation.h); the window closes when the run succeeds.
//
// The user's actions live in frmFinal.cpp, the step-1 lists and their move rules in frmFinalLists.cpp, the
// step-2 grid (filling, editing, ApplyBaseChange) in frmFinalGrid.cpp.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/WindowKit.h"
#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}
namespace host {
class MainControl;
}

namespace items {

class FinalComputation;
struct FinalChoice;

class frmFinal : public ui::Form {
 public:
  // The step-2 grid's columns.
  enum Column {
    colID = 0,     // Class2.lngClassID, hidden
    colCode,       // 工程项目编号
    colName,       // 工程项目名称
    colType,       // 项目类型
    colTakesPart,  // 参加决算
    colAmount,     // 账面金额
    colBase,       // 分摊基数 (editable)
    colDiff,       // 差额
    colNote,       // 备注 (editable)
    kColumns
  };
  // The columns of the two project lists (no header row).
  enum ListColumn { lstID = 0, lstCode, lstText, kListColumns };
  // RowData of a group row of the step-2 grid.
  static constexpr std::int64_t kGroupRow = 2;

  explicit frmFinal(common::Module& module);
  ~frmFinal() override;

  // Runs the two pre-checks with their messages and questions and, when they pass, fills the available
  // projects and shows the wizard modally. The first call loads the window.
  void Final();

  // The move rules of step 1 (also the buttons ">>", ">", "<<", "<" and the double-clicks).
  void ChooseAll();
  void ChooseOne();
  void UnchooseAll();
  void UnchooseOne();
  void UpdateChangeButtons();

  // Step 2: sets a row's base to `value` and carries the change to the rows above it that it lies under.
  void ApplyBaseChange(int row, double value);
  // Ends an edit in progress (the box's value goes into the grid).
  void EndEdit();

  // State, for the host's tests and the headless command.
  bool Prepared() const { return prepared_; }
  bool Loading() const { return loading_; }
  // The run behind the wizard: its checks, the cost refresh, the saving of the bases and the run.
  FinalComputation& Computation() { return *run_; }
  // The chosen projects in list order (the blank row left out), codes trimmed.
  std::vector<FinalChoice> ChosenProjects() const;
  // The question after a successful run on a host with a print preview (Yes shows the run's report).
  static constexpr const char* kOfferReport = "决算完成。是否查看本次决算的分摊报告？";

  // ---- controls
  ui::TabControl SSTab1{this, "SSTab1"};
  ui::Label lblTitle{this, "lblTitle"};
  ui::Label lblDate{this, "lblDate"};
  ui::Calendar calFinal{this, "calFinal"};
  ui::Frame fraProjects{this, "fraProjects"};
  ui::Label lblList[2]{{this, "lblList", 0}, {this, "lblList", 1}};
  ui::FlexGrid msgChange[2]{{this, "msgChange", 0}, {this, "msgChange", 1}};
  // ">>", ">", "<<", "<".
  ui::CommandButton cmdChange[4]{
      {this, "cmdChange", 0}, {this, "cmdChange", 1}, {this, "cmdChange", 2}, {this, "cmdChange", 3}};
  ui::FlexGrid msgGrid{this, "msgGrid"};
  ui::CalEdit cleEdit{this, "cleEdit"};
  ui::TextBox txtEdit{this, "txtEdit"};
  // Cancel, back, next, finish.
  ui::CommandButton cmdButton[4]{
      {this, "cmdButton", 0}, {this, "cmdButton", 1}, {this, "cmdButton", 2}, {this, "cmdButton", 3}};

 private:
  // frmFinal.cpp: the window, its steps and buttons.
  void LayOut();
  void ConnectEvents();
  void Form_Load();
  void Form_Activate();
  void Form_Unload(bool& cancel);
  void SSTab1_Click(int previousTab);
  CommandTable ButtonCommands();
  void cmdButton_Click(int index);
  void Finish();
  void OfferReport(const std::vector<FinalChoice>& chosen);
  int Msg(std::string_view text, int flags);

  // frmFinalLists.cpp: the step-1 lists.
  CommandTable MoveCommands();
  void cmdChange_Click(int index);
  void FillAvailableProjects();
  void SetUpList(ui::FlexGrid& list);
  static bool HasProject(const ui::FlexGrid& list);
  static std::string CodeAt(const ui::FlexGrid& list, int row);
  static bool WholeRowSelected(const ui::FlexGrid& list);
  void MoveRow(ui::FlexGrid& from, int row, ui::FlexGrid& to);
  static void SortList(ui::FlexGrid& list);
  static void ShowSelection(ui::FlexGrid& list);
  void ListChanged();

  // frmFinalGrid.cpp: the step-2 grid.
  bool PrepareFinalGrid();
  void FillFinalGrid();
  void AddGroupRows(const std::string& group, const std::vector<FinalChoice>& chosen);
  void MarkGroupRows();
  void SetUpFinalGrid();
  std::string AmountText(double value) const;
  double CellNumber(int row, int col) const;
  void BeginCellEdit();
  void PlaceEditor(ui::Control& editor);
  void msgGrid_EnterCell();
  void msgGrid_LeaveCell();
  void msgGrid_DblClick();
  bool msgGrid_Input(ui::InputMessage& m);
  void cleEdit_KeyDown(int& keyCode, int& shift);
  void txtEdit_KeyDown(int& keyCode, int& shift);
  void txtEdit_Change();
  void MoveCell(int rowStep, int colStep);
  bool SaveFinalBases();

  common::Module& m_;
  std::unique_ptr<FinalComputation> run_;
  std::shared_ptr<host::MainControl> mainControl_;
  int gridFilter_ = 0;  // the input filter on msgGrid that ends an edit before a click lands

  bool loading_ = false;      // the step-2 grid's cell events do nothing
  bool prepared_ = false;     // step 2 was filled for the current choice
  std::string amountFormat_;  // "#,###,##0." + AmountDecimals zeros
  int editRow_ = 0, editCol_ = 0;
};

}  // namespace items
