// The column dialog of the list settings ("栏目设置"): the operator picks which fields show, in which
// order and under which captions. Shown modal through the ui kit's modal service, so the desktop shows it
// as a window and tests drive it from a script (form name "frmListColumns").
#pragma once
#include <vector>

#include "suite/ListSet.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"

namespace suite {

class frmListColumns : public ui::Form {
 public:
  explicit frmListColumns(std::vector<ListField> fields);

  // Runs the dialog; true when the user confirmed. Fields() then holds the edited fields.
  bool ShowDialog();
  const std::vector<ListField>& Fields() const { return fields_; }

  ui::ListBox lstFields{this, "lstFields"};
  ui::Label lblCaption{this, "lblCaption"};
  ui::TextBox txtCaption{this, "txtCaption"};
  ui::CheckBox chkVisible{this, "chkVisible"};
  ui::CommandButton cmdUp{this, "cmdUp"};
  ui::CommandButton cmdDown{this, "cmdDown"};
  ui::CommandButton cmdOK{this, "cmdOK"};
  ui::CommandButton cmdCancel{this, "cmdCancel"};

 private:
  void FillList();
  std::string ItemText(const ListField& f) const;
  void ShowCurrent();
  void Swap(int step);
  void Confirm();

  std::vector<ListField> fields_;
  bool syncing_ = false;  // the code is writing the controls: their events change nothing
  bool confirmed_ = false;
};

// Shows the dialog over the fields; on confirmation writes the result back and returns true.
bool RunColumnDialog(std::vector<ListField>& fields);

}  // namespace suite
