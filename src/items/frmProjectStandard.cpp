#include "items/frmProjectStandard.h"

#include <exception>
#include <string>

#include "common/Controls.h"
#include "common/Decimal.h"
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
constexpr double kMaxLimit = 9999999999999999.0;  // 10^16 - 1
constexpr const char* kCaption = "固资标准";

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

  double limit = 0;
  rowExists_ = false;
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT strSetting FROM Setting" + SettingCondition(common::OrganizationID(m_)),
      sql::rdOpenForwardOnly);
  if (!rs.Eof()) {
    limit = common::TextToDouble(m_, rs["strSetting"].Text());
    rowExists_ = true;
  }
  rs.Close();

  // The held value is the value as the box shows it, so that an unchanged box never counts as a change.
  const std::string format = decimals > 0 ? "#0." + std::string(decimals, '0') : "#0";
  curInput.SetText(common::Format(limit, format));
  heldLimit_ = common::TextToDouble(m_, curInput.Text());

  // The dialog object is reused: a previous read-only organization must not leave it disabled.
  for (ui::Control* c : Controls()) c->SetEnabled(true);
  common::DisableForReadOnly(m_, curInput, "业务");
}

void frmProjectStandard::RefuseInput(const char* message) {
  common::ShowMsg(m_, hWnd(), message, ui::vbInformation, Caption());
  curInput.SetText("");
  curInput.SetFocus();
}

bool frmProjectStandard::SaveStandard() {
  const double value = common::TextToDouble(m_, curInput.Text());
  if (value > kMaxLimit) {
    RefuseInput("固资标准数据超长，请重新录入。");
    return false;
  }
  if (value < 0) {
    RefuseInput("固资标准数据不能为负数，请重新录入。");
    return false;
  }

  const std::int32_t org = common::OrganizationID(m_);
  const std::string x = common::Decimal::Of(value).Text();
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
  if (common::TextToDouble(m_, curInput.Text()) == heldLimit_) return;
  if (common::ShowMsg(m_, hWnd(), "标准已经修改，您确实要退出吗？", 8228, Caption()) == ui::vbNo)
    cancel = true;
}

void frmProjectStandard::Form_Unload(bool& cancel) {
  common::DetachForm(m_, *this);
}

}  // namespace items
