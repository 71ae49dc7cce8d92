// frmProDataCard: the invoicing data of one construction project ("开票资料"), a modal card. One row per
// invoice received (table ProjectInvoice): date, contract, invoiced unit, content and amount. Choosing a
// contract fills the unit with the contract's partner. The card shows the project's invoices whatever
// organization the project belongs to; opening it always appends a new entry row. OK saves every row in one
// transaction; a row without a date or without a unit is never written.
#pragma once
#include <cstdint>
#include <string>

#include "contracts/EntryGridCard.h"
#include "ui/ListText.h"

namespace items {

class frmProDataCard : public EntryGridCard {
 public:
  enum Column {
    colID = 0,
    colState,
    colOrderID,
    colCustomerID,
    colDate,
    colOrderCode,
    colCustomer,
    colNote,
    colAmount,
    kColumns
  };

  explicit frmProDataCard(common::Module& module);
  ~frmProDataCard() override;

  // The controls under their own names.
  ui::FlexGrid& msgData = msgGrid;
  ui::Label& lblData = lblTitle;
  // 0: the project's contracts (code, partner; the partner's ID hidden); 1: the units (customers).
  ui::ListText lstPaste[2]{{this, "lstPaste", 0}, {this, "lstPaste", 1}};

 protected:
  void FillLists() override;
  std::string RowsSql() const override;
  ui::ListText& ListOf(int col) override;
  void AddEntryRow() override;
  void ListChosen(int col) override;
  void ListEmptied(int col) override;
  void ListEnter(int col) override;
  void TextEnter(int col) override;
  bool OpensOnDoubleClick(int row, int col) const override;
  std::string AmountStartText(const std::string& amount, int keyAscii) const override;
  void SaveRow(int row) override;

 private:
  static Layout InvoiceLayout();
  // Writes the unit chosen in the unit list to the row.
  void TakeUnit(int row);
};

}  // namespace items
