// The invoicing card: its columns, the contract and unit lists, the entry row and the statements of its
// save.
#include "contracts/frmProDataCard.h"

#include <string>

#include "base/Decimal.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "common/Controls.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "items/WindowKit.h"
#include "sql/Connection.h"

namespace items {
namespace {

constexpr int kCustomerKind = 1;
constexpr int kReceiptType = 41;

}  // namespace

EntryGridCard::Layout frmProDataCard::InvoiceLayout() {
  Layout l{};
  l.form = "frmProDataCard";
  l.caption = "开票资料";
  l.grid = "msgData";
  l.label = "lblData";
  l.helpContext = 94402;
  l.addCaption = "新增开票资料(&A)";
  l.deleteCaption = "删除开票资料(&D)";
  l.askDelete = "你确实要删除该笔开票资料吗？";
  l.columns.assign(kColumns, EntryColumn{0, Editor::None, 0});
  l.columns[colDate] = {1200, Editor::Date, 0};
  l.columns[colOrderCode] = {1400, Editor::List, 0};
  l.columns[colCustomer] = {1400, Editor::List, 0};
  l.columns[colNote] = {1300, Editor::Text, 80};
  l.columns[colAmount] = {1430, Editor::Amount, 10};
  l.dateCol = colDate;
  l.amountCol = colAmount;
  l.width = 7500;
  l.height = 4560;
  return l;
}

frmProDataCard::frmProDataCard(common::Module& module) : EntryGridCard(module, InvoiceLayout()) {
  // The contract list shows code and partner; a chosen contract shows as its code.
  lstPaste[0].SetShowCols("2,3");
  lstPaste[0].SetTextCols("2");
  lstPaste[0].SetColWidth(1, 1800);
  for (auto& list : lstPaste) ConnectList(list);
}

frmProDataCard::~frmProDataCard() = default;

ui::ListText& frmProDataCard::ListOf(int col) {
  return lstPaste[col == colCustomer ? 1 : 0];
}

void frmProDataCard::FillLists() {
  ui::ListText& contracts = lstPaste[0];
  contracts.ClearRefer();
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT lngOrderID,strOrderCode,Rtrim(strCustomerName),ProjectOrder.lngCustomerID "
      "FROM ProjectOrder,Customer WHERE lngProjectID=" +
          std::to_string(ProjectID()) + " AND ProjectOrder" + ".lngCustomerID=Customer.lngCustomerID",
      sql::rdOpenStatic);
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto text = [&](int c) {
      return rs.Get(c).IsNull() ? std::string() : base::Trim(rs.Get(c).AsText());
    };
    contracts.AddRefer({text(0), text(1), text(2), text(3)}, rs.Get(0).AsInt());
  }
  // The units, with the partner of the contract list's current entry chosen.
  const std::int64_t customer =
      contracts.ListIndex() >= 0 ? static_cast<std::int64_t>(common::ToNumber(contracts.Column(4))) : 0;
  common::FillReferenceList(m_, lstPaste[1], kCustomerKind, customer, true, kReceiptType);
}

std::string frmProDataCard::RowsSql() const {
  return "SELECT lngInvoiceDetailID,'',ProjectInvoice.lngOrderID,ProjectInvoice.lngCustomerID,"
         "ProjectInvoice.strDate 日期,ProjectOrder.strOrderCode 合同号,Customer.strCustomerCode "
         "|| ' ' || Customer.strCustomerName 单位,ProjectInvoice.strNote 内容,"
         "TO_CHAR(dblAmount,'999,999,999,990.KK') 金额 "
         "FROM ProjectInvoice,ProjectOrder,Customer WHERE "
         "ProjectInvoice.lngOrderID=ProjectOrder.lngOrderID(+) "
         "AND ProjectInvoice.lngCustomerID=Customer.lngCustomerID AND ProjectInvoice.lngProjectID=" +
         std::to_string(ProjectID());
}

// The entry row: always a new row at the end.
void frmProDataCard::AddEntryRow() {
  const int row = AppendRow();
  GoToCell(row, colDate);
  SetDirty();
}

// ---------------------------------------------------------------- lists

void frmProDataCard::TakeUnit(int row) {
  SetCell(row, colCustomer, lstPaste[1].Text());
  SetCell(row, colCustomerID, std::to_string(lstPaste[1].ItemID()));
}

void frmProDataCard::ListChosen(int col) {
  const int row = EditRow();
  if (col == colCustomer) {
    TakeUnit(row);
  } else {
    ui::ListText& contracts = lstPaste[0];
    SetCell(row, colOrderCode, contracts.Column(2));
    SetCell(row, colOrderID, std::to_string(contracts.ItemID()));
    // The contract's partner becomes the unit.
    if (lstPaste[1].ReferRowID(static_cast<std::int64_t>(common::ToNumber(contracts.Column(4)))))
      TakeUnit(row);
  }
  MarkChanged(row);
}

void frmProDataCard::ListEmptied(int col) {
  const int row = EditRow();
  if (col == colCustomer) {
    SetCell(row, colCustomer, "");
    SetCell(row, colCustomerID, "0");
  } else {
    SetCell(row, colOrderCode, "");
    SetCell(row, colOrderID, "0");
  }
  MarkChanged(row);
}

void frmProDataCard::ListEnter(int) {
  MoveRight();
}

// ---------------------------------------------------------------- editing

void frmProDataCard::TextEnter(int col) {
  if (col != colAmount) return MoveRight();
  if (!MoveToNextRow(colDate)) {
    msgData.SetFocus();
    AddRow();
  }
}

// The unit of a row with a contract is the contract's partner: a double click opens the unit list only on
// a row without contract.
bool frmProDataCard::OpensOnDoubleClick(int row, int col) const {
  if (col != colCustomer) return true;
  return common::ToNumber(Cell(row, colOrderID)) == 0;
}

// A key typed on the amount starts a new amount with it, when it can begin a positive number.
std::string frmProDataCard::AmountStartText(const std::string&, int keyAscii) const {
  const std::string typed = base::utf8::Encode(static_cast<char32_t>(keyAscii));
  return common::IsNumberText(typed, 2, true) ? typed : std::string();
}

// ---------------------------------------------------------------- saving

// One row of the save. Deleted rows that were saved are deleted; rows without a date or a unit are not
// written; a saved row is written only when changed (deleted when its amount became 0); a new one only
// with an amount.
void frmProDataCard::SaveRow(int row) {
  const std::int64_t id = RowID(row);
  const std::string state = Cell(row, colState);
  if (state == kRowDeleted) {
    if (id != 0) {
      Execute("DELETE ProjectInvoice WHERE lngInvoiceDetailID=" + std::to_string(id));
      SavedAs(row, 0);
    }
    return;
  }
  const std::string date = Cell(row, colDate);
  const auto customer = static_cast<std::int64_t>(common::ToNumber(Cell(row, colCustomerID)));
  if (date.empty() || customer == 0) return;
  const std::string note = common::SqlText(StoredText(row, colNote));
  const double amount = common::ToNumber(Cell(row, colAmount));
  const std::string a = base::Decimal::Of(amount).Text();
  const std::string order =
      std::to_string(static_cast<std::int64_t>(common::ToNumber(Cell(row, colOrderID))));
  if (id != 0) {
    if (state != kRowChanged) return;
    if (amount == 0) {
      Execute("DELETE ProjectInvoice WHERE lngInvoiceDetailID=" + std::to_string(id));
      SavedAs(row, 0);
      return;
    }
    Execute("UPDATE ProjectInvoice SET strDate='" + common::SqlText(date) + "',strNote='" + note +
            "',dblAmount=" + a + ",lngOrderID=" + order + ",lngCustomerID=" + std::to_string(customer) +
            " WHERE lngInvoiceDetailID=" + std::to_string(id));
    return;
  }
  if (amount == 0) return;
  const std::int32_t newID = NewID("ProjectInvoice");
  Execute("INSERT INTO ProjectInvoice(lngInvoiceDetailID,lngProjectID,lngOrderID," +
          std::string("lngCustomerID,strDate,dblAmount,strNote) VALUES(") + std::to_string(newID) + "," +
          std::to_string(ProjectID()) + "," + order + "," + std::to_string(customer) + ",'" +
          common::SqlText(date) + "'," + a + ",'" + note + "')");
  SavedAs(row, newID);
}

}  // namespace items
