// The final-accounts run: the IDs of each chosen project, the apportionment of its financial expense and
// management fee over its direct children, then to the asset details, the fixed-asset standard, and the
// final date. One transaction; a failure rolls it back whole.
#include <exception>
#include <string>
#include <vector>

#include "base/Date.h"
#include "base/Text.h"
#include "final/AuditTrail.h"
#include "final/ExactAmount.h"
#include "final/FinalComputation.h"
#include "final/FinalSql.h"
#include "host/BaseService.h"
#include "host/Period.h"
#include "ui/Services.h"

namespace items {

using namespace finalsql;

namespace {

// Renders IDs as a comma list for an IN (...) clause; an empty set gives "-1" so the clause stays
// valid SQL.
std::string IdListText(const IdSet& ids) {
  if (ids.empty()) return "-1";
  std::string out;
  for (std::int32_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
  return out;
}

// Same text as the set overload, built from the vector's IDs through an IdSet.
std::string IdListText(const std::vector<std::int32_t>& ids) {
  return IdListText(IdSet(ids.begin(), ids.end()));
}

}  // namespace

// Replaces the chosen project IDs that FinalProject consults when deciding which detail children
// go on to asset-detail apportionment.
void FinalComputation::SetChosen(const std::vector<FinalChoice>& chosen) {
  chosenIDs_.clear();
  for (const FinalChoice& c : chosen) chosenIDs_.insert(c.id);
}

// Reads the fixed-asset standard and the final date, then collects the chosen projects and their
// non-detail type-3 descendants. Each is apportioned in level order inside one transaction, then
// all are stamped with the final date. Returns true only when every project apportioned and the
// commit was reached. Otherwise the transaction is rolled back, result_ is emptied, a failed audit
// entry is written and, where a message is known, shown.
bool FinalComputation::RunFinal(const std::vector<FinalChoice>& chosen, std::string_view calendarText) {
  const std::string org = Org(m_);
  sql::Connection& conn = common::Conn(m_);
  // Result, error text, missing-details flag and detail totals are reset first, so none of them
  // carries over from a previous run.
  result_ = FinalRunResult{};
  missingDetails_ = false;
  errorText_.clear();
  toDetails_.clear();
  SetChosen(chosen);
  std::string projects;
  // Comma list of the trimmed codes, used only as the audit entry's project text.
  for (const FinalChoice& c : chosen) projects += (projects.empty() ? "" : ",") + base::Trim(c.code);

  bool failed = false, databaseError = false;
  std::string databaseMessage;
  IdSet ids;
  try {
    // Stays 0 when the setting row is absent. ApportionToDetails compares each type-1 detail's
    // unit value (amount plus both apportioned amounts, over quantity) against it. For example,
    // 3000 + 150 + 50 over 2 units is 1600, which is below a standard of 2000, so that detail
    // becomes type 4.
    standard_ = 0;
    {
      sql::Resultset rs = Open(m_,
                               "SELECT strSetting FROM Setting "
                               "WHERE lngModuleID = 501 And lngOrganizationID = " +
                                   org);
      if (!rs.Eof()) standard_ = common::TextToDouble(m_, rs.Get(0).AsText());
    }
    // An unreadable calendar text falls back to the login date; if that does not parse either, the
    // trimmed calendar text is stored as it is.
    auto date = base::ParseDate(calendarText);
    if (!date) date = base::ParseDate(m_.clsBase->Period().LoginDate());
    finalDate_ = date ? base::DateText(*date) : std::string(base::Trim(calendarText));

    // Each chosen code adds itself and the descendants FinalIDList selects for its project type.
    for (const FinalChoice& c : chosen) {
      const IdSet one = FinalIDList(base::Trim(c.code));
      ids.insert(one.begin(), one.end());
    }
    std::vector<std::pair<std::int32_t, std::string>> walk;  // parents before children
    {
      // Ordering by level lets a parent write its shares onto its children's cost lines before
      // those children are processed. FinalProject reads a project's own line amounts as what it
      // must pass on.
      sql::Resultset rs =
          Open(m_,
               "SELECT Class2.lngClassID, Class2.strClassCode, ProjFinal.dblAppoAmount, "
               "ProjFinal.dblAppoBuildAmount FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = "
               "Class2.lngClassID AND Class2.lngClassID In(" +
                   IdListText(ids) + ") And ProjFinal.lngOrganizationID = " + org +
                   " ORDER BY Class2.intLevel, Class2.strClassCode ");
      for (; !rs.Eof(); rs.MoveNext())
        walk.emplace_back(static_cast<std::int32_t>(rs.Get(0).AsInt()), base::Trim(rs.Get(1).AsText()));
    }

    // The transaction starts only after the reads, so every share, remainder and final-date stamp
    // commits or rolls back together.
    conn.BeginTrans();
    for (const auto& [id, code] : walk) {
      std::string error;
      // The first failing project stops the run; its error text may be empty, as when it has no
      // cost lines.
      if (!FinalProject(code, id, error)) {
        errorText_ = error;
        failed = true;
        break;
      }
    }
    if (!failed) {
      Run(m_, "UPDATE ProjFinal SET strFinalDate = '" + Quoted(finalDate_) +
                  "' WHERE lngOrganizationID = " + org + " And lngClassID2 In(" + IdListText(ids) + ") ");
      // toDetails_ holds, per project, what ApportionToDetails gave its asset details; the run
      // reports their sum rounded to the amount decimals.
      double apportioned = 0;
      for (const auto& [id, amount] : toDetails_) apportioned += amount;
      result_.ids = ids;
      result_.finalDate = finalDate_;
      result_.apportioned = ExactAmount::Of(apportioned).Rounded(common::AmountDecimals(m_)).ToDouble();
      result_.missingDetails = missingDetails_;
      AuditEntry entry{kAuditFinal,
                       projects,
                       true,
                       missingDetails_ ? "本次决算中包含未指定资产明细的工程" : "",
                       result_.apportioned,
                       static_cast<std::int32_t>(ids.size())};
      AppendAudit(m_, entry);
      conn.CommitTrans();
    }
  } catch (const std::exception& e) {
    // Any exception from the reads, the updates or the commit lands here, with its text kept for
    // the audit entry.
    failed = databaseError = true;
    databaseMessage = e.what();
  }

  if (failed) {
    // Rolls back only a transaction that is still open; an error in the rollback itself is
    // swallowed so the failure is still reported.
    if (conn.InTransaction()) {
      try {
        conn.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    result_ = FinalRunResult{};
    // The rollback has undone the whole run, so every table is as it was before it: the projects stay
    // open and keep the bases the user confirmed for another try.
    std::string message;
    // Precedence: the project's own error text, then the cost-item setup flag, then the database
    // error. With none of them, the audit gets a generic failure text and no message box is shown.
    if (!base::IsBlank(errorText_))
      message = errorText_;
    else if (acceptedWithoutCostItems_)
      message = "建设成本设置有错误导致决算出错";
    else if (databaseError)
      message = "写数据库发生错误。";
    // Written after the rollback, so that rollback cannot remove it; the exception text is
    // appended only for database errors.
    AppendAudit(
        m_, AuditEntry{kAuditFinal, projects, false,
                       message.empty() ? std::string("决算失败")
                                       : message + (databaseError ? " " + databaseMessage : std::string()),
                       0, 0});
    if (!message.empty()) Msg(message, ui::vbExclamation);
    return false;
  }
  // Success still warns when ApportionToDetails found no unfixed details in some call.
  if (missingDetails_) Msg("本次决算中包含未指定资产明细的工程", ui::vbExclamation);
  return true;
}

// Returns an empty set for a code with no project row in this organization. Otherwise it returns
// the project's own ID plus its non-detail type-3 descendants: all depths for a type-2 project,
// direct children only for other types. For example, "A" at level 1 takes level-2 codes "A-…", or
// levels 2 and deeper when A is type 2.
IdSet FinalComputation::FinalIDList(std::string_view code) {
  const std::string org = Org(m_);
  IdSet ids;
  std::int64_t level = 0, type = 0;
  {
    sql::Resultset rs = Open(m_,
                             "SELECT lngClassID, intLevel, bytProjectType FROM Class2, ProjFinal WHERE "
                             "ProjFinal.lngOrganizationID = " +
                                 org + " And Class2.lngClassId = ProjFinal.lngClassID2 AND strClassCode = '" +
                                 Quoted(code) + "'");
    if (rs.Eof()) return ids;
    ids.insert(static_cast<std::int32_t>(rs.Get(0).AsInt()));
    level = rs.Get(1).AsInt();
    type = rs.Get(2).AsInt();
  }
  sql::Resultset rs =
      Open(m_, "SELECT lngClassID FROM Class2, ProjFinal WHERE ProjFinal.lngOrganizationID = " + org +
                   " And Class2.lngClassId = ProjFinal.lngClassID2 AND strClassCode Like '" + Quoted(code) +
                   "-%' AND ProjFinal.bytProjectType = 3 AND Class2.blnIsDetail = 0 "
                   "AND Class2.intLevel " +
                   (type == 2 ? " >= " : " = ") + Id(level + 1) + " ");
  for (; !rs.Eof(); rs.MoveNext()) ids.insert(static_cast<std::int32_t>(rs.Get(0).AsInt()));
  return ids;
}

// Passes this project's expense (dblAppoAmount) and fee (dblAppoBuildAmount) of each cost item to
// its direct children by their bases, then sends the collected receivers on to their asset
// details. Returns false when the project has no cost lines here (error text left unset) or when
// its bases cannot take the amounts.
bool FinalComputation::FinalProject(std::string_view code, std::int32_t id, std::string& errorText) {
  const std::string org = Org(m_);
  const int decimals = common::AmountDecimals(m_);
  struct CostRow {
    std::string costItem;
    ExactAmount expense, fee;
  };
  std::vector<CostRow> costRows;
  bool detail = false;
  std::int64_t level = 0;
  {
    sql::Resultset rs =
        Open(m_,
             "SELECT ProjFinalCost.lngBuildCostID, ProjFinalCost.dblAppoAmount, "
             "ProjFinalCost.dblAppoBuildAmount, Class2.blnIsDetail, Class2.intLevel FROM "
             "ProjFinalCost, Class2,BuildCost WHERE ProjFinalCost.lngClassID2 = Class2.lngClassID "
             " And ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID And "
             "BuildCost.lngOrganizationID = " +
                 org + " AND ProjFinalCost.lngClassID2 = " + Id(id));
    // Detail flag and level come from the first line; level becomes the children's level.
    if (rs.Eof()) return false;
    detail = rs.Get(3).AsInt() == 1;
    level = rs.Get(4).AsInt() + 1;
    for (; !rs.Eof(); rs.MoveNext())
      costRows.push_back(
          {rs.Get(0).AsText(), ExactAmount::Of(rs.Get(1).AsDouble()), ExactAmount::Of(rs.Get(2).AsDouble())});
  }
  // A detail project has no children to split among, so its amounts go straight to its own asset
  // details.
  if (detail) {
    ApportionToDetails({id});
    return true;
  }
  const std::string below =
      "Class2.strClassCode Like '" + Quoted(code) + "-%' AND Class2.intLevel = " + Id(level);
  std::int64_t lastAccount = 0, lastBuild = 0;
  // Filled across all cost items, so a child receiving under several items appears more than once.
  std::vector<std::int32_t> receivers;
  for (const CostRow& row : costRows) {
    const std::string& B = row.costItem;
    ExactAmount E = row.expense, F = row.fee;
    ExactAmount accountBase, buildBase;
    {
      // accountBase sums the bases of children marked for the expense on this cost item, and
      // buildBase those marked for the fee; type-4 children count for neither.
      sql::Resultset rs =
          Open(m_,
               "SELECT SUM(DECODE(ProjFinal.bytProjectType, 4, 0, DECODE(ProjFinalCost.blnIsAccount, 1, "
               "ProjFinal.dblAppoBase, 0))) AS dblAccountBase, SUM(DECODE(ProjFinal.bytProjectType, 4, 0, "
               "DECODE(ProjFinalCost.blnIsBuild, 1, ProjFinal.dblAppoBase, 0))) AS dblBuildBase FROM "
               "ProjFinal, Class2, ProjFinalCost WHERE ProjFinal.lngClassID2 = Class2.lngClassID AND "
               "Class2.lngClassID = ProjFinalCost.lngClassID2 AND ProjFinalCost.lngBuildCostID = " +
                   B + " AND " + below + " And ProjFinal.lngOrganizationID = " + org);
      if (rs.Eof()) {
        errorText = "工程" + std::string(code) + "的建设成本项目其下级工程的建设成本项目设置不一致 ";
        return false;
      }
      accountBase = ExactAmount::Of(rs.Get(0).AsDouble());
      buildBase = ExactAmount::Of(rs.Get(1).AsDouble());
    }
    {
      // Type-4 children are not receivers; their own amounts on this cost item join what is split
      // instead. Type-2 lines go to the expense and type-1 lines to the fee, so an E of 1000 plus
      // a type-4 line of 200 gives 1200.
      sql::Resultset rs =
          Open(m_,
               "SELECT SUM(DECODE(ProjFinalCost.bytType, 1, ProjFinalCost.dblAmount, 0)) "
               "dblBuildAmount, SUM(DECODE(ProjFinalCost.bytType, 2, ProjFinalCost.dblAmount, 0)) "
               "dblAccountAmount FROM ProjFinal, ProjFinalCost , Class2 WHERE "
               "ProjFinal.lngClassID2 = ProjFinalCost.lngClassID2 AND bytProjectType = 4 AND "
               "ProjFinalCost.lngClassID2 = Class2.lngClassID AND ProjFinalCost.lngBuildCostID = " +
                   B + " AND " + below + " And ProjFinal.lngOrganizationID = " + org);
      if (!rs.Eof()) {
        E += ExactAmount::Of(rs.Get(1).AsDouble());
        F += ExactAmount::Of(rs.Get(0).AsDouble());
      }
    }
    // An amount to apportion needs a base to divide by (a negative amount too: nothing could take it).
    if (!E.IsZero() && accountBase.IsZero()) {
      errorText = "分摊基数录入不正确或工程的分摊属性没有指定分摊财务费 ";
      return false;
    }
    if (!F.IsZero() && buildBase.IsZero()) {
      errorText = "分摊基数录入不正确或工程的分摊属性没有指定分摊建管费 ";
      return false;
    }
    ExactAmount SA, SB;
    // Receivers come in code order, so lastAccount and lastBuild end as the highest-coded child
    // that took a share, and that child receives the remainder.
    sql::Resultset rs = Open(
        m_,
        "SELECT Class2.lngClassID, Class2.blnIsDetail, ProjFinal.bytProjectType, "
        "ProjFinal.dblAppoBase, ProjFinalCost.blnIsAccount, ProjFinalCost.blnIsBuild, "
        "ProjFinal.dblAppoAmount, ProjFinal.bytProjectType FROM ProjFinal, Class2, "
        "ProjFinalCost WHERE ProjFinalCost.lngClassID2 = ProjFinal.lngClassID2 AND "
        "ProjFinal.lngClassID2 = Class2.lngClassID  AND ProjFinalCost.lngBuildCostID = " +
            B + " AND Class2.strClassCode Like '" + Quoted(code) + "-%' AND Class2.intLevel = " + Id(level) +
            " AND ProjFinal.bytProjectType <> 4 And ProjFinal.lngOrganizationID = " + org +
            " ORDER BY Class2.strClassCode");
    for (; !rs.Eof(); rs.MoveNext()) {
      const auto R = static_cast<std::int32_t>(rs.Get(0).AsInt());
      const bool receiverDetail = rs.Get(1).AsInt() == 1;
      const std::int64_t type = rs.Get(2).AsInt();
      const ExactAmount base = ExactAmount::Of(rs.Get(3).AsDouble());
      if (!E.IsZero() && rs.Get(4).AsInt() == 1) {
        // The project total grows across cost items, while the cost line holds this item's share;
        // that line is what the child's own FinalProject later splits.
        const ExactAmount share = base.Share(E, accountBase, decimals);
        SA += share;
        Run(m_, "UPDATE ProjFinal SET dblAppoAmount = dblAppoAmount + " + share.Text() +
                    " WHERE lngClassID2 = " + Id(R) + " And lngOrganizationID = " + org);
        Run(m_, "UPDATE ProjFinalCost SET dblAppoAmount = " + share.Text() + " WHERE lngClassID2 = " + Id(R) +
                    " AND lngBuildCostID = " + B);
        lastAccount = R;
      }
      if (!F.IsZero() && rs.Get(5).AsInt() == 1) {
        const ExactAmount share = base.Share(F, buildBase, decimals);
        SB += share;
        Run(m_, "UPDATE ProjFinal SET dblAppoBuildAmount = dblAppoBuildAmount + " + share.Text() +
                    " WHERE lngOrganizationID = " + org + " And lngClassID2 = " + Id(R));
        Run(m_, "UPDATE ProjFinalCost SET dblAppoBuildAmount = " + share.Text() +
                    " WHERE lngClassID2 = " + Id(R) + " AND lngBuildCostID = " + B);
        lastBuild = R;
      }
      // Detail children go on to asset apportionment when they are type 3 or were chosen
      // themselves.
      if ((type == 3 && receiverDetail) || (receiverDetail && chosenIDs_.count(R))) receivers.push_back(R);
    }
    // The last receiver takes what the rounded shares left of the rounded amount, so that shares and
    // remainder add up to it exactly (adding nothing is skipped).
    const ExactAmount restA = E.Rounded(decimals) - SA, restB = F.Rounded(decimals) - SB;
    // With E = 100.00 split as three shares of 33.33, restA is 0.01 and the last receiver ends at
    // 33.34.
    if (lastAccount != 0 && !restA.IsZero()) {
      Run(m_, "UPDATE ProjFinal SET dblAppoAmount = dblAppoAmount + " + restA.Text() +
                  " WHERE lngOrganizationID = " + org + " And lngClassID2 = " + Id(lastAccount));
      Run(m_, "UPDATE ProjFinalCost SET dblAppoAmount = dblAppoAmount + " + restA.Text() +
                  " WHERE lngClassID2 = " + Id(lastAccount) + " AND lngBuildCostID = " + B);
    }
    if (lastBuild != 0 && !restB.IsZero()) {
      Run(m_, "UPDATE ProjFinal SET dblAppoBuildAmount = dblAppoBuildAmount + " + restB.Text() +
                  " WHERE lngOrganizationID = " + org + " And lngClassID2 = " + Id(lastBuild));
      Run(m_, "UPDATE ProjFinalCost SET dblAppoBuildAmount = dblAppoBuildAmount + " + restB.Text() +
                  " WHERE lngClassID2 = " + Id(lastBuild) + " AND lngBuildCostID = " + B);
    }
    // Type-4 children gave their amounts to this split rather than receiving one, so they are
    // stamped with the final date here.
    Run(m_, "UPDATE ProjFinal SET strFinalDate = '" + Quoted(finalDate_) +
                "' WHERE lngOrganizationID = " + org +
                " And ProjFinal.bytProjectType = 4 AND ProjFinal.lngClassID2 IN(SELECT lngClassID FROM "
                "Class2 WHERE "
                "strClassCode LIKE '" +
                Quoted(code) + "-%' AND intLevel = " + Id(level) + ")");
  }
  // Runs once after all cost items, so each receiver's details split the project totals summed
  // over every item.
  if (!receivers.empty()) ApportionToDetails(receivers);
  return true;
}

// Splits each listed project's accumulated expense and fee over its unfixed asset details in
// proportion to their amounts. What each project passed down is recorded in toDetails_.
// Afterwards, low-value type-1 details of these projects are reclassified against the standard.
void FinalComputation::ApportionToDetails(const std::vector<std::int32_t>& ids) {
  const std::string org = Org(m_);
  const int decimals = common::AmountDecimals(m_);
  const std::string list = "(" + IdListText(ids) + ")";
  std::map<std::int32_t, ExactAmount> totals;
  {
    // T per project: the total amount of its unfixed details, the divisor for every share.
    sql::Resultset rs = Open(m_,
                             "SELECT ProjFinalFixed.lngClassID2, SUM(ProjFinalFixed.dblAmount) dblAmount "
                             "FROM ProjFinalFixed, ProjFinal WHERE ProjFinal.lngOrganizationID = "
                             "ProjFinalFixed.lngOrganizationID And ProjFinal.lngOrganizationID = " +
                                 org +
                                 " And ProjFinalFixed.lngClassID2 = ProjFinal.lngClassID2 "
                                 "AND ProjFinalFixed.lngClassID2 IN " +
                                 list +
                                 " AND ProjFinalFixed.blnIsFixed = 0 "
                                 " GROUP BY ProjFinalFixed.lngClassID2 "
                                 "ORDER BY ProjFinalFixed.lngClassID2 ");
    for (; !rs.Eof(); rs.MoveNext())
      totals[static_cast<std::int32_t>(rs.Get(0).AsInt())] = ExactAmount::Of(rs.Get(1).AsDouble());
  }
  // Stamped before the checks below, so these projects get the date even when they have no
  // details.
  Run(m_, "UPDATE ProjFinal SET strFinalDate = '" + Quoted(finalDate_) + "' WHERE lngOrganizationID = " +
              org + " And ProjFinal.bytProjectType = 3 AND ProjFinal.lngClassID2 IN " + list);
  struct Detail {
    std::int32_t project, id;
    ExactAmount value, expense, fee;
  };
  std::vector<Detail> details;
  {
    // Within a project the details go in ID order, so that the one taking the remainder is always the same.
    sql::Resultset rs =
        Open(m_,
             "SELECT ProjFinalFixed.lngClassID2, ProjFinalFixed.lngProjFinalFixedID, "
             "ProjFinalFixed.dblAmount, ProjFinal.dblAppoAmount, ProjFinal.dblAppoBuildAmount "
             "FROM ProjFinalFixed, ProjFinal WHERE ProjFinal.lngOrganizationID = "
             "ProjFinalFixed.lngOrganizationID And ProjFinal.lngOrganizationID = " +
                 org + " And ProjFinal.lngClassID2 = " +
                 "ProjFinalFixed.lngClassID2 AND "
                 "ProjFinalFixed.lngClassID2 IN " +
                 list + " AND " +
                 "ProjFinalFixed.blnIsFixed = 0 ORDER BY ProjFinalFixed.lngClassID2, "
                 "ProjFinalFixed.lngProjFinalFixedID ");
    // E and F come from the project row, so every detail of one project carries the same pair.
    for (; !rs.Eof(); rs.MoveNext())
      details.push_back({static_cast<std::int32_t>(rs.Get(0).AsInt()),
                         static_cast<std::int32_t>(rs.Get(1).AsInt()), ExactAmount::Of(rs.Get(2).AsDouble()),
                         ExactAmount::Of(rs.Get(3).AsDouble()), ExactAmount::Of(rs.Get(4).AsDouble())});
  }
  // Set only when none of the listed projects has an unfixed detail; nothing is split then.
  if (totals.empty() || details.empty()) {
    missingDetails_ = true;
    return;
  }
  // Walks the rows one project at a time; i ends at the first row of the next project.
  for (size_t first = 0; first < details.size();) {
    const std::int32_t project = details[first].project;
    const ExactAmount T = totals[project];
    const ExactAmount& E = details[first].expense;
    const ExactAmount& F = details[first].fee;
    ExactAmount SA, SB;
    size_t i = first;
    for (; i < details.size() && details[i].project == project; ++i) {
      const Detail& d = details[i];
      // With a non-positive T, or a non-positive amount, no shares are written. The remainder
      // below is then the whole rounded amount, all on the last detail.
      if (T.Sign() > 0) {
        if (E.Sign() > 0) {
          const ExactAmount share = d.value.Share(E, T, decimals);
          SA += share;
          Run(m_, "UPDATE ProjFinalFixed SET dblAppoAmount = " + share.Text() +
                      " WHERE lngProjFinalFixedID = " + Id(d.id));
        }
        if (F.Sign() > 0) {
          const ExactAmount share = d.value.Share(F, T, decimals);
          SB += share;
          Run(m_, "UPDATE ProjFinalFixed SET dblAppoBuildAmount = " + share.Text() +
                      " WHERE lngProjFinalFixedID = " + Id(d.id));
        }
      }
    }
    // Highest detail ID of the project, given the query's ordering.
    const std::int32_t last = details[i - 1].id;
    const ExactAmount restA = E.Rounded(decimals) - SA, restB = F.Rounded(decimals) - SB;
    if (!restA.IsZero())
      Run(m_, "UPDATE ProjFinalFixed SET dblAppoAmount = dblAppoAmount + " + restA.Text() +
                  " WHERE lngProjFinalFixedID = " + Id(last));
    if (!restB.IsZero())
      Run(m_, "UPDATE ProjFinalFixed SET dblAppoBuildAmount = dblAppoBuildAmount + " + restB.Text() +
                  " WHERE lngProjFinalFixedID = " + Id(last));
    // Everything written to this project's details, the figure RunFinal sums for its result.
    toDetails_[project] = (SA + restA + SB + restB).ToDouble();
    first = i;
  }
  // The standard applies to the organization's own details only (the items are shared by organizations).
  Run(m_, "UPDATE ProjFinalFixed SET bytTypeID = 4 WHERE bytTypeID = 1 AND lngClassID2 IN " + list +
              " AND bytTypeID = 1 AND dblQuantity > 0 AND (dblAmount + dblAppoAmount + "
              "dblAppoBuildAmount) / DECODE(bytTypeID,1,dblQuantity,1) < " +
              ExactAmount::Of(standard_).Text() + " And lngOrganizationID = " + org);
}

}  // namespace items
