/*
 * Shows contract payments in a report grid, in two modes: a summary up to an end date, chosen by
 * project and contracting unit, and a detail chosen by project, unit and contract. ShowReport
 * stores the caller's IDs and mode, makes the list settings and grid once, lays out the mode's
 * controls, reads the stored filter, fills the find columns and the project box, and loads the
 * report. Box choices, the end date, sorting, filtering and column changes reload through
 * ReloadUnlessBusy, which busy_ holds back while ShowReport runs and while a box is refilled. The
 * summary's pay button opens a second instance of this class in detail mode for the IDs in the
 * current row's last three grid columns. The grid's and the main control's event connections are
 * kept in disconnects_ and undone on unload and in the destructor.
 */
#include "contracts/frmContractPayment.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/VbText.h"
#include "facade/KpProjectClass.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/FilterService.h"
#include "host/HitInfo.h"
#include "host/ListFactory.h"
#include "host/ListPrinter.h"
#include "host/ListSet.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "host/Period.h"
#include "host/PrintRights.h"
#include "host/ReportGrid.h"
#include "host/RightService.h"
#include "host/SysService.h"
#include "host/WaitWindow.h"
#include "host/WindowManager.h"
#include "items/ListWindowKit.h"
#include "sql/Connection.h"
#include "ui/Keys.h"
#include "ui/Menu.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr const char* kSummaryCaption = "工程合同付款汇总查询";
constexpr const char* kDetailCaption = "合同管理付款明细查询";
constexpr const char* kNoRecordPay = "当前没有工程记录！不能查询付款明细！";
constexpr const char* kNoRecordContent = "当前没有工程记录！不能查询合同内容！";
constexpr const char* kClosedContract = "当前合同已经关闭！不能查询合同内容！";
// Passed to the list printer as the report number in cmdPrint_Click.
constexpr std::int32_t kPrintReport = 77;

// The window's smallest size (twips) and the rows of its layout.
constexpr int kMinWidth = 9000;
constexpr int kMinHeight = 6300;
constexpr int kMargin = 60;
constexpr int kRowHeight = 300;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 360;

}  // namespace

// Row, mouse and menu handlers ignore errors step by step (StepByStep, Guarded): a failing step is dropped
// and the window stays usable. ShowReport runs its steps under the host's error handler (RetryStep).

frmContractPayment::frmContractPayment(common::Module& module) : ui::Form("frmContractPayment"), m_(module) {
  // Starts at the smallest size; Form_Resize below clamps to kMinWidth and kMinHeight again
  // whenever the window is normal.
  SetCaption(kSummaryCaption);
  Move(0, 0, kMinWidth, kMinHeight);
  lblFind.SetCaption("查找(&B)");
  cboFind.SetStyle(ui::vbComboDropdownList);
  lblContent.SetCaption("内容(&C)");
  cmdAgain.SetCaption("下一个");
  cmdAgain.SetEnabled(false);
  lblEnd.SetCaption("截止日期(&D)");
  lblJob.SetCaption("工程项目(&J)");
  lblCompany.SetCaption("合同单位(&U)");
  lblContract.SetCaption("合同号(&N)");
  // The boxes list code and name; an entry reads "code name", "所有" for every row.
  for (ui::ListText* box : {&lstJob, &lstCompany, &lstContract}) {
    box->SetShowCols("2,3");
    box->SetColWidth(0, 1200);
    box->SetColWidth(1, 2400);
  }
  picBook.SetBorderStyle(0);
  // The three totals are displays only: locked, right-aligned and skipped by Tab.
  for (ui::TextBox* total : {&txtTotal, &txtBalance, &txtNotInvoice}) {
    total->SetLocked(true);
    total->SetAlignment(ui::vbRightJustify);
    total->SetTabStop(false);
  }
  cmdFilter.SetCaption("筛选(&F)");
  cmdColset.SetCaption("栏目设置(&S)");
  CmdPay.SetCaption("实际支付(&T)");
  cmdContent.SetCaption("合同内容(&P)");
  cmdPrint.SetCaption("打印");
  // A first layout before any mode is chosen; ShowModeControls lays the window out again once the
  // mode is known.
  Form_Resize();

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Resize.Connect([this] { Form_Resize(); });
  Unload.Connect([this](bool&) { Form_Unload(); });
  lstJob.ItemChosen.Connect([this] { lstJob_Chosen(); });
  lstCompany.ItemChosen.Connect([this] { lstCompany_Chosen(); });
  lstContract.ItemChosen.Connect([this] { lstContract_Chosen(); });
  // Text that is not in a box's list reloads the report with the box's ID left as it was.
  lstJob.NotInList.Connect([this](const std::string&) { ReloadUnlessBusy(); });
  lstCompany.NotInList.Connect([this](const std::string&) { ReloadUnlessBusy(); });
  lstContract.NotInList.Connect([this](const std::string&) { ReloadUnlessBusy(); });
  // BoxTextChanged acts only when the box has been emptied, clearing the matching ID.
  lstJob.Change.Connect([this] { BoxTextChanged(lstJob, projectID_); });
  lstCompany.Change.Connect([this] { BoxTextChanged(lstCompany, customerID_); });
  lstContract.Change.Connect([this] { BoxTextChanged(lstContract, orderID_); });
  // The date on entering the box is kept so that leaving it reloads only when the date really
  // changed.
  detEnd.GotFocus.Connect([this] { endDateOnFocus_ = detEnd.Text(); });
  detEnd.LostFocus.Connect([this] { detEnd_LostFocus(); });
  cboFind.Click.Connect([this] { cboFind_Click(); });
  txtContent.Change.Connect([this] { txtContent_Change(); });
  cmdAgain.Click.Connect([this] { cmdAgain_Click(); });
  picBook.MouseDown.Connect(
      [this](int button, int shift, int x, int y) { picBook_MouseDown(button, shift, x, y); });
  picBook.MouseUp.Connect(
      [this](int button, int shift, int x, int y) { picBook_MouseUp(button, shift, x, y); });
  picBook.DblClick.Connect([this] { picBook_DblClick(); });
  cmdFilter.Click.Connect([this] { cmdFilter_Click(); });
  cmdColset.Click.Connect([this] { cmdColset_Click(); });
  CmdPay.Click.Connect([this] { CmdPay_Click(); });
  cmdContent.Click.Connect([this] { cmdContent_Click(); });
  cmdPrint.Click.Connect([this] { cmdPrint_Click(); });
}

// No host calls here: the host may be gone already.
frmContractPayment::~frmContractPayment() {
  Disconnect();
}

// Each undo function disconnects one event; clearing the list keeps the destructor from
// disconnecting again what Form_Unload already disconnected.
void frmContractPayment::Disconnect() {
  for (auto& undo : disconnects_) undo();
  disconnects_.clear();
}

// ---------------------------------------------------------------- opening

// Each step runs under the host's error handler; when the host gives up on one, the window closes.
void frmContractPayment::ShowReport(std::int32_t lngJobID, std::int32_t& lngPayID, std::int32_t& rt,
                                    std::int32_t& lngOrderID, std::int32_t& lngCustomerID) {
  // Stays null until the first step has the wait window, so a failure in that step skips the
  // unload below.
  host::WaitWindow* wait = nullptr;
  bool shown = true;
  {
    // busy_ stays true until this block ends, so box choices made while the boxes are filled do
    // not reload; LoadReport runs once as the last step instead.
    FlagDuring busy(busy_, true);
    const std::function<void()> steps[] = {
        [&] {
          wait = &m_.clsBaseClass->WaitWindow();
          wait->PleaseWait();
        },
        [&] {
          if (!IsLoaded()) LoadForm();
        },
        [&] {
          // Any rt other than kDetail gives the summary.
          mode_ = rt == kDetail ? kDetail : kSummary;
          projectID_ = lngJobID;
          payID_ = lngPayID;
          orderID_ = lngOrderID;
          customerID_ = lngCustomerID;
          // Set whenever the caller names a contract, as the pay button of a summary window does.
          explicitContract_ = lngOrderID != 0;
        },
        [&] { CreateReportObjects(); },
        [&] { ShowModeControls(); },
        [&] {
          // The list settings switch to the mode's list number only when they hold another.
          if (listSet_->ListNumber() != ListNumber()) listSet_->SetListID(ListNumber());
          SetCaption(mode_ == kDetail ? kDetailCaption : kSummaryCaption);
          // The stored widths (pixels) on the columns the report will show.
          host::ReportGrid& grid = *mReportGrid;
          const int fields = listSet_->FieldCount();
          // The grid is widened to the field count but never narrowed.
          if (grid.Cols() < fields) grid.SetCols(fields);
          for (int k = 1; k <= fields; ++k)
            grid.SetColumnWidth(k - 1, listSet_->FieldWidth(k) / ui::Screen::TwipsPerPixelX());
        },
        [&] {
          // Only an empty end date takes the login date, so a window shown again keeps the date
          // the user set.
          if (detEnd.Text().empty()) detEnd.SetDate(m_.clsBase->Period().LoginDate());
          ReadStoredFilter();
        },
        [&] { FillFindColumns(); },
        [&] { FillProjectBox(); },
        [&] { LoadReport(); },
    };
    // RetryStep returning false means the host gave up on the step; the rest are skipped and the
    // window is not shown.
    for (const auto& step : steps) {
      if (RetryStep(m_, step)) continue;
      shown = false;
      break;
    }
  }
  // The wait window goes whether or not the report could be shown.
  if (wait) Guarded([&] { wait->Unload(); });
  if (!shown) {
    if (IsLoaded()) Guarded([&] { UnloadForm(); });
    return;
  }
  // Modeless, owned by the main window's form.
  Show(ui::vbModeless, &m_.MainForm->Form());
}

// The list settings and the report grid, made once: a window shown again keeps the widths the user gave
// its columns.
void frmContractPayment::CreateReportObjects() {
  // The list settings and the grid are each made only once, independently; list mode 0 is set
  // once, at creation.
  if (!listSet_) {
    listSet_ = m_.clsBaseClass->Lists().NewListSet();
    listSet_->SetListMode(0);
  }
  if (mReportGrid) return;
  mReportGrid = m_.clsBaseClass->Lists().NewReportGrid();
  mReportGrid->AttachWindow(picBook);
  host::ReportGrid& grid = *mReportGrid;
  int after = grid.AfterRowChange.Connect([this](int row) { mReportGrid_AfterRowChange(row); });
  int edit = grid.BeforeEdit.Connect([](int, int, bool& cancel) { cancel = true; });  // read-only
  // The undo captures the grid by reference; Form_Unload disconnects before it resets mReportGrid,
  // so the reference is still valid when this runs.
  disconnects_.push_back([&grid, after, edit] {
    grid.AfterRowChange.Disconnect(after);
    grid.BeforeEdit.Disconnect(edit);
  });
}

// The boxes, totals and buttons of the mode, laid out.
void frmContractPayment::ShowModeControls() {
  // The summary-only controls are shown only in the summary, the contract box only in the detail;
  // the layout depends on both, hence the resize at the end.
  const bool detail = mode_ == kDetail;
  const std::initializer_list<ui::Control*> summaryOnly = {
      &lblEnd, &detEnd, &lblNotInvoice, &txtNotInvoice, &CmdPay, &cmdContent, &cmdPrint};
  for (ui::Control* c : summaryOnly) c->SetVisible(!detail);
  lblContract.SetVisible(detail);
  lstContract.SetVisible(detail);
  lblTotal.SetCaption(detail ? "支付金额合计" : "合同金额合计");
  lblBalance.SetCaption(detail ? "发票已到金额合计" : "未付款金额合计");
  lblNotInvoice.SetCaption("未开票金额合计");
  Form_Resize();
}

// The detail window is made on first use, owned by this window and reused by later clicks.
frmContractPayment& frmContractPayment::mfrmPayDetail() {
  if (!payDetail_) payDetail_ = std::make_unique<frmContractPayment>(m_);
  return *payDetail_;
}

// Nothing happens before ShowReport has made the grid.
void frmContractPayment::ToolRefresh() {
  if (!mReportGrid) return;
  Hourglass hourglass;
  LoadReport();
}

// ---------------------------------------------------------------- loading, activation and closing

void frmContractPayment::Form_Load() {
  // Registered in m_.Windows under its handle as text; Form_Unload removes every entry that points
  // at this window.
  m_.Windows[std::to_string(hWnd())] = this;
  // ConnectMainControl dereferences mclsControl, so it must run after registration.
  mclsControl = m_.clsSys->WindowManager().RegisterChild(*this);
  ConnectMainControl();
}

void frmContractPayment::ConnectMainControl() {
  host::MainControl& c = *mclsControl;
  // Each connection's undo captures the event by reference into the main control; Form_Unload
  // disconnects before it resets mclsControl.
  auto on = [this](host::Event<>& event, std::function<void()> handler) {
    int id = event.Connect(std::move(handler));
    disconnects_.push_back([&event, id] { event.Disconnect(id); });
  };
  on(c.ToolRefresh, [this] { ToolRefresh(); });
  on(c.EditFilter, [this] { cmdFilter_Click(); });
  on(c.EditColumn, [this] { cmdColset_Click(); });
  on(c.FilePrint, [this] { cmdPrint_Click(); });
  on(c.ChildActive, [this] { ChildActive(); });
  // The menu index is looked up in the same table PopupContextMenu uses, so entry order and menu
  // order must match.
  int menu = c.ListReportMenu.Connect([this](int index) { RunCommand(MenuCommands(), index); });
  auto control = mclsControl;
  // This undo holds its own copy of mclsControl instead of reading the member.
  disconnects_.push_back([control, menu] { control->ListReportMenu.Disconnect(menu); });
}

// The host's commands that apply to a report: refresh, columns, print and filter; no print setup.
void frmContractPayment::ChildActive() {
  host::MainWindow& main = *m_.MainForm;
  StepByStep({
      [&] { common::SetHelpFile(m_); },
      [&] { main.SetEditUnEnabled(); },
      [&] {
        main.mnuToolRefresh().SetEnabled(true);
        main.mnuEditColumn().SetEnabled(true);
        main.mnuFilePrint().SetEnabled(true);
        main.mnuEditFilter().SetEnabled(true);
        // Print setup stays disabled while this window is active.
        main.mnuFilePrintSetup().SetEnabled(false);
      },
      [&] { main.SetToolBar(); },
      [&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); },
  });
}

void frmContractPayment::Form_Activate() {
  ChildActive();
}

void frmContractPayment::Form_Resize() {
  // Nothing is laid out while minimized; a maximized window is not clamped.
  if (WindowState() == ui::vbMinimized) return;
  if (WindowState() == ui::vbNormal && (Width() < kMinWidth || Height() < kMinHeight)) {
    Move(Left(), Top(), std::max(Width(), kMinWidth), std::max(Height(), kMinHeight));
    return;  // moving raises Resize again
  }
  const int w = ScaleWidth(), h = ScaleHeight();
  // Top row: the find column, the find text and "next".
  int top = kMargin;
  lblFind.Move(kMargin, top + 60, 850, 240);
  cboFind.Move(kMargin + 850, top, 1900, kRowHeight);
  lblContent.Move(cboFind.Left() + cboFind.Width() + 150, top + 60, 850, 240);
  // The find text takes what is left of the row: for a width of 9000 the label sits at 2960 and
  // the text at 3810 with width 9000-2960-850-900-60 = 4230, so "next" ends at 3810+4230+30+870 =
  // 8940, one margin from the edge; it never gets narrower than 600.
  txtContent.Move(lblContent.Left() + 850, top, std::max(600, w - lblContent.Left() - 850 - 900 - kMargin),
                  kRowHeight);
  cmdAgain.Move(txtContent.Left() + txtContent.Width() + 30, top, 870, kRowHeight);
  // Second row: the boxes of the mode, side by side.
  top += kRowHeight + 90;
  struct Box {
    ui::Label& label;
    ui::TextBox& box;
  };
  std::vector<Box> boxes;
  if (mode_ != kDetail) boxes.push_back({lblEnd, detEnd});
  boxes.push_back({lblJob, lstJob});
  boxes.push_back({lblCompany, lstCompany});
  if (mode_ == kDetail) boxes.push_back({lblContract, lstContract});
  const int labelWidth = 1150;
  const int endWidth = 1300;
  int left = kMargin;
  int listed = mode_ == kDetail ? 3 : 2;
  // The width the listed boxes share. Summary at 9000: three boxes, 9000-120-3*1240-1300 = 3860,
  // so project and unit get 1930 each; detail: 9000-120-3720 = 5160, three boxes of 1720; no box
  // gets less than 1200.
  int rest = w - 2 * kMargin - int(boxes.size()) * (labelWidth + 90) - (mode_ == kDetail ? 0 : endWidth);
  for (const Box& b : boxes) {
    // The end date always has the fixed width, whatever the window's size.
    int width = &b.box == &detEnd ? endWidth : std::max(1200, rest / listed);
    b.label.Move(left, top + 60, labelWidth, 240);
    b.box.Move(left + labelWidth, top, width, kRowHeight);
    left += labelWidth + width + 90;
  }
  // Bottom: the buttons; above them the totals; the grid between.
  const int buttonTop = h - kButtonHeight - kMargin;
  const int totalTop = buttonTop - kRowHeight - 90;
  const int gridTop = top + kRowHeight + 90;
  // The grid fills the space between the boxes and the totals; both sizes are clamped at 0 for a
  // short window.
  picBook.Move(kMargin, gridTop, std::max(0, w - 2 * kMargin), std::max(0, totalTop - 90 - gridTop));
  left = kMargin;
  // Totals whose label is hidden are skipped and the rest close up, so the detail shows two
  // totals.
  for (auto [label, box] : {std::pair<ui::Label*, ui::TextBox*>{&lblTotal, &txtTotal},
                            {&lblBalance, &txtBalance},
                            {&lblNotInvoice, &txtNotInvoice}}) {
    if (!label->Visible()) continue;
    label->Move(left, totalTop + 60, 1500, 240);
    box->Move(left + 1500, totalTop, 1500, kRowHeight);
    left += 3000 + 150;
  }
  left = kMargin;
  // Hidden buttons are skipped and the rest close up to the left; in the detail only filter and
  // columns remain.
  for (ui::CommandButton* b : {&cmdFilter, &cmdColset, &CmdPay, &cmdContent, &cmdPrint}) {
    if (!b->Visible()) continue;
    b->Move(left, buttonTop, kButtonWidth, kButtonHeight);
    left += kButtonWidth + 90;
  }
}

// Closing: the column widths kept in the operator's settings, the window unregistered and everything it
// held let go. Errors are ignored step by step.
void frmContractPayment::Form_Unload() {
  StepByStep({
      [&] { KeepColumnWidths(); },
      [&] {
        if (listSet_) listSet_->Save();
      },
      [&] {
        if (mclsControl) m_.clsSys->WindowManager().UnregisterChild(*this);
      },
  });
  // Disconnecting must come before mclsControl and the grid are reset, because the recorded undo
  // functions reference both.
  Disconnect();
  mclsControl.reset();
  Guarded([&] {
    if (mReportGrid) mReportGrid->Unbind();
  });
  mReportGrid.reset();
  Guarded([&] { mrs.Close(); });
  // The resultset is replaced by an empty one after it is closed.
  mrs = sql::Resultset();
  listSet_.reset();
  // Erasing while iterating: erase returns the next entry, otherwise the loop steps on.
  for (auto it = m_.Windows.begin(); it != m_.Windows.end();) {
    it = it->second == this ? m_.Windows.erase(it) : std::next(it);
  }
}

// ---------------------------------------------------------------- the boxes

void frmContractPayment::lstJob_Chosen() {
  projectID_ = std::int32_t(lstJob.ItemID());
  // Read before busy_ is set, so a choice made while the window is already busy (during
  // ShowReport) does not reload.
  const bool reload = !busy_;
  {
    FlagDuring busy(busy_, true);
    Guarded([&] { FillCompanyBox(); });
  }
  if (reload) ReloadUnlessBusy();
}

void frmContractPayment::lstCompany_Chosen() {
  customerID_ = std::int32_t(lstCompany.ItemID());
  const bool reload = !busy_;
  // Only the detail has a contract box to refill after a unit is chosen.
  if (mode_ == kDetail) {
    FlagDuring busy(busy_, true);
    Guarded([&] { FillContractBox(); });
  }
  if (reload) ReloadUnlessBusy();
}

void frmContractPayment::lstContract_Chosen() {
  orderID_ = std::int32_t(lstContract.ItemID());
  ReloadUnlessBusy();
}

// A box emptied: nothing is chosen in it any more.
void frmContractPayment::BoxTextChanged(ui::ListText& box, std::int32_t& id) {
  if (!box.Text().empty()) return;
  id = 0;
  ReloadUnlessBusy();
}

void frmContractPayment::detEnd_LostFocus() {
  if (detEnd.Text() != endDateOnFocus_) {
    endDateOnFocus_ = detEnd.Text();
    ReloadUnlessBusy();
  }
}

void frmContractPayment::ReloadUnlessBusy() {
  // Nothing happens before the grid exists or while a fill is under way.
  if (busy_ || !mReportGrid) return;
  Hourglass hourglass;
  Guarded([&] { LoadReport(); });
}

// ---------------------------------------------------------------- sort, find and rows

// The same column again turns the order round; another column sorts ascending.
void frmContractPayment::cboFind_Click() {
  const int index = cboFind.ListIndex();
  // The first choice (no sort column recorded yet, or no grid) only records the column without
  // reloading.
  if (lastSortColumn_ < 0 || !mReportGrid) {
    lastSortColumn_ = index;
    return;
  }
  // Descending only for the same column while ascending: column 2 chosen twice gives " Desc", a
  // third time "", then column 3 gives "".
  sortSuffix_ = index == lastSortColumn_ && sortSuffix_.empty() ? " Desc" : "";
  lastSortColumn_ = index;
  {
    Hourglass hourglass;
    Guarded([&] { LoadReport(); });
  }
  ShowRowInFind();
}

void frmContractPayment::txtContent_Change() {
  // Nothing happens while the text is empty or findSync_ is set.
  if (txtContent.Text().empty() || findSync_) return;
  Guarded([&] { FindText(); });
}

// The next row, while it still matches what was typed left of the cursor.
void frmContractPayment::cmdAgain_Click() {
  bool moved = false;
  Guarded([&] {
    const int col = FindColumn();
    const int row = mReportGrid ? mReportGrid->Row() : 0;
    // Rows count from 1 to Records(); at the last record there is no next row.
    if (col < 0 || row < 1 || row >= Records()) return;
    // Only the part left of the cursor counts: "ABC" with the cursor at 2 gives the pattern "AB*".
    const std::string pattern = common::Left(txtContent.Text(), std::size_t(txtContent.SelStart())) + "*";
    if (!common::Like(RecordValue(row + 1, col), pattern)) return;
    mReportGrid->SetRow(row + 1);
    foundRow_ = row + 1;
    moved = true;
  });
  // The button is disabled as soon as a next row does not match or cannot be reached.
  if (!moved) cmdAgain.SetEnabled(false);
}

void frmContractPayment::mReportGrid_AfterRowChange(int row) {
  Guarded([&] { ShowRowInFind(); });
}

void frmContractPayment::picBook_MouseDown(int button, int shift, int x, int y) {
  // Kept for picBook_DblClick, which has no position of its own.
  mouseX_ = x, mouseY_ = y;
  // The grid has already made the clicked row current.
  if (button != ui::vbLeftButton || mode_ != kSummary || !mReportGrid || !HasRecord()) return;
  Guarded([&] {
    host::HitInfo hit = mReportGrid->HitTest(float(x), float(y));
    if (hit.Area != host::HitArea::Cell) return;
    // The clicked row's IDs become the window's; cmdContent_Click passes projectID_ from here.
    CurrentRowIDs(projectID_, customerID_, orderID_);
  });
}

void frmContractPayment::picBook_MouseUp(int button, int shift, int x, int y) {
  mouseX_ = x, mouseY_ = y;
  // Grid coordinates are moved into the form's by adding the grid's offset.
  if (button == ui::vbRightButton) PopupContextMenu(picBook.Left() + x, picBook.Top() + y);
}

// A double click on the header row (anywhere while there is no data row) sorts by the column under the
// mouse; right of the last column counts as the last visible column. A data row does nothing.
void frmContractPayment::picBook_DblClick() {
  if (!mReportGrid) return;
  Guarded([&] {
    host::ReportGrid& grid = *mReportGrid;
    host::HitInfo hit = grid.HitTest(float(mouseX_), float(mouseY_));
    // Right of the last column: the row is found at x = 1 and the column becomes the last visible
    // one with a width, among those that also have a find entry.
    if (hit.Col < 0) {
      hit = grid.HitTest(1, float(mouseY_));
      hit.Col = -1;
      for (int c = std::min(grid.Cols(), cboFind.ListCount()) - 1; c >= 0 && hit.Col < 0; --c)
        if (!grid.ColumnHidden(c) && grid.ColumnWidth(c) > 0) hit.Col = c;
    }
    // The header rows are the grid's fixed rows.
    const bool header = hit.Row >= 0 && hit.Row < grid.FixedRows();
    if (!header && HasRecord()) return;
    if (hit.Col < 0 || hit.Col >= cboFind.ListCount()) return;
    // The column already chosen is sorted again by calling cboFind_Click directly, which turns the
    // order round; another column is chosen through the box's index.
    if (hit.Col == cboFind.ListIndex())
      cboFind_Click();
    else
      cboFind.SetListIndex(hit.Col);
  });
}

// ---------------------------------------------------------------- buttons and the context menu

// The context menu's entries, in the order of the host's mnuListReportMenu.
CommandTable frmContractPayment::MenuCommands() {
  // The summary-only entries are enabled only in summary mode; the others always are.
  auto summary = [this] { return mode_ == kSummary; };
  auto always = [] { return true; };
  return {
      {"筛选(&F)", always, [this] { cmdFilter_Click(); }},
      {"栏目设置(&S)", always, [this] { cmdColset_Click(); }},
      {"实际支付(&T)", summary, [this] { CmdPay_Click(); }},
      {"合同内容(&E)", summary, [this] { cmdContent_Click(); }},
      {"打印(&P)", always, [this] { cmdPrint_Click(); }},
  };
}

void frmContractPayment::PopupContextMenu(int x, int y) {
  host::MainWindow& main = *m_.MainForm;
  const CommandTable commands = MenuCommands();
  StepByStep({
      [&] {
        ui::MenuArray& menu = main.mnuListReportMenu();
        // Entry 0 of the host's menu array stays; entries 1 to n-1 are loaded anew for each popup
        // before captions, visibility and enabled states are set.
        menu.UnloadAbove(0);
        for (int i = 1; i < int(commands.size()); ++i) menu.Load(i);
        SetCaptions(menu, commands);
        for (int i = 0; i < int(commands.size()); ++i) menu[i].SetVisible(true);
        SetEnabledStates(menu, commands);
      },
      [&] {
        main.mnuEditFilter().SetEnabled(true);
        main.mnuEditColumn().SetEnabled(true);
        main.mnuFilePrint().SetEnabled(true);
      },
  });
  PopupMenu(main.mnuListReport(), x, y);
}

// Project, unit and contract come from the last three grid columns: with 10 columns those are 7, 8
// and 9. All three stay 0 without a record, on a header row, with fewer than three columns, or for
// a null cell.
void frmContractPayment::CurrentRowIDs(std::int32_t& project, std::int32_t& customer, std::int32_t& order) {
  project = customer = order = 0;
  if (!mReportGrid || !HasRecord()) return;
  host::ReportGrid& grid = *mReportGrid;
  const int row = grid.Row(), cols = grid.Cols();
  if (row < grid.FixedRows() || cols < 3) return;
  auto id = [&](int col) {
    sql::Value v = grid.CellValue(row, col);
    return v.IsNull() ? 0 : std::int32_t(v.AsInt());
  };
  project = id(cols - 3);
  customer = id(cols - 2);
  order = id(cols - 1);
}

void frmContractPayment::CmdPay_Click() {
  if (!HasRecord()) {
    common::ShowMsg(m_, hWnd(), kNoRecordPay, ui::vbCritical, common::AppTitle(m_));
    return;
  }
  Guarded([&] {
    std::int32_t project = 0, customer = 0, order = 0;
    CurrentRowIDs(project, customer, order);
    frmContractPayment& detail = mfrmPayDetail();
    // The detail starts with no payment chosen.
    std::int32_t payID = 0, rt = kDetail;
    detail.ShowReport(project, payID, rt, order, customer);
    // A detail window that loaded is brought to the front.
    if (detail.IsLoaded()) detail.ZOrder(0);
  });
}

void frmContractPayment::cmdContent_Click() {
  if (!HasRecord()) {
    common::ShowMsg(m_, hWnd(), kNoRecordContent, ui::vbCritical, common::AppTitle(m_));
    return;
  }
  Guarded([&] {
    std::int32_t project = 0, customer = 0, order = 0;
    CurrentRowIDs(project, customer, order);
    sql::Resultset rs = common::Conn(m_).OpenResultset(
        "Select ProjectOrder.blnIsClosed as blnIsClosed From ProjectOrder Where ProjectOrder.lngOrderID=" +
        std::to_string(order));
    // A contract without a row or with a null flag shows nothing; a flag of 1 is refused with a
    // message.
    if (rs.Eof() || rs.Get(0).IsNull()) return;
    if (rs.Get(0).AsInt() == 1) {
      common::ShowMsg(m_, hWnd(), kClosedContract, ui::vbCritical, common::AppTitle(m_));
      return;
    }
    m_.Self->FrmBargainCard_ShowMe(customer, projectID_, order);
  });
}

// The report as shown, with the window's caption, the unit, the operator and what the boxes chose.
void frmContractPayment::cmdPrint_Click() {
  if (!mReportGrid) return;
  host::ReportGrid& grid = *mReportGrid;
  // Chr(2) separates the subtitle's parts, Chr(1) the title's: caption, unit, operator, subtitle.
  const std::string two = common::Chr(2);
  const std::string subtitle = mode_ == kSummary
                                   ? "截止日期：" + detEnd.Text() + two + "工程项目：" + lstJob.Text() + two +
                                         "合同单位：" + lstCompany.Text()
                                   : "工程项目：" + lstJob.Text() + two + "合同单位：" + lstCompany.Text() +
                                         two + "合同号：" + lstContract.Text();
  const std::string title = Caption() + common::Chr(1) + m_.clsBase->UnitName() + common::Chr(1) +
                            m_.clsBase->Operator().OperatorName() + common::Chr(1) + subtitle;
  // The sort mark is left out of the printed header and put back afterwards.
  const int sortCol = cboFind.ListIndex();
  std::string header;
  StepByStep({
      [&] {
        // The sort mark is stripped only from a sort column the grid has; the header is put back
        // only when it was read and is not empty.
        if (sortCol < 0 || sortCol >= grid.Cols()) return;
        header = grid.CellText(0, sortCol);
        grid.SetCellText(0, sortCol, WithoutArrow(header));
      },
      [&] {
        std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
        printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
        std::int32_t report = kPrintReport;
        printer->Print(common::Conn(m_), mrs, grid.PrintLayout(), report, title, "");
      },
      [&] {
        if (!header.empty()) grid.SetCellText(0, sortCol, header);
      },
  });
}

// The host's filter dialog on the operator's list (stored first when the operator has none yet).
void frmContractPayment::cmdFilter_Click() {
  if (!listSet_) return;
  bool ok = false;
  StepByStep({
      [&] {
        // An operator without a stored list of their own gets one before the dialog opens.
        if (listSet_->UserListID() <= 0) listSet_->Save();
      },
      [&] { ok = m_.clsFilter->FilterDialog(listSet_->UserListID(), 1, "筛选"); },
  });
  // A cancelled filter dialog leaves the report as it is.
  if (!ok) return;
  Hourglass hourglass;
  StepByStep({
      [&] { ReadStoredFilter(); },
      [&] { LoadReport(); },
  });
}

void frmContractPayment::cmdColset_Click() {
  if (!listSet_) return;
  bool changed = false;
  Guarded([&] {
    // The current widths are kept before the dialog, while they still belong to the old columns.
    KeepColumnWidths();
    changed = listSet_->ColumnDialog(ListNumber());
  });
  if (!changed) return;
  // The grid still shows the old columns: their widths must not go to the new ones.
  columnsBound_ = false;
  Hourglass hourglass;
  StepByStep({
      [&] { FillFindColumns(); },
      [&] { LoadReport(); },
  });
}

}  // namespace items
