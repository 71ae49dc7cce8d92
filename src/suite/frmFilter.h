// The host's filter dialog: the operator edits the conditions of one of his lists (ListCond); OK stores
// them in one transaction.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "suite/FilterConditions.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"

namespace sql {
class Connection;
}

namespace suite {

class frmFilter : public ui::Form {
 public:
  // The dialog for the operator's list listID over view viewID.
  frmFilter(sql::Connection& conn, std::int32_t listID, std::int32_t viewID, std::string caption);

  // True once OK stored the conditions.
  bool Accepted() const { return accepted_; }
  const std::vector<StoredCondition>& Conditions() const { return conditions_; }

  ui::Label lblField{this, "lblField"};
  ui::ComboBox cboField{this, "cboField"};
  ui::Label lblOperator{this, "lblOperator"};
  ui::ComboBox cboOperator{this, "cboOperator"};
  ui::Label lblValue{this, "lblValue"};
  ui::TextBox txtValue1{this, "txtValue1"};
  ui::Label lblTo{this, "lblTo"};
  ui::TextBox txtValue2{this, "txtValue2"};
  ui::CommandButton cmdAdd{this, "cmdAdd"};
  ui::CommandButton cmdDelete{this, "cmdDelete"};
  ui::CommandButton cmdClear{this, "cmdClear"};
  ui::ListBox lstCondition{this, "lstCondition"};
  ui::CommandButton cmdOK{this, "cmdOK"};
  ui::CommandButton cmdCancel{this, "cmdCancel"};

 private:
  void Form_Load();
  void cboOperator_Click();
  void cmdAdd_Click();
  void cmdDelete_Click();
  void cmdClear_Click();
  void cmdOK_Click();
  void ShowConditions();
  void Say(const std::string& text, int flags = 48);

  sql::Connection& conn_;
  std::int32_t listID_, viewID_;
  std::vector<StoredCondition> fields_;  // the view's fields (field part only)
  std::vector<StoredCondition> conditions_;
  bool accepted_ = false;
};

}  // namespace suite
