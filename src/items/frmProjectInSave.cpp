// frmProjectIn: loading the candidates and the existing structure, the checks before saving, and the save
// that writes items, their cost lines and the deletion of dropped items in one transaction.
#include <exception>
#include <string>
#include <unordered_set>

#include "base/Text.h"
#include "common/DbcsString.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "host/BaseService.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "host/Organization.h"
#include "items/frmProjectIn.h"
#include "sql/Connection.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr int kWarningFlags = ui::vbMsgBoxTaskModal | ui::vbExclamation | ui::vbOKOnly;
constexpr const char* kSaveCaption = "保存卡片";
// Dropped items are deleted in chunks: a list of more than 101 IDs (100 commas) gives up its first 100.
constexpr std::size_t kChunkIDs = 100;

std::string OrgText(const common::Module& m) {
  return std::to_string(common::OrganizationID(m));
}

}  // namespace

void frmProjectIn::ShowWarning(const std::string& text, const std::string& caption) {
  common::ShowMsg(m_, m_.MainForm->Form().hWnd(), text, kWarningFlags, caption);
}

// Reads the candidates (active items neither finalized nor above or under a finalized item) and the
// structure already in final accounts; fills the total projects of tab 0. False when there is no candidate.
bool frmProjectIn::LoadImportData() {
  const std::string org = OrgText(m_);
  std::string condition = m_.clsBase->Operator().DataRightCondition("Class2");
  const std::string piece = base::IsBlank(condition) ? "" : " And " + condition;

  sql::Connection& conn = common::Conn(m_);
  sql::Resultset rs = conn.OpenResultset(
      "SELECT * FROM Class2 WHERE blnIsInActive=0 " + piece +
      " AND NOT EXISTS (SELECT C2.lngClassID FROM Class2 C2,ProjFinal  " +
      " WHERE C2.lngClassID=ProjFinal.lngClassID2 And ProjFinal.lngOrganizationID = " + org +
      " AND ProjFinal.strFinalDate<>' ' " +
      " AND (C2.strClassCode=Class2.strClassCode  OR   C2.strClassCode  LIKE  Class2.strClassCode  ||'-%' " +
      " Or   Class2.strClassCode   LIKE   C2.strClassCode ||'-%' )) " +
      " ORDER BY strClassCode,intLevel Asc");
  if (rs.Eof()) {
    ShowWarning("账套中没有未决算的可用项目，不能引入！", "警告信息");
    return false;
  }
  for (; !rs.Eof(); rs.MoveNext()) {
    Candidate c;
    c.ID = static_cast<std::int32_t>(rs["lngClassID"].Int());
    c.Code = rs["strClassCode"].Text();
    c.Name = rs["strClassName"].Text();
    c.Level = static_cast<int>(rs["intLevel"].Int());
    c.Detail = rs["blnIsDetail"].Int() != 0;
    records_.push_back(std::move(c));
    lookup_[std::to_string(records_.back().ID) + "_" + org] = static_cast<int>(records_.size()) - 1;
  }
  rs.Close();

  sql::Resultset existing = conn.OpenResultset(
      "SELECT ProjFinal.* FROM ProjFinal,Class2 WHERE ProjFinal.lngClassID2=Class2.lngClassID AND "
      "ProjFinal.strFinalDate=' ' And ProjFinal.lngOrganizationID = " +
      org + " ORDER BY Class2.strClassCode");
  int currentTotal = 0;
  for (; !existing.Eof(); existing.MoveNext()) {
    const int rec = RecordOf(static_cast<std::int32_t>(existing["lngClassID2"].Int()));
    if (rec == 0) continue;
    Candidate& c = records_[rec];
    c.InFinal = true;
    c.Finalized = !base::IsBlank(existing["strFinalDate"].Text());
    switch (existing["bytProjectType"].Int()) {
      case 1:
        AddEntry(lstSelected[0], rec);
        c.SingleItems.clear();
        currentTotal = rec;
        break;
      case 2:
        if (currentTotal > 0) records_[currentTotal].SingleItems.insert(rec);
        break;
      case 4:
        costs_.insert(rec);
        break;
      default:
        break;
    }
  }
  existing.Close();

  for (int rec = 1; rec < static_cast<int>(records_.size()); ++rec) {
    if (records_[rec].Detail) continue;
    bool chosen = false;
    for (int i = 0; i < lstSelected[0].ListCount() && !chosen; ++i)
      chosen = records_[lstSelected[0].ItemData(i)].ID == records_[rec].ID;
    if (!chosen) AddEntry(lstCanSelect[0], rec);
  }
  return true;
}

// Marks the candidates in final accounts (and finalized) as the database holds them now, so that an item
// finalized or removed by someone else meanwhile is neither written over nor deleted.
void frmProjectIn::RefreshItemFlags() {
  for (Candidate& c : records_) c.InFinal = c.Finalized = false;
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinal.* FROM ProjFinal Where lngOrganizationID = " + OrgText(m_));
  for (; !rs.Eof(); rs.MoveNext()) {
    const int rec = RecordOf(static_cast<std::int32_t>(rs["lngClassID2"].Int()));
    if (rec == 0) continue;
    records_[rec].InFinal = true;
    records_[rec].Finalized = !base::IsBlank(rs["strFinalDate"].Text());
  }
}

bool frmProjectIn::ValidateImport() {
  const std::vector<int> totals = ChosenTotals();
  for (std::size_t k = 0; k < totals.size(); ++k) {
    const int t = totals[k];
    const IdSet& singles = records_[t].SingleItems;
    if (singles.empty()) {
      ShowWarning(
          "总工程（" + lstSelected[0].List(static_cast<int>(k)) + "）没有选择任何单项工程，不能存盘！",
          kSaveCaption);
      ShowTotalOnSingleItemPage(t);
      return false;
    }
    for (int child : DirectChildren(t)) {
      if (singles.count(child) || costs_.count(child)) continue;
      ShowWarning("总工程（" + lstSelected[0].List(static_cast<int>(k)) + "）的二级工程（" +
                      records_[child].Code + "）不为单项工程或综合费用，不能存盘！",
                  kSaveCaption);
      SSTab1.SetTab(2);
      return false;
    }
  }
  // A single-item project that is not a leaf needs something under it that is not a comprehensive cost.
  // Checked for the single-item projects of every total project, not only of the one tab 1 shows last.
  for (int t : totals) {
    for (int s : records_[t].SingleItems) {
      if (records_[s].Detail) continue;
      const std::vector<int> below = Descendants(s);
      bool allCosts = true;
      for (int r : below) allCosts = allCosts && costs_.count(r);
      if (!below.empty() && !allCosts) continue;
      ShowWarning("单项工程（" + EntryText(s) + "）的下级编码全为综合费用，不能存盘！", kSaveCaption);
      SSTab1.SetTab(2);
      return false;
    }
  }
  return true;
}

bool frmProjectIn::SaveImport() {
  if (SSTab1.Tab() == 1) RecordSingleItems();
  if (SSTab1.Tab() == 2) RecordComprehensiveCosts();
  if (!changed_) {
    UnloadForm();
    return true;
  }
  RefreshItemFlags();
  if (!ValidateImport()) return false;

  sql::Connection& conn = common::Conn(m_);
  conn.BeginTrans();
  bool ok = true;
  try {
    std::unordered_set<int> written;
    const std::vector<int> totals = ChosenTotals();
    const std::unordered_set<int> totalSet(totals.begin(), totals.end());
    for (int t : totals) {
      if (!ok) break;
      if (records_[t].Finalized) continue;
      ok = WriteImportItem(t, 1);
      written.insert(t);
      const IdSet& singles = records_[t].SingleItems;
      for (int r : Descendants(t)) {
        if (!ok) break;
        if (totalSet.count(r)) continue;
        const int type = singles.count(r) ? 2 : costs_.count(r) ? 4 : 3;
        ok = WriteImportItem(r, type);
        written.insert(r);
      }
    }
    if (ok) {
      std::vector<std::int32_t> dropped;
      for (int rec = 1; rec < static_cast<int>(records_.size()); ++rec) {
        const Candidate& c = records_[rec];
        if (!c.InFinal || c.Finalized || written.count(rec)) continue;
        dropped.push_back(c.ID);
      }
      if (!dropped.empty()) ok = DeleteDroppedItems(dropped);
    }
    if (ok) conn.CommitTrans();
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    // Nothing is half-written: the dialog stays open with the user's choices.
    try {
      if (conn.InTransaction()) conn.RollbackTrans();
    } catch (const std::exception&) {
    }
    return false;
  }
  changed_ = false;
  UnloadForm();
  return true;
}

// Writes one item with its project type: a type change for an item in final accounts; otherwise a new
// ProjFinal row (its final date takes the column's blank default) and one cost line per active detail
// construction-cost item of the organization.
bool frmProjectIn::WriteImportItem(int rec, int type) {
  const std::string org = OrgText(m_);
  const std::string id = std::to_string(records_[rec].ID);
  const std::string kind = std::to_string(type);
  host::BaseService& base = *m_.clsBase;
  if (records_[rec].InFinal)
    return base.ExecuteSql("UPDATE ProjFinal SET bytProjectType=" + kind + " WHERE lngClassID2=" + id +
                           " And lngOrganizationID = " + org);
  if (!base.ExecuteSql("INSERT INTO ProjFinal (lngClassID2,bytProjectType,lngOrganizationID) VALUES (" + id +
                       "," + kind + "," + org + ")"))
    return false;
  return base.ExecuteSql(
      "INSERT INTO ProjFinalCost SELECT " + id + " AS lngClassID2, " +
      " BuildCost.lngBuildCostID,0 AS dblBudgetaryAmount,1 AS blnIsBuild,1 AS blnIsAccount, " +
      " 1 AS bytType,0 AS dblAmount,0 AS dblAppoAmount,0 as dblAppoBuildAmount " +
      " FROM BuildCost Where BuildCost.blnIsInActive =0 AND BuildCost.blnIsDetail =1 And "
      "BuildCost.lngOrganizationID = " +
      org);
}

// Deletes the items with all their final-account data, in chunks of about 100 IDs; stops at the first
// statement that fails.
bool frmProjectIn::DeleteDroppedItems(const std::vector<std::int32_t>& ids) {
  const std::string org = OrgText(m_);
  const std::string orgs = m_.clsBase->Organization().OrganizationIDList(common::OrganizationID(m_));
  host::BaseService& base = *m_.clsBase;
  for (auto from = ids.begin(); from != ids.end();) {
    const std::size_t left = static_cast<std::size_t>(ids.end() - from);
    const auto to = left > kChunkIDs + 1 ? from + kChunkIDs : ids.end();
    const std::string chunk = JoinIds(from, to);
    from = to;
    const std::string in = " WHERE lngClassID2 IN (" + chunk + ") And lngOrganizationID In " + orgs;
    // The cost lines have no organization of their own: theirs is the construction-cost item's.
    const bool ok =
        base.ExecuteSql("DELETE FROM ProjFinalAcnt" + in) &&
        base.ExecuteSql(
            "DELETE FROM ProjFinalCost WHERE lngClassID2 IN (" + chunk +
            ") And lngBuildCostID IN (SELECT lngBuildCostID FROM BuildCost WHERE lngOrganizationID In " +
            orgs + ")") &&
        base.ExecuteSql("DELETE FROM ProjFinalDesg" + in) &&
        base.ExecuteSql("DELETE FROM ProjFinalFixed" + in) &&
        base.ExecuteSql("DELETE FROM ProjFinalTag" + in) &&
        base.ExecuteSql("DELETE FROM ProjFinal WHERE lngOrganizationID = " + org + " And lngClassID2 IN (" +
                        chunk + ")");
    if (!ok) return false;
  }
  return true;
}

// Asks before an item in final accounts whose items carry asset details is dropped. Errors count as Yes.
bool frmProjectIn::ConfirmDropItem(int rec) {
  const Candidate& c = records_[rec];
  if (!c.InFinal || c.Finalized) return true;
  try {
    const std::string orgs = m_.clsBase->Organization().OrganizationIDList(common::OrganizationID(m_));
    const std::string code = common::SqlText(c.Code);
    sql::Resultset rs = common::Conn(m_).OpenResultset(
        "SELECT Count(*) AS Num FROM ProjFinalFixed WHERE lngOrganizationID In " + orgs +
        " AND lngClassID2 IN (SELECT lngClassID FROM Class2 WHERE strClassCode='" + code +
        "' OR strClassCode LIKE '" + code + "'||'-%')");
    if (rs.Eof() || rs["Num"].Int() == 0) return true;
  } catch (const std::exception&) {
    return true;
  }
  return common::ShowMsg(m_, hWnd(),
                         "工程项目 " + c.Code + " " + c.Name +
                             " 被取消，系统保存时将自动删除它对应的资产明细，是否继续进行？",
                         ui::vbMsgBoxTaskModal | ui::vbYesNo | ui::vbQuestion, "删除资产明细") != ui::vbNo;
}

}  // namespace items
