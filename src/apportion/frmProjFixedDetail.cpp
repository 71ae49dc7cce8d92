// The asset detail window: its life cycle, the project and cost-item boxes, the buttons and the host's
// commands.
#include "apportion/frmProjFixedDetail.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>

#include "base/Text.h"
#include "common/Controls.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Rights.h"
#include "common/VbText.h"
#include "grid/Grid.h"
#include "grid/ListSet.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/CardService.h"
#include "host/Organization.h"
#include "host/ListFactory.h"
#include "host/ListPrinter.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "ui/Keys.h"
#include "ui/Menu.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace items {
namespace {

// Help topic handed to SetHelpContextID in Form_Load.
constexpr int kHelpContext = 94006;
// Smallest size Form_Resize allows in the normal window state; a smaller window is moved back up
// to these.
constexpr int kMinWidth = 6950;
constexpr int kMinHeight = 3600;
// Height of both list boxes; the grid starts just below them.
constexpr int kBoxHeight = 300;
// The five buttons sit side by side, each one button width further right.
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 360;
// Card kinds handed to NewCard, EditCard and DeleteCard for the project box and the cost-item box.
constexpr int kProjectCard = 102;
constexpr int kCostItemCard = 130;
// Print kind handed to ListPrinter::PrintGrid.
constexpr int kPrintKind = 23;
// Save prompt shared by SaveOrDropChanges, PrintDetails and Form_QueryUnload.
constexpr const char* kAskSave = "工程资产明细已经发生改变，是否保存？";
// The characters a typed text may not hold: ` ~ ! @ # $ ^ & * = + ' " ; : , / ? | backslash.
constexpr std::string_view kBadChars = "`~!@#$^&*=+'\";:,/?|\\";

}  // namespace

// buttons_ must be filled before LayOut, which copies their captions and tags onto cmdArr. Its
// order is the cmdArr index order.
frmProjFixedDetail::frmProjFixedDetail(common::Module& module)
    : ui::Form("frmProjFixedDetail"), m_(module), gridHost_(module) {
  // The predicate is evaluated at each click and each UpdateButtons, so it follows readOnly_ and
  // orgEditable_ as they change.
  const auto editable = [this] { return !readOnly_ && orgEditable_; };
  const auto always = [] { return true; };
  buttons_ = {
      {"插入(&N)", "", editable, [this] { InsertDetailRow(); }},
      {"删除(&D)", "",
       editable,
       [this] {
         mclsGrid->CancelSave();
         // The current grid row is deleted after asking. changed_ is set afterwards whatever
         // DeleteDetailRow did.
         DeleteDetailRow(msgItem.Row(), true);
         changed_ = true;
       }},
      {"打印(&P)", "1012", always, [this] { PrintDetails(); }},
      {"确定", "1001", editable,
       [this] {
         // With no edits the window just closes. With edits it closes only when SaveDetails
         // returns true, so a failed save keeps it open.
         if (!changed_ || SaveDetails()) UnloadForm();
       }},
      {"取消", "1002", always, [this] { UnloadForm(); }},
  };
  LayOut();
  ConnectEvents();
}

// Form_Unload empties controlDisconnects_, so this loop only has work when the window is destroyed
// without unloading.
frmProjFixedDetail::~frmProjFixedDetail() {
  // No host calls here: the host may be gone already.
  for (auto& undo : controlDisconnects_) undo();
}

// ---------------------------------------------------------------- layout

void frmProjFixedDetail::LayOut() {
  SetCaption("资产明细");
  Move(600, 600, 9600, 5400);
  lblItem.SetCaption("工程项目(&J)");
  lblItem.Move(120, 120, 1080, 240);
  lblBuild.SetCaption("建设成本项目(&K)");
  lblBuild.Move(0, 120, 1440, 240);
  // The four cell editors start hidden; BindEditors later assigns them to grid columns.
  for (ui::Control* editor : std::initializer_list<ui::Control*>{&txtInput, &curInput, &ltxtInput, &datInput}) {
    editor->Move(0, 0, 1200, 240);
    editor->SetVisible(false);
  }
  for (int i = 0; i < 5; ++i) {
    cmdArr[i].SetCaption(buttons_[i].caption);
    cmdArr[i].SetTag(buttons_[i].tag);
  }
  // Places every control once for the initial size.
  Form_Resize();
}

void frmProjFixedDetail::Form_Resize() {
  // Nothing is laid out while minimized. Maximized windows skip the minimum check below.
  if (WindowState() == ui::vbMinimized) return;
  if (WindowState() == ui::vbNormal && (Width() < kMinWidth || Height() < kMinHeight)) {
    Move(Left(), Top(), std::max(Width(), kMinWidth), std::max(Height(), kMinHeight));
    return;  // moving raises Resize again
  }
  const int w = ScaleWidth(), h = ScaleHeight();
  // The grid starts 120 from the left edge and takes the width less 280, never below 0.
  const int gridLeft = 120, gridWidth = std::max(0, w - 280);
  // The two boxes split what is left after both labels and 700 of gaps. For example, w = 9400 with
  // labels of 1080 and 1440 gives (9400 - 1080 - 1440 - 700) / 2 = 3090 each.
  const int boxWidth = std::max(0, (w - lblItem.Width() - lblBuild.Width() - 700) / 2);
  const int boxTop = 60;
  lblItem.Move(gridLeft, boxTop + 60, lblItem.Width(), lblItem.Height());
  ltxtItem.Move(lblItem.Left() + lblItem.Width() + 60, boxTop, boxWidth, kBoxHeight);
  // The cost-item box is right-aligned with the grid's right edge, and its label is placed just
  // left of it.
  ltxtBuild.Move(gridLeft + gridWidth - boxWidth, boxTop, boxWidth, kBoxHeight);
  lblBuild.Move(ltxtBuild.Left() - lblBuild.Width() - 60, boxTop + 60, lblBuild.Width(), lblBuild.Height());
  const int gridTop = boxTop + kBoxHeight + 60;
  // The grid height leaves room for the boxes above and the button row below, clamped at 0.
  msgItem.Move(gridLeft, gridTop, gridWidth, std::max(0, h - kButtonHeight - kBoxHeight - 280));
  // One row of buttons, 60 above the bottom edge.
  for (int i = 0; i < 5; ++i)
    cmdArr[i].Move(gridLeft + i * kButtonWidth, h - 60 - kButtonHeight, kButtonWidth, kButtonHeight);
}

void frmProjFixedDetail::ConnectEvents() {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Resize.Connect([this] { Form_Resize(); });
  QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  // Clicks go through cmdArr_Click by index, which rechecks the enabled predicate. b refers to an
  // array element, so the capture stays valid for the form's life.
  for (auto& b : cmdArr) b.Click.Connect([this, &b] { cmdArr_Click(b.Index()); });

  ltxtItem.ItemChosen.Connect([this] { ltxtItem_ItemChosen(); });
  ltxtBuild.ItemChosen.Connect([this] { ltxtBuild_ItemChosen(); });
  // Text typed into a box that matches no entry offers to create a new card under that name.
  ltxtItem.NotInList.Connect([this](const std::string& text) { ltxtItem_NotInList(text); });
  ltxtBuild.NotInList.Connect([this](const std::string& text) { ltxtBuild_NotInList(text); });
  ltxtItem.AddCommand.Connect([this] { ltxtItem_AddCommand(); });
  ltxtBuild.AddCommand.Connect([this] { ltxtBuild_AddCommand(); });
  ltxtItem.EditCommand.Connect([this] { ltxtItem_EditCommand(); });
  ltxtBuild.EditCommand.Connect([this] { ltxtBuild_EditCommand(); });
  ltxtItem.DeleteCommand.Connect([this] { ltxtItem_DeleteCommand(); });
  ltxtBuild.DeleteCommand.Connect([this] { ltxtBuild_DeleteCommand(); });
  // Enter acts as Tab in both boxes.
  ltxtItem.KeyDown.Connect([this](int& keyCode, int&) { EnterToTab(ltxtItem, keyCode); });
  ltxtBuild.KeyDown.Connect([this](int& keyCode, int&) { EnterToTab(ltxtBuild, keyCode); });

  // Any change in an editor marks the details changed; a forbidden character typed into the text box is
  // taken out again.
  txtInput.Change.Connect([this] { txtInput_Change(); });
  curInput.Change.Connect([this] { changed_ = true; });
  ltxtInput.Change.Connect([this] { changed_ = true; });
  datInput.Change.Connect([this] { changed_ = true; });
}

// ---------------------------------------------------------------- opening

void frmProjFixedDetail::ShowMe(std::int32_t lngID) {
  // Set before Show so that Form_Load, on a first show, fills the lists around this project.
  projectID_ = lngID;
  costItemID_ = 0;
  // Modeless, owned by the host's main form.
  Show(ui::vbModeless, &m_.MainForm->Form());
  ZOrder(0);
}

void frmProjFixedDetail::Form_Load() {
  // RegisterChild may give no main control; then the refresh and print hooks are simply not
  // connected.
  mainControl_ = m_.clsSys->WindowManager().RegisterChild(*this);
  SetHelpContextID(kHelpContext);
  if (mainControl_) {
    host::MainControl& c = *mainControl_;
    // The connection handles are kept so that the undo below can disconnect exactly these two
    // handlers.
    const int refresh = c.ToolRefresh.Connect([this] { mclsMainControl_ToolRefresh(); });
    const int print = c.FilePrint.Connect([this] { PrintDetails(); });
    // The undo holds only a weak pointer, so it neither keeps the main control alive nor touches
    // it once it is gone.
    std::weak_ptr<host::MainControl> weak = mainControl_;
    controlDisconnects_.push_back([weak, refresh, print] {
      if (auto control = weak.lock()) {
        control->ToolRefresh.Disconnect(refresh);
        control->FilePrint.Disconnect(print);
      }
    });
  }
  // Every load starts from clean state, including a window that was unloaded and shown again.
  costItemID_ = 0;
  defaultProject_ = 0;
  defaultCostItem_ = 0;
  changed_ = false;
  projectGuard_ = costGuard_ = false;
  // While loading_ is set, LoadDetails returns at once, so filling the boxes cannot load the grid
  // before the amount format is ready.
  loading_ = true;

  // The grid engine is created here rather than in the constructor; LoadDetails does nothing until
  // it exists.
  mclsGrid = std::make_unique<grid::Grid>(gridHost_);
  mclsGrid->SetGrid(&msgItem);
  mclsGrid->SetForm(this);
  mclsGrid->ListSet().SetListID(grid::kNoStoredList);
  mclsGrid->BeforeEdit.Connect([this](bool& cancel) { mclsGrid_BeforeEdit(cancel); });
  mclsGrid->DataValid.Connect([this](bool& cancel) { mclsGrid_DataValid(cancel); });

  // Cost items are filled first, for the project passed to ShowMe. FillProjectList then reselects
  // that project, or records the first project as the default when none was given.
  FillCostItemList();
  FillProjectList();
  // If this selection raises ItemChosen, loading_ is still set, so the LoadDetails it reaches
  // returns at once.
  if (ltxtItem.ListIndex() < 0 && defaultProject_ > 0) ltxtItem.ReferRowID(defaultProject_);
  loading_ = false;
  // AmountText uses amountFormat_, so it must be set before the single grid load on the next line.
  amountFormat_ = common::AmountFormat(common::AmountDecimals(m_));
  LoadDetails();
  if (ltxtBuild.ListIndex() < 0 && defaultCostItem_ > 0) ltxtBuild.ReferRowID(defaultCostItem_);
  // orgEditable_ feeds the editable predicate of insert, delete and OK.
  orgEditable_ = m_.clsBase->Organization().BusinessEditable();
  common::DisableForReadOnly(m_, msgItem, "业务");
}

void frmProjFixedDetail::UpdateButtons() {
  // Called by LoadDetails after readOnly_ is decided for the project.
  for (int i = 0; i < 5; ++i) cmdArr[i].SetEnabled(buttons_[i].enabled());
}

void frmProjFixedDetail::cmdArr_Click(int index) {
  // An index outside buttons_, or a button whose predicate is now false, is ignored.
  if (index < 0 || index >= static_cast<int>(buttons_.size()) || !buttons_[index].enabled()) return;
  buttons_[index].run();
}

// ---------------------------------------------------------------- the two boxes

// The window selects an entry itself: the box's item-chosen event that follows is ignored.
void frmProjFixedDetail::SelectUnderGuard(ui::ListText& box, bool& guard, std::int32_t id) {
  guard = true;
  try {
    // An ID that is not in the list clears the selection (row -1).
    if (!box.ReferRowID(id)) box.ReferRow(-1);
  } catch (const std::exception&) {
  }
  // The guard is reset even when the box threw, because the exception is swallowed above.
  guard = false;
}

bool frmProjFixedDetail::SaveOrDropChanges() {
  if (!changed_) return true;
  // Answering Yes returns the save's own result, so a failed save reports false to the caller.
  if (Msg(kAskSave, ui::vbYesNo | ui::vbQuestion) == ui::vbYes) return SaveDetails();
  // The edits are dropped: the boxes' own events that follow must not ask again.
  changed_ = false;
  return true;
}

void frmProjFixedDetail::ltxtItem_ItemChosen() {
  if (projectGuard_) return;
  const std::string idText = base::Trim(ltxtItem.Column(1));
  if (idText.empty()) return;
  const auto chosen = static_cast<std::int32_t>(ltxtItem.ItemID());
  // Choosing the project already shown does nothing.
  if (chosen == projectID_) return;
  if (!SaveOrDropChanges()) {
    // The box goes back to the shown project under the guard, so the reselection does not come
    // back here.
    SelectUnderGuard(ltxtItem, projectGuard_, projectID_);
    return;
  }
  // costItemID_ keeps its value. LoadDetails filters by it when it is at least 1, and takes the
  // first row's cost item when it is 0.
  projectID_ = chosen;
  // Refilling lists the new project's cost items and selects the first one, if there is one.
  FillCostItemList();
  LoadDetails();
}

void frmProjFixedDetail::ltxtBuild_ItemChosen() {
  if (costGuard_) return;
  const std::string idText = base::Trim(ltxtBuild.Column(1));
  if (idText.empty()) return;
  const auto chosen = static_cast<std::int32_t>(ltxtBuild.ItemID());
  if (chosen == costItemID_) return;
  if (!SaveOrDropChanges()) {
    SelectUnderGuard(ltxtBuild, costGuard_, costItemID_);
    return;
  }
  costItemID_ = chosen;
  LoadDetails();
}

void frmProjFixedDetail::ltxtItem_NotInList(const std::string& text) {
  // Only an answer of 1 creates a card; any other answer empties the box.
  if (m_.clsCard->AskNewCard("新增工程项目", "没有工程项目：'" + text + "'。") != 1) {
    ltxtItem.SetText("");
    return;
  }
  host::CardArgs args;
  // The typed text becomes the new card's name.
  args.Name = text;
  const std::int32_t id = common::NewCard(m_, kProjectCard, args);
  // The list is refilled so the new card is in it. It is selected only when NewCard returned a
  // positive ID.
  FillProjectList();
  if (id > 0) ltxtItem.ReferRowID(id);
}

void frmProjFixedDetail::ltxtBuild_NotInList(const std::string& text) {
  if (m_.clsCard->AskNewCard("新增建设成本项目", "没有建设成本项目：'" + text + "'。") != 1) {
    ltxtBuild.SetText("");
    return;
  }
  host::CardArgs args;
  args.Name = text;
  const std::int32_t id = common::NewCard(m_, kCostItemCard, args);
  FillCostItemList();
  if (id > 0) ltxtBuild.ReferRowID(id);
}

void frmProjFixedDetail::ltxtItem_AddCommand() {
  const std::int32_t id = common::NewCard(m_, kProjectCard);
  // When NewCard gives no positive ID, the list is not refilled.
  if (id <= 0) return;
  FillProjectList();
  ltxtItem.ReferRowID(id);
}

void frmProjFixedDetail::ltxtBuild_AddCommand() {
  const std::int32_t id = common::NewCard(m_, kCostItemCard);
  if (id <= 0) return;
  FillCostItemList();
  ltxtBuild.ReferRowID(id);
}

void frmProjFixedDetail::ltxtItem_EditCommand() {
  if (projectID_ <= 0) {
    Msg("请选择要修改的工程项目后再进行修改。", ui::vbInformation);
    return;
  }
  common::EditCard(m_, kProjectCard, projectID_);
  // Refilling shows the edited code and name. The project is reselected under the guard, so no
  // reload or save prompt follows.
  FillProjectList();
  SelectUnderGuard(ltxtItem, projectGuard_, projectID_);
}

void frmProjFixedDetail::ltxtBuild_EditCommand() {
  if (costItemID_ <= 0) {
    Msg("请选择要修改的建设成本项目后再进行修改。", ui::vbInformation);
    return;
  }
  common::EditCard(m_, kCostItemCard, costItemID_);
  const std::int32_t current = costItemID_;
  FillCostItemList();
  // Refilling selects the first cost item; the one being edited stays current.
  costItemID_ = current;
  SelectUnderGuard(ltxtBuild, costGuard_, costItemID_);
}

void frmProjFixedDetail::ltxtItem_DeleteCommand() {
  // The box text is cleared first in every case, including when no project is current.
  ltxtItem.SetText("");
  if (projectID_ <= 0) {
    Msg("请选择要删除的工程项目后再进行删除。", ui::vbInformation);
    return;
  }
  // When DeleteCard returns false, nothing changes.
  if (!common::DeleteCard(m_, kProjectCard, projectID_, 0)) return;
  // With projectID_ at 0, FillProjectList records the first remaining project as the default
  // instead of reselecting the deleted one.
  projectID_ = 0;
  FillProjectList();
}

void frmProjFixedDetail::ltxtBuild_DeleteCommand() {
  ltxtBuild.SetText("");
  if (costItemID_ <= 0) {
    Msg("请选择要删除的建设成本项目后再进行删除。", ui::vbInformation);
    return;
  }
  if (!common::DeleteCard(m_, kCostItemCard, costItemID_, 0)) return;
  // FillCostItemList selects the first remaining cost item, if the list has any.
  FillCostItemList();
}

// Enter moves on to the next control, as Tab does.
void frmProjFixedDetail::EnterToTab(ui::Control& control, int& keyCode) {
  if (keyCode != ui::vbKeyReturn) return;
  // Zeroing the key stops the Enter itself; a Tab is sent to the control in its place.
  keyCode = 0;
  common::SendKey(m_, control, ui::vbKeyTab);
}

// A typed character the database text must not hold is taken out again (End, then Backspace).
void frmProjFixedDetail::txtInput_Change() {
  // Marked changed even when the text box is hidden.
  changed_ = true;
  // The character check runs only while the text box is shown over a cell.
  if (!txtInput.Visible()) return;
  // Errors from the check or the key sends are swallowed, so typing carries on.
  try {
    if (common::HasAnyChar(m_, base::Trim(txtInput.Text()), kBadChars)) {
      common::SendKey(m_, txtInput, ui::vbKeyEnd);
      common::SendKey(m_, txtInput, ui::vbKeyBack);
    }
  } catch (const std::exception&) {
  }
}

int frmProjFixedDetail::Msg(std::string_view text, int flags) {
  // Every message box uses this window's handle as owner and its caption as title. The result is
  // the button pressed, compared against ui::vbYes by the callers.
  return common::ShowMsg(m_, hWnd(), text, flags, Caption());
}

// ---------------------------------------------------------------- host commands

void frmProjFixedDetail::mclsMainControl_ToolRefresh() {
  // Unsaved edits are settled first; a failed save cancels the refresh.
  if (!SaveOrDropChanges()) return;
  // Repeats Form_Load's sequence: lists under loading_, then the grid, then the default cost item.
  loading_ = true;
  FillCostItemList();
  FillProjectList();
  if (ltxtItem.ListIndex() < 0 && defaultProject_ > 0) ltxtItem.ReferRowID(defaultProject_);
  loading_ = false;
  LoadDetails();
  if (ltxtBuild.ListIndex() < 0 && defaultCostItem_ > 0) ltxtBuild.ReferRowID(defaultCostItem_);
}

void frmProjFixedDetail::PrintDetails() {
  // Printing shows saved data only. Edits are either saved first (a failed save stops the print)
  // or dropped by reloading.
  if (changed_) {
    if (Msg(kAskSave, ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
      if (!SaveDetails()) return;
    } else {
      LoadDetails();
    }
  }
  // The sort arrow is not printed: it comes off the caption and goes back afterwards.
  int sortedCol = 0;
  std::string arrow;
  // Only the first column whose caption ends in a sort arrow is stripped; the outer loop stops
  // once one is found.
  for (int c = 0; c < msgItem.Cols(); ++c) {
    const std::string& caption = msgItem.TextMatrix(0, c);
    for (std::string_view mark : {grid::kArrowUp, grid::kArrowDown})
      if (caption.ends_with(mark)) {
        sortedCol = c;
        arrow = mark;
        msgItem.SetTextMatrix(0, c, caption.substr(0, caption.size() - mark.size()));
        break;
      }
    if (!arrow.empty()) break;
  }
  try {
    // The title is the window caption, the unit name and the operator name, joined by Chr(1).
    const std::string title = Caption() + common::Chr(1) + m_.clsBase->UnitName() + common::Chr(1) +
                              m_.clsBase->Operator().OperatorName();
    std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
    printer->PrintGrid(common::Conn(m_), msgItem, kPrintKind, title, "");
  } catch (const std::exception&) {
    // The arrow goes back before the error is rethrown, so the grid keeps its sort mark either
    // way.
    if (!arrow.empty()) msgItem.SetTextMatrix(0, sortedCol, msgItem.TextMatrix(0, sortedCol) + arrow);
    throw;
  }
  if (!arrow.empty()) msgItem.SetTextMatrix(0, sortedCol, msgItem.TextMatrix(0, sortedCol) + arrow);
}

// ---------------------------------------------------------------- activation and closing

void frmProjFixedDetail::Form_Activate() {
  host::MainWindow& main = *m_.MainForm;
  // Makes the host's main window treat this form as active.
  if (main.ActiveForm() != this) main.SetActiveForm(*this);
  common::SetHelpFile(m_);
  // The host identifies the child by its window handle written as text.
  m_.clsSys->ActivateChild(std::to_string(hWnd()));
  // A window lying fully off the screen horizontally is brought back to left 300.
  if (Left() + Width() < 0 || Left() > ui::Screen::Width()) SetLeft(300);
  // Print setup is disabled, refresh and print are enabled, and the host's edit commands are
  // turned off while this window is active.
  main.mnuFilePrintSetup().SetEnabled(false);
  main.mnuToolRefresh().SetEnabled(true);
  main.SetEditUnEnabled();
  main.mnuFilePrint().SetEnabled(true);
  main.SetToolButtonEnabled("Print", true);
}

void frmProjFixedDetail::Form_QueryUnload(bool& cancel, int) {
  if (!changed_) return;
  // Answering No closes the window without saving. Only a failed save after Yes cancels the close.
  if (Msg(kAskSave, ui::vbYesNo | ui::vbQuestion) == ui::vbYes && !SaveDetails()) cancel = true;
}

void frmProjFixedDetail::Form_Unload(bool&) {
  // Host hooks are disconnected and the list is emptied, so the destructor does not run them
  // again.
  for (auto& undo : controlDisconnects_) undo();
  controlDisconnects_.clear();
  m_.clsSys->WindowManager().UnregisterChild(*this);
  mainControl_.reset();
  // With the engine released, LoadDetails does nothing until the next Form_Load creates it again.
  mclsGrid.reset();
  records_.clear();
  snapshot_.clear();
}

}  // namespace items
