#include "suite/CardForm.h"

#include "base/Text.h"
#include "base/Utf8.h"
#include "sql/Connection.h"
#include "sql/Error.h"
#include "suite/BaseService.h"
#include "suite/CodeTree.h"
#include "ui/Services.h"

namespace suite {

CardForm::CardForm(std::string formName, std::string cardName, BaseService& base, std::int32_t id)
    : ui::Form(std::move(formName)),
      base_(base),
      conn_(base.Connection()),
      cardName_(std::move(cardName)),
      id_(id) {
  SetCaption((id == 0 ? "新增" : "修改") + cardName_);
  Move(0, 0, 6000, 3600);
  lblCode.SetCaption("编号(&C)");
  lblCode.Move(240, 270, 1000, 255);
  txtCode.Move(1320, 240, 2400, 300);
  lblName.SetCaption("名称(&N)");
  lblName.Move(240, 690, 1000, 255);
  txtName.Move(1320, 660, 4200, 300);
  chkInActive.SetCaption("停用(&H)");
  chkInActive.Move(1320, 2400, 1500, 300);
  cmdOK.SetCaption("确定");
  cmdOK.SetTag("1001");
  cmdOK.SetDefault(true);
  cmdOK.Move(3480, 2760, 1000, 360);
  cmdCancel.SetCaption("取消");
  cmdCancel.SetTag("1002");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(4620, 2760, 1000, 360);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { UnloadForm(); });
}

std::string CardForm::Code() const {
  return base::TrimSpace(txtCode.Text());
}

std::string CardForm::Name() const {
  return base::TrimSpace(txtName.Text());
}

void CardForm::Say(const std::string& text, int flags) {
  ui::MsgBox(text, flags, Caption(), hWnd());
}

std::string CardForm::CheckInput() {
  if (Code().empty()) return "编号不能为空。";
  if (base::utf8::DbcsLength(Code()) > kMaxCodeBytes)
    return "编号不能超过" + std::to_string(kMaxCodeBytes) + "个字符。";
  if (Name().empty()) return "名称不能为空。";
  if (base::utf8::DbcsLength(Name()) > kMaxNameBytes)
    return "名称不能超过" + std::to_string(kMaxNameBytes) + "个字符。";
  return {};
}

void CardForm::CheckTreeCode(const CodeTree& uniqueTree, const CodeTree& parentTree, const std::string& code,
                             std::int32_t selfID, const std::string& oldCode) {
  std::string bad = CheckCodeSyntax(code);
  if (!bad.empty()) throw CardRefused(bad);
  if (selfID != 0 && code != oldCode && HasChildren(conn_, uniqueTree, oldCode))
    throw CardRefused("“" + oldCode + "”有下级，不能修改编号。");
  auto taken = FindCode(conn_, uniqueTree, code);
  if (taken && *taken != selfID) throw CardRefused("编号“" + code + "”已经存在。");
  std::string parent = ParentCodeOf(code);
  if (!parent.empty() && !FindCode(conn_, parentTree, parent))
    throw CardRefused("上级编号“" + parent + "”不存在，请先增加上级。");
}

void CardForm::cmdOK_Click() {
  std::string bad = CheckInput();
  if (!bad.empty()) return Say(bad);
  try {
    conn_.BeginTrans();
    std::int32_t id = Write();
    conn_.CommitTrans();
    savedID_ = id;
  } catch (const std::exception& e) {
    if (conn_.InTransaction()) {
      try {
        conn_.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    if (dynamic_cast<const CardRefused*>(&e)) return Say(e.what());
    return Say(std::string("保存失败：") + e.what(), 16);
  }
  Hide();
}

}  // namespace suite
