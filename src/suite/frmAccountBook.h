// The linked account book the host opens for an item: its ledger lines from AccountDaily, with debit,
// credit and running balance, and a totals row.
#pragma once
#include <cstdint>
#include <string>

#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Label.h"

namespace sql {
class Connection;
}

namespace suite {

class frmAccountBook : public ui::Form {
 public:
  frmAccountBook();

  // Fills the book: the ledger lines of item classID booked by the organizations of organizationCondition
  // ("= 3" or "In (1,2,3)"), accounts named as the organization organizationID names them.
  void LoadBook(sql::Connection& conn, std::int32_t classID, const std::string& itemText,
                std::int32_t organizationID, const std::string& organizationCondition, int amountDecimals);
  std::int32_t ClassID() const { return classID_; }

  ui::Label lblTitle{this, "lblTitle"};
  ui::FlexGrid msgBook{this, "msgBook"};
  ui::CommandButton cmdClose{this, "cmdClose"};

 private:
  std::int32_t classID_ = 0;
};

}  // namespace suite
