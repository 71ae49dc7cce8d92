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

constexpr std::string_view kArrowUp = "↑";
constexpr std::string_view kArrowDown = "↓";

// Runs one step of a handler; an error ends that step only, the handler goes on with the next.
template <class F>
void Ignore(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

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
  const char* captions[5] = {"编辑", "固资标准(R)", "决算处理(P)", "完工转固(F)", "取消决算(U)"};
  for (int i = 0; i < 5; ++i) {
    cmdEAR[i].SetCaption(captions[i]);
    cmdEAR[i].Move(150 + i * 1200, 5700, 1100, 360);
  }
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
  Ignore([&] { mclsListGrid->SaveLayout(); });
  ReloadList();
}

void frmProjectItemList::sstPagesTab(int page) {
  if (!IsLoaded()) LoadForm();
  if (!IsLoaded()) return;
  sstPages.SetTab(page);
}

// ---------------------------------------------------------------- loading and closing

bool frmProjectItemList::LoadStep(const std::function<void()>& step) {
  for (;;) {
    try {
      step();
      return true;
    } catch (const std::exception& error) {
      int leave = 1;
      try {
        leave = m_.clsBaseClass->HandleError(error);
      } catch (const std::exception&) {
      }
      if (leave != 0) return false;
    }
  }
}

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
      [&] {
        bool editable = m_.clsBase->Organization().BusinessEditable();
        for (auto& button : cmdEAR) button.SetEnabled(editable);
      },
      [&] {
        mblnLoaded = false;
        FillFindKinds();
        mblnLoaded = true;
      },
      [&] {
        host::ListGrid& grid = *mclsListGrid;
        grid.SetPageCount(2);
        grid.View().Clear();
        grid.SetCurrentPage(0);
        grid.SetShowAll(false);
        LoadPage(0);
        sstPages.SetTab(0);
        settingShowAll_ = true;
        chkShowall.SetValue(ui::vbUnchecked);
        settingShowAll_ = false;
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
    if (!LoadStep(step)) {
      loading_ = false;
      if (wait) Ignore([&] { wait->Unload(); });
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
  Ignore([&] {
    if (mclsListGrid && mclsListGrid->ListSet().UserListID() > 0) mclsListGrid->SaveLayout();
  });
  mclsListGrid.reset();
  Ignore([&] {
    if (mclsMainControl) m_.clsSys->WindowManager().UnregisterChild(*this);
  });
  DisconnectMainControl();
  mclsMainControl.reset();
  mblnLoaded = false;
}

// ---------------------------------------------------------------- activation, keys, layout

void frmProjectItemList::Form_Activate() {
  if (activating_ || !Ready()) return;
  activating_ = true;
  Ignore([&] { common::SetHelpFile(m_); });
  Ignore([&] {
    if (m_.MainForm->ActiveForm() != this) m_.MainForm->SetActiveForm(*this);
  });
  Ignore([&] { mclsMainControl_ChildActive(); });
  Ignore([&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); });
  if (mintActivate > 1) Ignore([&] { ReloadList(); });
  ++mintActivate;
  Ignore([&] { pctDataGrid.SetFocus(); });
  Ignore([&] { UpdateMenus(); });
  if (WindowState() == ui::vbMinimized) Ignore([&] { SetWindowState(ui::vbNormal); });
  activating_ = false;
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
    Ignore([&] {
      if (ui::Control* active = ActiveControl()) common::SendKey(m_, active->hWnd(), ui::vbKeyTab);
    });
  }
}

void frmProjectItemList::Form_Resize() {
  if (resizing_) return;
  resizing_ = true;
  if (WindowState() == ui::vbMinimized) Ignore([&] { SetWindowState(ui::vbNormal); });
  if (WindowState() == ui::vbNormal) {
    Ignore([&] {
      if (Width() <= 7300) SetWidth(7300);
    });
    Ignore([&] {
      if (Height() <= 3500) SetHeight(3500);
    });
  }
  const int w = ScaleWidth(), h = ScaleHeight();
  Ignore([&] { sstPages.Move(50, 600, w - 100, h - 1100); });
  Ignore([&] {
    pctDataGrid.Move(150, sstPages.Top() + 450, sstPages.Width() - 230,
                     sstPages.Height() - sstPages.TabHeight() - 300);
  });
  Ignore([&] {
    int y = txtFind.Top() + txtFind.Height() + 130;
    fraLine.SetPoints(50, y, 50 + sstPages.Width(), y);
    fraLine.Move(50, y, sstPages.Width(), 15);
  });
  Ignore([&] {
    txtFind.SetWidth(w - txtFind.Left() - 50 - cmdAgain.Width() - 15);
    cmdAgain.Move(txtFind.Left() + txtFind.Width() + 15, txtFind.Top());
  });
  Ignore([&] {
    int top = h - cmdEAR[0].Height() - 50;
    for (auto& button : cmdEAR) button.SetTop(top);
    chkShowall.Move(w - chkShowall.Width() - 50, top);
  });
  resizing_ = false;
}

// ---------------------------------------------------------------- pages

void frmProjectItemList::sstPages_Click(int previousTab) {
  if (loading_ || !Ready()) return;
  OpenPage(Page());
}

void frmProjectItemList::OpenPage(int page) {
  if (!Ready()) return;
  host::ListGrid& grid = *mclsListGrid;
  settingShowAll_ = true;
  Ignore([&] {
    if (page == 0) {
      chkShowall.SetValue(ui::vbUnchecked);
      chkShowall.SetEnabled(false);
      grid.SetShowAll(false);
    } else {
      chkShowall.SetValue(mintShowAll);
      chkShowall.SetEnabled(true);
      grid.SetShowAll(mintShowAll == ui::vbChecked);
    }
  });
  settingShowAll_ = false;
  Ignore([&] { grid.SaveLayout(); });
  Ignore([&] { grid.SetCurrentPage(page); });
  Ignore([&] { grid.ListSet().SetListID(mlngListID[page]); });
  mblnLoaded = false;
  Ignore([&] { FillFindKinds(); });
  mblnLoaded = true;
  ReloadList();
}

void frmProjectItemList::ReloadList() {
  if (!Ready()) return;
  host::ListGrid& grid = *mclsListGrid;
  Ignore([&] { grid.View().Clear(); });
  Ignore([&] { LoadPage(Page()); });
  Ignore([&] { grid.Refresh(); });
  Ignore([&] {
    if (Page() == 1 && grid.ShowAll()) {
      int pixels = kMarkColumnWidth / ui::Screen::TwipsPerPixelX();
      if (grid.View().ColumnWidth(1) < pixels) grid.View().SetColumnWidth(1, pixels);
    }
  });
  Ignore([&] { grid.View().Redraw(); });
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

void frmProjectItemList::SetFindText(const std::string& text) {
  mblnFindSync = false;
  Ignore([&] { txtFind.SetText(text); });
  mblnFindSync = true;
}

// ---------------------------------------------------------------- find row

void frmProjectItemList::cboFindKind_Click() {
  if (!mblnLoaded || !Ready()) return;
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  int field = SortableField(cboFindKind.Text());
  if (field == 0) return;
  Ignore([&] {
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
  });
  ReloadList();
  Ignore([&] {
    host::ListView& view = grid.View();
    if (view.Row() > view.Rows() - 1) view.SetRow(view.Rows() - 1);
  });
  Ignore([&] {
    CurrentID();
    ShowSortValue();
  });
}

void frmProjectItemList::txtFind_Change() {
  Ignore([&] { cmdAgain.SetEnabled(true); });
  if (mblnFindSync && Ready()) Ignore([&] { mclsListGrid->FindText(txtFind.Text()); });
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
  Ignore([&] {
    host::ListView& view = mclsListGrid->View();
    int row = view.Row();
    if (row >= view.Rows() - 1) return;
    std::string next = view.CellText(row + 1, mclsListGrid->SortColumn() + 1);
    if (base::IsBlank(next) || common::Like(next, txtFind.Text() + "*")) {
      view.SetRow(row + 1);
      moved = true;
    }
  });
  if (!moved) Ignore([&] { cmdAgain.SetEnabled(false); });
}

void frmProjectItemList::chkShowall_Click() {
  if (settingShowAll_ || loading_ || !Ready() || Page() != 1) return;
  mintShowAll = chkShowall.Value();
  Ignore([&] { mclsListGrid->SetShowAll(mintShowAll == ui::vbChecked); });
  ReloadList();
}

void frmProjectItemList::SortFromCaption(int col) {
  host::ListGrid& grid = *mclsListGrid;
  host::ListView& view = grid.View();
  Ignore([&] { grid.SaveLayout(); });
  std::string caption = WithoutArrow(view.CellText(0, col));
  int item = cboFindKind.FindItem(caption);
  if (item < 0) return;
  int sortCol = grid.SortColumn() + 1;
  if (col != sortCol) Ignore([&] { view.SetCellText(0, sortCol, WithoutArrow(view.CellText(0, sortCol))); });
  cboFindKind.ChooseItem(item);
}

// ---------------------------------------------------------------- the list under the mouse and keys

void frmProjectItemList::pctDataGrid_MouseDown(int button, int shift, int x, int y) {
  mouseX_ = x, mouseY_ = y;
  if (!Ready()) return;
  Ignore([&] {
    CurrentID();
    ShowSortValue();
  });
  UpdateMenus();
}

void frmProjectItemList::pctDataGrid_MouseMove(int button, int shift, int x, int y) {
  mouseX_ = x, mouseY_ = y;
  if (!Ready()) return;
  Ignore([&] {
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
  Ignore([&] { hit = mclsListGrid->View().HitTest(static_cast<float>(x), static_cast<float>(y)); });
  if (hit.Col != 1 || hit.Row < 1 || hit.Area == host::HitArea::Header || hit.Area == host::HitArea::Nothing)
    return;
  {
    Hourglass hourglass;
    std::string mark;
    Ignore([&] { mark = base::Trim(mclsListGrid->View().CellText(hit.Row, 1)); });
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
  Ignore(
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
  bool detail = false;
  Ignore([&] {
    BuildContextMenu();
    UpdateContextMenu();
    detail = m_.MainForm->mnuListEditMenu()[5].Enabled();
  });
  if (detail) mclsMainControl_ListEditMenu(5);
}

void frmProjectItemList::pctDataGrid_KeyDown(int& keyCode, int& shift) {
  if (!Ready()) return;
  if (keyCode != ui::vbKeyUp && keyCode != ui::vbKeyDown && keyCode != ui::vbKeyLeft &&
      keyCode != ui::vbKeyRight)
    return;
  Ignore([&] {
    host::ListView& view = mclsListGrid->View();
    if (view.Row() == 0 && view.Rows() > 1) view.SetRow(1);
  });
  Ignore([&] {
    CurrentID();
    ShowSortValue();
  });
}

void frmProjectItemList::Form_MouseUp(int button, int shift, int x, int y) {
  if (button == ui::vbRightButton && Ready() && m_.MainForm->ActiveForm() == this)
    PopupContextMenu(true, x, y);
}

// ---------------------------------------------------------------- buttons

void frmProjectItemList::cmdEAR_Click(int index) {
  if (!Ready()) return;
  switch (index) {
    case 0:
      PopupContextMenu(false, cmdEAR[0].Left(), cmdEAR[0].Top() + cmdEAR[0].Height());
      break;
    case 1:
      if (common::CanEditModule(m_, kRightStandard)) Ignore([&] { m_.Self->frmProjectStandard_ShowMe(); });
      break;
    case 2:
      RunFinal();
      break;
    case 3:
      if (common::CanEditModule(m_, kRightToFixed))
        Ignore([&] { m_.Self->frmProjectItemList_FinishToFixed(); });
      break;
    case 4:
      RunFinalCancel();
      break;
  }
}

void frmProjectItemList::RunFinal() {
  if (!common::CanEditModule(m_, kRightFinal)) return;
  Ignore([&] { m_.Self->frmFinal_Final(); });
  ReloadList();
}

void frmProjectItemList::RunFinalCancel() {
  if (!common::CanEditModule(m_, kRightCancel)) return;
  Ignore([&] { m_.Self->frmFinalCancel_FinalCancel(); });
  ReloadList();
}

void frmProjectItemList::OpenItemCard(std::int32_t id) {
  {
    Hourglass hourglass;
    Ignore([&] { m_.Self->frmProjectItemPropertiy_ShowMe(id); });
  }
  if (Ready()) Ignore([&] { mclsListGrid->View().Redraw(); });
}

// ---------------------------------------------------------------- menus

void frmProjectItemList::UpdateMenus() {
  if (!Ready()) return;
  host::MainWindow& main = *m_.MainForm;
  bool current = false;
  Ignore([&] { current = RowIsCurrent(); });
  Ignore([&] {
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
  });
  Ignore([&] {
    for (ui::Menu* item : {&main.mnuEditColumn(), &main.mnuEditFilter(), &main.mnuFilePrint(),
                           &main.mnuToolRefresh(), &main.mnuFilePrintSetup()})
      item->SetEnabled(true);
    main.mnuEditEdit().SetCaption("修改(&E)");
    main.mnuEditNew().SetCaption("新增(&N)");
    main.mnuEditDel().SetCaption("删除(&D)");
    main.mnuEditShowAll().SetCaption("全部显示(&W)");
  });
  Ignore([&] {
    if (Records() == 0) {
      SetFindText("");
      cmdAgain.SetEnabled(false);
    } else if (current) {
      CurrentID();
      ShowSortValue();
    }
  });
  Ignore([&] { main.SetToolBar(); });
}

void frmProjectItemList::BuildContextMenu() {
  host::MainWindow& main = *m_.MainForm;
  ui::MenuArray& menu = main.mnuListEditMenu();
  menu.UnloadAbove(0);
  auto at = [&](int index) -> ui::Menu& { return index == 0 ? menu[0] : menu.Load(index); };
  auto copy = [&](int index, ui::Menu& source, const char* caption) {
    ui::Menu& item = at(index);
    common::CopyMenu(m_, source, item);
    if (caption) item.SetCaption(caption);
  };
  auto item = [&](int index, const char* caption) {
    ui::Menu& entry = at(index);
    entry.SetCaption(caption);
    entry.SetChecked(false);
    entry.SetVisible(true);
  };
  auto separator = [&](int index) { copy(index, main.mnuEditBar2(), nullptr); };
  if (Page() == 0) {
    copy(0, main.mnuEditEdit(), "修改(&E)");
    item(1, "新增(&N)");
    copy(2, main.mnuEditDel(), "删除(&D)");
    separator(3);
    item(4, "平衡检查(&K)");
    separator(5);
    item(6, "固资标准(&R)");
    item(7, "决算处理(&P)");
    item(8, "完工转固(&F)");
    item(9, "取消决算(&U)");
    separator(10);
    copy(11, main.mnuEditFilter(), nullptr);
    copy(12, main.mnuEditColumn(), nullptr);
    separator(13);
    copy(14, main.mnuToolRefresh(), nullptr);
    copy(15, main.mnuFilePrint(), nullptr);
  } else {
    item(0, "引入工程决算项目(&A)");
    separator(1);
    item(2, "工程属性(&K)");
    item(3, "分摊属性(&S)");
    separator(4);
    item(5, "资产明细(&D)");
    item(6, "平衡检查(&V)");
    separator(7);
    copy(8, main.mnuEditFilter(), nullptr);
    copy(9, main.mnuEditColumn(), nullptr);
    separator(10);
    copy(11, main.mnuToolRefresh(), nullptr);
    copy(12, main.mnuFilePrint(), nullptr);
  }
}

void frmProjectItemList::UpdateContextMenu() {
  ui::MenuArray& menu = m_.MainForm->mnuListEditMenu();
  auto enable = [&](int index, bool enabled) {
    if (menu.Exists(index)) menu[index].SetEnabled(enabled);
  };
  bool current = false;
  Ignore([&] { current = RowIsCurrent(); });
  const bool business = m_.clsBase->Organization().BusinessEditable();
  if (Page() == 0) {
    enable(0, current && mblnEditable);
    enable(2, current && mblnEditable);
    enable(1, mblnEditable);
    for (int index : {4, 6, 7, 8, 9}) enable(index, business);
    return;
  }
  bool leaf = false, readFailed = false;
  int projectType = 0;
  std::int32_t id = 0;
  Ignore([&] { id = current ? CurrentID() : 0; });
  if (current && id > 0) {
    try {
      ReadItemKind(id, leaf, projectType);
    } catch (const std::exception&) {
      readFailed = true;
    }
  }
  enable(0, business);
  bool card = current && mblnEditable && (projectType == 1 || projectType == 2);
  bool detail = current && leaf && (projectType == 2 || projectType == 3) && business;
  if (readFailed) card = detail = true;
  enable(2, card);
  enable(3, current && leaf && business);
  enable(5, detail);
  for (int index : {6, 8, 9}) enable(index, business);
}

void frmProjectItemList::PopupContextMenu(bool rightButton, int x, int y) {
  Ignore([&] { mlngCurrentID = CurrentID(); });
  Ignore([&] { BuildContextMenu(); });
  UpdateMenus();
  Ignore([&] { UpdateContextMenu(); });
  mblnOpenCard = false;
  PopupMenu(m_.MainForm->mnuListEdit(), x, y);
  // The item card is opened here, once the menu is gone; it edits final-account items, so it takes their
  // right whichever way the menu was opened.
  if (mblnOpenCard && common::CanEditModule(m_, kRightItems)) OpenItemCard(mlngCurrentID);
  mblnOpenCard = false;
}

// ---------------------------------------------------------------- MainControl commands

void frmProjectItemList::mclsMainControl_EditNew() {
  if (!Ready() || Page() != 0) return;
  Ignore([&] { common::NewCard(m_, kBuildCostCard, host::CardArgs{}); });
  Ignore([&] { mclsListGrid->View().Redraw(); });
}

void frmProjectItemList::mclsMainControl_EditEdit() {
  // Page 1 lists final-account items, whose IDs are no construction-cost cards.
  if (!Ready() || Page() != 0) return;
  SetEnabled(false);
  std::int32_t id = 0;
  Ignore([&] { id = CurrentID(); });
  Ignore([&] { common::EditCard(m_, kBuildCostCard, id); });
  SetEnabled(true);
  Ignore([&] { mclsListGrid->View().Redraw(); });
  mclsMainControl_ToolRefresh();
}

void frmProjectItemList::mclsMainControl_EditDel() {
  if (!Ready() || Page() != 0) return;
  std::int32_t id = 0;
  Ignore([&] { id = CurrentID(); });
  bool deleted = false;
  Ignore([&] { deleted = common::DeleteCard(m_, kBuildCostCard, id, 0); });
  if (deleted) ReloadList();
}

void frmProjectItemList::mclsMainControl_EditColumn() {
  if (!Ready()) return;
  Hourglass hourglass;
  host::ListGrid& grid = *mclsListGrid;
  std::string text = txtFind.Text();
  int sortColumn = grid.SortColumn();
  bool changed = false;
  Ignore([&] { changed = grid.ListSet().ColumnDialog(mlngListID[Page()]); });
  if (!changed) return;
  OpenPage(Page());
  if (grid.SortColumn() == sortColumn) Ignore([&] { txtFind.SetText(text); });
}

void frmProjectItemList::mclsMainControl_EditFilter() {
  if (!Ready()) return;
  Hourglass hourglass;
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  std::string text = txtFind.Text();
  Ignore([&] {
    if (set.UserListID() <= 0) set.Save();
  });
  bool ok = false;
  Ignore([&] { ok = m_.clsFilter->FilterDialog(set.UserListID(), 1, "筛选"); });
  if (!ok) return;
  Ignore([&] { set.ReloadConditions(); });
  Ignore([&] { grid.SaveLayout(); });
  ReloadList();
  UpdateMenus();
  Ignore([&] { txtFind.SetText(text); });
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
  Ignore([&] {
    caption = view.CellText(0, sortCol);
    view.SetCellText(0, sortCol, WithoutArrow(caption));
  });
  Ignore([&] {
    std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
    printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
    std::int32_t report = kPrintReports[page];
    printer->Print(common::Conn(m_), grid.PageRecordset(page), view.PrintLayout(), report, PrintTitle(), "");
  });
  Ignore([&] {
    if (!caption.empty()) view.SetCellText(0, sortCol, caption);
  });
}

void frmProjectItemList::mclsMainControl_FilePrintSetup() {
  if (!Ready()) return;
  const int page = Page();
  if (page != 0 && page != 1) return;
  Ignore([&] {
    std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
    printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
    printer->PrintSetup(common::Conn(m_), mclsListGrid->View().PrintLayout(), kPrintReports[page],
                        PrintTitle());
  });
}

void frmProjectItemList::mclsMainControl_ChildActive() {
  Ignore([&] { common::SetHelpFile(m_); });
  Ignore([&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); });
  UpdateMenus();
}

void frmProjectItemList::mclsMainControl_ListEditMenu(int index) {
  if (!Ready()) return;
  host::ListSet& set = mclsListGrid->ListSet();
  // The operator's first use stores the list settings, with the current period as date condition.
  Ignore([&] {
    if (set.UserListID() <= 0) {
      set.Save();
      common::AddPeriodCondition(m_, set.UserListID(), kPeriodViewField);
    }
  });
  Ignore([&] { mlngCurrentID = CurrentID(); });
  const std::int32_t id = mlngCurrentID;
  facade::_ProjectClass& project = *m_.Self;
  auto can = [&](int right) { return common::CanEditModule(m_, right); };
  auto reload = [&] {
    Hourglass hourglass;
    ReloadList();
  };
  if (Page() == 0) {
    switch (index) {
      case 0:
        if (can(kRightBuildCost)) {
          mclsMainControl_EditEdit();
          Ignore([&] { mclsListGrid->View().Redraw(); });
        }
        break;
      case 1:
        if (can(kRightBuildCost)) {
          mclsMainControl_EditNew();
          ReloadList();
        }
        break;
      case 2:
        if (can(kRightBuildCost)) {
          mclsMainControl_EditDel();
          ReloadList();
        }
        break;
      case 4: {
        Hourglass hourglass;
        Ignore([&] { project.frmProjectCheckBalance_ShowMe(); });
        break;
      }
      case 6:
        if (can(kRightStandard)) Ignore([&] { project.frmProjectStandard_ShowMe(); });
        break;
      case 7:
        RunFinal();
        break;
      case 8:
        if (can(kRightToFixed)) Ignore([&] { project.frmProjectItemList_FinishToFixed(); });
        break;
      case 9:
        RunFinalCancel();
        break;
      case 11:
        mclsMainControl_EditFilter();
        break;
      case 12:
        mclsMainControl_EditColumn();
        break;
      case 14:
        reload();
        break;
      case 15:
        mclsMainControl_FilePrint();
        break;
    }
    return;
  }
  switch (index) {
    case 0:
      if (can(kRightItems)) {
        Ignore([&] { project.frmProjectIn_ShowMe(); });
        ReloadList();
      }
      break;
    case 2:
      mblnOpenCard = true;
      break;
    case 3:
      if (can(kRightItems)) Ignore([&] { ItemApportion(id); });
      break;
    case 5:
      if (can(kRightItems)) {
        Hourglass hourglass;
        Ignore([&] { project.frmProjFixedDetail_ShowMe(id); });
      }
      break;
    case 6:
      Ignore([&] { project.frmProjFixedCheckBalance_ShowMe(); });
      break;
    case 8:
      mclsMainControl_EditFilter();
      break;
    case 9:
      mclsMainControl_EditColumn();
      break;
    case 11:
      reload();
      break;
    case 12:
      mclsMainControl_FilePrint();
      break;
  }
}

}  // namespace items
