// The balance-check windows' common part: loading, the grid, sorting by header, printing, activation,
// layout and closing.
#include "apportion/CheckBalanceWindow.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/VbText.h"
#include "grid/Grid.h"
#include "grid/ListSet.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/ListFactory.h"
#include "host/ListPrinter.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "host/PrintRights.h"
#include "host/RightService.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "ui/Keys.h"
#include "ui/Screen.h"

namespace items {
namespace {

// The smallest size, in twips, a normal window may take; Form_Resize grows a smaller window back
// to it.
constexpr int kMinWidth = 6000;
constexpr int kMinHeight = 3000;
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 360;
constexpr int kPrintKind = 23;

}  // namespace

// Captions, tags and the first layout are set before the form loads, and Esc reaches cmdCancel
// through SetCancel. The grid is filled only in Form_Load.
CheckBalanceWindow::CheckBalanceWindow(common::Module& module, Kind kind)
    : ui::Form(kind.name), m_(module), kind_(std::move(kind)), gridHost_(module) {
  SetCaption(kind_.caption);
  Move(600, 600, kind_.width, kind_.height);
  msgAccount.SetSelectionMode(ui::flexSelectionByRow);
  cmdPrint.SetCaption("打印(&P)");
  cmdPrint.SetTag("1012");
  cmdCancel.SetCaption("关闭");
  cmdCancel.SetTag("1022");
  cmdCancel.SetCancel(true);
  Form_Resize();

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Resize.Connect([this] { Form_Resize(); });
  Unload.Connect([this](bool&) { Form_Unload(); });
  msgAccount.MouseUp.Connect(
      [this](int button, int shift, int x, int y) { msgAccount_MouseUp(button, shift, x, y); });
  cmdPrint.Click.Connect([this] { cmdPrint_Click(); });
  cmdCancel.Click.Connect([this] { UnloadForm(); });
}

CheckBalanceWindow::~CheckBalanceWindow() = default;

void CheckBalanceWindow::ShowMe() {
  try {
    // The main form is the owner when there is one; otherwise the window opens without an owner.
    ShowModal(m_.MainForm ? &m_.MainForm->Form() : nullptr);
  } catch (...) {
    // A window that failed while loading is closed; the error goes on to the caller.
    try {
      // Only a std::exception from unloading is swallowed here, so the load error rethrown below
      // is the one the caller sees.
      if (IsLoaded()) UnloadForm();
    } catch (const std::exception&) {
    }
    throw;
  }
}

// ---------------------------------------------------------------- loading and the grid

void CheckBalanceWindow::Form_Load() {
  SetHelpContextID(kind_.helpContext);
  // The registration's handle is kept until Form_Unload unregisters the window and drops it.
  mainControl_ = m_.clsSys->WindowManager().RegisterChild(*this);
  FillGrid();
}

void CheckBalanceWindow::FillGrid() {
  ui::FlexGrid& g = msgAccount;
  const std::vector<CheckColumn>& columns = *kind_.columns;
  const int cols = static_cast<int>(columns.size());
  // Redraw stays off while the grid is rebuilt, and it is turned back on along both the error path
  // and the normal path.
  g.SetRedraw(false);
  try {
    mclsGrid = std::make_unique<grid::Grid>(gridHost_);
    grid::Grid& cls = *mclsGrid;
    cls.SetGrid(&g);
    cls.SetForm(this);
    cls.ListSet().SetListID(grid::kNoStoredList);
    g.Clear();
    g.SetCols(cols);
    g.SetRows(1);
    g.SetFixedRows(1);
    cls.ListSet().SetFieldCount(cols - 1);
    for (int c = 0; c < cols; ++c) {
      g.SetTextMatrix(0, c, columns[c].title);
      g.SetColWidth(c, columns[c].width);
      g.SetColAlignment(c, columns[c].alignment);
    }

    // Each row must hold at least as many cells as there are columns, because cells are read by
    // index without a check.
    const std::vector<CheckRow> rows = kind_.rows(m_);
    // One extra row is added for the header at row 0; data start at row 1.
    g.SetRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < cols; ++c) g.SetTextMatrix(r + 1, c, rows[r][c]);
    // Number columns sort by value, so 90 comes before 100 rather than after it as it would as
    // text.
    for (int c : kind_.numberColumns) cls.SetColType(c, grid::colTypeNumber);
    cmdPrint.SetEnabled(!rows.empty());

    cls.SetupStyle();
    // The list settings carry no field types, so the engine aligns every column left: the window's own
    // alignments go back on.
    for (int c = 0; c < cols; ++c) g.SetColAlignment(c, columns[c].alignment);
    // Sorting by column 1 ascending here gives the same order that SortAsOpened gives.
    cls.SetColSort(1, true);
    cls.Sort(1, grid::sortAscending);
  } catch (...) {
    g.SetRedraw(true);
    throw;
  }
  g.SetRedraw(true);
}

// A header click on column 2 or further sorts by it, in the grid's present direction; the grid engine has
// already turned the direction round when the column was the sorted one.
void CheckBalanceWindow::msgAccount_MouseUp(int button, int, int, int) {
  // Only a left-button release on the header row of a loaded grid sorts.
  if (button != ui::vbLeftButton || !mclsGrid || msgAccount.MouseRow() != 0) return;
  const int c = msgAccount.MouseCol();
  // Columns 0 and 1 are ignored, as is a position past the last column.
  if (c < 2 || c >= msgAccount.Cols()) return;
  grid::Grid& cls = *mclsGrid;
  cls.SetColSort(c, true);
  cls.Sort(c, cls.SortedType() == grid::sortAscending ? grid::sortAscending : grid::sortDescending);
}

// ---------------------------------------------------------------- printing

void CheckBalanceWindow::cmdPrint_Click() {
  ui::FlexGrid& g = msgAccount;
  // The sort marks are not printed: they come off the captions, and the last one goes back afterwards.
  int markedCol = -1;
  std::string mark;
  // Every column is scanned. When several captions end in a mark, each is stripped and only the
  // last such column gets its mark back.
  for (int c = 0; c < g.Cols(); ++c) {
    const std::string caption = g.TextMatrix(0, c);
    for (std::string_view arrow : {grid::kArrowUp, grid::kArrowDown})
      if (caption.ends_with(arrow)) {
        markedCol = c;
        mark = arrow;
        g.SetTextMatrix(0, c, caption.substr(0, caption.size() - arrow.size()));
        break;
      }
  }
  const auto restore = [&] {
    if (markedCol >= 0) g.SetTextMatrix(0, markedCol, g.TextMatrix(0, markedCol) + mark);
  };
  // restore runs on both the failure path and the success path, so the caption gets its mark back
  // either way.
  try {
    std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
    printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
    // The title joins the window caption, the unit name and the operator name with Chr(1)
    // separators.
    const std::string title = Caption() + common::Chr(1) + m_.clsBase->UnitName() + common::Chr(1) +
                              m_.clsBase->Operator().OperatorName();
    printer->PrintGrid(common::Conn(m_), g, kPrintKind, title, "");
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// ---------------------------------------------------------------- activation, layout and closing

void CheckBalanceWindow::Form_Activate() {
  common::SetHelpFile(m_);
  m_.clsSys->ActivateChild(std::to_string(hWnd()));
  // A window pushed off screen sideways comes back to left 300: at Left -8000 and Width 6000 the
  // right edge is at -2000, below 0.
  if (Left() + Width() < 0 || Left() > ui::Screen::Width()) SetLeft(300);
}

void CheckBalanceWindow::Form_Resize() {
  if (WindowState() == ui::vbMinimized) return;
  // Only a normal window is held to the minimum; a maximised window is laid out at whatever size
  // it has.
  if (WindowState() == ui::vbNormal && (Width() < kMinWidth || Height() < kMinHeight)) {
    Move(Left(), Top(), std::max(Width(), kMinWidth), std::max(Height(), kMinHeight));
    return;  // moving raises Resize again
  }
  // Sizes are clamped at 0, so a window smaller than its margins gives an empty grid rather than a
  // negative size.
  const int gridWidth = std::max(0, Width() - kind_.gridWidthLess);
  const int gridHeight = std::max(0, Height() - kButtonHeight - kind_.gridHeightLess);
  msgAccount.Move(kind_.gridLeft, kind_.gridTop, gridWidth, gridHeight);
  const int buttonTop = kind_.gridTop + gridHeight + 90;
  // The two buttons sit side by side, about centred under the grid. With gridWidth 8000, print
  // starts at (8000 - 2200 + 120) / 2 = 2960 and close at 4060, each 1100 wide.
  const int printLeft = (gridWidth - 2 * kButtonWidth + 120) / 2;
  cmdPrint.Move(printLeft, buttonTop, kButtonWidth, kButtonHeight);
  cmdCancel.Move(printLeft + kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
}

void CheckBalanceWindow::Form_Unload() {
  m_.clsSys->WindowManager().UnregisterChild(*this);
  mainControl_.reset();
  // After this, CheckGrid returns nullptr until the window loads again.
  mclsGrid.reset();
}

}  // namespace items
