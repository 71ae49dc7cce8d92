// Card kind 102: a final-account item, a node of the project classification (Class2).
#pragma once
#include "suite/CardForm.h"

namespace suite {

class frmClassCard : public CardForm {
 public:
  frmClassCard(BaseService& base, std::int32_t id);
  bool LoadCard() override;

 protected:
  std::int32_t Write() override;

 private:
  std::string oldCode_;
};

}  // namespace suite
