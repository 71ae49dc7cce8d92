// Entering step 2 and finishing: the refresh of the chosen projects' cost amounts from the ledger and
// the saving of the bases the user confirmed.
#include <exception>
#include <string>

#include "base/Text.h"
#include "final/ExactAmount.h"
#include "final/FinalComputation.h"
#include "final/FinalSql.h"
#include "host/BaseService.h"
#include "host/Organization.h"
#include "ui/Services.h"

namespace items {

using namespace finalsql;

namespace {

// The book amount of a cost line from the ledger: debit less credit, posted and unposted, over the
// accounts of the cost item, for the item itself.
constexpr const char* kLedgerSum =
    "UPDATE ProjFinalCost SET ProjFinalCost.dblAmount = (SELECT NVL(SUM("
    "AccountDaily.dblUnPostedDebit + AccountDaily.dblPostedDebit "
    "- AccountDaily.dblUnPostedCredit - AccountDaily.dblPostedCredit),0) "
    "dblAmount FROM Class2, ProjFinal, ProjFinalCost P, BuildCost, BuildCostAccount, AccountDaily ";

}  // namespace

// Works through the chosen projects in their given order, grouping each run of codes that begin
// with the first code of the run. For example, chosen "01", "01-02" and "03" give the groups "01"
// and "03", with "01-02" handled inside group "01". Every statement runs in one transaction, so a
// failure leaves all amounts as they were. The method then warns and returns false.
bool FinalComputation::RefreshCostAmounts(const std::vector<FinalChoice>& chosen) {
  const std::string org = Org(m_);
  std::vector<std::string> groupCodes{std::string()};  // one blank entry first
  const bool ok = common::RunInTransaction(common::Conn(m_), [&] {
    // Read once per run and used as the IN list that limits the roll-ups to cost items of these
    // organizations.
    const std::string orgList = m_.clsBase->Organization().OrganizationIDList(common::OrganizationID(m_));
    std::string group;  // the group code G
    std::int64_t groupID = 0;
    bool groupDetail = false;
    std::int64_t level = 0;  // L: the level of the group's direct children
    for (const FinalChoice& choice : chosen) {
      const std::string code = base::Trim(choice.code);
      std::int64_t id = 0, type = 0, level0 = 0;
      bool detail = false, found = false;
      {
        // A code with no project row in this organization leaves found false and id, type and
        // level at 0. It can still open a group, but one with ID 0 and child level 0.
        sql::Resultset rs =
            Open(m_,
                 "SELECT Class2.lngClassID, ProjFinal.bytProjectType, Class2.blnIsDetail, "
                 "Class2.intLevel FROM Class2, "
                 "ProjFinal WHERE lngOrganizationID = " +
                     org + " And ProjFinal.lngClassID2 = Class2.lngClassID AND strClassCode = '" +
                     Quoted(code) + "' ");
        if (!rs.Eof()) {
          found = true;
          id = rs.Get(0).AsInt();
          type = rs.Get(1).AsInt();
          detail = rs.Get(2).AsInt() == 1;
          level0 = rs.Get(3).AsInt();
        }
      }
      // Records the group code as it stands before this choice can replace it; for the first
      // choice that is the empty string.
      if (type == 2) groupCodes.push_back(group);
      // Only a choice whose code does not start with the current group code opens a new group and
      // refreshes ledger amounts. Choices nested in the group reuse the amounts already read,
      // though the roll-ups below still run for them.
      if (group.empty() || !StartsWith(code, group)) {
        group = code;
        groupID = found ? id : 0;
        groupDetail = found && detail;
        // Level of the group's direct children; 0 for an unknown code, which skips the child
        // roll-up below.
        level = found ? level0 + 1 : 0;
        // A detail group takes the ledger sum into its own cost lines only. A non-detail group
        // refreshes every line of its descendants (codes starting "G-"), each from its own class's
        // postings, but not the group's own lines.
        if (groupDetail) {
          Run(m_,
              std::string(kLedgerSum) +
                  "WHERE Class2.lngClassID = ProjFinal.lngClassID2 AND ProjFinal.lngClassID2 = P.lngClassID2 "
                  "And ProjFinal.lngOrganizationID = " +
                  org +
                  " AND "
                  "P.lngBuildCostID = BuildCost.lngBuildCostID AND BuildCost.lngBuildCostID = "
                  "BuildCostAccount.lngBuildCostID And BuildCost.lngOrganizationID = "
                  "AccountDaily.lngSourceOrganizationID AND AccountDaily.lngAccountID = "
                  "BuildCostAccount.lngAccountID "
                  "AND ProjFinal.lngClassID2 = AccountDaily.lngClassID2 AND P.LNGcLASSID2 =   "
                  "ProjFinalCost.LNGcLASSID2 AND BuildCost.lngOrganizationID = " +
                  org + " And Class2.lngClassID = " + Id(groupID) +
                  " AND P.lngBuildCostID =  ProjFinalCost.lngBuildCostID) WHERE lngClassID2 = " +
                  Id(groupID));
        } else {
          // Limited to cost lines whose cost item belongs to one of orgList's organizations and
          // whose class code starts with "G-"; other lines keep their amount.
          Run(m_, std::string(kLedgerSum) +
                      "WHERE Class2.lngClassID = ProjFinal.lngClassID2 AND ProjFinal.lngClassID2 = "
                      "P.lngClassID2 AND "
                      "P.lngBuildCostID = BuildCost.lngBuildCostID AND BuildCost.lngBuildCostID = "
                      "BuildCostAccount.lngBuildCostID  And BuildCost.lngOrganizationID = "
                      "AccountDaily.lngSourceOrganizationID AND AccountDaily.lngAccountID = "
                      "BuildCostAccount.lngAccountID "
                      "AND ProjFinal.lngClassID2 = AccountDaily.lngClassID2 AND P.lngClassID2 = "
                      "ProjFinalCost.lngClassID2 AND BuildCost.lngOrganizationID = " +
                      org + " And Class2.strClassCode  Like '" + Quoted(group) +
                      "-%' AND "
                      " ProjFinal.lngOrganizationID = " +
                      org +
                      " And P.lngBuildCostID = ProjFinalCost.lngBuildCostID  "
                      ") WHERE Exists (SELECT 1 FROM ProjFinalCost P2, Class2,BuildCost bc WHERE "
                      "P2.lngClassID2 = "
                      "Class2.lngClassID \n"
                      " And bc.lngBuildCostiD = ProjFinalCost.lngBuildCostID And bc.lngOrganizationID In " +
                      orgList +
                      " And P2.lngClassID2 = ProjFinalCost.lngClassID2 AND Class2.strClassCode LIKE '" +
                      Quoted(group) + "-%') ");
        }
      }
      // A type-1 choice sets the current group's own lines (groupID, not necessarily this choice's
      // ID) to the sum of its detail descendants' lines for the same cost item, read after the
      // ledger refresh. For example, details "G-1" at 100 and "G-2-1" at 50 under one cost item
      // give the group 150.
      if (type == 1) {
        Run(m_,
            "UPDATE ProjFinalCost SET ProjFinalCost.dblAmount = (SELECT NVL(SUM(P1.dblAmount),0) "
            "FROM ProjFinalCost P1, Class2,BuildCost bc WHERE bc.lngBuildCostiD = p1.lngBuildCostID And "
            "bc.lngOrganizationID In " +
                orgList +
                " And Class2.blnIsDetail = 1 AND Class2.lngClassID = P1.lngClassID2 AND P1.lngBuildCostID = "
                "ProjFinalCost.lngBuildCostID "
                "AND Class2.strClassCode  LIKE '" +
                Quoted(group) +
                "-%') WHERE Exists(Select 1 From BuildCost bc2 Where bc2.lngOrganizationID In " + orgList +
                " And bc2.lngBuildCostID =ProjFinalCost.lngBuildCostID) And ProjFinalCost.lngClassID2 = " +
                Id(groupID));
      }
      // Each non-detail class at level L under the group is set, per cost item, to the total of
      // its own detail descendants. Only detail lines are summed, so the order of these updates
      // does not change the results.
      if (level > 1) {
        std::vector<std::pair<std::int64_t, std::string>> children;
        {
          sql::Resultset rs =
              Open(m_, "SELECT lngClassID, strClassCode FROM Class2 WHERE Class2.strClassCode LIKE '" +
                           Quoted(group) +
                           "-%' "
                           "AND intLevel = " +
                           Id(level) + " AND blnIsDetail = 0 ");
          for (; !rs.Eof(); rs.MoveNext())
            children.emplace_back(rs.Get(0).AsInt(), base::Trim(rs.Get(1).AsText()));
        }
        for (const auto& [childID, childCode] : children) {
          Run(m_,
              "UPDATE ProjFinalCost SET ProjFinalCost.dblAmount = (SELECT NVL(SUM(P1.dblAmount),0) "
              "FROM ProjFinalCost P1, Class2 WHERE Class2.blnIsDetail = 1 AND Class2.lngClassID = "
              "P1.lngClassID2 "
              "AND P1.lngBuildCostID = "
              "ProjFinalCost.lngBuildCostID "
              "AND Class2.strClassCode  LIKE '" +
                  Quoted(childCode) + "-%') WHERE lngClassID2 = " + Id(childID));
        }
      }
    }
  });
  // Copied whether or not the transaction succeeded.
  groupCodes_ = groupCodes;
  if (!ok) Msg("写数据库发生错误。", ui::vbExclamation);
  return ok;
}

// Writes the base, trimmed note and amount the user confirmed onto each project row of this
// organization, in one transaction. Rows with ID 0 are skipped, and a blank note is stored as a
// single space. Returns false after a warning if any statement fails.
bool FinalComputation::SaveFinalBases(const std::vector<FinalBaseRow>& rows) {
  const std::string org = Org(m_);
  const bool ok = common::RunInTransaction(common::Conn(m_), [&] {
    for (const FinalBaseRow& row : rows) {
      if (row.id == 0) continue;
      const std::string note = base::Trim(row.note);
      Run(m_, "UPDATE ProjFinal SET dblAppoBase = " + ExactAmount::Of(row.base).Text() + ", strNote = '" +
                  Quoted(note.empty() ? std::string(" ") : note) + "'" +
                  ", dblAmount = " + ExactAmount::Of(row.amount).Text() +
                  " WHERE lngOrganizationID = " + org + " And lngClassID2 = " + Id(row.id));
    }
  });
  if (!ok) Msg("写数据库发生错误。", ui::vbExclamation);
  return ok;
}

}  // namespace items
