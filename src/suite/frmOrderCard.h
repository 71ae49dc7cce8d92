// Card kind 124: a contract of a construction project (ProjectOrder).
#pragma once
#include <cstdint>
#include <string>

#include "suite/CardForm.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace suite {

class frmOrderCard : public CardForm {
 public:
  // A new contract (id 0) belongs to projectID; an existing one keeps its own project.
  frmOrderCard(BaseService& base, std::int32_t id, std::int32_t projectID);
  bool LoadCard() override;
  std::int32_t ProjectID() const { return projectID_; }

  ui::Label lblProject{this, "lblProject"};
  ui::TextBox txtProject{this, "txtProject"};  // locked: the project the contract belongs to
  ui::Label lblCustomer{this, "lblCustomer"};
  ui::ComboBox cboCustomer{this, "cboCustomer"};  // "(无)" first, item data = customer ID
  ui::CheckBox chkClosed{this, "chkClosed"};
  ui::Label lblNote{this, "lblNote"};
  ui::TextBox txtNote{this, "txtNote"};

 protected:
  std::string CheckInput() override;
  std::int32_t Write() override;

 private:
  std::int32_t projectID_;
};

}  // namespace suite
