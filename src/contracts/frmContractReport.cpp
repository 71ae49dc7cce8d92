/*
 * Shows one of five contract and budget reports in a child window of the host's main window: the
 * approval table, the contract summary, funds detail, payment detail or plan detail, chosen by the
 * rt given to ShowReport. ShowReport resets the state, builds a report grid with two header rows
 * in picBook, shows the boxes of the kind and fills them while ready_ is false, then loads once.
 * After that, box, date, sort, filter and column changes all reload through LoadReport. Form_Load
 * registers the window and subscribes to the host's menu events; Form_Unload saves widths and
 * settings and undoes those subscriptions before the grid goes. Drilldown opens a further report
 * in a new window from ReportWindowPool, which holds each window it made until a later New finds
 * it closed.
 */
#include "contracts/frmContractReport.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "base/Date.h"
#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "common/Number.h"
#include "common/VbText.h"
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
#include "host/WindowManager.h"
#include "items/ListWindowKit.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"
#include "ui/Keys.h"
#include "ui/Menu.h"
#include "ui/Services.h"

namespace items {
namespace {

struct KindInfo {
  const char* caption;
  int helpContext;  // 0: none
};
// Kinds outside 1 to 5 are clamped: kind 7 reads the fifth entry (合同付款计划明细表), kind 0 the first.
const KindInfo& InfoOf(int kind) {
  static const KindInfo kinds[] = {
      {"工程预算批复明细表", 94404}, {"合同汇总表", 94405},       {"批复明细表", 0},
      {"合同付款明细表", 0},         {"合同付款计划明细表", 0},
  };
  return kinds[std::clamp(kind, 1, 5) - 1];
}

constexpr std::int32_t kPrintReport = 77;
constexpr std::string_view kArrowUp = "↑";
constexpr std::string_view kArrowDown = "↓";

// Smallest size of the window in its normal state, and the bottom row of buttons (twips).
constexpr int kMinWidth = 8880;
constexpr int kMinHeight = 5500;
constexpr int kButtonRow = 435;  // the buttons' top lies this far above the bottom edge
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 360;

// The first data row of the grid: rows 0 and 1 are the header rows.
constexpr int kFirstDataRow = 2;

}  // namespace

// ---------------------------------------------------------------- the pool of further windows

ReportWindowPool::~ReportWindowPool() = default;

std::shared_ptr<frmContractReport> ReportWindowPool::New() {
  // Windows that were closed go now (never the caller: it is loaded).
  std::erase_if(windows_, [](const std::shared_ptr<frmContractReport>& w) { return !w->IsLoaded(); });
  windows_.push_back(std::make_shared<frmContractReport>(m_, *this));
  return windows_.back();
}

// ---------------------------------------------------------------- the window as designed

frmContractReport::frmContractReport(common::Module& module, ReportWindowPool& pool)
    : ui::Form("frmContractReport"), m_(module), pool_(pool) {
  // The designed caption is the contract summary's; ShowReport and Form_Load replace it with the
  // caption of the kind.
  SetCaption(InfoOf(kContractSummary).caption);
  Move(0, 0, 10500, 6600);
  lblFind.SetCaption("查找(&B)");
  cmbFind.SetStyle(ui::vbComboDropdownList);
  lblContent.SetCaption("内容(&C)");
  cmdAgain.SetCaption("下一个");
  lblReport.SetCaption("预算批复表：");
  lblEnd.SetCaption("截止日期：");
  lblUse.SetCaption("预计用款日期：");
  lblJob.SetCaption("工程项目：");
  lblPay.SetCaption("付款方：");
  lblContract.SetCaption("合同号：");
  picBook.SetBorderStyle(1);
  picBook.SetBackColor(ui::vbWindowBackground);
  cmdFilter.SetCaption("筛选(&F)");
  cmdColset.SetCaption("栏目设置(&S)");
  cmdPrint.SetCaption("打印(&P)");
  cmdSave.SetCaption("保存(&V)");
  cmdDel.SetCaption("删除(&D)");
  CmdGoto.SetCaption("关联");
  CmdGoto.SetVisible(false);
  for (ui::ListText* box : {&lstReport, &lstJob, &lstPay, &lstContract}) box->SetSeekCol("-1");

  // Every handler runs through a member, so the controls' events reach this window only while it
  // exists; ShowReport connects the grid's events and Form_Load connects the host's.
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Resize.Connect([this] { Form_Resize(); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  cmbFind.Click.Connect([this] { cmbFind_Click(); });
  txtContent.Change.Connect([this] { txtContent_Change(); });
  txtContent.KeyDown.Connect([this](int& keyCode, int& shift) { txtContent_KeyDown(keyCode, shift); });
  cmdAgain.Click.Connect([this] { cmdAgain_Click(); });
  lstReport.ItemChosen.Connect([this] { lstReport_ItemChosen(); });
  for (ui::ListText* box : {&lstJob, &lstPay, &lstContract}) box->ItemChosen.Connect([this] { BoxChosen(); });
  for (ui::Calendar* box : {&detEnd, &detUse}) {
    box->GotFocus.Connect([this, box] { DateGotFocus(*box); });
    box->LostFocus.Connect([this, box] { DateLostFocus(*box); });
  }
  picBook.MouseDown.Connect(
      [this](int button, int shift, int x, int y) { picBook_MouseDown(button, shift, x, y); });
  picBook.MouseUp.Connect([this](int button, int shift, int x, int y) { picBook_MouseUp(button, shift, x, y); });
  picBook.DblClick.Connect([this] { picBook_DblClick(); });
  cmdFilter.Click.Connect([this] { cmdFilter_Click(); });
  cmdColset.Click.Connect([this] { cmdColset_Click(); });
  cmdPrint.Click.Connect([this] { cmdPrint_Click(); });
  cmdSave.Click.Connect([this] { Guarded([&] { SaveTable(); }); });
  cmdDel.Click.Connect([this] { Guarded([&] { DeleteTable(); }); });
  CmdGoto.Click.Connect([this] { Drilldown(); });
}

// No host calls here: the host may be gone already.
frmContractReport::~frmContractReport() {
  for (auto& undo : disconnects_) undo();
}

int frmContractReport::Records() const {
  return rs_ ? rs_->RowCount() : 0;
}

void frmContractReport::Msg(const std::string& text, int flags, const std::string& caption) {
  common::ShowMsg(m_, hWnd(), text, flags, caption);
}

// ---------------------------------------------------------------- opening

void frmContractReport::ShowReport(const std::string& EndDate, const std::string& UseDate, std::int32_t lngJobID,
                                   std::int32_t lngOrderID, std::int32_t& lngPayID, std::int32_t& rt) {
  // rt is clamped, so 0 opens the approval table and 9 the plan detail.
  kind_ = std::clamp(static_cast<int>(rt), 1, 5);
  if (!IsLoaded()) LoadForm();
  // A load that did not succeed leaves the window unshown and its state untouched.
  if (!IsLoaded()) return;

  // 1. The state, the list settings and the grid.
  ready_ = false;
  firstLoad_ = true;
  orderID_ = lngOrderID;
  jobID_ = lngJobID;
  payID_ = lngPayID;
  tableID_ = 0;
  payLoc_ = payCount_ = 0;
  payNames_.clear();
  applyCol_ = -1;
  sortSuffix_.clear();
  sortDirection_ = 1;
  lastSortCol_ = -1;
  // The old report is cleared before a fresh grid takes picBook, so a reused window starts with no
  // rows, no sort and no find column.
  ClearReport();
  mGrid = m_.clsBaseClass->Lists().NewReportGrid();
  mGrid->AttachWindow(picBook);
  // Rows 0 and 1 are headers, so record r sits on grid row r + 1, which Find and
  // mGrid_AfterRowChange rely on.
  mGrid->SetFixedRows(kFirstDataRow);
  mGrid->AfterRowChange.Connect([this](int row) { mGrid_AfterRowChange(row); });
  mGrid->BeforeEdit.Connect([this](int row, int col, bool& cancel) { mGrid_BeforeEdit(row, col, cancel); });
  mGrid->BeforeChange.Connect([this](const std::string& value, bool& cancel) { mGrid_BeforeChange(value, cancel); });
  CmdGoto.SetEnabled(true);
  cmdSave.SetVisible(false);
  cmdDel.SetVisible(false);

  // 2. The list and the boxes of the kind.
  const bool approval = kind_ == kApprovalTable;
  lblReport.SetVisible(approval);
  lstReport.SetVisible(approval);
  lblEnd.SetVisible(kind_ != kPlanDetail);
  detEnd.SetVisible(kind_ != kPlanDetail);
  lblUse.SetVisible(approval);
  detUse.SetVisible(approval);
  lblJob.SetVisible(!approval);
  lstJob.SetVisible(!approval);
  lblPay.SetVisible(kind_ == kPaymentDetail);
  lstPay.SetVisible(kind_ == kPaymentDetail);
  lblContract.SetVisible(kind_ == kPlanDetail);
  lstContract.SetVisible(kind_ == kPlanDetail);
  Form_Resize();
  auto setDate = [](ui::Calendar& box, const std::string& date) {
    if (!ui::Calendar::Normalize(date).empty()) box.SetDate(ui::Calendar::Normalize(date));
  };
  switch (kind_) {
    case kApprovalTable:
      cmdSave.SetVisible(true);
      cmdDel.SetVisible(true);
      // The approval table window is recorded in the module; Form_Unload clears the record only
      // when it still names this window.
      m_.ApprovalReportHandle = hWnd();
      // Each kind has its own list number for its columns and stored filter.
      CreateSettings(1226);
      setDate(detEnd, EndDate);
      setDate(detUse, UseDate);
      FillTableBox();
      break;
    case kContractSummary:
      CreateSettings(1194);
      setDate(detEnd, EndDate);
      FillProjectBox();
      break;
    case kFundsDetail:
      CmdGoto.SetEnabled(false);
      setDate(detEnd, EndDate);
      setDate(detUse, UseDate);
      CreateSettings(1203);
      FillProjectBox();
      break;
    case kPaymentDetail:
      CmdGoto.SetEnabled(false);
      CreateSettings(1204);
      setDate(detEnd, EndDate);
      FillProjectBox();
      FillPayerBox();
      break;
    case kPlanDetail:
      CmdGoto.SetEnabled(false);
      CreateSettings(1192);
      FillProjectBox();
      FillContractBox();
      break;
  }
  // A date box given no date shows the business date, as the approval table's do (the end date is a
  // condition of the contract reports: an empty one would show nothing).
  if (kind_ != kApprovalTable && kind_ != kPlanDetail && detEnd.Text().empty())
    detEnd.SetDate(base::NormalDate(m_.clsBase->Period().LoginDate()));
  SetCaption(InfoOf(kind_).caption);

  // 3. The first load: in kind 1 the table the box chose.
  ready_ = true;
  // The approval table loads through its table box, as choosing a table there would; every other
  // kind loads the report directly.
  if (approval) {
    lstReport_ItemChosen();
  } else {
    LoadReport(true);
  }

  // 4. Shown as a child of the host's main window.
  Show(ui::vbModeless, m_.MainForm ? &m_.MainForm->Form() : nullptr);
}

void frmContractReport::Form_Load() {
  SetCaption(InfoOf(kind_).caption);
  SetHelpContextID(InfoOf(kind_).helpContext);
  common::SetHelpFile(m_);
  cmdAgain.SetEnabled(false);
  // The window is found by the text of its handle; Form_Unload removes the same key.
  m_.Windows[std::to_string(hWnd())] = this;
  // RegisterChild returns the object whose events ConnectMainControl subscribes to; without it the
  // window gets no menu events.
  mainControl_ = m_.clsSys->WindowManager().RegisterChild(*this);
  ConnectMainControl();
}

void frmContractReport::ConnectMainControl() {
  if (!mainControl_) return;
  host::MainControl& c = *mainControl_;
  // Each undo keeps a reference to an event inside mainControl_, so the undos must run before
  // mainControl_ is released, as Form_Unload does.
  auto on = [this](auto& event, auto handler) {
    int id = event.Connect(std::move(handler));
    disconnects_.push_back([&event, id] { event.Disconnect(id); });
  };
  on(c.ToolRefresh, [this] { Guarded([&] { LoadReport(false); }); });
  on(c.EditFilter, [this] { cmdFilter_Click(); });
  on(c.EditColumn, [this] { cmdColset_Click(); });
  on(c.FilePrint, [this] { cmdPrint_Click(); });
  // The host passes the index of the chosen item of the menu PopupReportMenu built from the same
  // table, so item i runs entry i.
  on(c.ListReportMenu, [this](int index) { RunCommand(ReportMenu(), index); });
  on(c.ChildActive, [this] { ChildActive(); });
}

// ---------------------------------------------------------------- activation, layout, closing

void frmContractReport::Form_Activate() {
  ChildActive();
}

// The host's menus as this window uses them; errors are ignored step by step.
void frmContractReport::ChildActive() {
  if (!m_.MainForm) return;
  host::MainWindow& main = *m_.MainForm;
  // Each step runs even when an earlier one fails.
  StepByStep({
      [&] { main.SetEditUnEnabled(); },
      [&] { main.mnuToolRefresh().SetEnabled(true); },
      [&] { main.mnuFilePrint().SetEnabled(true); },
      [&] { main.mnuFilePrintSetup().SetEnabled(false); },
      [&] { main.mnuEditFilter().SetEnabled(!SavedTableShown()); },
      [&] { main.mnuEditColumn().SetEnabled(!SavedTableShown()); },
      [&] { main.SetToolBar(); },
      [&] { common::SetHelpFile(m_); },
      [&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); },
      [&] {
        if (main.ActiveForm() != this) main.SetActiveForm(*this);
      },
  });
}

void frmContractReport::Form_Resize() {
  if (WindowState() == ui::vbMinimized) return;
  // A normal window of 8000 × 6000 twips becomes 8880 × 6000.
  if (WindowState() == ui::vbNormal && (Width() < kMinWidth || Height() < kMinHeight)) {
    Move(Left(), Top(), std::max(Width(), kMinWidth), std::max(Height(), kMinHeight));
    return;  // moving raises Resize again
  }
  const int w = ScaleWidth(), h = ScaleHeight();
  // The find row.
  lblFind.Move(120, 165, 850, 240);
  cmbFind.Move(980, 105, 2200, 300);
  lblContent.Move(3330, 165, 850, 240);
  // At a scale width of 10000, the box is 4790 wide and cmdAgain lies 9040 to 9840, leaving 160 to
  // the right edge; below 6410 the box keeps 1200 and cmdAgain moves past the edge.
  txtContent.Move(4190, 105, std::max(w - 4190 - 1020, 1200), 300);
  cmdAgain.Move(txtContent.Left() + txtContent.Width() + 60, 105, 800, 300);
  // The filter boxes of the kind, left to right.
  int x = 120;
  auto place = [&](ui::Label& label, ui::Control& box, int labelWidth, int boxWidth) {
    // Hidden boxes take no room, so the shown ones close up from the left with 180 twips between
    // pairs.
    if (!box.Visible()) return;
    label.Move(x, 585, labelWidth, 240);
    box.Move(x + labelWidth, 525, boxWidth, 300);
    x += labelWidth + boxWidth + 180;
  };
  if (kind_ == kApprovalTable) {
    place(lblReport, lstReport, 1100, 2600);
    place(lblEnd, detEnd, 950, 1300);
    place(lblUse, detUse, 1300, 1300);
  } else if (kind_ == kPlanDetail) {
    place(lblContract, lstContract, 750, 2000);
    place(lblJob, lstJob, 950, 3200);
  } else {
    place(lblEnd, detEnd, 950, 1300);
    place(lblJob, lstJob, 950, 3200);
    place(lblPay, lstPay, 750, 2000);
  }
  // The grid, and the row of buttons 435 twips above the bottom edge.
  const int buttonTop = h - kButtonRow;
  // The grid ends 75 twips above the buttons.
  picBook.Move(60, 945, std::max(w - 120, 0), std::max(buttonTop - 945 - 75, 0));
  int left = 120;
  for (ui::CommandButton* b : {&cmdFilter, &cmdColset, &cmdPrint, &cmdSave, &cmdDel}) {
    // Hidden buttons still take their width, so the row is the same in every kind: cmdColset is
    // 1300 wide, the others 1100, with 90 between them.
    b->Move(left, buttonTop, kButtonWidth + (b == &cmdColset ? 200 : 0), kButtonHeight);
    left += b->Width() + 90;
  }
  CmdGoto.Move(left, buttonTop, kButtonWidth, kButtonHeight);
}

void frmContractReport::Form_Unload(bool&) {
  // The handle is cleared only if no other approval table has replaced it.
  if (m_.ApprovalReportHandle == hWnd()) m_.ApprovalReportHandle = 0;
  StepByStep({
      [&] { SaveColumnWidths(); },
      [&] {
        if (listSet_) listSet_->Save();
      },
  });
  payNames_.clear();
  StepByStep({
      [&] {
        if (mainControl_) m_.clsSys->WindowManager().UnregisterChild(*this);
      },
      [&] { lstReport.ClearRefer(); },
  });
  // The subscriptions go after the host has dropped the child and before mainControl_ and the grid
  // are released, so no host event reaches a half-closed window.
  for (auto& undo : disconnects_) undo();
  disconnects_.clear();
  mainControl_.reset();
  ClearReport();
  mGrid.reset();
  listSet_.reset();
  m_.Windows.erase(std::to_string(hWnd()));
}

// ---------------------------------------------------------------- sort and find

// Choosing a column sorts by it; the same column again turns the order round.
void frmContractReport::cmbFind_Click() {
  if (!ready_) return;
  const int index = cmbFind.ListIndex();
  // The first pick of a column sorts ascending, the same column picked again while ascending sorts
  // descending, and any other pick sorts ascending again.
  sortSuffix_ = index == lastSortCol_ && sortSuffix_.empty() ? " Desc" : "";
  sortDirection_ = sortSuffix_.empty() ? 1 : 2;
  Guarded([&] { LoadReport(false); });
  // The reload moves the current row, so the find box is refreshed for it.
  if (mGrid) mGrid_AfterRowChange(mGrid->Row());
}

void frmContractReport::txtContent_KeyDown(int& keyCode, int&) {
  // Deleting or backspacing must not search again, so the Change that follows the key is skipped.
  if (keyCode == ui::vbKeyDelete || keyCode == ui::vbKeyBack) skipFind_ = true;
}

void frmContractReport::txtContent_Change() {
  // Writes made by mGrid_AfterRowChange set findSync_ and never start a search.
  if (findSync_) return;
  if (skipFind_) {
    skipFind_ = false;
    return;
  }
  if (txtContent.Text().empty()) return;
  Guarded([&] { Find(1); });
}

void frmContractReport::cmdAgain_Click() {
  // The search starts one record past the last hit, so it reaches the next hit in the sorted rows.
  Guarded([&] { Find(foundRecord_ + 1); });
}

// Bisects records low to records in the find column and keeps the earliest hit it meets; the
// narrowing assumes the rows ascend in that column.
bool frmContractReport::Find(int low) {
  const int col = cmbFind.ListIndex();
  const int records = Records();
  if (!rs_ || !mGrid || col < 0 || col >= rs_->ColumnCount() || records == 0) {
    cmdAgain.SetEnabled(false);
    return false;
  }
  const std::string type = ColumnType(col);
  const bool numeric = type == "INTEGER" || type == "LONG" || type == "DOUBLE";
  // What the user typed: when the row's value was written after it with the rest selected, the part
  // left of the cursor.
  std::string text = txtContent.Text();
  const int cursor = txtContent.SelStart();
  // With "ABC123" shown, the cursor at 3 and 3 characters selected, the search uses "ABC".
  if (cursor > 0 && cursor + txtContent.SelLength() == static_cast<int>(common::Len(text)))
    text = common::Left(text, static_cast<std::size_t>(cursor));
  const double wanted = common::ToNumber(text);
  auto value = [&](int record) {
    rs_->SetAbsolutePosition(record);
    const sql::Value v = rs_->Get(col);
    return v.IsNull() ? std::string() : v.AsText();
  };
  auto hits = [&](const std::string& v) {
    // Numeric columns must equal the typed number; text columns must start with the typed text.
    return numeric ? common::ToNumber(v) == wanted : v.rfind(text, 0) == 0;
  };
  const int first = std::max(low, 1);
  int high = records, hit = 0;
  low = first;
  while (low <= high) {
    const int p = low + (high - low) / 2;
    const std::string v = value(p);
    if (hits(v)) {
      // Within the first ten records the earliest hit is found by stepping back one record at a
      // time; further down the loop keeps narrowing instead, since a hit leaves below false and
      // pulls high down.
      if (p < 10 && p > first) {
        // Near the top the first of the hitting records is looked for record by record.
        int q = p;
        while (q > first && hits(value(q - 1))) --q;
        hit = q;
        break;
      }
      hit = p;
    }
    const bool below = numeric ? common::ToNumber(v) < wanted : v.compare(text) < 0;
    // With fewer than three records left, the bounds step by one so the loop ends.
    if (high - low < 2) {
      if (below)
        ++low;
      else
        --high;
    } else if (below) {
      low = p;
    } else {
      high = p;
    }
  }
  if (hit == 0) {
    cmdAgain.SetEnabled(false);
    return false;
  }
  // Record r is on grid row r + 1 because of the two header rows.
  const int row = hit + 1;
  foundRecord_ = hit;
  // Setting the current row again raises no row change, so the find box is refreshed directly.
  if (mGrid->Row() == row)
    mGrid_AfterRowChange(row);
  else
    mGrid->SetRow(row);
  cmdAgain.SetEnabled(true);
  return true;
}

// The find box shows the current row's value in the find column, the cursor kept and the rest selected.
void frmContractReport::mGrid_AfterRowChange(int row) {
  FlagDuring sync(findSync_, true);
  const int col = cmbFind.ListIndex();
  std::string text;
  // row - 1 is the record; header rows and rows past the records leave the box empty.
  if (rs_ && col >= 0 && col < rs_->ColumnCount() && row >= kFirstDataRow && row - 1 <= Records()) {
    Guarded([&] {
      rs_->SetAbsolutePosition(row - 1);
      const sql::Value v = rs_->Get(col);
      if (!v.IsNull()) text = base::TrimSpace(v.AsText());
    });
  }
  // The cursor stays where the user typed, and the rest of the value is selected so the next key
  // replaces it.
  const int cursor = std::min(txtContent.SelStart(), static_cast<int>(common::Len(text)));
  txtContent.SetText(text);
  txtContent.SetSelStart(cursor);
  txtContent.SetSelLength(static_cast<int>(common::Len(text)) - cursor);
}

// ---------------------------------------------------------------- the grid under the mouse

void frmContractReport::picBook_MouseDown(int, int, int x, int y) {
  // DblClick carries no position, so the last press is kept for it and for Drilldown.
  mouseX_ = x, mouseY_ = y;
}

void frmContractReport::picBook_MouseUp(int button, int, int x, int y) {
  // x and y are relative to picBook; adding its position places the menu in the form's
  // coordinates.
  if (button == ui::vbRightButton && mGrid) PopupReportMenu(picBook.Left() + x, picBook.Top() + y);
}

// A double click on a header (or anywhere while there is no data row) sorts by that column; on a data row
// it opens the report of the row.
void frmContractReport::picBook_DblClick() {
  if (!mGrid) return;
  host::HitInfo hit;
  int row = -1;
  Guarded([&] {
    hit = mGrid->HitTest(static_cast<float>(mouseX_), static_cast<float>(mouseY_));
    // Right of the last column the row is that of the first column.
    row = hit.Row >= 0 ? hit.Row : mGrid->HitTest(15.0f, static_cast<float>(mouseY_)).Row;
  });
  // Without data, a double click anywhere chooses a sort column, as one on either header row does.
  if (Records() == 0 || (row >= 0 && row < kFirstDataRow)) {
    Guarded([&] { ChooseColumnAt(static_cast<float>(mouseX_), static_cast<float>(mouseY_)); });
    return;
  }
  // Only a click on a cell of a data row drills down; right of the last column nothing happens.
  if (hit.Row >= kFirstDataRow) Drilldown();
}

void frmContractReport::ChooseColumnAt(float x, float y) {
  host::HitInfo hit = mGrid->HitTest(x, y);
  int col = hit.Col;
  const int cols = DataCols();
  if (cols <= 0) return;
  // A click beyond the data columns takes the last shown one, skipping hidden columns from the
  // right.
  if (col < 0 || col >= cols) {
    // Right of the last column: the last one shown.
    col = cols - 1;
    while (col > 0 && mGrid->ColumnHidden(col)) --col;
  }
  // The column already sorted by is sorted again through cmbFind_Click, which turns the order
  // round.
  if (col == lastSortCol_) {
    cmbFind_Click();
    return;
  }
  const std::string header = HeaderText(col);
  // The header must match an item of cmbFind exactly; a header with no match changes nothing.
  for (int i = 0; i < cmbFind.ListCount(); ++i) {
    if (cmbFind.List(i) == header) {
      cmbFind.SetListIndex(i);
      return;
    }
  }
}

// "关联": the report of the current row in a window of its own.
void frmContractReport::Drilldown() {
  // CmdGoto is disabled for funds, payment and plan detail, so only the approval table and the
  // contract summary drill down.
  if (!mGrid || Records() == 0 || !CmdGoto.Enabled()) return;
  const int row = mGrid->Row();
  if (row < kFirstDataRow) return;
  const int cols = mGrid->Cols();
  auto id = [&](int col) -> std::int32_t {
    const sql::Value v = mGrid->CellValue(row, col);
    return v.IsNull() ? 0 : static_cast<std::int32_t>(common::ToNumber(v.AsText()));
  };
  // The last three grid columns hold the row's IDs, given to the new window as project, order and
  // payer.
  const std::int32_t id1 = id(cols - 3), id2 = id(cols - 2);
  std::int32_t id3 = id(cols - 1);
  int kind = 0;
  if (kind_ == kApprovalTable) {
    host::HitInfo hit;
    Guarded([&] { hit = mGrid->HitTest(static_cast<float>(mouseX_), static_cast<float>(mouseY_)); });
    const int col = hit.Col;
    if (col < 0 || col >= DataCols()) return;
    const std::string header = mGrid->CellText(0, col);
    // In the approval table the column under the last mouse press chooses the report: contract
    // amounts open the contract summary, approved amounts the funds detail, a payer column the
    // payment detail.
    if (header.rfind("合同金额", 0) == 0) {
      kind = kContractSummary;
    } else if (header.rfind("批复金额", 0) == 0) {
      kind = kFundsDetail;
    } else if (IsPayerColumn(col)) {
      // The payer's name is in the second header row; its 合计 column opens the detail for every
      // payer (ID 0).
      const std::string name = WithoutArrow(mGrid->CellText(1, col));
      if (name == "合计") {
        id3 = 0;
      } else {
        sql::Resultset rs = common::Conn(m_).OpenResultset(
            "Select * From PayCustomer Where strPayCustomerName='" + common::SqlText(name) + "'");
        // A name with no PayCustomer row opens nothing.
        if (rs.Eof()) return;
        id3 = static_cast<std::int32_t>(rs.Get("lngPayCustomerID").AsInt());
      }
      kind = kPaymentDetail;
    }
  } else if (kind_ == kContractSummary) {
    kind = kPlanDetail;
  }
  if (kind == 0) return;
  // ShowReport takes these by reference, so copies are passed.
  std::int32_t pay = id3, rt = kind;
  // The new window gets both date boxes' texts; a kind that shows no end or use date still
  // receives them.
  pool_.New()->ShowReport(detEnd.Text(), detUse.Text(), id1, id2, pay, rt);
}

// ---------------------------------------------------------------- the boxes

void frmContractReport::BoxChosen() {
  if (!ready_) return;
  Guarded([&] { LoadReport(false); });
}

void frmContractReport::DateGotFocus(ui::Calendar& box) {
  dateOnFocus_ = box.Text();
}

void frmContractReport::DateLostFocus(ui::Calendar& box) {
  if (!IsLoaded() || !ready_) return;
  ui::Calendar& other = &box == &detEnd ? detUse : detEnd;
  // The end date may not be later than the use date, compared as texts; moving straight to the
  // other date box is allowed so the pair can be fixed.
  if (kind_ == kApprovalTable && ActiveControl() != &other && detEnd.Text() > detUse.Text()) {
    Msg("截止日期不能大于预计用款日期!", ui::vbInformation, Caption());
    box.SetFocus();
    return;
  }
  // Only a changed, non-empty date reloads; the new text becomes the base for the next change.
  if (box.Text() != dateOnFocus_ && !box.Text().empty()) {
    dateOnFocus_ = box.Text();
    Guarded([&] { LoadReport(false); });
  }
}

// ---------------------------------------------------------------- filter, columns, print

void frmContractReport::cmdFilter_Click() {
  if (!listSet_ || SavedTableShown()) return;
  bool ok = false;
  StepByStep({
      [&] {
        // A list the operator has never saved has no user list ID, so it is saved first to give
        // the filter dialog one.
        if (listSet_->UserListID() <= 0) listSet_->Save();
      },
      [&] { ok = m_.clsFilter->FilterDialog(listSet_->UserListID(), 1, "筛选"); },
  });
  if (!ok) return;
  {
    // The refilled boxes raise their choices with ready_ false, so the report is loaded once,
    // after all of them.
    FlagDuring filling(ready_, false);
    StepByStep({
        [&] {
          if (kind_ != kApprovalTable) FillProjectBox();
        },
        [&] {
          if (kind_ == kPaymentDetail) FillPayerBox();
        },
        [&] {
          if (kind_ == kPlanDetail) FillContractBox();
        },
    });
  }
  Guarded([&] { LoadReport(false); });
}

void frmContractReport::cmdColset_Click() {
  if (!listSet_ || SavedTableShown()) return;
  bool changed = false;
  StepByStep({
      [&] {
        if (listSet_->UserListID() <= 0) listSet_->Save();
      },
      [&] { changed = listSet_->ColumnDialog(listSet_->ListNumber()); },
  });
  // A column change reloads the way the first load does.
  if (changed) Guarded([&] { LoadReport(true); });
}

void frmContractReport::cmdPrint_Click() {
  if (!mGrid || !rs_) return;
  // The sort mark of the first header that carries one is not printed; it comes back afterwards.
  int markRow = -1, markCol = -1;
  std::string full;
  // Only the first header cell carrying an arrow loses it; the search stops at that column.
  for (int c = 0; c < mGrid->Cols() && markCol < 0; ++c) {
    for (int r = 0; r < kFirstDataRow; ++r) {
      const std::string text = mGrid->CellText(r, c);
      if (text.find(kArrowUp) != std::string::npos || text.find(kArrowDown) != std::string::npos) {
        markRow = r, markCol = c, full = text;
        mGrid->SetCellText(r, c, WithoutArrow(text));
        break;
      }
    }
  }
  // Chr(1) separates the title's parts and Chr(2) the subtitle's.
  const std::string sep1 = common::Chr(1), sep2 = common::Chr(2);
  std::string subtitle;
  const std::string end = "截止日期：" + detEnd.Text();
  switch (kind_) {
    case kApprovalTable:
      subtitle = end + sep2 + "预计用款日期：" + detUse.Text();
      break;
    case kContractSummary:
    case kFundsDetail:
      subtitle = end + sep2 + "在建工程：" + lstJob.Text();
      break;
    case kPaymentDetail:
      subtitle = end + sep2 + "在建工程：" + lstJob.Text() + sep2 + "付款方：" + lstPay.Text();
      break;
    case kPlanDetail:
      subtitle = "在建工程：" + lstJob.Text() + sep2 + "合同号：" + lstContract.Text();
      break;
  }
  // The arrow is put back whether printing succeeds or throws; an error still reaches the caller.
  auto restore = [&] {
    if (markCol >= 0) mGrid->SetCellText(markRow, markCol, full);
  };
  try {
    std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
    printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
    std::int32_t report = kPrintReport;
    const std::string title = Caption() + sep1 + m_.clsBase->UnitName() + sep1 +
                              m_.clsBase->Operator().OperatorName() + sep1 + subtitle;
    printer->Print(common::Conn(m_), *rs_, mGrid->PrintLayout(), report, title, "");
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// ---------------------------------------------------------------- the context menu

CommandTable frmContractReport::ReportMenu() {
  // Filter and column settings are offered only while no saved table is shown, matching the host's
  // menus in ChildActive.
  auto notSaved = [this] { return !SavedTableShown(); };
  return {
      {"筛选(&F)", notSaved, [this] { cmdFilter_Click(); }},
      {"栏目设置(&M)", notSaved, [this] { cmdColset_Click(); }},
      {"关联(&L)", [this] { return CmdGoto.Enabled(); }, [this] { Drilldown(); }},
      {"打印(&P)", [] { return true; }, [this] { cmdPrint_Click(); }},
  };
}

void frmContractReport::PopupReportMenu(int x, int y) {
  if (!m_.MainForm) return;
  host::MainWindow& main = *m_.MainForm;
  const CommandTable table = ReportMenu();
  StepByStep({
      [&] {
        ui::MenuArray& menu = main.mnuListReportMenu();
        // Items above the first are unloaded and loaded anew, so the menu has exactly as many
        // items as the table.
        menu.UnloadAbove(0);
        for (int i = 1; i < static_cast<int>(table.size()); ++i) menu.Load(i);
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
          menu[i].SetCaption(table[i].caption);
          menu[i].SetEnabled(table[i].enabled());
          menu[i].SetVisible(i != 2);  // 关联 stays hidden, as its button
        }
      },
      [&] { main.mnuEditFilter().SetEnabled(!SavedTableShown()); },
      [&] { main.mnuEditColumn().SetEnabled(!SavedTableShown()); },
      [&] { main.mnuFilePrint().SetEnabled(true); },
  });
  PopupMenu(main.mnuListReport(), x, y);
}

}  // namespace items
