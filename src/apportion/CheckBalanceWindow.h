// CheckBalanceWindow: what the two balance-check windows (frmProjectCheckBalance, frmProjFixedCheckBalance)
// share. A modal, read-only window with one grid `msgAccount` bound to a Grid (list number 999999999,
// whole-row selection, one header row), filled once when it loads with the rows of its check
// (BalanceChecks.h) and sorted by column 1; a header click on columns 2 and up sorts by that column; a
// print button `cmdPrint` (tag "1012", enabled when there are rows) prints the grid as shown, and a close
// button `cmdCancel` (tag "1022", also Esc) closes. Each window gives its caption, help context, columns,
// number columns, grid placement and rows (Kind) and adds its own controls.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "apportion/BalanceChecks.h"
#include "grid/ModuleGridHost.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"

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

class CheckBalanceWindow : public ui::Form {
 public:
  ~CheckBalanceWindow() override;

  // Shows the window modal. An error while it loads (a failing query) closes it and passes to the caller.
  void ShowMe();

  // The grid engine while the window is loaded (nullptr otherwise), for tests and the renderer.
  grid::Grid* CheckGrid() const { return mclsGrid.get(); }

  // ---- controls
  ui::FlexGrid msgAccount{this, "msgAccount"};
  ui::CommandButton cmdPrint{this, "cmdPrint"};
  ui::CommandButton cmdCancel{this, "cmdCancel"};

 protected:
  // What one check window is.
  struct Kind {
    const char* name;  // the form's name
    const char* caption;
    int helpContext;
    int width, height;  // the size it opens with, in twips
    const std::vector<CheckColumn>* columns;
    std::vector<int> numberColumns;  // sorted as numbers (column type 1)
    // The grid stands at gridLeft, gridTop and is as wide as the window less gridWidthLess, as high as
    // the window less the button height and gridHeightLess.
    int gridLeft, gridTop, gridWidthLess, gridHeightLess;
    std::function<std::vector<CheckRow>(const common::Module&)> rows;
  };
  CheckBalanceWindow(common::Module& module, Kind kind);

  common::Module& m_;

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_Unload();
  void FillGrid();
  void msgAccount_MouseUp(int button, int shift, int x, int y);
  void cmdPrint_Click();

  Kind kind_;
  grid::ModuleGridHost gridHost_;
  // The grid engine, declared after the controls it drives so that it goes first.
  std::unique_ptr<grid::Grid> mclsGrid;
  std::shared_ptr<host::MainControl> mainControl_;
};

}  // namespace items
