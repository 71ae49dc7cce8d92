#include "suite/frmBuildCostCard.h"

#include <set>

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/CodeTree.h"
#include "suite/PublicFunctions.h"
#include "suite/SqlText.h"

namespace suite {
namespace {

CodeTree TreeOf(std::int32_t organizationID) {
  return {"BuildCost", "lngBuildCostID", "strBuildCostCode", "strBuildCostName",
          "lngOrganizationID = " + std::to_string(organizationID)};
}

}  // namespace

frmBuildCostCard::frmBuildCostCard(BaseService& base, std::int32_t id)
    : CardForm("frmBuildCostCard", "建设成本项目", base, id) {
  Move(0, 0, 6000, 5400);
  lblAccount.SetCaption("关联科目(&A)");
  lblAccount.Move(240, 1110, 1000, 255);
  lstAccount.SetMultiSelect(ui::vbMultiSelectSimple);
  lstAccount.Move(1320, 1080, 4200, 2880);
  chkInActive.Move(1320, 4080, 1500, 300);
  cmdOK.Move(3480, 4560, 1000, 360);
  cmdCancel.Move(4620, 4560, 1000, 360);
}

bool frmBuildCostCard::LoadCard() {
  organizationID_ = base_.Org().OrganizationID();
  std::set<std::int64_t> linked;
  if (!IsNew()) {
    sql::Resultset rs = conn_.OpenResultset(
        "SELECT strBuildCostCode, strBuildCostName, blnIsInActive, lngOrganizationID FROM BuildCost WHERE "
        "lngBuildCostID = " +
        std::to_string(id_));
    if (rs.Eof()) return false;
    oldCode_ = base::TrimSpace(rs.Get(0).AsText());
    txtCode.SetText(oldCode_);
    txtName.SetText(base::TrimSpace(rs.Get(1).AsText()));
    chkInActive.SetValue(rs.Get(2).AsInt() != 0 ? 1 : 0);
    organizationID_ = static_cast<std::int32_t>(rs.Get(3).AsInt());
    sql::Resultset acc = conn_.OpenResultset(
        "SELECT lngAccountID FROM BuildCostAccount WHERE lngBuildCostID = " + std::to_string(id_));
    for (; !acc.Eof(); acc.MoveNext()) linked.insert(acc.Get(0).AsInt());
  }
  // The project-accounting detail accounts in use, and whatever is linked already (so nothing is lost).
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT Account.lngAccountID, Account.strAccountCode, Account.strAccountName, Account.blnIsClass2, "
      "Account.blnIsDetail, Account.blnIsInActive FROM" +
      MergedAccountTable(organizationID_) + " ORDER BY Account.strAccountCode");
  lstAccount.Clear();
  for (; !rs.Eof(); rs.MoveNext()) {
    std::int64_t account = rs.Get(0).AsInt();
    bool offered = rs.Get(3).AsInt() == 1 && rs.Get(4).AsInt() == 1 && rs.Get(5).AsInt() == 0;
    if (!offered && !linked.count(account)) continue;
    lstAccount.AddItem(base::TrimSpace(rs.Get(1).AsText()) + " " + base::TrimSpace(rs.Get(2).AsText()));
    lstAccount.SetItemData(lstAccount.NewIndex(), account);
    if (linked.count(account)) lstAccount.SetSelected(lstAccount.NewIndex(), true);
  }
  return true;
}

std::int32_t frmBuildCostCard::Write() {
  const CodeTree tree = TreeOf(organizationID_);
  const std::string code = Code();
  CheckTreeCode(tree, tree, code, id_, oldCode_);
  const std::string level = std::to_string(LevelOf(code));
  const std::string inactive = chkInActive.Value() ? "1" : "0";
  std::int32_t id = id_;
  // An account belongs to one cost item of the organization: its ledger amounts must not count twice.
  for (int i = 0; i < lstAccount.ListCount(); ++i) {
    if (!lstAccount.Selected(i)) continue;
    sql::Resultset rs = conn_.OpenResultset(
        "SELECT BuildCost.strBuildCostCode, BuildCost.strBuildCostName FROM BuildCostAccount, BuildCost "
        "WHERE "
        "BuildCostAccount.lngBuildCostID = BuildCost.lngBuildCostID AND BuildCost.lngOrganizationID = " +
        std::to_string(organizationID_) + " AND BuildCostAccount.lngAccountID = " +
        std::to_string(lstAccount.ItemData(i)) + " AND BuildCost.lngBuildCostID <> " + std::to_string(id));
    if (!rs.Eof())
      throw CardRefused("科目“" + lstAccount.List(i) + "”已经关联了建设成本项目“" +
                        base::TrimSpace(rs.Get(0).AsText()) + " " + base::TrimSpace(rs.Get(1).AsText()) +
                        "”。");
  }
  if (IsNew()) {
    if (!base_.NewID("BuildCost", id)) throw CardRefused("不能取得新的建设成本项目ID，请稍后再试。");
    conn_.Execute(
        "INSERT INTO BuildCost (lngBuildCostID, strBuildCostCode, strBuildCostName, blnIsDetail, "
        "blnIsInActive, "
        "lngOrganizationID, intLevel) VALUES (" +
        std::to_string(id) + ", " + base::Quote(code) + ", " + QuoteStored(Name()) + ", 1, " + inactive +
        ", " + std::to_string(organizationID_) + ", " + level + ")");
  } else {
    conn_.Execute("UPDATE BuildCost SET strBuildCostCode = " + base::Quote(code) +
                  ", strBuildCostName = " + QuoteStored(Name()) + ", intLevel = " + level +
                  ", blnIsInActive = " + inactive + " WHERE lngBuildCostID = " + std::to_string(id));
  }
  conn_.Execute("DELETE FROM BuildCostAccount WHERE lngBuildCostID = " + std::to_string(id));
  for (int i = 0; i < lstAccount.ListCount(); ++i) {
    if (lstAccount.Selected(i))
      conn_.Execute("INSERT INTO BuildCostAccount (lngBuildCostID, lngAccountID) VALUES (" +
                    std::to_string(id) + ", " + std::to_string(lstAccount.ItemData(i)) + ")");
  }
  RefreshDetail(conn_, tree, code);
  RefreshDetail(conn_, tree, ParentCodeOf(code));
  if (!oldCode_.empty() && oldCode_ != code) RefreshDetail(conn_, tree, ParentCodeOf(oldCode_));
  return id;
}

}  // namespace suite
