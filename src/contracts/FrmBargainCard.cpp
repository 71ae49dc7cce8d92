/*
 * Shows one contract unit's open contracts in a modeless card and opens the payment detail of the
 * chosen one. The constructor lays out the controls and wires their events; ShowMe stores the
 * customer, project and order IDs, and ReadContracts uses them to fill the unit, the contract list
 * and an empty plan. Choosing a contract (LstBarginNum_Chosen) replaces the text and plan and
 * updates the order and project IDs that the payment-detail button passes on. ShowPlanColumns
 * reapplies the plan grid's header, widths and alignment after each clear and when the plan tab is
 * clicked.
 */
#include "contracts/FrmBargainCard.h"

#include <string>
#include <utility>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "host/BaseService.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "items/WindowKit.h"
#include "sql/Connection.h"

namespace items {
namespace {

// Columns of the payment plan grid; column 0 is a fixed column that ShowPlanColumns hides with
// width 0.
constexpr int kDateCol = 1, kAmountCol = 2;

// A null database value reads as an empty string, so the callers can trim and join without null
// checks.
std::string Text(const sql::Value& v) {
  return v.IsNull() ? std::string() : v.AsText();
}

}  // namespace

FrmBargainCard::FrmBargainCard(common::Module& module, PayDetail payDetail)
    : ui::Form("FrmBargainCard"), m_(module), payDetail_(std::move(payDetail)) {
  SetCaption("合同内容");
  Move(1200, 1200, 6360, 4980);
  lblUnit.SetCaption("合同单位(&U)");
  lblUnit.Move(120, 180, 1080, 240);
  TxtBargainUnit.Move(1200, 120, 4920, 300);
  TxtBargainUnit.SetEnabled(false);
  lblNum.SetCaption("合同号(&N)");
  lblNum.Move(120, 540, 1080, 240);
  LstBarginNum.Move(1200, 480, 4920, 300);
  // The unit's open contracts: number and name listed, the number shown.
  LstBarginNum.SetShowCols("2,3");
  LstBarginNum.SetTextCols("2");
  LstBarginNum.SetColWidth(0, 1600);
  LstBarginNum.SetColWidth(1, 3000);
  SSTab1.Move(120, 900, 6000, 3000);
  SSTab1.SetTabs(2);
  SSTab1.SetTabsPerRow(2);
  SSTab1.SetTabCaption(0, "合同内容");
  SSTab1.SetTabCaption(1, "付款计划");
  SSTab1.SetControlPage(TxtBarginContent, 0);
  SSTab1.SetControlPage(MsgPayPlan, 1);
  TxtBarginContent.Move(90, 390, 5820, 2520);
  TxtBarginContent.SetMultiLine(true);
  TxtBarginContent.SetLocked(true);
  TxtBarginContent.SetScrollBars(2);
  MsgPayPlan.Move(90, 390, 5820, 2520);
  MsgPayPlan.SetSelectionMode(ui::flexSelectionByRow);
  Command1[0].SetCaption("实际支付(&F)");
  Command1[0].Move(3240, 4050, 1380, 360);
  Command1[1].SetCaption("关闭");
  Command1[1].Move(4740, 4050, 1380, 360);
  // Esc clicks the close button.
  Command1[1].SetCancel(true);

  Load.Connect([this] { Form_Load(); });
  LstBarginNum.ItemChosen.Connect([this] { Guarded([this] { LstBarginNum_Chosen(); }); });
  SSTab1.Click.Connect([this](int previousTab) { SSTab1_Click(previousTab); });
  // Each button is captured by reference; Command1_Click tells them apart by Index(): 0 is the
  // payment detail, 1 closes.
  for (auto& b : Command1) b.Click.Connect([this, &b] { Command1_Click(b.Index()); });
}

FrmBargainCard::~FrmBargainCard() = default;

// A card already open for the same contract comes up as it is; for another contract it reads again.
void FrmBargainCard::ShowMe(std::int32_t lngCustomerID, std::int32_t lngJobID, std::int32_t lngOrderID) {
  // Computed before the fields are overwritten. The project ID is not compared, so the same
  // customer and order under another project brings the card up without reading again.
  const bool same = customerID_ == lngCustomerID && orderID_ == lngOrderID;
  customerID_ = lngCustomerID;
  projectID_ = lngJobID;
  orderID_ = lngOrderID;
  MsgPayPlan.SetColAlignment(kAmountCol, ui::flexAlignRightCenter);
  // A card that is not loaded yet reads nothing here; Form_Load reads with the IDs just stored.
  if (IsLoaded() && !same) RetryStep(m_, [this] { ReadContracts(); });
  Show(ui::vbModeless, &m_.MainForm->Form());
  ZOrder(0);
}

// Reading runs under the host's error handler; a card the host gives up on shows what it has read.
void FrmBargainCard::Form_Load() {
  common::AttachForm(m_, *this);
  RetryStep(m_, [this] { ReadContracts(); });
}

void FrmBargainCard::ReadContracts() {
  sql::Connection& conn = common::Conn(m_);
  // The contract unit, as the operator's data rights let it be seen.
  std::string sql = "select strCustomerCode,strCustomerName from customer where lngCustomerID=" +
                    std::to_string(customerID_);
  // An empty condition adds no restriction; otherwise a unit outside the operator's rights gives
  // no row and an empty unit box.
  const std::string right = m_.clsBase->Operator().DataRightCondition("Customer");
  if (!right.empty()) sql += " And " + right;
  sql::Resultset unit = conn.OpenResultset(sql);
  // The unit shows as code, four blanks, name.
  TxtBargainUnit.SetText(unit.Eof() ? std::string()
                                    : base::Trim(Text(unit.Get(0))) + "    " + base::Trim(Text(unit.Get(1))));
  // The unit's open contracts in the organization's projects.
  LstBarginNum.ClearRefer();
  TxtBarginContent.SetText("");
  MsgPayPlan.Clear();
  MsgPayPlan.SetRows(1);
  MsgPayPlan.SetCols(3);
  ShowPlanColumns();
  sql::Resultset rs = conn.OpenResultset(
      std::string(
          " Select DISTINCT ProjectOrder.lngOrderID,ProjectOrder.strOrderCode,ProjectOrder.strOrderName "
          "from ProjectOrder,Project ") +
      " Where Project.lngProjectID = ProjectOrder.lngProjectID And ProjectOrder.blnIsClosed = 0 " +
      " AND lngCustomerID=" + std::to_string(customerID_) +
      " And Project.lngOrganizationID = " + std::to_string(common::OrganizationID(m_)));
  // Each entry holds the order ID as text, the trimmed code and the trimmed name; the order ID is
  // also its row ID for ReferRowID.
  for (; !rs.Eof(); rs.MoveNext())
    LstBarginNum.AddRefer({Text(rs.Get(0)), base::Trim(Text(rs.Get(1))), base::Trim(Text(rs.Get(2)))},
                          rs.Get(0).AsInt());
  SSTab1.SetTab(0);
  // An order ID of 0 leaves the list without a chosen contract.
  if (orderID_ != 0) LstBarginNum.ReferRowID(orderID_);
}

// The chosen contract: its project, its text and its payment plan.
void FrmBargainCard::LstBarginNum_Chosen() {
  const std::int32_t order = std::int32_t(LstBarginNum.ItemID());
  sql::Connection& conn = common::Conn(m_);
  sql::Resultset contract =
      conn.OpenResultset("select * from ProjectOrder where lngorderID= " + std::to_string(order));
  // An order that no longer exists changes nothing: the IDs, text and plan stay as they were.
  if (contract.Eof()) return;
  orderID_ = order;
  projectID_ = std::int32_t(contract.Get("lngProjectID").AsInt());
  const std::string note = Text(contract.Get("strNote"));
  TxtBarginContent.SetText(base::IsBlank(note) ? std::string() : note);
  sql::Resultset plan = conn.OpenResultset(
      "select strDate as \"计划付款日期\",To_char(dblAmount,'999,999,999,999,990.00') as \"计划付款金额\" "
      "from "
      "ProjectOrderPlan where lngorderid=" +
      std::to_string(order));
  // A contract without plan shows an empty plan, not the previous contract's.
  MsgPayPlan.Clear();
  // One header row plus one per plan row: a plan of 3 payments gives 4 grid rows.
  MsgPayPlan.SetRows(1 + plan.RowCount());
  MsgPayPlan.SetCols(3);
  // r starts at 1, below the header row.
  for (int r = 1; !plan.Eof(); plan.MoveNext(), ++r) {
    MsgPayPlan.SetTextMatrix(r, kDateCol, base::Trim(Text(plan.Get(0))));
    MsgPayPlan.SetTextMatrix(r, kAmountCol, base::Trim(Text(plan.Get(1))));
  }
  ShowPlanColumns();
}

void FrmBargainCard::ShowPlanColumns() {
  ui::FlexGrid& g = MsgPayPlan;
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetColWidth(0, 0);
  g.SetColWidth(kDateCol, 1500);
  g.SetColWidth(kAmountCol, 3000);
  g.SetTextMatrix(0, kDateCol, "计划付款日期");
  g.SetTextMatrix(0, kAmountCol, "计划付款金额");
  g.SetColAlignment(kAmountCol, ui::flexAlignRightCenter);
}

void FrmBargainCard::SSTab1_Click(int) {
  // Only switching to the plan tab reapplies the columns.
  if (SSTab1.Tab() == 1) Guarded([&] { ShowPlanColumns(); });
}

void FrmBargainCard::Command1_Click(int index) {
  if (index == 1) {
    UnloadForm();
    return;
  }
  // Without a PayDetail callback the button does nothing. The IDs passed are those of the last
  // chosen contract, or the ones from ShowMe when none was chosen.
  if (payDetail_) Guarded([this] { payDetail_(projectID_, orderID_, customerID_); });
}

}  // namespace items
