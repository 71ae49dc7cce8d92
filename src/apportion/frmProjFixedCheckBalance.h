// frmProjFixedCheckBalance: the asset-investment check ("工程决算项目资产投资平衡检查"). For each detail
// project of type 2 or 3 and each of its detail cost items: the book amount, the asset amount, their
// difference and "平衡" or "不平衡". The amount columns sort as numbers. Modal and read-only; the common
// part is CheckBalanceWindow, the rows come from BalanceChecks.
#pragma once
#include "apportion/CheckBalanceWindow.h"

namespace items {

class frmProjFixedCheckBalance : public CheckBalanceWindow {
 public:
  explicit frmProjFixedCheckBalance(common::Module& module);
};

}  // namespace items
