/*
 * Builds the rows of both checks as cells of text from database queries, so the check windows and
 * printing share one computation. The account check runs one anti-join query. The asset-investment
 * check runs one grouped query over the organization's detail project lines. For each row that
 * query returns it runs a further query for the book balance, then compares the two amounts as
 * formatted texts. SortAsOpened reorders either result by column 1, as the windows do when they
 * open.
 */
#include "apportion/BalanceChecks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/Text.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "host/BaseService.h"
#include "host/Operator.h"
#include "sql/Connection.h"
#include "sql/DecimalMath.h"
#include "ui/FlexGrid.h"

namespace items {

const std::vector<CheckColumn> kAccountCheckColumns = {
    {"ID", 0, ui::flexAlignLeftCenter},
    {"科目编码", 2100, ui::flexAlignLeftCenter},
    {"科目名称", 2800, ui::flexAlignLeftCenter},
};

const std::vector<CheckColumn> kAssetCheckColumns = {
    {"ID", 0, ui::flexAlignLeftCenter},
    {"工程编码", 1200, ui::flexAlignLeftCenter},
    {"工程名称", 1200, ui::flexAlignLeftCenter},
    {"建设成本编码", 1200, ui::flexAlignLeftCenter},
    {"建设成本名称", 1400, ui::flexAlignLeftCenter},
    {"账面金额", 1200, ui::flexAlignRightCenter},
    {"资产金额", 1200, ui::flexAlignRightCenter},
    {"差额", 1200, ui::flexAlignRightCenter},
    {"检查结果", 1200, ui::flexAlignLeftCenter},
};

namespace {

// A code or name cell: the trimmed text; blank for null.
std::string TextCell(const sql::Value& v) {
  return v.IsNull() ? std::string() : base::Trim(v.AsText());
}

// A null amount reads as 0. Because of the outer join to ProjFinalFixed, a cost line with no asset
// details gives a null sum, and so an asset amount of 0.
double AmountOf(const sql::Value& v) {
  return v.IsNull() ? 0 : v.AsDouble();
}

// book - asset, exactly on the amounts' decimals (as the database computes), as the nearest double.
double Difference(double book, double asset) {
  // When the decimal addition reports failure, the result falls back to plain double subtraction,
  // which may carry binary rounding.
  sql::dec::Dec d;
  if (sql::dec::Add(sql::dec::OfDouble(book), sql::dec::Neg(sql::dec::OfDouble(asset)), d))
    return sql::dec::ToDouble(d);
  return book - asset;
}

// The balance of a cost item's accounts for a project, over all dates; 0 when nothing is booked.
double BookAmount(sql::Connection& conn, const std::string& org, const std::string& project,
                  const std::string& costItem) {
  // The query pins one organization, project and cost item, so at most one group comes back. NVL
  // turns a sum over no matching rows into 0, and no row at all also gives 0. The balance is
  // debits less credits, posted and unposted alike.
  sql::Resultset rs = conn.OpenResultset(
      "SELECT Class2.lngClassID,BuildCost.lngBuildCostID, "
      " NVL(SUM(AccountDaily.dblUnPostedDebit + AccountDaily.dblPostedDebit "
      " - AccountDaily.dblUnPostedCredit - AccountDaily.dblPostedCredit),0) dblAmount "
      " FROM Class2,ProjFinalCost , BuildCost, BuildCostAccount, AccountDaily "
      " WHERE Class2.lngClassID = ProjFinalCost.lngClassID2 "
      " And BuildCost.lngOrganizationID = AccountDaily.lngSourceOrganizationID AND ProjFinalCost.lngBuildCostID "
      "=BuildCost.lngBuildCostID "
      " AND BuildCost.lngBuildCostID = BuildCostAccount.lngBuildCostID "
      " AND BuildCostAccount.lngAccountID = AccountDaily.lngAccountID "
      " AND ProjFinalCost.lngClassID2 = AccountDaily.lngClassID2 "
      " AND BuildCost.lngOrganizationID = " +
          org + " And Class2.lngClassID = " + project + " AND ProjFinalCost.lngBuildCostID = " + costItem +
          " Group BY Class2.lngClassID,BuildCost.lngBuildCostID",
      sql::rdOpenStatic);
  return rs.Eof() ? 0 : AmountOf(rs.Get("dblAmount"));
}

}  // namespace

std::vector<CheckRow> AccountCheckRows(const common::Module& m) {
  const std::string org = std::to_string(common::OrganizationID(m));
  // The (+) makes the link side optional: an account with no link to any of the organization's
  // cost items joins to nulls, and the Is Null test keeps just those accounts.
  std::string sql =
      " Select Account.lngAccountID, Account.strAccountCode, Account.strAccountName \n"
      " From (Select BuildCostAccount.* From BuildCost, BuildCostAccount Where BuildCostAccount.lngBuildCostID = "
      "BuildCost.lngBuildCostID AND BuildCost.lngOrganizationID = " +
      org + ") BuildCostAccount," + common::OrgMergedTable(m, "Account") +
      " Where Account.blnIsClass2 = 1 \n"
      " And Account.lngAccountID = BuildCostAccount.lngAccountID(+) \n"
      " And BuildCostAccount.lngAccountID Is Null ";
  // The operator's data-right condition is appended only when it is not blank; a blank one adds no
  // limit.
  const std::string condition = m.clsBase->Operator().DataRightCondition("Account");
  if (!base::IsBlank(condition)) sql += " And " + condition;

  std::vector<CheckRow> rows;
  sql::Resultset rs = common::Conn(m).OpenResultset(sql, sql::rdOpenStatic);
  for (; !rs.Eof(); rs.MoveNext())
    rows.push_back({std::string(), TextCell(rs.Get("strAccountCode")), TextCell(rs.Get("strAccountName"))});
  return rows;
}

std::vector<CheckRow> AssetCheckRows(const common::Module& m) {
  const std::string org = std::to_string(common::OrganizationID(m));
  const std::string format = common::AmountFormat(common::AmountDecimals(m));
  sql::Connection& conn = common::Conn(m);
  sql::Resultset rs = conn.OpenResultset(
      "SELECT ProjFinal.lngClassID2,ProjFinalCost.lngBuildCostID, "
      " MIN(Class2.strClassCode) AS strClassCode,MIN(Class2.strClassName) AS strClassName,"
      " MIN(Class2.blnIsDetail) AS blnIsDetail,MIN(BuildCost.strBuildCostCode) AS strBuildCostCode, "
      " MIN(BuildCost.strBuildCostName) AS strBuildCostName,SUM(ProjFinal.dblAmount) as dblAmount1, "
      " SUM(ProjFinalFixed.dblAmount) AS dblAmount2,MIN(ProjFinal.strFinalDate) AS strFinalDate "
      " FROM ProjFinal,ProjFinalCost,BuildCost,ProjFinalFixed,Class2 "
      " Where ((ProjFinal.lngClassID2 = ProjFinalCost.lngClassID2) "
      " AND ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID) "
      " AND (ProjFinalCost.lngClassID2 = ProjFinalFixed.lngClassID2(+) "
      " AND ProjFinalCost.lngBuildCostID = ProjFinalFixed.lngBuildCostID(+)) "
      " AND ProjFinal.lngClassID2 = Class2.lngClassID And ProjFinal.lngOrganizationID = " +
          org + " AND BuildCost.lngOrganizationID = " + org +
          " And Class2.blnIsDetail = 1 "
          " AND BuildCost.blnIsDetail = 1 "
          " AND (ProjFinal.bytProjectType = 3 Or ProjFinal.bytProjectType = 2) "
          " Group BY ProjFinal.lngClassID2,ProjFinalCost.lngBuildCostID "
          " Order BY ProjFinal.lngClassID2",
      sql::rdOpenStatic);

  std::vector<CheckRow> rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string project = rs.Get("lngClassID2").AsText();
    // One book-amount query runs per grouped row, on the same connection, while the outer result
    // set is still open.
    const double book = BookAmount(conn, org, project, rs.Get("lngBuildCostID").AsText());
    const double asset = AmountOf(rs.Get("dblAmount2"));
    // Nine empty cells, one per asset column; the amount and difference cells stay blank unless
    // they are set below.
    CheckRow row(kAssetCheckColumns.size());
    row[0] = project;
    row[1] = TextCell(rs.Get("strClassCode"));
    row[2] = TextCell(rs.Get("strClassName"));
    row[3] = TextCell(rs.Get("strBuildCostCode"));
    row[4] = TextCell(rs.Get("strBuildCostName"));
    const std::string bookText = common::Format(book, format), assetText = common::Format(asset, format);
    // A zero amount leaves its cell blank, while its formatted text still takes part in the
    // comparison.
    if (book != 0) row[5] = bookText;
    if (asset != 0) row[6] = assetText;
    // Amounts that differ only below the last shown decimal count as balanced.
    if (bookText != assetText) {
      // With two decimals, book 100.004 and asset 100.001 both show 100.00, so the row is balanced
      // and the difference stays blank. Book 100.00 and asset 90.50 give 9.50 and the unbalanced
      // mark.
      row[7] = common::Format(Difference(book, asset), format);
      row[kResultColumn] = kUnbalanced;
    } else {
      row[kResultColumn] = kBalanced;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void SortAsOpened(std::vector<CheckRow>& rows) {
  // Comparing upper-cased column 1 texts makes the order ignore case, and stable_sort keeps rows
  // with equal codes in their query order. Every row needs at least two cells.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CheckRow& a, const CheckRow& b) { return base::Upper(a[1]) < base::Upper(b[1]); });
}

}  // namespace items
