// frmReportSameName: the small modal input box ("输入框") that asks for a name, such as the name a budget
// approval table is saved under. The prompt replaces the label "新标题名"; the text may be limited in
// length and checked for characters a name may not hold.
#pragma once
#include <string>

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}

namespace items {

class frmReportSameName : public ui::Form {
 public:
  explicit frmReportSameName(common::Module& module);
  ~frmReportSameName() override;

  // Shows the box modal. strText gives the default and returns the text entered, trimmed; FormCaption is
  // the caption (empty: the host main window's caption up to its first ":"); CheckErr turns the
  // forbidden-character check on; LenOfName > 0 limits the length (characters). True when confirmed.
  bool ShowInputBox(const std::string& strLabelMsg, std::string& strText, std::string& FormCaption,
                    bool CheckErr, int LenOfName);

  // ---- controls
  ui::Label lblMsg{this, "lblMsg"};
  ui::TextBox txtName{this, "txtName"};
  ui::CommandButton cmdOK{this, "cmdOK"};
  ui::CommandButton cmdCancel{this, "cmdCancel"};

 private:
  void Form_Load();
  void Form_Unload();
  void txtName_Change();
  void txtName_LostFocus();
  void cmdOK_Click();
  void cmdCancel_Click();
  // The forbidden-character check: false (message shown, focus back) when the text holds one.
  bool CheckText();

  common::Module& m_;
  bool checkErr_ = false;
  bool confirmed_ = false;
  bool refusedOnLeave_ = false;  // leaving the box refused its text; cleared by the next key
};

}  // namespace items
