// frmEnterPriceCard: the funds allocated in to one construction project ("拨入资金"), a modal card. One row
// per allocation (table ProjectFundIn): date, number of the book-entry notice, content, amount and,
// optionally, the project's contract it belongs to. Opening the card always shows an entry row: a row
// without date or amount is reused, else a new one is appended. OK saves every row in one transaction; a
// saved allocation changed to amount 0 is deleted, a new one without amount or any row without a date is
// not written.
#pragma once
#include <cstdint>
#include <string>

#include "contracts/EntryGridCard.h"
#include "ui/ListText.h"

namespace items {

class frmEnterPriceCard : public EntryGridCard {
 public:
  enum Column { colID = 0, colState, colOrderID, colDate, colBookNo, colRemark, colAmount, colOrderCode, kColumns };

  explicit frmEnterPriceCard(common::Module& module);
  ~frmEnterPriceCard() override;

  // The controls under their own names.
  ui::FlexGrid& msgEnter = msgGrid;
  ui::Label& lblEnter = lblTitle;
  // The project's contracts: code and partner.
  ui::ListText lstPaste{this, "lstPaste"};

 protected:
  void FillLists() override;
  std::string RowsSql() const override;
  ui::ListText& ListOf(int col) override;
  void AddEntryRow() override;
  void ListChosen(int col) override;
  void ListEmptied(int col) override;
  void ListEnter(int col) override;
  void SaveRow(int row) override;

 private:
  static Layout FundLayout();
};

}  // namespace items
