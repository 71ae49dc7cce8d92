#include "items/frmProjectStandard.h"

#include <exception>
#include <string>
#include <string_view>

#include "base/Decimal.h"
#include "common/Number.h"
#include "common/Controls.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "host/BaseService.h"
#include "host/MainWindow.h"
#include "sql/Connection.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr int kHelpContext = 94005;
constexpr const char* kCaption = "固资标准";

// A number text as an exact decimal, read as TextToDouble reads it (blanks and thousands separators
// allowed, no exponent); zero when the text is no number.
base::Decimal ExactValue(std::string_view text) {
  base::Decimal d;
  if (text.find_first_of("eE") != std::string_view::npos || !base::Decimal::Parse(text, d)) return {};
  return d;
}


std::string SettingCondition(std::int32_t org) {
  return " WHERE lngModuleID=501  AND strSection='固资标准'  AND strKey='固资标准' And lngOrganizationID = " +
         std::to_string(org);
}

}  // namespace

frmProjectStandard::frmProjectStandard(common::Module& module) : ui::Form("frmProjectStandard"), m_(module) {
  SetCaption(kCaption);
  Move(0, 0, 5400, 3390);

  fraStandard.SetCaption("固定资产标准(元)");
  fraStandard.Move(120, 90, 3900, 900);
  lblInput.SetCaption("单位价值下限(&M)");
  lblInput.SetContainer(&fraStandard);
  lblInput.Move(180, 390, 1500, 255);
  curInput.SetContainer(&fraStandard);
  curInput.Move(1740, 330, 1980, 330);
  curInput.SetAllowNegative(true);  // a negative value is refused with its own message

  fraNote.SetCaption("说明");
  fraNote.Move(120, 1110, 3900, 1530);
  lblNote.SetContainer(&fraNote);
  lblNote.SetWordWrap(true);
  lblNote.Move(180, 300, 3540, 1080);
  lblNote.SetCaption(
      "分摊费用后价值小于固定资产标准的固定资产明细，系统自动将资产类型由“固定资产”改为“递延资产”。");

  cmdOkCancel[0].SetTag("1001");
  cmdOkCancel[0].SetCaption("确定");
  cmdOkCancel[0].SetDefault(true);
  cmdOkCancel[0].Move(4170, 180, 1035, 375);
  cmdOkCancel[1].SetTag("1002");
  cmdOkCancel[1].SetCaption("取消");
  cmdOkCancel[1].SetCancel(true);
  cmdOkCancel[1].Move(4170, 660, 1035, 375);

  curInput.SetTabIndex(0);
  cmdOkCancel[0].SetTabIndex(1);
  cmdOkCancel[1].SetTabIndex(2);

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  for (auto& b : cmdOkCancel) b.Click.Connect([this, &b] { cmdOkCancel_Click(b.Index()); });
}

frmProjectStandard::~frmProjectStandard() = default;

bool frmProjectStandard::ShowMe() {
  result_ = false;
  try {
    ShowModal(m_.MainForm ? &m_.MainForm->Form() : nullptr);
  } catch (const std::exception&) {
    // Errors while showing are ignored; a dialog they left loaded is closed without questions.
    try {
      closingQuietly_ = true;
      if (IsLoaded()) UnloadForm();
    } catch (const std::exception&) {
    }
    closingQuietly_ = false;
  }
  return result_;
}

void frmProjectStandard::Form_Load() {
  common::AttachForm(m_, *this);
  LoadStandard();
}

void frmProjectStandard::Form_Activate() {
  common::SetHelpFile(m_);
}

void frmProjectStandard::LoadStandard() {
  SetHelpContextID(kHelpContext);
  const int decimals = common::AmountDecimals(m_);
  curInput.SetDecimals(decimals);

  // The stored text is kept as the exact decimal it holds: 9999999999999999 shows as itself, not as
  // the double 10^16, so that an unchanged limit can be saved again.
  base::Decimal limit;
  rowExists_ = false;
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT strSetting FROM Setting" + SettingCondition(common::OrganizationID(m_)),
      sql::rdOpenForwardOnly);
  if (!rs.Eof()) {
    const std::string stored = rs["strSetting"].Text();
    limit = ExactValue(stored);
    if (limit.IsZero()) limit = base::Decimal::Of(common::TextToDouble(m_, stored));
    rowExists_ = true;
  }
  rs.Close();

  // The held value is the value as the box shows it, so that an unchanged box never counts as a change.
  const std::string format = decimals > 0 ? "#0." + std::string(decimals, '0') : "#0";
  curInput.SetText(common::Format(limit, format));
  heldLimit_ = InputValue();

  // The dialog object is reused: a previous read-only organization must not leave it disabled.
  for (ui::Control* c : Controls()) c->SetEnabled(true);
  common::DisableForReadOnly(m_, curInput, "业务");
}

void frmProjectStandard::RefuseInput(const char* message) {
  common::ShowMsg(m_, hWnd(), message, ui::vbInformation, Caption());
  curInput.SetText("");
  curInput.SetFocus();
}

base::Decimal frmProjectStandard::InputValue() const {
  return ExactValue(curInput.Text());
}

bool frmProjectStandard::SaveStandard() {
  const base::Decimal value = InputValue();
  if (common::AboveAmountLimit(value)) {
    RefuseInput("固资标准数据超长，请重新录入。");
    return false;
  }
  if (value.negative && !value.IsZero()) {
    RefuseInput("固资标准数据不能为负数，请重新录入。");
    return false;
  }

  // The value is written as the exact decimal typed; it reads back as the same double as the box.
  const std::int32_t org = common::OrganizationID(m_);
  const std::string x = value.Text();
  std::string sql;
  if (rowExists_)
    sql = "UPDATE Setting SET strSetting='" + x + "'" + SettingCondition(org);
  else
    sql =
        std::string(
            "INSERT INTO Setting (lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) ") +
        " VALUES (501,'固资标准','固资标准','" + x + "','Double'," + std::to_string(org) + ")";
  if (!m_.clsBase->ExecuteSql(sql)) return false;

  heldLimit_ = value;
  rowExists_ = true;
  return true;
}

void frmProjectStandard::cmdOkCancel_Click(int index) {
  if (index == 0 && !SaveStandard()) return;
  UnloadForm();
}

void frmProjectStandard::Form_QueryUnload(bool& cancel, int mode) {
  if (closingQuietly_) return;
  if (InputValue().Text() == heldLimit_.Text()) return;
  if (common::ShowMsg(m_, hWnd(), "标准已经修改，您确实要退出吗？",
                      ui::vbMsgBoxTaskModal | ui::vbYesNo | ui::vbQuestion, Caption()) == ui::vbNo)
    cancel = true;
}

void frmProjectStandard::Form_Unload(bool& cancel) {
  common::DetachForm(m_, *this);
}

}  // namespace items
