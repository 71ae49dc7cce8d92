// frmProjectStandard: the fixed-asset standard dialog. Keeps one number per organization, the unit-value
// lower limit of a fixed asset (Setting row 501/"固资标准"/"固资标准"); the final-accounts run turns fixed
// assets below it into deferred assets.
#pragma once

#include "base/Decimal.h"
#include "ui/CalEdit.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"

namespace common {
struct Module;
}

namespace items {

class frmProjectStandard : public ui::Form {
 public:
  explicit frmProjectStandard(common::Module& module);
  ~frmProjectStandard() override;

  // Shows the dialog modally; the result is cleared on opening and never set.
  bool ShowMe();

 private:
  ui::Frame fraStandard{this, "fraStandard"};
  ui::Label lblInput{this, "lblInput"};
  ui::CalEdit curInput{this, "curInput"};
  ui::Frame fraNote{this, "fraNote"};
  ui::Label lblNote{this, "lblNote"};
  ui::CommandButton cmdOkCancel[2]{{this, "cmdOkCancel", 0}, {this, "cmdOkCancel", 1}};

  common::Module& m_;
  bool result_ = false;
  base::Decimal heldLimit_;  // the limit as loaded or last saved, as the box shows it (exactly)
  bool rowExists_ = false;
  bool closingQuietly_ = false;  // unloading after an error: no question

  void Form_Load();
  void Form_Activate();
  void Form_QueryUnload(bool& cancel, int mode);
  void Form_Unload(bool& cancel);
  void cmdOkCancel_Click(int index);

  void LoadStandard();
  bool SaveStandard();
  // The box's value as an exact decimal (zero when empty or no number).
  base::Decimal InputValue() const;
  // Shows a refusal of the typed value and empties and focuses the box.
  void RefuseInput(const char* message);
};

}  // namespace items
