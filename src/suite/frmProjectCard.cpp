#include "suite/frmProjectCard.h"

#include "base/Text.h"
#include "base/Utf8.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/CodeTree.h"
#include "suite/PublicFunctions.h"
#include "suite/SqlText.h"

namespace suite {
namespace {

// Project codes are unique in the whole suite; a project's parent is a project of its own organization.
const CodeTree kAllProjects{"Project", "lngProjectID", "strProjectCode", "strProjectName", ""};
CodeTree OrganizationProjects(std::int32_t organizationID) {
  return {"Project", "lngProjectID", "strProjectCode", "strProjectName",
          "lngOrganizationID = " + std::to_string(organizationID)};
}

}  // namespace

frmProjectCard::frmProjectCard(BaseService& base, std::int32_t id)
    : CardForm("frmProjectCard", "在建工程", base, id) {
  Move(0, 0, 6000, 3960);
  lblUnit.SetCaption("单位(&U)");
  lblUnit.Move(240, 1110, 1000, 255);
  txtUnit.Move(1320, 1080, 1200, 300);
  lblFundAccount.SetCaption("拨入资金科目(&F)");
  lblFundAccount.Move(240, 1530, 1000, 255);
  cboFundAccount.SetStyle(ui::vbComboDropdownList);
  cboFundAccount.Move(1320, 1500, 4200, 300);
  chkInActive.Move(1320, 2640, 1500, 300);
  cmdOK.Move(3480, 3120, 1000, 360);
  cmdCancel.Move(4620, 3120, 1000, 360);
}

bool frmProjectCard::LoadCard() {
  organizationID_ = base_.Org().OrganizationID();
  std::int64_t fundAccount = 0;
  if (!IsNew()) {
    sql::Resultset rs = conn_.OpenResultset(
        "SELECT strProjectCode, strProjectName, blnIsInActive, lngOrganizationID, strUnit, lngFundAccountID "
        "FROM "
        "Project WHERE lngProjectID = " +
        std::to_string(id_));
    if (rs.Eof()) return false;
    oldCode_ = base::TrimSpace(rs.Get(0).AsText());
    txtCode.SetText(oldCode_);
    txtName.SetText(base::TrimSpace(rs.Get(1).AsText()));
    chkInActive.SetValue(rs.Get(2).AsInt() != 0 ? 1 : 0);
    organizationID_ = static_cast<std::int32_t>(rs.Get(3).AsInt());
    txtUnit.SetText(base::TrimSpace(rs.Get(4).AsText()));
    fundAccount = rs.Get(5).AsInt();
  }
  cboFundAccount.Clear();
  cboFundAccount.AddItem("(无)");
  cboFundAccount.SetItemData(0, 0);
  int select = 0;
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT Account.lngAccountID, Account.strAccountCode, Account.strAccountName, Account.blnIsDetail, "
      "Account.blnIsInActive FROM" +
      MergedAccountTable(organizationID_) + " ORDER BY Account.strAccountCode");
  for (; !rs.Eof(); rs.MoveNext()) {
    std::int64_t account = rs.Get(0).AsInt();
    bool offered = rs.Get(3).AsInt() == 1 && rs.Get(4).AsInt() == 0;
    if (!offered && account != fundAccount) continue;
    cboFundAccount.AddItem(base::TrimSpace(rs.Get(1).AsText()) + " " + base::TrimSpace(rs.Get(2).AsText()));
    cboFundAccount.SetItemData(cboFundAccount.NewIndex(), account);
    if (account == fundAccount) select = cboFundAccount.NewIndex();
  }
  cboFundAccount.SetListIndex(select);
  return true;
}

std::string frmProjectCard::CheckInput() {
  std::string bad = CardForm::CheckInput();
  if (!bad.empty()) return bad;
  if (base::utf8::DbcsLength(base::TrimSpace(txtUnit.Text())) > 20) return "单位不能超过20个字符。";
  return {};
}

std::int32_t frmProjectCard::Write() {
  const CodeTree own = OrganizationProjects(organizationID_);
  const std::string code = Code();
  const std::string parent = ParentCodeOf(code);
  if (CheckCodeSyntax(code).empty() && !parent.empty() && !FindCode(conn_, own, parent) &&
      FindCode(conn_, kAllProjects, parent))
    throw CardRefused("上级工程“" + parent + "”属于其他单位，不能在其下增加工程。");
  CheckTreeCode(kAllProjects, own, code, id_, oldCode_);
  const std::string level = std::to_string(LevelOf(code));
  const std::string inactive = chkInActive.Value() ? "1" : "0";
  const int account = cboFundAccount.ListIndex();
  const std::string fund = std::to_string(account >= 0 ? cboFundAccount.ItemData(account) : 0);
  std::int32_t id = id_;
  if (IsNew()) {
    if (!base_.NewID("Project", id)) throw CardRefused("不能取得新的工程ID，请稍后再试。");
    conn_.Execute(
        "INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, "
        "blnIsInActive, "
        "blnIsDetail, intLevel, strUnit, lngFundAccountID) VALUES (" +
        std::to_string(id) + ", " + base::Quote(code) + ", " + QuoteStored(Name()) + ", " +
        std::to_string(organizationID_) + ", " + inactive + ", 1, " + level + ", " +
        QuoteStored(base::TrimSpace(txtUnit.Text())) + ", " + fund + ")");
  } else {
    conn_.Execute("UPDATE Project SET strProjectCode = " + base::Quote(code) + ", strProjectName = " +
                  QuoteStored(Name()) + ", intLevel = " + level + ", blnIsInActive = " + inactive +
                  ", strUnit = " + QuoteStored(base::TrimSpace(txtUnit.Text())) +
                  ", lngFundAccountID = " + fund + " WHERE lngProjectID = " + std::to_string(id));
  }
  RefreshDetail(conn_, own, code);
  RefreshDetail(conn_, own, parent);
  if (!oldCode_.empty() && oldCode_ != code) RefreshDetail(conn_, own, ParentCodeOf(oldCode_));
  return id;
}

}  // namespace suite
