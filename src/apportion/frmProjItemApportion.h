// frmProjItemApportion: the construction-cost apportionment attributes of a final-account item ("工程决算项目
// 分摊属性"), a modeless child of the host's main window. For a detail item that is not a comprehensive
// cost it marks which construction-cost lines take the construction-management fee (blnIsBuild) and the
// financial expense (blnIsAccount); a save sets the item's summary flags and recomputes the flags of every
// item above it. A finalised item shows its book amounts, read-only.
//
// What it shares with the expense window lives in ApportionWindow; this window's own part is in
// frmProjItemApportion.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "apportion/ApportionWindow.h"

namespace items {

class frmProjItemApportion : public ApportionWindow {
 public:
  explicit frmProjItemApportion(common::Module& module);

  bool SaveApportion() { return SaveLines(); }
  void LoadApportionGrid() { LoadLines(); }
  void FillYesNoBox() { FillEditorList(); }

  // The editor of the two flag columns.
  ui::ListText& ltxtBuild = ltxtChoice;

 private:
  std::vector<LineColumn> Columns(bool finalized) const override;
  std::string LinesSelect(bool finalized) const override;
  std::vector<std::string> Choices() const override;
  CommandTable ButtonCommands() override;
  void WriteLines(const std::vector<int>& rows) override;
  void Activated() override;
  bool TakesRefresh() const override { return true; }

  // Recomputes the flags of the item's ancestors, nearest first, from the detail items under each.
  void RollUpAncestors();
  void RollUpTo(const std::string& code);
};

}  // namespace items
