/*
 * Shows a modal box that asks for one line of text and returns it trimmed when confirmed.
 * ShowInputBox sets the caption, prompt, length limit and default text, then shows the form
 * modally until OK or Cancel hides it. confirmed_ records which button closed it, and the form is
 * unloaded before the call returns. When checkErr_ is set, the text is checked for forbidden
 * characters both when focus leaves the box and on OK. refusedOnLeave_ makes the OK click that
 * caused a refused focus loss do nothing.
 */
#include "contracts/frmReportSameName.h"

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/TextRoutines.h"
#include "common/VbText.h"
#include "host/MainWindow.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr const char* kDefaultLabel = "新标题名";
constexpr int kHelpContext = 31001;
constexpr std::size_t kLineLength = 25;  // a longer prompt is broken after this many characters

}  // namespace

frmReportSameName::frmReportSameName(common::Module& module) : ui::Form("frmReportSameName"), m_(module) {
  SetCaption("输入框");
  Move(0, 0, 4500, 1900);
  lblMsg.SetCaption(kDefaultLabel);
  lblMsg.Move(240, 150, 3900, 420);
  lblMsg.SetWordWrap(true);
  txtName.Move(240, 600, 3900, 300);
  cmdOK.SetCaption("确定");
  cmdOK.SetTag("1001");
  cmdOK.SetDefault(true);
  cmdOK.Move(1560, 1040, 1200, 360);
  cmdCancel.SetCaption("取消");
  cmdCancel.SetTag("1002");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(2940, 1040, 1200, 360);

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { txtName.SetFocus(); });
  Unload.Connect([this](bool&) { Form_Unload(); });
  txtName.Change.Connect([this] { txtName_Change(); });
  txtName.LostFocus.Connect([this] { txtName_LostFocus(); });
  // Any key typed in the box clears the refusal, so the next OK click is handled normally.
  txtName.KeyDown.Connect([this](int&, int&) { refusedOnLeave_ = false; });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
}

frmReportSameName::~frmReportSameName() = default;

bool frmReportSameName::ShowInputBox(const std::string& strLabelMsg, std::string& strText,
                                     std::string& FormCaption, bool CheckErr, int LenOfName) {
  if (!IsLoaded()) LoadForm();
  confirmed_ = false;
  checkErr_ = CheckErr;
  std::string caption = FormCaption;
  // An empty FormCaption takes the main window's caption cut at its first colon, e.g.
  // "Ledger:Sheet" gives "Ledger".
  if (caption.empty() && m_.MainForm) {
    caption = m_.MainForm->Form().Caption();
    if (auto colon = caption.find(':'); colon != std::string::npos) caption.resize(colon);
  }
  SetCaption(caption);
  std::string label = strLabelMsg.empty() ? std::string(kDefaultLabel) : strLabelMsg;
  // Only one break is inserted: a 30-character prompt becomes characters 1 to 25, a newline, then
  // 26 to 30 (Mid counts from 1).
  if (common::Len(label) > kLineLength)
    label = common::Left(label, kLineLength) + "\n" + common::Mid(label, kLineLength + 1);
  lblMsg.SetCaption(label);
  txtName.SetMaxLength(LenOfName > 0 ? LenOfName : 0);
  txtName.SetText(strText);
  // Selecting the whole default lets the first key replace it; the explicit Change call sets OK's
  // enabled state for that default.
  txtName.SetSelStart(0);
  txtName.SetSelLength(static_cast<int>(common::Len(txtName.Text())));
  txtName_Change();
  ShowModal(m_.MainForm ? &m_.MainForm->Form() : nullptr);
  if (confirmed_) strText = base::TrimSpace(txtName.Text());
  // The form is unloaded after every call, so the next call loads it again.
  if (IsLoaded()) UnloadForm();
  return confirmed_;
}

void frmReportSameName::Form_Load() {
  SetHelpContextID(kHelpContext);
  ui::Picture picture;
  if (common::LoadHostPicture(m_, picture, 1001, 0)) cmdOK.SetButtonPicture(picture);
  if (common::LoadHostPicture(m_, picture, 1002, 0)) cmdCancel.SetButtonPicture(picture);
  if (common::LoadHostPicture(m_, picture, 139, 1)) SetIcon(picture);
}

void frmReportSameName::Form_Unload() {
  common::DetachForm(m_, *this);
}

// OK only while there is something to take.
void frmReportSameName::txtName_Change() {
  cmdOK.SetEnabled(!base::TrimSpace(txtName.Text()).empty());
}

// Leaving the box (unless for Cancel) checks the characters.
void frmReportSameName::txtName_LostFocus() {
  // Focus moving to Cancel skips the check, and so does an unload in progress.
  if (ActiveControl() == &cmdCancel || !IsLoaded()) return;
  // A click on OK that took the focus away: the message is shown once, and the click takes nothing.
  if (!CheckText()) refusedOnLeave_ = true;
}

bool frmReportSameName::CheckText() {
  if (!checkErr_) return true;
  std::string bad;
  if (!common::FindBadChar(txtName.Text(), bad, true)) return true;
  common::ShowMsg(m_, hWnd(), "帐表名称中包含非法字符“" + bad + "”!", ui::vbOKOnly, common::AppTitle(m_));
  txtName.SetFocus();
  return false;
}

void frmReportSameName::cmdOK_Click() {
  if (refusedOnLeave_) {
    refusedOnLeave_ = false;
    return;
  }
  if (base::TrimSpace(txtName.Text()).empty()) {
    common::ShowMsg(m_, hWnd(), "输入内容不能为空!", ui::vbOKOnly, common::AppTitle(m_));
    txtName.SetFocus();
    return;
  }
  // Enter on the default OK button does not take focus from the box, so the characters are checked
  // here as well.
  if (!CheckText()) return;
  confirmed_ = true;
  Hide();
}

void frmReportSameName::cmdCancel_Click() {
  confirmed_ = false;
  Hide();
}

}  // namespace items
