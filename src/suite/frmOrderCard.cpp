#include "suite/frmOrderCard.h"

#include "base/Text.h"
#include "base/Utf8.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/PublicFunctions.h"
#include "suite/SqlText.h"

namespace suite {

frmOrderCard::frmOrderCard(BaseService& base, std::int32_t id, std::int32_t projectID)
    : CardForm("frmOrderCard", "工程合同", base, id), projectID_(projectID) {
  Move(0, 0, 6600, 5160);
  lblProject.SetCaption("在建工程");
  lblProject.Move(240, 270, 1000, 255);
  txtProject.SetLocked(true);
  txtProject.SetTabStop(false);
  txtProject.Move(1320, 240, 4800, 300);
  lblCode.SetCaption("合同号(&C)");
  lblCode.Move(240, 690, 1000, 255);
  txtCode.Move(1320, 660, 2400, 300);
  lblName.SetCaption("合同名称(&N)");
  lblName.Move(240, 1110, 1000, 255);
  txtName.Move(1320, 1080, 4800, 300);
  lblCustomer.SetCaption("合同单位(&U)");
  lblCustomer.Move(240, 1530, 1000, 255);
  cboCustomer.SetStyle(ui::vbComboDropdownList);
  cboCustomer.Move(1320, 1500, 4800, 300);
  lblNote.SetCaption("合同内容(&M)");
  lblNote.Move(240, 1950, 1000, 255);
  txtNote.SetMultiLine(true);
  txtNote.Move(1320, 1920, 4800, 1800);
  chkClosed.SetCaption("已结清(&E)");
  chkClosed.Move(1320, 3840, 1500, 300);
  chkInActive.SetVisible(false);
  cmdOK.Move(4080, 4320, 1000, 360);
  cmdCancel.Move(5220, 4320, 1000, 360);
}

bool frmOrderCard::LoadCard() {
  std::int64_t customer = 0;
  if (!IsNew()) {
    sql::Resultset rs = conn_.OpenResultset(
        "SELECT lngProjectID, strOrderCode, strOrderName, lngCustomerID, blnIsClosed, strNote FROM "
        "ProjectOrder "
        "WHERE lngOrderID = " +
        std::to_string(id_));
    if (rs.Eof()) return false;
    projectID_ = static_cast<std::int32_t>(rs.Get(0).AsInt());
    txtCode.SetText(base::TrimSpace(rs.Get(1).AsText()));
    txtName.SetText(base::TrimSpace(rs.Get(2).AsText()));
    customer = rs.Get(3).AsInt();
    chkClosed.SetValue(rs.Get(4).AsInt() != 0 ? 1 : 0);
    txtNote.SetText(base::TrimSpace(rs.Get(5).AsText()));
  }
  sql::Resultset project =
      conn_.OpenResultset("SELECT strProjectCode, strProjectName FROM Project WHERE lngProjectID = " +
                          std::to_string(projectID_));
  if (project.Eof()) return false;
  txtProject.SetText(base::TrimSpace(project.Get(0).AsText()) + " " +
                     base::TrimSpace(project.Get(1).AsText()));

  cboCustomer.Clear();
  cboCustomer.AddItem("(无)");
  cboCustomer.SetItemData(0, 0);
  int select = 0;
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT lngCustomerID, strCustomerCode, strCustomerName, blnIsInActive FROM Customer ORDER BY "
      "strCustomerCode");
  for (; !rs.Eof(); rs.MoveNext()) {
    std::int64_t id = rs.Get(0).AsInt();
    if (rs.Get(3).AsInt() != 0 && id != customer) continue;
    cboCustomer.AddItem(base::TrimSpace(rs.Get(1).AsText()) + " " + base::TrimSpace(rs.Get(2).AsText()));
    cboCustomer.SetItemData(cboCustomer.NewIndex(), id);
    if (id == customer) select = cboCustomer.NewIndex();
  }
  cboCustomer.SetListIndex(select);
  return true;
}

std::string frmOrderCard::CheckInput() {
  std::string bad = CardForm::CheckInput();
  if (!bad.empty()) return bad;
  const std::string code = Code();
  for (char c : code) {
    if (c == ' ' || kDefaultForbiddenChars.find(c) != std::string_view::npos)
      return "合同号不能包含空格和字符 ' \" ` ~ | \\ 。";
  }
  if (base::utf8::DbcsLength(base::TrimSpace(txtNote.Text())) > 400) return "合同内容不能超过400个字符。";
  return {};
}

std::int32_t frmOrderCard::Write() {
  const std::string code = Code();
  sql::Resultset taken = conn_.OpenResultset(
      "SELECT lngOrderID FROM ProjectOrder WHERE lngProjectID = " + std::to_string(projectID_) +
      " AND strOrderCode = " + base::Quote(code) + " AND lngOrderID <> " + std::to_string(id_));
  if (!taken.Eof()) throw CardRefused("合同号“" + code + "”在该工程中已经存在。");
  const int c = cboCustomer.ListIndex();
  const std::string customer = std::to_string(c >= 0 ? cboCustomer.ItemData(c) : 0);
  const std::string closed = chkClosed.Value() ? "1" : "0";
  const std::string note = QuoteStored(base::TrimSpace(txtNote.Text()));
  std::int32_t id = id_;
  if (IsNew()) {
    if (!base_.NewID("ProjectOrder", id)) throw CardRefused("不能取得新的合同ID，请稍后再试。");
    conn_.Execute(
        "INSERT INTO ProjectOrder (lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID, "
        "blnIsClosed, "
        "strNote) VALUES (" +
        std::to_string(id) + ", " + std::to_string(projectID_) + ", " + base::Quote(code) + ", " +
        QuoteStored(Name()) + ", " + customer + ", " + closed + ", " + note + ")");
  } else {
    conn_.Execute("UPDATE ProjectOrder SET strOrderCode = " + base::Quote(code) + ", strOrderName = " +
                  QuoteStored(Name()) + ", lngCustomerID = " + customer + ", blnIsClosed = " + closed +
                  ", strNote = " + note + " WHERE lngOrderID = " + std::to_string(id));
  }
  return id;
}

}  // namespace suite
