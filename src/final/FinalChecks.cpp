// The two checks before the wizard opens: asset details against the books, and detail items without
// construction-cost items.
#include <string>

#include "base/Text.h"
#include "common/DbcsString.h"
#include "common/Format.h"
#include "final/FinalComputation.h"
#include "final/FinalSql.h"
#include "ui/Services.h"

namespace items {

using namespace finalsql;

// One row per detail project of type 2 or 3 and cost item: the outer join (+) keeps cost items
// without asset details, whose detail sum then comes back NULL.
bool FinalComputation::AssetsMatchBooks() {
  const std::string org = Org(m_);
  // Only the organization's details as entered count against the books: the records the transfer made
  // from them (blnIsFixed = 1) would count every transferred value twice.
  sql::Resultset rs =
      Open(m_,
           "SELECT ProjFinal.lngClassID2,ProjFinalCost.lngBuildCostID, "
           " MIN(Class2.strClassCode) AS strClassCode,MIN(Class2.strClassName) AS strClassName,"
           " MIN(Class2.blnIsDetail) AS blnIsDetail,MIN(BuildCost.strBuildCostCode) AS strBuildCostCode, "
           " MIN(BuildCost.strBuildCostName) AS strBuildCostName,SUM(ProjFinal.dblAmount) as dblAmount1, "
           " SUM(ProjFinalFixed.dblAmount) AS dblAmount2,MIN(ProjFinal.strFinalDate) AS strFinalDate "
           " FROM ProjFinal,ProjFinalCost,BuildCost,(Select * From ProjFinalFixed f Where f.blnIsFixed = 0 "
           "And f.lngOrganizationID = " +
               org +
               ") ProjFinalFixed,Class2 "
               " Where ((ProjFinal.lngClassID2 = ProjFinalCost.lngClassID2) "
               " AND ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID) "
               " AND (ProjFinalCost.lngClassID2 = ProjFinalFixed.lngClassID2(+) "
               " AND ProjFinalCost.lngBuildCostID = ProjFinalFixed.lngBuildCostID(+)) "
               " AND ProjFinal.lngClassID2 = Class2.lngClassID "
               " AND Class2.blnIsDetail = 1 AND BuildCost.lngOrganizationID = " +
               org +
               " And BuildCost.blnIsDetail = 1 "
               " AND (ProjFinal.bytProjectType = 3 Or ProjFinal.bytProjectType = 2) And "
               "ProjFinal.lngOrganizationID = " +
               org +
               " Group BY ProjFinal.lngClassID2,ProjFinalCost.lngBuildCostID "
               " Order BY ProjFinal.lngClassID2");
  // Both sides are compared as formatted text, so differences below the amount decimals do not
  // fail the check.
  const std::string format = common::AmountFormat(common::AmountDecimals(m_));
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string project = rs.Get(0).AsText();
    const std::string costItem = rs.Get(1).AsText();
    // The ledger balance of the project on this cost item: posted and unposted debits minus
    // credits, over the accounts BuildCostAccount links to the cost item, in this organization.
    sql::Resultset books = Open(
        m_,
        "SELECT Class2.lngClassID,BuildCost.lngBuildCostID, "
        " NVL(SUM(AccountDaily.dblUnPostedDebit + AccountDaily.dblPostedDebit "
        " - AccountDaily.dblUnPostedCredit - AccountDaily.dblPostedCredit),0) dblAmount "
        " FROM Class2,ProjFinalCost , BuildCost, BuildCostAccount, AccountDaily "
        " WHERE Class2.lngClassID = ProjFinalCost.lngClassID2 "
        " AND ProjFinalCost.lngBuildCostID =BuildCost.lngBuildCostID "
        " And BuildCost.lngOrganizationID = AccountDaily.lngSourceOrganizationID AND "
        "BuildCost.lngBuildCostID = "
        "BuildCostAccount.lngBuildCostID "
        " AND BuildCostAccount.lngAccountID = AccountDaily.lngAccountID "
        " AND ProjFinalCost.lngClassID2 = AccountDaily.lngClassID2 "
        " AND BuildCost.lngOrganizationID = " +
            org + " And Class2.lngClassID = " + project + " AND ProjFinalCost.lngBuildCostID = " + costItem +
            " Group BY Class2.lngClassID,BuildCost.lngBuildCostID");
    // No ledger rows means a book amount of 0.
    const double book = books.Eof() ? 0 : books.Get(2).AsDouble();
    const double details = rs.Get(8).AsDouble();  // NULL reads as 0
    // The first mismatch ends the check; later rows are not read.
    if (common::Format(book, format) != common::Format(details, format)) return false;
  }
  return true;
}

std::string FinalComputation::ProjectsWithoutCostItemsText() {
  // The outer join with IS NULL keeps the organization's detail items that have no ProjFinalCost
  // line.
  sql::Resultset rs = Open(m_,
                           "SELECT Class2.strClassCode || ' ' || Class2.strClassName strName FROM "
                           "ProjFinal,  Class2, ProjFinalCost WHERE ProjFinal.lngClassID2 = "
                           "Class2.lngClassID AND ProjFinal.lngClassID2 = ProjFinalCost.lngClassID2(+)"
                           " AND Class2.blnIsDetail =1 AND ProjFinalCost.lngBuildCostID IS NULL And "
                           "ProjFinal.lngOrganizationID = " +
                               Org(m_));
  // No such item gives an empty text, which CheckBeforeOpening takes as nothing to ask.
  if (rs.Eof()) return {};
  std::string text = "(";
  // Names are added while the text, measured by common::StrLen, is at most 30, so at least one
  // name is listed; 等 marks names left unread.
  for (; !rs.Eof() && common::StrLen(text) <= 30; rs.MoveNext()) text += " " + rs.Get(0).AsText();
  if (!rs.Eof()) text += "等";
  return text + ")未设置建设成本项目,是否继续";
}

bool FinalComputation::CheckBeforeOpening() {
  // The asset check runs first; on a mismatch only the message is shown and the cost-item question
  // is never asked.
  if (!AssetsMatchBooks()) {
    Msg("资产明细的原始价值之和与相应工程决算项目的账面金额必须相等!", ui::vbInformation);
    return false;
  }
  // Reset before asking, so an acceptance from an earlier check does not carry over when this one
  // is refused.
  acceptedWithoutCostItems_ = false;
  const std::string question = ProjectsWithoutCostItemsText();
  if (!question.empty()) {
    if (Msg(question, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return false;
    // A second confirmation is needed; No to either question keeps the wizard closed.
    if (Msg("决算结果可能有误，是否继续", ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return false;
    acceptedWithoutCostItems_ = true;
  }
  return true;
}

}  // namespace items
