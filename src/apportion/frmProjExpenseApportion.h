// frmProjExpenseApportion: the expense types of a comprehensive-cost item's lines ("费用项目分摊属性"), a
// modeless child of the host's main window. Each construction-cost line of the item is either a
// construction-management fee (建管费, bytType 1) or a financial expense (财务费, bytType 2). A finalised
// item shows its book amounts, read-only.
//
// What it shares with the construction-cost apportionment window lives in ApportionWindow; this window's
// own part is in frmProjExpenseApportion.cpp.
#pragma once
#include <string>
#include <vector>

#include "apportion/ApportionWindow.h"

namespace items {

class frmProjExpenseApportion : public ApportionWindow {
 public:
  explicit frmProjExpenseApportion(common::Module& module);

  bool SaveExpenseTypes() { return SaveLines(); }
  void LoadExpenseGrid() { LoadLines(); }
  void FillTypeBox() { FillEditorList(); }

  // The editor of the type column.
  ui::ListText& ltxtType = ltxtChoice;

 private:
  std::vector<LineColumn> Columns(bool finalized) const override;
  std::string LinesSelect(bool finalized) const override;
  std::vector<std::string> Choices() const override;
  CommandTable ButtonCommands() override;
  void WriteLines(const std::vector<int>& rows) override;
};

}  // namespace items
