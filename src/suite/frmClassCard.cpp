#include "suite/frmClassCard.h"

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/CodeTree.h"
#include "suite/SqlText.h"

namespace suite {
namespace {

const CodeTree kTree{"Class2", "lngClassID", "strClassCode", "strClassName", ""};

}  // namespace

frmClassCard::frmClassCard(BaseService& base, std::int32_t id)
    : CardForm("frmClassCard", "项目核算", base, id) {}

bool frmClassCard::LoadCard() {
  if (IsNew()) return true;
  sql::Resultset rs =
      conn_.OpenResultset("SELECT strClassCode, strClassName, blnIsInActive FROM Class2 WHERE lngClassID = " +
                          std::to_string(id_));
  if (rs.Eof()) return false;
  oldCode_ = base::TrimSpace(rs.Get(0).AsText());
  txtCode.SetText(oldCode_);
  txtName.SetText(base::TrimSpace(rs.Get(1).AsText()));
  chkInActive.SetValue(rs.Get(2).AsInt() != 0 ? 1 : 0);
  return true;
}

std::int32_t frmClassCard::Write() {
  const std::string code = Code();
  CheckTreeCode(kTree, kTree, code, id_, oldCode_);
  const std::string level = std::to_string(LevelOf(code));
  const std::string inactive = chkInActive.Value() ? "1" : "0";
  std::int32_t id = id_;
  if (IsNew()) {
    if (!base_.NewID("Class2", id)) throw CardRefused("不能取得新的项目编号（ID），请稍后再试。");
    conn_.Execute(
        "INSERT INTO Class2 (lngClassID, strClassCode, strClassName, intLevel, blnIsDetail, blnIsInActive) "
        "VALUES (" +
        std::to_string(id) + ", " + base::Quote(code) + ", " + QuoteStored(Name()) + ", " + level + ", 1, " +
        inactive + ")");
  } else {
    conn_.Execute("UPDATE Class2 SET strClassCode = " + base::Quote(code) +
                  ", strClassName = " + QuoteStored(Name()) + ", intLevel = " + level +
                  ", blnIsInActive = " + inactive + " WHERE lngClassID = " + std::to_string(id));
  }
  RefreshDetail(conn_, kTree, code);
  RefreshDetail(conn_, kTree, ParentCodeOf(code));
  if (!oldCode_.empty() && oldCode_ != code) RefreshDetail(conn_, kTree, ParentCodeOf(oldCode_));
  return id;
}

}  // namespace suite
