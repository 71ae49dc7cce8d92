#include "items/frmProjectItemList.h"

#include <exception>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Rights.h"
#include "common/Sql.h"
#include "common/VbText.h"
#include "facade/KpProjectClass.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/FilterService.h"
#include "host/HitInfo.h"
#include "host/ListFactory.h"
#include "host/ListGrid.h"
#include "host/ListPrinter.h"
#include "host/ListSet.h"
#include "host/ListView.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "host/Organization.h"
#include "host/PrintRights.h"
#include "host/RightService.h"
#include "host/SysService.h"
#include "host/WaitWindow.h"
#include "host/WindowManager.h"
#include "sql/Resultset.h"
#include "ui/Keys.h"
#include "ui/Menu.h"
#include "ui/Screen.h"

namespace items {
namespace {

// Module function indexes of the rights the list checks (CanEditModule).
constexpr int kRightBuildCost = 6;  // construction-cost items
constexpr int kRightItems = 7;      // final-account items
constexpr int kRightStandard = 8;   // fixed-asset standard
constexpr int kRightFinal = 11;     // final accounts
constexpr int kRightToFixed = 12;   // transfer to fixed assets
constexpr int kRightCancel = 13;    // cancelling final accounts

constexpr int kBuildCostCard = 130;  // the host's card of construction-cost items
constexpr int kPeriodViewField = 9975;
constexpr int kMarkColumnWidth = 800;  // twips: the "决算" column when every item shows

constexpr const char* kPageTitles[2] = {"建设成本项目列表", "工程决算项目列表"};
constexpr std::int32_t kPrintReports[2] = {3471, 3472};
// The context-menu entry a double-click on page 1 stands for.
constexpr const char* kAssetDetailCaption = "资产明细(&D)";

constexpr std::string_view kArrowUp = "↑";
constexpr std::string_view kArrowDown = "↓";

// The hourglass while a command runs.
class Hourglass {
 public:
  Hourglass() { ui::Screen::SetMousePointer(ui::vbHourglass); }
  ~Hourglass() { ui::Screen::SetMousePointer(ui::vbDefault); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

// A caption less the sort arrow the list grid puts at its end.
std::string WithoutArrow(std::string_view caption) {
  for (std::string_view arrow : {kArrowUp, kArrowDown})
    if (caption.ends_with(arrow)) return std::string(caption.substr(0, caption.size() - arrow.size()));
  return std::string(caption);
}

template <class... A>
std::function<void()> Connect(host::Event<A...>& event, typename host::Event<A...>::Handler handler) {
  int id = event.Connect(std::move(handler));
  return [&event, id] { event.Disconnect(id); };
}

}  // namespace

// Menu, list and mouse handlers ignore errors step by step: a failing step is dropped and the next one
// runs, so the list stays usable (StepByStep, Guarded).

frmProjectItemList::frmProjectItemList(common::Module& module) : ui::Form("frmProjectItemList"), m_(module) {
  // The window as designed; Form_Resize lays it out to its size.
  SetCaption("工程决算列表");
  Move(0, 0, 9600, 6600);
  SetKeyPreview(true);
  lblFindKind.SetCaption("查找(&B)");
  lblFindKind.Move(150, 165, 850, 240);
  cboFindKind.SetStyle(ui::vbComboDropdownList);
  cboFindKind.Move(1000, 105, 2000, 300);
  lblFind.SetCaption("内容(&C)");
  lblFind.Move(3200, 165, 850, 240);
  txtFind.Move(4050, 105, 3500, 300);
  cmdAgain.SetCaption("下一个");
  cmdAgain.Move(7565, 105, 800, 300);
  cmdAgain.SetEnabled(false);
  fraLine.SetPoints(50, 535, 9430, 535);
  sstPages.SetTabs(2);
  sstPages.SetTabCaption(0, "建设成本项目");
  sstPages.SetTabCaption(1, "工程决算项目");
  sstPages.SetTabHeight(350);
  pctDataGrid.SetBorderStyle(0);
  chkShowall.SetCaption("全部显示");
  chkShowall.SetEnabled(false);
  SetCaptions(cmdEAR, ButtonCommands());
  for (int i = 0; i < 5; ++i) cmdEAR[i].Move(150 + i * 1200, 5700, 1100, 360);
  chkShowall.Move(8100, 5730, 1200, 300);

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Deactivate.Connect([this] { Form_Deactivate(); });
  Resize.Connect([this] { Form_Resize(); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  KeyDown.Connect([this](int& keyCode, int& shift) { Form_KeyDown(keyCode, shift); });
  MouseUp.Connect([this](int button, int shift, int x, int y) { Form_MouseUp(button, shift, x, y); });
  sstPages.Click.Connect([this](int previousTab) { sstPages_Click(previousTab); });
  cboFindKind.Click.Connect([this] { cboFindKind_Click(); });
  txtFind.Change.Connect([this] { txtFind_Change(); });
  txtFind.KeyDown.Connect([this](int& keyCode, int& shift) { txtFind_KeyDown(keyCode, shift); });
  cmdAgain.Click.Connect([this] { cmdAgain_Click(); });
  chkShowall.Click.Connect([this] { chkShowall_Click(); });
  for (auto& button : cmdEAR) button.Click.Connect([this, &button] { cmdEAR_Click(button.Index()); });
  pctDataGrid.MouseDown.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseDown(button, shift, x, y); });
  pctDataGrid.MouseMove.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseMove(button, shift, x, y); });
  pctDataGrid.MouseUp.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseUp(button, shift, x, y); });
  pctDataGrid.DblClick.Connect([this] { pctDataGrid_DblClick(); });
  pctDataGrid.KeyDown.Connect([this](int& keyCode, int& shift) { pctDataGrid_KeyDown(keyCode, shift); });
}

frmProjectItemList::~frmProjectItemList() {
  // No host calls here: the host may be gone already. Only our own connections are undone.
  DisconnectMainControl();
}

// ---------------------------------------------------------------- public members

void frmProjectItemList::ShowMe() {
  Show(ui::vbModeless, &m_.MainForm->Form());
  ZOrder(0);
}

void frmProjectItemList::mclsMainControl_ToolRefresh() {
  if (!Ready()) return;
  Hourglass hourglass;
  Guarded([&] { mclsListGrid->SaveLayout(); });
  ReloadList();
}

void frmProjectItemList::sstPagesTab(int page) {
  if (!IsLoaded()) LoadForm();
  if (!IsLoaded()) return;
  sstPages.SetTab(page);
}

// ---------------------------------------------------------------- loading and closing

// Each step runs under the host's error handler; when the host gives up on one, the window closes.
void frmProjectItemList::Form_Load() {
  loading_ = true;
  host::WaitWindow* wait = nullptr;
  const std::function<void()> steps[] = {
      [&] {
        wait = &m_.clsBaseClass->WaitWindow();
        wait->PleaseWait();
        mintActivate = 0;
      },
      [&] {
        SetHelpContextID(94001);
        mintShowAll = ui::vbUnchecked;
        mblnEditable = m_.clsBase->Organization().BusinessEditable();
        SetCaption("工程决算列表");
        mlngListID[0] = 1261;
        mlngListID[1] = 1262;
        mblnFindSync = true;
        mblnOpenCard = false;
        mlngCurrentID = 0;
      },
      [&] {
        ui::Picture cursor;
        if (common::LoadHostPicture(m_, cursor, 101, 2)) pctDataGrid.SetMouseIcon(cursor);
      },
      [&] {
        mclsListGrid = m_.clsBaseClass->Lists().NewListGrid();
        mclsListGrid->AttachWindow(pctDataGrid);
        mclsListGrid->ListSet().SetListMode(0);
        mclsListGrid->ListSet().SetListID(mlngListID[0]);
      },
      [&] { SetEnabledStates(cmdEAR, ButtonCommands()); },
      [&] {
        FlagDuring filling(mblnLoaded, false);
        FillFindKinds();
      },
      [&] {
        host::ListGrid& grid = *mclsListGrid;
        grid.SetPageCount(2);
        grid.View().Clear();
        grid.SetCurrentPage(0);
        grid.SetShowAll(false);
        LoadPage(0);
        sstPages.SetTab(0);
        {
          FlagDuring setting(settingShowAll_, true);
          chkShowall.SetValue(ui::vbUnchecked);
        }
        chkShowall.SetEnabled(false);
        grid.Refresh();
      },
      [&] {
        if (!mclsMainControl) {
          mclsMainControl = m_.clsSys->WindowManager().RegisterChild(*this);
          ConnectMainControl();
        }
      },
      [&] {
        if (wait) wait->Unload();
        mintActivate = 1;
      },
  };
  for (const auto& step : steps) {
    if (!RetryStep(m_, step)) {
      loading_ = false;
      if (wait) Guarded([&] { wait->Unload(); });
      UnloadForm();
      return;
    }
  }
  loading_ = false;
}

void frmProjectItemList::ConnectMainControl() {
  DisconnectMainControl();
  host::MainControl& c = *mclsMainControl;
  controlDisconnects_ = {
      Connect(c.ToolRefresh, [this] { mclsMainControl_ToolRefresh(); }),
      Connect(c.EditNew, [this] { mclsMainControl_EditNew(); }),
      Connect(c.EditEdit, [this] { mclsMainControl_EditEdit(); }),
      Connect(c.EditDel, [this] { mclsMainControl_EditDel(); }),
      Connect(c.EditFilter, [this] { mclsMainControl_EditFilter(); }),
      Connect(c.EditColumn, [this] { mclsMainControl_EditColumn(); }),
      Connect(c.EditShowAll, [this] { mclsMainControl_EditShowAll(); }),
      Connect(c.FilePrint, [this] { mclsMainControl_FilePrint(); }),
      Connect(c.FilePrintSetup, [this] { mclsMainControl_FilePrintSetup(); }),
      Connect(c.ChildActive, [this] { mclsMainControl_ChildActive(); }),
      Connect(c.ListEditMenu, [this](int index) { mclsMainControl_ListEditMenu(index); }),
  };
}

void frmProjectItemList::DisconnectMainControl() {
  for (auto& undo : controlDisconnects_) undo();
  controlDisconnects_.clear();
}

void frmProjectItemList::Form_Unload(bool& cancel) {
  StepByStep({
      [&] {
        if (mclsListGrid && mclsListGrid->ListSet().UserListID() > 0) mclsListGrid->SaveLayout();
      },
      [&] { mclsListGrid.reset(); },
      [&] {
        if (mclsMainControl) m_.clsSys->WindowManager().UnregisterChild(*this);
      },
  });
  DisconnectMainControl();
  mclsMainControl.reset();
  mblnLoaded = false;
}

// ---------------------------------------------------------------- activation, keys, layout

void frmProjectItemList::Form_Activate() {
  if (activating_ || !Ready()) return;
  FlagDuring activating(activating_, true);
  StepByStep({
      [&] { common::SetHelpFile(m_); },
      [&] {
        if (m_.MainForm->ActiveForm() != this) m_.MainForm->SetActiveForm(*this);
      },
      [&] { mclsMainControl_ChildActive(); },
      [&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); },
      [&] {
        if (mintActivate > 1) ReloadList();
      },
  });
  ++mintActivate;
  StepByStep({
      [&] { pctDataGrid.SetFocus(); },
      [&] { UpdateMenus(); },
      [&] {
        if (WindowState() == ui::vbMinimized) SetWindowState(ui::vbNormal);
      },
  });
}

void frmProjectItemList::Form_Deactivate() {
  if (mintActivate < 4)
    ++mintActivate;
  else
    --mintActivate;
}

void frmProjectItemList::Form_KeyDown(int& keyCode, int& shift) {
  if (keyCode == ui::vbKeyEscape) {
    keyCode = 0;
    UnloadForm();
  } else if (keyCode == ui::vbKeyReturn && shift == 0) {
    keyCode = 0;
    Guarded([&] {
      if (ui::Control* active = ActiveControl()) common::SendKey(m_, active->hWnd(), ui::vbKeyTab);
    });
  }
}

void frmProjectItemList::Form_Resize() {
  if (resizing_) return;
  FlagDuring resizing(resizing_, true);
  StepByStep({
      [&] {
        if (WindowState() == ui::vbMinimized) SetWindowState(ui::vbNormal);
      },
      [&] {
        if (WindowState() == ui::vbNormal && Width() <= 7300) SetWidth(7300);
      },
      [&] {
        if (WindowState() == ui::vbNormal && Height() <= 3500) SetHeight(3500);
      },
  });
  const int w = ScaleWidth(), h = ScaleHeight();
  StepByStep({
      [&] { sstPages.Move(50, 600, w - 100, h - 1100); },
      [&] {
        pctDataGrid.Move(150, sstPages.Top() + 450, sstPages.Width() - 230,
                         sstPages.Height() - sstPages.TabHeight() - 300);
      },
      [&] {
        int y = txtFind.Top() + txtFind.Height() + 130;
        fraLine.SetPoints(50, y, 50 + sstPages.Width(), y);
        fraLine.Move(50, y, sstPages.Width(), 15);
      },
      [&] {
        txtFind.SetWidth(w - txtFind.Left() - 50 - cmdAgain.Width() - 15);
        cmdAgain.Move(txtFind.Left() + txtFind.Width() + 15, txtFind.Top());
      },
      [&] {
        int top = h - cmdEAR[0].Height() - 50;
        for (auto& button : cmdEAR) button.SetTop(top);
        chkShowall.Move(w - chkShowall.Width() - 50, top);
      },
  });
}

// ---------------------------------------------------------------- pages

void frmProjectItemList::sstPages_Click(int previousTab) {
  if (loading_ || !Ready()) return;
  OpenPage(Page());
}

void frmProjectItemList::OpenPage(int page) {
  if (!Ready()) return;
  host::ListGrid& grid = *mclsListGrid;
  StepByStep({
      [&] {
        FlagDuring setting(settingShowAll_, true);
        if (page == 0) {
          chkShowall.SetValue(ui::vbUnchecked);
          chkShowall.SetEnabled(false);
          grid.SetShowAll(false);
        } else {
          chkShowall.SetValue(mintShowAll);
          chkShowall.SetEnabled(true);
          grid.SetShowAll(mintShowAll == ui::vbChecked);
        }
      },
      [&] { grid.SaveLayout(); },
      [&] { grid.SetCurrentPage(page); },
      [&] { grid.ListSet().SetListID(mlngListID[page]); },
      [&] {
        FlagDuring filling(mblnLoaded, false);
        FillFindKinds();
      },
  });
  ReloadList();
}

void frmProjectItemList::ReloadList() {
  if (!Ready()) return;
  host::ListGrid& grid = *mclsListGrid;
  StepByStep({
      [&] { grid.View().Clear(); },
      [&] { LoadPage(Page()); },
      [&] { grid.Refresh(); },
      [&] {
        if (Page() == 1 && grid.ShowAll()) {
          int pixels = kMarkColumnWidth / ui::Screen::TwipsPerPixelX();
          if (grid.View().ColumnWidth(1) < pixels) grid.View().SetColumnWidth(1, pixels);
        }
      },
      [&] { grid.View().Redraw(); },
  });
  UpdateMenus();
}

void frmProjectItemList::FillFindKinds() {
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  cboFindKind.Clear();
  int sortField = 0, sortOrder = 1, selected = 0, firstField = 0;
  for (int k = 1; k <= set.FieldCount(); ++k) {
    if (!set.FieldSortable(k)) continue;
    cboFindKind.AddItem(set.FieldCaption(k));
    int item = cboFindKind.NewIndex();
    std::string type = base::Upper(set.FieldType(k));
    bool number = type == "INTEGER" || type == "LONG" || type == "DOUBLE";
    cboFindKind.SetItemData(item, number ? 1 : set.FieldSize(k) + 10);
    if (firstField == 0) firstField = k;
    if (sortField == 0 && set.FieldSortOrder(k) != 0) {
      sortField = k;
      sortOrder = set.FieldSortOrder(k) == 2 ? 2 : 1;
      selected = item;
    }
  }
  // Without a stored sort order the list sorts by the first find kind, the one the box shows.
  if (sortField == 0) sortField = firstField;
  grid.SetSortColumn(sortField);
  grid.SetSortField(sortField > 0 ? set.FieldCaption(sortField) : std::string());
  grid.SetSortOrder(sortOrder);
  if (cboFindKind.ListCount() > 0) cboFindKind.SetListIndex(selected);
}

int frmProjectItemList::SortableField(const std::string& caption) {
  host::ListSet& set = mclsListGrid->ListSet();
  for (int k = 1; k <= set.FieldCount(); ++k)
    if (set.FieldSortable(k) && set.FieldCaption(k) == caption) return k;
  return 0;
}

sql::Resultset* frmProjectItemList::PageResultset() {
  if (!Ready()) return nullptr;
  return &mclsListGrid->PageRecordset(Page());
}

int frmProjectItemList::Records() {
  sql::Resultset* rs = PageResultset();
  return rs && rs->IsOpen() ? rs->RowCount() : 0;
}

bool frmProjectItemList::RowIsCurrent() {
  if (!Ready()) return false;
  host::ListView& view = mclsListGrid->View();
  int row = view.Row();
  return view.Rows() > 1 && row >= 1 && row <= Records();
}

std::int32_t frmProjectItemList::CurrentID() {
  int records = Records();
  if (records == 0) return 0;
  host::ListView& view = mclsListGrid->View();
  int row = view.Row();
  if (row < 1) row = 1;
  if (row > records) row = records;
  if (row != view.Row()) view.SetRow(row);
  sql::Resultset& rs = *PageResultset();
  rs.SetAbsolutePosition(row);
  const sql::Value& id = rs.Get(0);
  return base::IsBlank(id.AsText()) ? 0 : static_cast<std::int32_t>(id.AsInt());
}

void frmProjectItemList::ShowSortValue() {
  sql::Resultset* rs = PageResultset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return;
  int col = mclsListGrid->SortColumn() + 1;
  if (col < 0 || col >= rs->ColumnCount()) return;
  SetFindText(rs->Get(col).AsText());
}

void frmProjectItemList::SyncFindText() {
  Guarded([&] {
    CurrentID();
    ShowSortValue();
  });
}

void frmProjectItemList::SetFindText(const std::string& text) {
  FlagDuring quiet(mblnFindSync, false);
  Guarded([&] { txtFind.SetText(text); });
}

// ---------------------------------------------------------------- find row

void frmProjectItemList::cboFindKind_Click() {
  if (!mblnLoaded || !Ready()) return;
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  int field = SortableField(cboFindKind.Text());
  if (field == 0) return;
  StepByStep({
      [&] {
        if (field == grid.SortColumn()) {
          int order = grid.SortOrder() == 1 ? 2 : 1;
          grid.SetSortOrder(order);
          set.SetFieldSortOrder(field, order);
        } else {
          int old = grid.SortColumn();
          if (old >= 1 && old <= set.FieldCount()) set.SetFieldSortOrder(old, 0);
          set.SetFieldSortOrder(field, 1);
          grid.SetSortColumn(field);
          grid.SetSortField(set.FieldCaption(field));
          grid.SetSortOrder(1);
        }
      },
      [&] { ReloadList(); },
      [&] {
        host::ListView& view = grid.View();
        if (view.Row() > view.Rows() - 1) view.SetRow(view.Rows() - 1);
      },
      [&] { SyncFindText(); },
  });
}

void frmProjectItemList::txtFind_Change() {
  StepByStep({
      [&] { cmdAgain.SetEnabled(true); },
      [&] {
        if (mblnFindSync && Ready()) mclsListGrid->FindText(txtFind.Text());
      },
  });
}

void frmProjectItemList::txtFind_KeyDown(int& keyCode, int& shift) {
  // Backspace takes one more character off the typed prefix: the selection grows one to the left first.
  if (keyCode != ui::vbKeyBack || txtFind.SelStart() == 0) return;
  int start = txtFind.SelStart(), length = txtFind.SelLength();
  txtFind.SetSelStart(start - 1);
  txtFind.SetSelLength(length + 1);
}

void frmProjectItemList::cmdAgain_Click() {
  if (!Ready()) return;
  bool moved = false;
  StepByStep({
      [&] {
        host::ListView& view = mclsListGrid->View();
        int row = view.Row();
        if (row >= view.Rows() - 1) return;
        std::string next = view.CellText(row + 1, mclsListGrid->SortColumn() + 1);
        if (base::IsBlank(next) || common::Like(next, txtFind.Text() + "*")) {
          view.SetRow(row + 1);
          moved = true;
        }
      },
      [&] {
        if (!moved) cmdAgain.SetEnabled(false);
      },
  });
}

void frmProjectItemList::chkShowall_Click() {
  if (settingShowAll_ || loading_ || !Ready() || Page() != 1) return;
  mintShowAll = chkShowall.Value();
  Guarded([&] { mclsListGrid->SetShowAll(mintShowAll == ui::vbChecked); });
  ReloadList();
}

void frmProjectItemList::SortFromCaption(int col) {
  host::ListGrid& grid = *mclsListGrid;
  host::ListView& view = grid.View();
  Guarded([&] { grid.SaveLayout(); });
  std::string caption = WithoutArrow(view.CellText(0, col));
  int item = cboFindKind.FindItem(caption);
  if (item < 0) return;
  int sortCol = grid.SortColumn() + 1;
  if (col != sortCol) Guarded([&] { view.SetCellText(0, sortCol, WithoutArrow(view.CellText(0, sortCol))); });
  cboFindKind.ChooseItem(item);
}

// ---------------------------------------------------------------- the list under the mouse and keys

void frmProjectItemList::pctDataGrid_MouseDown(int button, int shift, int x, int y) {
  mouseX_ = x, mouseY_ = y;
  if (!Ready()) return;
  SyncFindText();
  UpdateMenus();
}

void frmProjectItemList::pctDataGrid_MouseMove(int button, int shift, int x, int y) {
  mouseX_ = x, mouseY_ = y;
  if (!Ready()) return;
  Guarded([&] {
    host::HitInfo hit = mclsListGrid->View().HitTest(static_cast<float>(x), static_cast<float>(y));
    pctDataGrid.SetMousePointer(hit.Col == 1 ? ui::vbCustom : ui::vbDefault);
  });
}

void frmProjectItemList::pctDataGrid_MouseUp(int button, int shift, int x, int y) {
  mouseX_ = x, mouseY_ = y;
  if (!Ready()) return;
  if (button == ui::vbRightButton) {
    if (m_.MainForm->ActiveForm() == this)
      PopupContextMenu(true, pctDataGrid.Left() + x, pctDataGrid.Top() + y);
    return;
  }
  if (button != ui::vbLeftButton || Page() != 1 || chkShowall.Value() != ui::vbChecked) return;
  host::HitInfo hit;
  Guarded([&] { hit = mclsListGrid->View().HitTest(static_cast<float>(x), static_cast<float>(y)); });
  if (hit.Col != 1 || hit.Row < 1 || hit.Area == host::HitArea::Header || hit.Area == host::HitArea::Nothing)
    return;
  {
    Hourglass hourglass;
    std::string mark;
    Guarded([&] { mark = base::Trim(mclsListGrid->View().CellText(hit.Row, 1)); });
    if (mark.empty())
      RunFinal();
    else if (mark == "√")
      RunFinalCancel();
  }
  UpdateMenus();
}

void frmProjectItemList::pctDataGrid_DblClick() {
  if (!Ready()) return;
  host::HitInfo hit;
  Guarded(
      [&] { hit = mclsListGrid->View().HitTest(static_cast<float>(mouseX_), static_cast<float>(mouseY_)); });
  if (hit.Area == host::HitArea::Header) {
    if (hit.Col >= 2) SortFromCaption(hit.Col);
    return;
  }
  if (hit.Row < 1 || hit.Area == host::HitArea::Nothing) return;
  if (Page() == 0) {
    if (m_.MainForm->mnuEditEdit().Enabled()) mclsMainControl_EditEdit();
    return;
  }
  // Page 1: the asset detail, when the context menu would offer it.
  int detail = -1;
  Guarded([&] {
    BuildContextMenu();
    UpdateContextMenu();
    const std::vector<ContextEntry> menu = ContextMenu();
    for (int i = 0; i < static_cast<int>(menu.size()); ++i)
      if (menu[i].command.caption == kAssetDetailCaption && m_.MainForm->mnuListEditMenu()[i].Enabled())
        detail = i;
  });
  if (detail >= 0) mclsMainControl_ListEditMenu(detail);
}

void frmProjectItemList::pctDataGrid_KeyDown(int& keyCode, int& shift) {
  if (!Ready()) return;
  if (keyCode != ui::vbKeyUp && keyCode != ui::vbKeyDown && keyCode != ui::vbKeyLeft &&
      keyCode != ui::vbKeyRight)
    return;
  Guarded([&] {
    host::ListView& view = mclsListGrid->View();
    if (view.Row() == 0 && view.Rows() > 1) view.SetRow(1);
  });
  SyncFindText();
}

void frmProjectItemList::Form_MouseUp(int button, int shift, int x, int y) {
  if (button == ui::vbRightButton && Ready() && m_.MainForm->ActiveForm() == this)
    PopupContextMenu(true, x, y);
}

// ---------------------------------------------------------------- buttons and actions

// The five buttons are enabled only when the organization's business data could be changed at load.
CommandTable frmProjectItemList::ButtonCommands() {
  auto editable = [this] { return mblnEditable; };
  return {
      {"编辑", editable,
       [this] { PopupContextMenu(false, cmdEAR[0].Left(), cmdEAR[0].Top() + cmdEAR[0].Height()); }},
      {"固资标准(R)", editable, [this] { ShowStandard(); }},
      {"决算处理(P)", editable, [this] { RunFinal(); }},
      {"完工转固(F)", editable, [this] { RunToFixed(); }},
      {"取消决算(U)", editable, [this] { RunFinalCancel(); }},
  };
}

void frmProjectItemList::cmdEAR_Click(int index) {
  if (!Ready()) return;
  RunCommand(ButtonCommands(), index);
}

bool frmProjectItemList::Can(int right) {
  return common::CanEditModule(m_, right);
}

void frmProjectItemList::ShowStandard() {
  if (Can(kRightStandard)) Guarded([&] { m_.Self->frmProjectStandard_ShowMe(); });
}

void frmProjectItemList::RunFinal() {
  if (!Can(kRightFinal)) return;
  Guarded([&] { m_.Self->frmFinal_Final(); });
  ReloadList();
}

void frmProjectItemList::RunToFixed() {
  if (Can(kRightToFixed)) Guarded([&] { m_.Self->frmProjectItemList_FinishToFixed(); });
}

void frmProjectItemList::RunFinalCancel() {
  if (!Can(kRightCancel)) return;
  Guarded([&] { m_.Self->frmFinalCancel_FinalCancel(); });
  ReloadList();
}

void frmProjectItemList::ReloadWithHourglass() {
  Hourglass hourglass;
  ReloadList();
}

void frmProjectItemList::Redraw() {
  if (Ready()) Guarded([&] { mclsListGrid->View().Redraw(); });
}

void frmProjectItemList::OpenItemCard(std::int32_t id) {
  {
    Hourglass hourglass;
    Guarded([&] { m_.Self->frmProjectItemPropertiy_ShowMe(id); });
  }
  Redraw();
}

// ---------------------------------------------------------------- menus

void frmProjectItemList::UpdateMenus() {
  if (!Ready()) return;
  host::MainWindow& main = *m_.MainForm;
  bool current = false;
  StepByStep({
      [&] { current = RowIsCurrent(); },
      [&] {
        if (Page() == 0) {
          main.mnuEditEdit().SetEnabled(current && mblnEditable);
          main.mnuEditDel().SetEnabled(current && mblnEditable);
          main.mnuEditNew().SetEnabled(mblnEditable);
          main.mnuEditShowAll().SetChecked(false);
          main.mnuEditShowAll().SetEnabled(false);
        } else {
          main.mnuEditEdit().SetEnabled(false);
          main.mnuEditNew().SetEnabled(false);
          main.mnuEditDel().SetEnabled(false);
          main.mnuEditShowAll().SetChecked(chkShowall.Value() == ui::vbChecked);
          main.mnuEditShowAll().SetEnabled(chkShowall.Enabled());
        }
        main.mnuEditInActive().SetChecked(false);
        main.mnuEditInActive().SetEnabled(false);
        main.mnuEditInActive().SetVisible(false);
      },
      [&] {
        for (ui::Menu* item : {&main.mnuEditColumn(), &main.mnuEditFilter(), &main.mnuFilePrint(),
                               &main.mnuToolRefresh(), &main.mnuFilePrintSetup()})
          item->SetEnabled(true);
        main.mnuEditEdit().SetCaption("修改(&E)");
        main.mnuEditNew().SetCaption("新增(&N)");
        main.mnuEditDel().SetCaption("删除(&D)");
        main.mnuEditShowAll().SetCaption("全部显示(&W)");
      },
      [&] {
        if (Records() == 0) {
          SetFindText("");
          cmdAgain.SetEnabled(false);
        } else if (current) {
          CurrentID();
          ShowSortValue();
        }
      },
      [&] { main.SetToolBar(); },
  });
}

// The context menu of each page. Entries without `enabled` keep the state they were built with; the
// enabled states read menuFacts_, which UpdateContextMenu fills first.
std::vector<frmProjectItemList::ContextEntry> frmProjectItemList::ContextMenu() {
  host::MainWindow& main = *m_.MainForm;
  const MenuFacts& f = menuFacts_;
  auto item = [](const char* caption, std::function<bool()> enabled, std::function<void()> run) {
    return ContextEntry{{caption, std::move(enabled), std::move(run)}, nullptr};
  };
  auto copy = [](ui::Menu& source, const char* caption, std::function<bool()> enabled,
                 std::function<void()> run) {
    return ContextEntry{{caption, std::move(enabled), std::move(run)}, &source};
  };
  const ContextEntry separator{{}, &main.mnuEditBar2()};
  auto business = [&f] { return f.business; };
  auto filter = [this] { mclsMainControl_EditFilter(); };
  auto column = [this] { mclsMainControl_EditColumn(); };
  auto reload = [this] { ReloadWithHourglass(); };
  auto print = [this] { mclsMainControl_FilePrint(); };

  if (Page() == 0) {
    auto editRow = [this, &f] { return f.current && mblnEditable; };
    return {
        copy(main.mnuEditEdit(), "修改(&E)", editRow,
             [this] {
               if (!Can(kRightBuildCost)) return;
               mclsMainControl_EditEdit();
               Redraw();
             }),
        item(
            "新增(&N)", [this] { return mblnEditable; },
            [this] {
              if (!Can(kRightBuildCost)) return;
              mclsMainControl_EditNew();
              ReloadList();
            }),
        copy(main.mnuEditDel(), "删除(&D)", editRow,
             [this] {
               if (!Can(kRightBuildCost)) return;
               mclsMainControl_EditDel();
               ReloadList();
             }),
        separator,
        item("平衡检查(&K)", business,
             [this] {
               Hourglass hourglass;
               Guarded([&] { m_.Self->frmProjectCheckBalance_ShowMe(); });
             }),
        separator,
        item("固资标准(&R)", business, [this] { ShowStandard(); }),
        item("决算处理(&P)", business, [this] { RunFinal(); }),
        item("完工转固(&F)", business, [this] { RunToFixed(); }),
        item("取消决算(&U)", business, [this] { RunFinalCancel(); }),
        separator,
        copy(main.mnuEditFilter(), "", nullptr, filter),
        copy(main.mnuEditColumn(), "", nullptr, column),
        separator,
        copy(main.mnuToolRefresh(), "", nullptr, reload),
        copy(main.mnuFilePrint(), "", nullptr, print),
    };
  }
  // Page 1. A failed read of the item's kind leaves the card and the asset detail to the windows.
  return {
      item("引入工程决算项目(&A)", business,
           [this] {
             if (!Can(kRightItems)) return;
             Guarded([&] { m_.Self->frmProjectIn_ShowMe(); });
             ReloadList();
           }),
      separator,
      // The card opens where the menu was popped up, once the menu is gone.
      item(
          "工程属性(&K)",
          [this, &f] {
            return f.readFailed || (f.current && mblnEditable && (f.projectType == 1 || f.projectType == 2));
          },
          [this] { mblnOpenCard = true; }),
      item(
          "分摊属性(&S)", [&f] { return f.current && f.leaf && f.business; },
          [this] {
            if (Can(kRightItems)) Guarded([&] { ItemApportion(mlngCurrentID); });
          }),
      separator,
      item(
          kAssetDetailCaption,
          [&f] {
            return f.readFailed ||
                   (f.current && f.leaf && (f.projectType == 2 || f.projectType == 3) && f.business);
          },
          [this] {
            if (!Can(kRightItems)) return;
            Hourglass hourglass;
            Guarded([&] { m_.Self->frmProjFixedDetail_ShowMe(mlngCurrentID); });
          }),
      item("平衡检查(&V)", business,
           [this] { Guarded([&] { m_.Self->frmProjFixedCheckBalance_ShowMe(); }); }),
      separator,
      copy(main.mnuEditFilter(), "", business, filter),
      copy(main.mnuEditColumn(), "", business, column),
      separator,
      copy(main.mnuToolRefresh(), "", nullptr, reload),
      copy(main.mnuFilePrint(), "", nullptr, print),
  };
}

// Items 1 and up of the host's mnuListEditMenu are removed and built again from the page's table.
void frmProjectItemList::BuildContextMenu() {
  ui::MenuArray& menu = m_.MainForm->mnuListEditMenu();
  menu.UnloadAbove(0);
  const std::vector<ContextEntry> entries = ContextMenu();
  for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
    const ContextEntry& entry = entries[index];
    ui::Menu& target = index == 0 ? menu[0] : menu.Load(index);
    if (entry.copyOf) {
      common::CopyMenu(m_, *entry.copyOf, target);
      if (!entry.command.caption.empty()) target.SetCaption(entry.command.caption);
    } else {
      target.SetCaption(entry.command.caption);
      target.SetChecked(false);
      target.SetVisible(true);
    }
  }
}

void frmProjectItemList::UpdateContextMenu() {
  MenuFacts facts;
  Guarded([&] { facts.current = RowIsCurrent(); });
  facts.business = m_.clsBase->Organization().BusinessEditable();
  if (Page() == 1) {
    std::int32_t id = 0;
    Guarded([&] { id = facts.current ? CurrentID() : 0; });
    if (facts.current && id > 0) {
      try {
        ReadItemKind(id, facts.leaf, facts.projectType);
      } catch (const std::exception&) {
        facts.readFailed = true;
      }
    }
  }
  menuFacts_ = facts;
  ui::MenuArray& menu = m_.MainForm->mnuListEditMenu();
  const std::vector<ContextEntry> entries = ContextMenu();
  for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
    const Command& command = entries[index].command;
    if (command.enabled && menu.Exists(index)) menu[index].SetEnabled(command.enabled());
  }
}

void frmProjectItemList::PopupContextMenu(bool rightButton, int x, int y) {
  StepByStep({
      [&] { mlngCurrentID = CurrentID(); },
      [&] { BuildContextMenu(); },
      [&] { UpdateMenus(); },
      [&] { UpdateContextMenu(); },
  });
  mblnOpenCard = false;
  PopupMenu(m_.MainForm->mnuListEdit(), x, y);
  // The item card is opened here, once the menu is gone; it edits final-account items, so it takes their
  // right whichever way the menu was opened.
  if (mblnOpenCard && Can(kRightItems)) OpenItemCard(mlngCurrentID);
  mblnOpenCard = false;
}

// ---------------------------------------------------------------- MainControl commands

void frmProjectItemList::mclsMainControl_EditNew() {
  if (!Ready() || Page() != 0) return;
  Guarded([&] { common::NewCard(m_, kBuildCostCard, host::CardArgs{}); });
  Redraw();
}

void frmProjectItemList::mclsMainControl_EditEdit() {
  // Page 1 lists final-account items, whose IDs are no construction-cost cards.
  if (!Ready() || Page() != 0) return;
  SetEnabled(false);
  std::int32_t id = 0;
  StepByStep({
      [&] { id = CurrentID(); },
      [&] { common::EditCard(m_, kBuildCostCard, id); },
  });
  SetEnabled(true);
  Redraw();
  mclsMainControl_ToolRefresh();
}

void frmProjectItemList::mclsMainControl_EditDel() {
  if (!Ready() || Page() != 0) return;
  std::int32_t id = 0;
  bool deleted = false;
  StepByStep({
      [&] { id = CurrentID(); },
      [&] { deleted = common::DeleteCard(m_, kBuildCostCard, id, 0); },
  });
  if (deleted) ReloadList();
}

void frmProjectItemList::mclsMainControl_EditColumn() {
  if (!Ready()) return;
  Hourglass hourglass;
  host::ListGrid& grid = *mclsListGrid;
  std::string text = txtFind.Text();
  int sortColumn = grid.SortColumn();
  bool changed = false;
  Guarded([&] { changed = grid.ListSet().ColumnDialog(mlngListID[Page()]); });
  if (!changed) return;
  OpenPage(Page());
  if (grid.SortColumn() == sortColumn) Guarded([&] { txtFind.SetText(text); });
}

void frmProjectItemList::mclsMainControl_EditFilter() {
  if (!Ready()) return;
  Hourglass hourglass;
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  std::string text = txtFind.Text();
  bool ok = false;
  StepByStep({
      [&] {
        if (set.UserListID() <= 0) set.Save();
      },
      [&] { ok = m_.clsFilter->FilterDialog(set.UserListID(), 1, "筛选"); },
  });
  if (!ok) return;
  StepByStep({
      [&] { set.ReloadConditions(); },
      [&] { grid.SaveLayout(); },
      [&] { ReloadList(); },
      [&] { UpdateMenus(); },
      [&] { txtFind.SetText(text); },
  });
}

void frmProjectItemList::mclsMainControl_EditShowAll() {
  // The host's "全部显示" ticks the box as the user would; the box's click reloads.
  if (!Ready() || !chkShowall.Enabled()) return;
  chkShowall.SetValue(chkShowall.Value() == ui::vbChecked ? ui::vbUnchecked : ui::vbChecked);
}

std::string frmProjectItemList::PrintTitle() {
  return std::string(kPageTitles[Page()]) + common::Chr(1) + m_.clsBase->UnitName() + common::Chr(1) +
         m_.clsBase->Operator().OperatorName();
}

void frmProjectItemList::mclsMainControl_FilePrint() {
  if (!Ready()) return;
  ReloadList();
  const int page = Page();
  if (page != 0 && page != 1) return;
  host::ListGrid& grid = *mclsListGrid;
  host::ListView& view = grid.View();
  const int sortCol = grid.SortColumn() + 1;
  std::string caption;
  // The sort arrow is left out of the printed caption and put back afterwards.
  StepByStep({
      [&] {
        caption = view.CellText(0, sortCol);
        view.SetCellText(0, sortCol, WithoutArrow(caption));
      },
      [&] {
        std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
        printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
        std::int32_t report = kPrintReports[page];
        printer->Print(common::Conn(m_), grid.PageRecordset(page), view.PrintLayout(), report, PrintTitle(),
                       "");
      },
      [&] {
        if (!caption.empty()) view.SetCellText(0, sortCol, caption);
      },
  });
}

void frmProjectItemList::mclsMainControl_FilePrintSetup() {
  if (!Ready()) return;
  const int page = Page();
  if (page != 0 && page != 1) return;
  Guarded([&] {
    std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
    printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
    printer->PrintSetup(common::Conn(m_), mclsListGrid->View().PrintLayout(), kPrintReports[page],
                        PrintTitle());
  });
}

void frmProjectItemList::mclsMainControl_ChildActive() {
  StepByStep({
      [&] { common::SetHelpFile(m_); },
      [&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); },
      [&] { UpdateMenus(); },
  });
}

// A context-menu item: the page's table says what it does (a module right is tested where it needs one).
void frmProjectItemList::mclsMainControl_ListEditMenu(int index) {
  if (!Ready()) return;
  host::ListSet& set = mclsListGrid->ListSet();
  StepByStep({
      // The operator's first use stores the list settings, with the current period as date condition.
      [&] {
        if (set.UserListID() <= 0) {
          set.Save();
          common::AddPeriodCondition(m_, set.UserListID(), kPeriodViewField);
        }
      },
      [&] { mlngCurrentID = CurrentID(); },
  });
  const std::vector<ContextEntry> entries = ContextMenu();
  if (index >= 0 && index < static_cast<int>(entries.size()) && entries[index].command.run)
    entries[index].command.run();
}

}  // namespace items
