// Card kind 125: a construction project of the organization (Project).
#pragma once
#include "suite/CardForm.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace suite {

class frmProjectCard : public CardForm {
 public:
  frmProjectCard(BaseService& base, std::int32_t id);
  bool LoadCard() override;

  ui::Label lblUnit{this, "lblUnit"};
  ui::TextBox txtUnit{this, "txtUnit"};
  ui::Label lblFundAccount{this, "lblFundAccount"};
  ui::ComboBox cboFundAccount{this, "cboFundAccount"};  // "(无)" first, item data = account ID

 protected:
  std::string CheckInput() override;
  std::int32_t Write() override;

 private:
  std::string oldCode_;
  std::int32_t organizationID_ = 0;
};

}  // namespace suite
