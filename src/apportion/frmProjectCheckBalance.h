// frmProjectCheckBalance: the account check ("平衡检查"). Lists the accounts kept by project that no
// construction-cost item of the organization names in its account links, with a note above the grid.
// Modal and read-only; the common part is CheckBalanceWindow, the rows come from BalanceChecks.
#pragma once
#include "apportion/CheckBalanceWindow.h"
#include "ui/Label.h"

namespace items {

class frmProjectCheckBalance : public CheckBalanceWindow {
 public:
  explicit frmProjectCheckBalance(common::Module& module);

  ui::Label lblNote{this, "lblNote"};

 private:
  void PlaceNote();
};

}  // namespace items
