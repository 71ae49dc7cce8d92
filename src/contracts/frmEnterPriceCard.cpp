// The funds-allocated-in card: its columns, the contract list, the entry row and the statements of its
// save.
#include "contracts/frmEnterPriceCard.h"

#include <algorithm>
#include <string>

#include "base/Decimal.h"
#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "sql/Connection.h"

namespace items {
EntryGridCard::Layout frmEnterPriceCard::FundLayout() {
  Layout l{};
  l.form = "frmEnterPriceCard";
  l.caption = "拨入资金";
  l.grid = "msgEnter";
  l.label = "lblEnter";
  l.helpContext = 94401;
  l.addCaption = "增加拨入资金(&A)";
  l.deleteCaption = "删除拨入资金(&D)";
  l.askDelete = "你确实要删除该笔拨入资金吗？";
  l.columns.assign(kColumns, EntryColumn{0, Editor::None, 0});
  l.columns[colDate] = {1200, Editor::Date, 0};
  l.columns[colBookNo] = {1400, Editor::Text, 20};
  l.columns[colRemark] = {1370, Editor::Text, 80};
  l.columns[colAmount] = {1400, Editor::Amount, 12};
  l.columns[colOrderCode] = {1400, Editor::List, 0};
  l.dateCol = colDate;
  l.amountCol = colAmount;
  l.width = 7540;
  l.height = 4560;
  return l;
}

frmEnterPriceCard::frmEnterPriceCard(common::Module& module) : EntryGridCard(module, FundLayout()) {
  // The contract list shows code and partner; a chosen contract shows as its code.
  lstPaste.SetShowCols("2,3");
  lstPaste.SetTextCols("2");
  lstPaste.SetColWidth(0, 900);
  lstPaste.SetColWidth(1, 2000);
  ConnectList(lstPaste);
}

frmEnterPriceCard::~frmEnterPriceCard() = default;

ui::ListText& frmEnterPriceCard::ListOf(int) {
  return lstPaste;
}

void frmEnterPriceCard::FillLists() {
  lstPaste.ClearRefer();
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT lngOrderID,strOrderCode,Rtrim(strCustomerName) FROM ProjectOrder,Customer WHERE lngProjectID=" +
          std::to_string(ProjectID()) + " AND ProjectOrder" + ".lngCustomerID=Customer.lngCustomerID",
      sql::rdOpenStatic);
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto text = [&](int c) {
      return rs.Get(c).IsNull() ? std::string() : base::Trim(rs.Get(c).AsText());
    };
    lstPaste.AddRefer({text(0), text(1), text(2)}, rs.Get(0).AsInt());
  }
}

std::string frmEnterPriceCard::RowsSql() const {
  return "SELECT lngDetailID,'',ProjectFundIn.lngOrderID,ProjectFundIn.strDate 日期,strBookNo 列账通知书编号,"
         "strRemark 内容,TO_CHAR(dblAmount,'999,999,999,990.KK') 金额,ProjectOrder.strOrderCode 合同号 "
         "FROM ProjectFundIn,ProjectOrder,Project WHERE "
         " ProjectFundIn.lngProjectID = Project.lngProjectID And ProjectFundIn.lngOrderID = "
         "ProjectOrder.lngOrderID(+) AND ProjectFundIn.lngProjectID=" +
         std::to_string(ProjectID()) +
         " And Project.lngOrganizationID = " + std::to_string(common::OrganizationID(m_)) +
         " ORDER BY ProjectFundIn.strDate ";
}

// The entry row: the first visible row without a date or without an amount, else a new row.
void frmEnterPriceCard::AddEntryRow() {
  ui::FlexGrid& g = msgEnter;
  int row = 0, col = colDate;
  for (int r = g.FixedRows(); r < g.Rows() && row == 0; ++r) {
    if (!IsVisibleDataRow(r)) continue;
    const bool dated = !Cell(r, colDate).empty();
    if (!dated || common::ToNumber(Cell(r, colAmount)) == 0) {
      row = r;
      col = dated ? colAmount : colDate;
    }
  }
  if (row == 0) row = AppendRow();
  GoToCell(row, col);
  if (Loading()) return;
  SetDirty();
  // One row down and one column left, never into the fixed columns; the new cell in view.
  g.SetTopRow(g.TopRow() + 1);
  g.SetLeftCol(std::max(g.FixedCols(), g.LeftCol() - 1));
  g.ShowCell(row, col);
  if (col == colDate) {
    g.SetFocus();
    OpenDatePicker();
  }
}

void frmEnterPriceCard::ListChosen(int) {
  const int row = EditRow();
  SetCell(row, colOrderCode, lstPaste.Column(2));
  SetCell(row, colOrderID, std::to_string(lstPaste.ItemID()));
  MarkChanged(row);
}

void frmEnterPriceCard::ListEmptied(int) {
  const int row = EditRow();
  SetCell(row, colOrderCode, "");
  SetCell(row, colOrderID, "0");
  MarkChanged(row);
}

void frmEnterPriceCard::ListEnter(int) {
  if (!MoveToNextRow(colDate)) {
    msgEnter.SetFocus();
    AddRow();
  }
}

// One row of the save. Deleted rows that were saved are deleted; rows without a date are not written; a
// saved row is written only when changed (deleted when its amount became 0); a new one only with an amount.
void frmEnterPriceCard::SaveRow(int row) {
  const std::int64_t id = RowID(row);
  const std::string state = Cell(row, colState);
  if (state == kRowDeleted) {
    if (id != 0) {
      Execute("DELETE ProjectFundIn WHERE lngDetailID=" + std::to_string(id));
      SavedAs(row, 0);
    }
    return;
  }
  const std::string date = Cell(row, colDate);
  if (date.empty()) return;
  const std::string book = common::SqlText(StoredText(row, colBookNo));
  const std::string remark = common::SqlText(StoredText(row, colRemark));
  const double amount = common::ToNumber(Cell(row, colAmount));
  const std::string a = base::Decimal::Of(amount).Text();
  const std::string order =
      std::to_string(static_cast<std::int64_t>(common::ToNumber(Cell(row, colOrderID))));
  if (id != 0) {
    if (state != kRowChanged) return;
    if (amount == 0) {
      Execute("DELETE ProjectFundIn WHERE lngDetailID=" + std::to_string(id));
      SavedAs(row, 0);
      return;
    }
    Execute("UPDATE ProjectFundIn SET strDate='" + common::SqlText(date) + "'," + "strBookNo='" + book +
            "',strRemark='" + remark + "',dblAmount=" + a + ",lngOrderID=" + order +
            " WHERE lngDetailID=" + std::to_string(id));
    return;
  }
  if (amount == 0) return;
  const std::int32_t newID = NewID("ProjectFundIn");
  Execute("INSERT INTO ProjectFundIn(lngDetailID,lngProjectID,lngOrderID," +
          std::string("strDate,dblAmount,strBookNo,strRemark) VALUES(") + std::to_string(newID) + "," +
          std::to_string(ProjectID()) + "," + order + ",'" + common::SqlText(date) + "'," + a + ",'" + book +
          "','" + remark + "')");
  SavedAs(row, newID);
}

}  // namespace items
