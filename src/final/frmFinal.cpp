// The final-accounts wizard: its life cycle, the two steps and the buttons.
#include "final/frmFinal.h"

#include <exception>
#include <string>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "final/ApportionReport.h"
#include "final/FinalComputation.h"
#include "host/BaseService.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/Period.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr int kHelpContext = 94001;
// Tab indices of the two steps in SSTab1.
constexpr int kStep1 = 0, kStep2 = 1;
constexpr const char* kNoChoice = "请先选择要参加决算的工程";
constexpr const char* kWriteFailed = "写数据库发生错误。";

// The hourglass while a block runs.
class Hourglass {
 public:
  // The previous pointer is restored in the destructor, so the hourglass ends even when the block
  // throws. Copying is deleted so the restore happens once.
  Hourglass() : previous_(ui::Screen::MousePointer()) { ui::Screen::SetMousePointer(ui::vbHourglass); }
  ~Hourglass() { ui::Screen::SetMousePointer(previous_); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  int previous_;
};

}  // namespace

frmFinal::frmFinal(common::Module& module)
    : ui::Form("frmFinal"), m_(module), run_(std::make_unique<FinalComputation>(module)) {
  // Layout comes before the event connections; run_ already exists by then.
  LayOut();
  ConnectEvents();
}

frmFinal::~frmFinal() = default;

// ---------------------------------------------------------------- layout

void frmFinal::LayOut() {
  SetCaption("决算处理");
  Move(0, 0, 10320, 6420);
  SSTab1.SetTabs(2);
  SSTab1.SetTabsPerRow(2);
  SSTab1.SetTabHeight(360);
  SSTab1.SetTabCaption(kStep1, "决算工程(&J)");
  SSTab1.SetTabCaption(kStep2, "账面金额(&B)");
  SSTab1.Move(120, 120, 9960, 5280);

  // Step 1: the date and the two project lists with the move buttons between them.
  for (ui::Control* c : {static_cast<ui::Control*>(&lblTitle), static_cast<ui::Control*>(&lblDate),
                         static_cast<ui::Control*>(&calFinal), static_cast<ui::Control*>(&fraProjects)})
    SSTab1.SetControlPage(*c, kStep1);
  lblTitle.SetCaption("请设置决算日期及决算范围：");
  lblTitle.Move(240, 540, 4200, 255);
  lblDate.SetCaption("决算日期(&D)");
  lblDate.Move(480, 930, 1080, 255);
  calFinal.Move(1620, 870, 1500, 315);
  fraProjects.SetCaption("请选择参加决算的工程");
  fraProjects.Move(240, 1320, 9480, 3780);
  const char* titles[2] = {"可选工程", "参加决算的工程"};
  for (int i = 0; i < 2; ++i) {
    const int left = i == 0 ? 180 : 5340;
    lblList[i].SetContainer(&fraProjects);
    lblList[i].SetCaption(titles[i]);
    lblList[i].Move(left, 300, 3960, 255);
    msgChange[i].SetContainer(&fraProjects);
    msgChange[i].Move(left, 570, 3960, 3030);
    SetUpList(msgChange[i]);
  }
  // Captions come from MoveCommands in the order ">>", ">", "<<", "<", stacked 540 apart between
  // the two lists.
  SetCaptions(cmdChange, MoveCommands());
  for (int k = 0; k < 4; ++k) {
    cmdChange[k].SetContainer(&fraProjects);
    cmdChange[k].Move(4350, 960 + k * 540, 780, 375);
  }

  // Step 2: the grid and its two editors.
  for (ui::Control* c : {static_cast<ui::Control*>(&msgGrid), static_cast<ui::Control*>(&cleEdit),
                         static_cast<ui::Control*>(&txtEdit)})
    SSTab1.SetControlPage(*c, kStep2);
  msgGrid.Move(120, 480, 9720, 4680);
  SetUpFinalGrid();
  cleEdit.SetVisible(false);
  txtEdit.SetVisible(false);

  // The host dresses the buttons by their tags; the captions are those it gives them.
  const char* tags[4] = {"1002", "1005", "1006", "1016"};
  // ButtonCommands order is cancel, back, next, finish. Cancel sits rightmost at 8880, and the
  // rest run from 5280 in steps of 1140 (back 5280, next 6420, finish 7560).
  SetCaptions(cmdButton, ButtonCommands());
  for (int i = 0; i < 4; ++i) {
    cmdButton[i].SetTag(tags[i]);
    cmdButton[i].Move(i == 0 ? 8880 : 5280 + (i - 1) * 1140, 5520, 1080, 375);
  }
  cmdButton[0].SetCancel(true);  // Esc acts as cancel
  // The wizard opens on step 1, where back and finish do not apply.
  cmdButton[1].SetEnabled(false);
  cmdButton[3].SetEnabled(false);
}

void frmFinal::ConnectEvents() {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  SSTab1.Click.Connect([this](int previousTab) { SSTab1_Click(previousTab); });
  // The lambdas hold references to the array elements. The arrays are members, so they live as
  // long as the connections.
  for (auto& b : cmdButton) b.Click.Connect([this, &b] { cmdButton_Click(b.Index()); });
  for (auto& b : cmdChange) b.Click.Connect([this, &b] { cmdChange_Click(b.Index()); });
  for (int i = 0; i < 2; ++i) {
    msgChange[i].Click.Connect([this] { UpdateChangeButtons(); });
    msgChange[i].SelChange.Connect([this, i] { ShowSelection(msgChange[i]); });
    // A double click in the available list chooses the row, and one in the chosen list gives it
    // back.
    msgChange[i].DblClick.Connect([this, i] {
      if (i == 0)
        ChooseOne();
      else
        UnchooseOne();
    });
  }
  msgGrid.EnterCell.Connect([this] { msgGrid_EnterCell(); });
  msgGrid.LeaveCell.Connect([this] { msgGrid_LeaveCell(); });
  // Scrolling ends any edit, so the editor box is not left over a cell that has moved.
  msgGrid.Scroll.Connect([this] { EndEdit(); });
  msgGrid.DblClick.Connect([this] { msgGrid_DblClick(); });
  cleEdit.KeyDown.Connect([this](int& keyCode, int& shift) { cleEdit_KeyDown(keyCode, shift); });
  txtEdit.KeyDown.Connect([this](int& keyCode, int& shift) { txtEdit_KeyDown(keyCode, shift); });
  txtEdit.Change.Connect([this] { txtEdit_Change(); });
}

// ---------------------------------------------------------------- opening and closing

void frmFinal::Final() {
  // LoadForm raises Load, so Form_Load has run before the checks. The checks run with owner 0, and
  // the window handle becomes the owner only once they pass.
  LoadForm();
  run_->SetOwner(0);
  if (!run_->CheckBeforeOpening()) return;
  run_->SetOwner(hWnd());
  // The window stays hidden while the available list fills, then shows modally over the main form
  // when there is one.
  Hide();
  FillAvailableProjects();
  ShowModal(m_.MainForm ? &m_.MainForm->Form() : nullptr);
}

void frmFinal::Form_Load() {
  SetHelpContextID(kHelpContext);
  if (m_.MainForm) m_.MainForm->SetgblnShowMod(true);
  mainControl_ = m_.clsSys->WindowManager().RegisterChild(*this);
  calFinal.SetDate(m_.clsBase->Period().LoginDate());
  // Cell events of the step-2 grid are ignored from here on, and step 2 counts as not yet filled.
  loading_ = true;
  prepared_ = false;
  // With 2 amount decimals this becomes "#,###,##0.00".
  amountFormat_ = "#,###,##0.";
  amountFormat_.append(static_cast<std::size_t>(common::AmountDecimals(m_)), '0');
  cleEdit.SetDecimals(common::AmountDecimals(m_));
  // A press of the left button in the step-2 grid first ends the edit in progress; the press goes on.
  gridFilter_ = msgGrid.AddInputFilter([this](ui::InputMessage& msg) { return msgGrid_Input(msg); });
}

void frmFinal::Form_Activate() {
  common::SetHelpFile(m_);
}

void frmFinal::Form_Unload(bool&) {
  m_.clsSys->WindowManager().UnregisterChild(*this);
  mainControl_.reset();
  if (gridFilter_) msgGrid.RemoveInputFilter(gridFilter_);
  // Cleared so that a later unload does not remove the filter a second time.
  gridFilter_ = 0;
}

int frmFinal::Msg(std::string_view text, int flags) {
  return common::ShowMsg(m_, hWnd(), text, flags, Caption());
}

// ---------------------------------------------------------------- the steps

std::vector<FinalChoice> frmFinal::ChosenProjects() const {
  std::vector<FinalChoice> out;
  const ui::FlexGrid& list = msgChange[1];
  for (int r = 0; r < list.Rows(); ++r) {
    const std::string code = CodeAt(list, r);
    // Rows with a blank code, such as the lists' blank row, are not projects.
    if (code.empty()) continue;
    FinalChoice choice;
    choice.id = static_cast<std::int32_t>(common::ToNumber(list.TextMatrix(r, lstID)));
    choice.code = code;
    out.push_back(std::move(choice));
  }
  return out;
}

void frmFinal::SSTab1_Click(int previousTab) {
  // Coming back from step 2, or moving between steps once step 2 is filled, only ends the edit and
  // refreshes which buttons are enabled.
  if (previousTab == kStep2 || prepared_) {
    EndEdit();
    SetEnabledStates(cmdButton, ButtonCommands());
    return;
  }
  // Leaving step 1 for a choice that step 2 does not show yet.
  if (CodeAt(msgChange[1], 0).empty()) {
    SSTab1.SetTab(kStep1);
    Msg(kNoChoice, ui::vbExclamation);
    return;
  }
  // The view stays on step 1 while the grid fills; a failure leaves it there.
  SSTab1.SetTab(kStep1);
  bool ready = false;
  {
    // The hourglass ends before any message is shown.
    Hourglass hourglass;
    ready = PrepareFinalGrid();
  }
  if (!ready) {
    Msg(kWriteFailed, ui::vbExclamation);
    return;
  }
  // This is set before switching to step 2. If SetTab raises Click again, prepared_ sends that
  // call down the short branch above instead of refilling the grid.
  prepared_ = true;
  SSTab1.SetTab(kStep2);
}

// Cancel, back, next, finish. Back and next go through the tab, so that its rules apply.
CommandTable frmFinal::ButtonCommands() {
  // Each entry gives a caption, an enabled test (nullptr means always enabled) and an action. The
  // table is rebuilt on every call, so its tests read the current tab.
  return {
      {"取消", nullptr, [this] { UnloadForm(); }},
      {"上一步(&B)", [this] { return SSTab1.Tab() == kStep2; }, [this] { SSTab1.SetTab(kStep1); }},
      {"下一步(&N)", [this] { return SSTab1.Tab() == kStep1; }, [this] { SSTab1.SetTab(kStep2); }},
      {"完成(&F)", [this] { return SSTab1.Tab() == kStep2; }, [this] { Finish(); }},
  };
}

void frmFinal::cmdButton_Click(int index) {
  // The value being edited reaches the grid before any command runs, so Finish saves it and a tab
  // change keeps it.
  EndEdit();
  RunCommand(ButtonCommands(), index);
}

void frmFinal::Finish() {
  EndEdit();
  // If saving the bases or the run fails, the wizard stays open with the choice and the edits
  // intact.
  if (!SaveFinalBases()) return;
  const std::vector<FinalChoice> chosen = ChosenProjects();
  if (!run_->RunFinal(chosen, calFinal.Text())) return;
  // The wizard is closed before the report question, which is shown without an owner window.
  UnloadForm();
  OfferReport(chosen);
}

// After a run, a host with a print preview offers the run's apportionment report; No is the default, so
// Enter closes the question. Hosts without a preview (the command line) are not asked.
void frmFinal::OfferReport(const std::vector<FinalChoice>& chosen) {
  if (!ui::HasDocuments()) return;
  const int answer = common::ShowMsg(m_, 0, kOfferReport, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                                     FinalComputation::kCaption);
  if (answer != ui::vbYes) return;
  std::vector<std::string> codes;
  for (const FinalChoice& c : chosen) codes.push_back(c.code);
  // The report covers every chosen project's code, in list order.
  ShowApportionReport(m_, 0, codes, LatestAuditID(m_));
}

}  // namespace items
