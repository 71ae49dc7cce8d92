// The approved-amount balance check: loading, the project, account and range boxes, the check and its
// sign, closing.
#include "contracts/frmBalCKCard.h"

#include <exception>
#include <functional>
#include <string>

#include "base/Decimal.h"
#include "base/Text.h"
#include "common/Controls.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/VbText.h"
#include "host/BaseService.h"
#include "host/Period.h"
#include "items/WindowKit.h"
#include "sql/Connection.h"
#include "ui/Keys.h"

namespace items {
namespace {

constexpr int kHelpContext = 94403;
// Passed to FillReferenceList together with kReceiptType when the account list is filled.
constexpr int kAccountKind = 0;
constexpr int kReceiptType = 41;
// Compared with the range box's text: for this name the dates span the whole period, and the
// ledger sum is asked for all dates.
constexpr const char* kAllDates = "所有";
// The range used when the organization has none stored.
constexpr const char* kFirstRange = "本期";
// The result area the host frames (twips).
constexpr int kFrameLeft = 180, kFrameTop = 1500, kFrameWidth = 5175, kFrameHeight = 2295;
constexpr ui::Color kGreen = ui::RGB(0, 128, 0);
constexpr ui::Color kRed = ui::vbRed;

}  // namespace

frmBalCKCard::frmBalCKCard(common::Module& module) : ui::Form("frmBalCKCard"), m_(module) {
  LayOut();
  ConnectEvents();
}

frmBalCKCard::~frmBalCKCard() = default;

// ---------------------------------------------------------------- layout

void frmBalCKCard::LayOut() {
  SetCaption("审批金额平衡检查");
  Move(0, 0, 5655, 4920);
  SetKeyPreview(true);
  struct Place {
    const char* caption;
    int left, top, width, height;
  };
  // Labels 6 and 7 receive the two sums from CheckBalance; labels 5 and 8 are their captions above
  // them.
  const Place labels[9] = {
      {"工程项目(&J)", 180, 150, 1100, 240},
      {"上级拨入资金科目(&F)", 180, 510, 1800, 240},
      {"日期(&D)", 180, 870, 700, 240},
      {"从", 1020, 1230, 240, 240},
      {"到", 3255, 1230, 240, 240},
      {"上级拨入：", 480, 1950, 1900, 240},
      {"", 480, 2500, 1900, 300},
      {"", 3160, 2500, 1900, 300},
      {"审批金额：", 3160, 1950, 1900, 240},
  };
  for (int i = 0; i < 9; ++i) {
    lblBalCk[i].SetCaption(labels[i].caption);
    lblBalCk[i].Move(labels[i].left, labels[i].top, labels[i].width, labels[i].height);
  }
  for (int i : {5, 6, 7, 8}) lblBalCk[i].SetAlignment(ui::vbCenter);
  for (int i : {6, 7}) {
    lblBalCk[i].SetFontSize(12);
    lblBalCk[i].SetFontBold(true);
  }
  fraResult.Move(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
  cboProject.SetStyle(ui::vbComboDropdownList);
  cboProject.Move(1300, 90, 4055, 300);
  lstBalCK.Move(2000, 450, 3355, 300);
  cboBalCK.SetStyle(ui::vbComboDropdownList);
  cboBalCK.Move(1300, 810, 1815, 300);
  dteBalCK[0].Move(1300, 1170, 1815, 300);
  dteBalCK[1].Move(3540, 1170, 1815, 300);
  // The sign between the two sums: two green lines, crossed by a red stroke when they differ.
  Line1[0].SetPoints(2510, 2580, 3030, 2580);
  Line1[1].SetPoints(2510, 2720, 3030, 2720);
  Line2.SetPoints(2640, 2930, 2900, 2370);
  for (ui::Line* line : {&Line1[0], &Line1[1], &Line2}) line->SetBorderWidth(3);
  for (auto& line : Line1) line.SetBorderColor(kGreen);
  Line2.SetBorderColor(kRed);
  Line2.SetVisible(false);
  cmdOK[0].SetCaption("平衡检查(&C)");
  cmdOK[0].Move(2835, 3960, 1200, 360);
  cmdOK[1].SetCaption("关闭");
  cmdOK[1].SetTag("1022");
  cmdOK[1].SetCancel(true);
  cmdOK[1].Move(4155, 3960, 1200, 360);
}

void frmBalCKCard::ConnectEvents() {
  Load.Connect([this] { Form_Load(); });
  Unload.Connect([this](bool&) { Form_Unload(); });
  Paint.Connect([this] { Form_Paint(); });
  Activate.Connect([this] { common::SetHelpFile(m_); });
  KeyDown.Connect([this](int& keyCode, int& shift) { Form_KeyDown(keyCode, shift); });
  cboProject.Click.Connect([this] { cboProject_Click(); });
  cboBalCK.Click.Connect([this] { cboBalCK_Click(); });
  for (auto& box : dteBalCK) {
    box.Change.Connect([this, &box] { dteBalCK_Change(box.Index()); });
    box.LostFocus.Connect([this, &box] { dteBalCK_LostFocus(box.Index()); });
  }
  // The check on a click runs under Guarded; the check during loading runs under RetryStep
  // instead.
  cmdOK[0].Click.Connect([this] { Guarded([this] { CheckBalance(); }); });
  cmdOK[1].Click.Connect([this] { UnloadForm(); });
}

// ---------------------------------------------------------------- loading

void frmBalCKCard::Form_Load() {
  // Each step runs under the host's error handler: retried, or the window closes.
  const std::function<void()> steps[] = {
      [this] {
        lblBalCk[0].SetCaption("在建工程(&J)");
        common::AttachForm(m_, *this);
        SetHelpContextID(kHelpContext);
        host::Period& period = m_.clsBase->Period();
        customFrom_ = period.LoginDate();
        customTo_ = period.EndDate();
      },
      [this] {
        // SelectProject calls cboProject_Click, which sets accountID_ from StoredAccount. The
        // account list is still empty at this point, so no row is chosen yet; the next step fills
        // the list with this accountID_.
        accountID_ = 0;
        FillProjects();
        SelectProject();
      },
      [this] { common::FillReferenceList(m_, lstBalCK, kAccountKind, accountID_, true, kReceiptType); },
      [this] {
        // The flag stays set while the range list fills, so cboBalCK_Click ignores any Click this
        // raises.
        FlagDuring setting(settingDates_, true);
        common::FillDateRangeList(m_, cboBalCK);
      },
      [this] { RestoreRange(); },
      [this] { CheckBalance(); },
  };
  // A step that RetryStep gives up on closes the window, and the remaining steps don't run.
  for (const auto& step : steps) {
    if (!RetryStep(m_, step)) {
      UnloadForm();
      return;
    }
  }
}

void frmBalCKCard::FillProjects() {
  cboProject.Clear();
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT * FROM Project Where lngOrganizationID = " + std::to_string(common::OrganizationID(m_)) +
          " ORDER BY strProjectCode",
      sql::rdOpenStatic);
  for (; !rs.Eof(); rs.MoveNext()) {
    cboProject.AddItem(rs["strProjectCode"].Text() + " " + rs["strProjectName"].Text());
    cboProject.SetItemData(cboProject.NewIndex(), rs["lngProjectID"].Int());
  }
  // The all-projects entry is last and carries 0 as item data; AllProjects and SelectProject's
  // fallback both rely on that.
  cboProject.AddItem(kAllProjects);
  cboProject.SetItemData(cboProject.NewIndex(), 0);
}

// The entry whose text is the Project property (blanks around the pieces aside); all projects when no
// entry has it.
void frmBalCKCard::SelectProject() {
  // An exact match of the whole text is tried first.
  int index = -1;
  for (int i = 0; i < cboProject.ListCount() && index < 0; ++i)
    if (cboProject.List(i) == project_) index = i;
  const std::string wanted = base::Trim(project_);
  // Then each entry is split at its first blank and both halves are trimmed. The entry "P01 Bridge
  // " becomes "P01 Bridge", which matches a Project property of " P01 Bridge".
  for (int i = 0; i < cboProject.ListCount() && index < 0; ++i) {
    const std::string& entry = cboProject.List(i);
    const std::size_t blank = entry.find(' ');
    const std::string trimmed = blank == std::string::npos ? base::Trim(entry)
                                                           : base::Trim(entry.substr(0, blank)) + " " +
                                                                 base::Trim(entry.substr(blank + 1));
    if (trimmed == wanted) index = i;
  }
  // When no entry matches, the last entry (all projects) is chosen.
  if (index < 0) index = cboProject.ListCount() - 1;
  // When the index is already current, the handler is called directly so that the account is still
  // picked; otherwise SetListIndex handles the change.
  if (cboProject.ListIndex() == index)
    cboProject_Click();
  else
    cboProject.SetListIndex(index);
}

// The range remembered for the organization: "本期" the first time.
void frmBalCKCard::RestoreRange() {
  std::string stored = base::Trim(StoredRange());
  if (stored.empty()) stored = kFirstRange;
  // A custom range is stored as its name followed by the from and to dates, separated by blanks,
  // as RangeSetting joins them. Fields 2 and 3 are the dates.
  if (common::Like(stored, std::string(kCustomRange) + "*")) {
    const std::string from = common::SplitField(m_, stored, 2, " ");
    const std::string to = common::SplitField(m_, stored, 3, " ");
    // The custom dates are stored before SetText, so a Click raised by SetText sets the same
    // dates.
    customFrom_ = from;
    customTo_ = to;
    cboBalCK.SetText(kCustomRange);
    SetDates(from, to);
    return;
  }
  cboBalCK.SetText(stored);
}

// ---------------------------------------------------------------- the boxes

bool frmBalCKCard::AllProjects() const {
  // When no project is chosen, that also counts as all projects.
  return cboProject.ListIndex() < 0 || cboProject.ItemData(cboProject.ListIndex()) == 0;
}

std::int32_t frmBalCKCard::ProjectIDChosen() const {
  return AllProjects() ? 0 : static_cast<std::int32_t>(cboProject.ItemData(cboProject.ListIndex()));
}

std::string frmBalCKCard::ProjectCodeChosen() const {
  if (AllProjects()) return {};
  const std::string& text = cboProject.List(cboProject.ListIndex());
  // The code is the text before the first blank, or the whole text when there is no blank.
  return text.substr(0, text.find(' '));
}

// Choosing a project picks its account.
void frmBalCKCard::cboProject_Click() {
  accountID_ = StoredAccount();
  // With no accounts listed, accountID_ is set but no row can be chosen.
  if (lstBalCK.ReferCount() == 0) return;
  // A stored account of 0 or less, or one missing from the list, leaves the list without a chosen
  // row.
  if (accountID_ <= 0 || !lstBalCK.ReferRowID(accountID_)) lstBalCK.ReferRow(-1);
}

void frmBalCKCard::SetDates(const std::string& from, const std::string& to) {
  FlagDuring setting(settingDates_, true);
  dteBalCK[0].SetDate(from);
  dteBalCK[1].SetDate(to);
}

// Choosing a range sets both dates.
void frmBalCKCard::cboBalCK_Click() {
  // Set while the code itself changes the dates or the list, so those changes don't reset the
  // dates.
  if (settingDates_) return;
  const std::string name = cboBalCK.Text();
  if (name == kCustomRange) {
    SetDates(customFrom_, customTo_);
  } else if (name == kAllDates) {
    host::Period& period = m_.clsBase->Period();
    SetDates(period.StartDate(), period.EndDate());
  } else {
    const host::DateRange range = m_.clsBase->Period().DateRangeOf(name);
    SetDates(range.First, range.Last);
  }
}

// A date changed by hand makes the range the custom one; the dates stay as they are.
void frmBalCKCard::dteBalCK_Change(int) {
  if (settingDates_) return;
  FlagDuring setting(settingDates_, true);
  // Switches the range box to its last entry, taken as the custom range; the flag keeps that
  // switch from resetting the dates just typed.
  if (cboBalCK.ListCount() > 0) cboBalCK.SetListIndex(cboBalCK.ListCount() - 1);
}

void frmBalCKCard::dteBalCK_LostFocus(int) {
  // Typed dates are kept only under the custom range; they come back when the custom range is
  // chosen again.
  if (cboBalCK.Text() != kCustomRange) return;
  customFrom_ = dteBalCK[0].Text();
  customTo_ = dteBalCK[1].Text();
}

std::string frmBalCKCard::RangeSetting() const {
  const std::string name = cboBalCK.Text();
  if (name != kCustomRange) return name;
  return name + " " + dteBalCK[0].Text() + " " + dteBalCK[1].Text();
}

// ---------------------------------------------------------------- the check

void frmBalCKCard::CheckBalance() {
  // With no account chosen, the check runs with account 0.
  accountID_ = lstBalCK.ListIndex() >= 0 ? static_cast<std::int32_t>(lstBalCK.ItemID()) : 0;
  const std::string from = dteBalCK[0].Text(), to = dteBalCK[1].Text();
  const double funds = FundsRecorded(from, to);
  // The last argument is true only when the range is "所有".
  const double ledger = LedgerCredit(from, to, cboBalCK.Text() == kAllDates);
  const int decimals = common::AmountDecimals(m_);
  lblBalCk[6].SetCaption(common::FormatAmount(base::Decimal::Of(funds).Text(), decimals));
  lblBalCk[7].SetCaption(common::FormatAmount(base::Decimal::Of(ledger).Text(), decimals));
  // Balanced only when the two sums are equal. In that case Line2 hides and both Line1 strokes
  // stay green; otherwise Line2 shows and both strokes turn red.
  balanced_ = funds == ledger;
  Line2.SetVisible(!balanced_);
  for (auto& line : Line1) line.SetBorderColor(balanced_ ? kGreen : kRed);
  // The account read at the top of the check is the one remembered.
  RememberAccount();
}

// ---------------------------------------------------------------- painting, keys, closing

void frmBalCKCard::Form_Paint() {
  // The frame is drawn on every paint, over the same rectangle that fraResult occupies.
  common::DrawFrame(m_, hWnd(), kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
}

// Enter moves on to the next control, as Tab does (a button takes it as a click).
void frmBalCKCard::Form_KeyDown(int& keyCode, int& shift) {
  if (keyCode != ui::vbKeyReturn || shift != 0) return;
  ui::Control* active = ActiveControl();
  // A button keeps its Enter, which clicks it; with no active control the key is left alone.
  if (!active || dynamic_cast<ui::CommandButton*>(active)) return;
  // The Enter is swallowed and a Tab is sent to the active control instead.
  keyCode = 0;
  common::SendKey(m_, *active, ui::vbKeyTab);
}

// Closing remembers the range; errors while closing are ignored.
void frmBalCKCard::Form_Unload() {
  // Each step is guarded on its own, so a failure while remembering the range still lets the form
  // detach.
  Guarded([this] { RememberRange(); });
  Guarded([this] { common::DetachForm(m_, *this); });
}

}  // namespace items
