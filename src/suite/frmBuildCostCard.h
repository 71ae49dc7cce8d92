// Card kind 130: a construction-cost item of the organization (BuildCost) with the accounts its amounts
// are booked on (BuildCostAccount).
#pragma once
#include <vector>

#include "suite/CardForm.h"
#include "ui/Label.h"
#include "ui/ListBox.h"

namespace suite {

class frmBuildCostCard : public CardForm {
 public:
  frmBuildCostCard(BaseService& base, std::int32_t id);
  bool LoadCard() override;

  ui::Label lblAccount{this, "lblAccount"};
  // The project-accounting accounts; the ticked ones are linked (simple multi-selection).
  ui::ListBox lstAccount{this, "lstAccount"};

 protected:
  std::int32_t Write() override;

 private:
  std::string oldCode_;
  std::int32_t organizationID_ = 0;
};

}  // namespace suite
