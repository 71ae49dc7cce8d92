// FrmBargainCard: the contract content card ("合同内容"), a small modeless child of the host's main window.
// It shows one contract of a contract unit: the unit, the unit's open contracts in the organization to
// choose from, the chosen contract's text (tab "合同内容") and its payment plan (tab "付款计划"), and opens
// the contract's payment detail. The card reads its data when it loads; showing it again while it is open
// only takes the new IDs and brings it up.
#pragma once
#include <cstdint>
#include <functional>

#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListText.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}

namespace items {

class FrmBargainCard : public ui::Form {
 public:
  // Opens the payment detail of a contract (project, order, customer): the detail window owned by the
  // default contract payment summary.
  using PayDetail = std::function<void(std::int32_t project, std::int32_t order, std::int32_t customer)>;

  FrmBargainCard(common::Module& module, PayDetail payDetail);
  ~FrmBargainCard() override;

  void ShowMe(std::int32_t lngCustomerID, std::int32_t lngJobID, std::int32_t lngOrderID);

  std::int32_t ProjectID() const { return projectID_; }
  std::int32_t OrderID() const { return orderID_; }

  // ---- controls
  ui::Label lblUnit{this, "lblUnit"};
  ui::TextBox TxtBargainUnit{this, "TxtBargainUnit"};
  ui::Label lblNum{this, "lblNum"};
  ui::ListText LstBarginNum{this, "LstBarginNum"};
  ui::TabControl SSTab1{this, "SSTab1"};
  ui::TextBox TxtBarginContent{this, "TxtBarginContent"};
  ui::FlexGrid MsgPayPlan{this, "MsgPayPlan"};
  ui::CommandButton Command1[2]{{this, "Command1", 0}, {this, "Command1", 1}};

 private:
  common::Module& m_;
  PayDetail payDetail_;
  std::int32_t customerID_ = 0, projectID_ = 0, orderID_ = 0;

  void Form_Load();
  void ReadContracts();  // the unit, its contracts and the chosen contract
  void LstBarginNum_Chosen();
  void SSTab1_Click(int previousTab);
  void Command1_Click(int index);
  void ShowPlanColumns();
};

}  // namespace items
