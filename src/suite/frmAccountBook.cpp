#include "suite/frmAccountBook.h"

#include "base/Decimal.h"
#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/Amounts.h"
#include "suite/PublicFunctions.h"

namespace suite {

frmAccountBook::frmAccountBook() : ui::Form("frmAccountBook") {
  SetCaption("关联账册");
  Move(0, 0, 9600, 6000);
  lblTitle.Move(120, 120, 9240, 300);
  msgBook.Move(120, 480, 9240, 4440);
  msgBook.SetCols(6);
  msgBook.SetFixedCols(0);
  const char* heads[] = {"日期", "科目编号", "科目名称", "借方金额", "贷方金额", "余额"};
  const int widths[] = {1100, 1100, 2400, 1500, 1500, 1500};
  for (int c = 0; c < 6; ++c) {
    msgBook.SetTextMatrix(0, c, heads[c]);
    msgBook.SetColWidth(c, widths[c]);
  }
  cmdClose.SetCaption("关闭(&C)");
  cmdClose.SetCancel(true);
  cmdClose.Move(8160, 5040, 1200, 360);
  cmdClose.Click.Connect([this] { UnloadForm(); });
}

void frmAccountBook::LoadBook(sql::Connection& conn, std::int32_t classID, const std::string& itemText,
                              std::int32_t organizationID, const std::string& organizationCondition,
                              int amountDecimals) {
  classID_ = classID;
  SetCaption("关联账册 - " + itemText);
  lblTitle.SetCaption("项目：" + itemText);
  sql::Resultset rs = conn.OpenResultset(
      "SELECT AccountDaily.strDate, Account.strAccountCode, Account.strAccountName, "
      "NVL(AccountDaily.dblPostedDebit, 0) + NVL(AccountDaily.dblUnPostedDebit, 0), "
      "NVL(AccountDaily.dblPostedCredit, 0) + NVL(AccountDaily.dblUnPostedCredit, 0) FROM AccountDaily," +
      MergedAccountTable(organizationID) +
      " WHERE AccountDaily.lngAccountID = Account.lngAccountID AND AccountDaily.lngClassID2 = " +
      std::to_string(classID) + " AND AccountDaily.lngSourceOrganizationID " + organizationCondition +
      " ORDER BY AccountDaily.strDate, Account.strAccountCode");
  msgBook.SetRows(1);
  std::int64_t debitTotal = 0, creditTotal = 0;
  int row = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    std::int64_t debit = base::ToUnits(rs.Get(3).AsDouble(), amountDecimals);
    std::int64_t credit = base::ToUnits(rs.Get(4).AsDouble(), amountDecimals);
    debitTotal += debit;
    creditTotal += credit;
    msgBook.SetRows(++row + 1);
    msgBook.SetTextMatrix(row, 0, base::TrimSpace(rs.Get(0).AsText()));
    msgBook.SetTextMatrix(row, 1, base::TrimSpace(rs.Get(1).AsText()));
    msgBook.SetTextMatrix(row, 2, base::TrimSpace(rs.Get(2).AsText()));
    msgBook.SetTextMatrix(row, 3, FormatUnits(debit, amountDecimals));
    msgBook.SetTextMatrix(row, 4, FormatUnits(credit, amountDecimals));
    msgBook.SetTextMatrix(row, 5, FormatUnits(debitTotal - creditTotal, amountDecimals, false));
  }
  msgBook.SetRows(++row + 1);
  msgBook.SetTextMatrix(row, 0, "合计");
  msgBook.SetTextMatrix(row, 3, FormatUnits(debitTotal, amountDecimals, false));
  msgBook.SetTextMatrix(row, 4, FormatUnits(creditTotal, amountDecimals, false));
  msgBook.SetTextMatrix(row, 5, FormatUnits(debitTotal - creditTotal, amountDecimals, false));
}

}  // namespace suite
