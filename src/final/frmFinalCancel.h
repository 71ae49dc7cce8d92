// frmFinalCancel: the window "取消决算" in which the user ticks the finalised total and single-item
// projects whose final accounts are to be cancelled. Ticking a project ticks the projects below it, clearing
// it clears them; OK passes every ticked project, in grid order, to CancelFinal (final/CancelFinal.h), one
// transaction each.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/ModuleGridHost.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Label.h"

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

class frmFinalCancel : public ui::Form {
 public:
  // The grid's columns: the query's result columns.
  enum Column { colID = 0, colCode, colTick, colProject, colDate, colAmount, colBase, colAppo, kColumns };
  static constexpr const char* kTick = "√";

  explicit frmFinalCancel(common::Module& module);
  ~frmFinalCancel() override;

  // Hides the window (which loads it), fills the grid and shows the window modally.
  void FinalCancel();
  // Ticks or clears a data row, and the rows below it with it.
  void ToggleRow(int row);

  // ---- controls
  ui::Label lblTitle{this, "lblTitle"};
  ui::FlexGrid msgGrid{this, "msgGrid"};
  // OK (tag "1001") and cancel (tag "1002").
  ui::CommandButton cmdButton[2]{{this, "cmdButton", 0}, {this, "cmdButton", 1}};
  // "分摊报告": the apportionment report of the ticked projects (none ticked: of the current row), in the
  // host's print preview; shown only when the host has one.
  ui::CommandButton cmdReport{this, "cmdReport"};

  // The codes the report button reports on.
  std::vector<std::string> ReportCodes() const;

 private:
  void LayOut();
  void Form_Load();
  void Form_Activate();
  void Form_Unload(bool& cancel);
  void cmdButton_Click(int index);
  void FillGrid();
  void msgGrid_Click();
  void msgGrid_MouseMove(int button, int shift, int x, int y);
  void CancelTicked();

  common::Module& m_;
  grid::ModuleGridHost gridHost_;
  std::unique_ptr<grid::Grid> mclsGrid;
  std::shared_ptr<host::MainControl> mainControl_;
  ui::Picture cursor_;  // host picture 2001: the cursor over the tick column
};

}  // namespace items
