#include "items/ListWindowKit.h"

#include <string>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "common/VbText.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/FilterService.h"
#include "host/ListFactory.h"
#include "host/ListGrid.h"
#include "host/ListPrinter.h"
#include "host/ListSet.h"
#include "host/ListView.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "host/PrintRights.h"
#include "host/RightService.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "sql/Resultset.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/Menu.h"
#include "ui/PictureBox.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace items {
namespace {

constexpr std::string_view kArrowUp = "↑";
constexpr std::string_view kArrowDown = "↓";
constexpr int kPeriodViewField = 9975;  // the date field of the period condition

}  // namespace

Hourglass::Hourglass() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
}

Hourglass::~Hourglass() {
  ui::Screen::SetMousePointer(ui::vbDefault);
}

std::string WithoutArrow(std::string_view caption) {
  for (std::string_view arrow : {kArrowUp, kArrowDown})
    if (caption.ends_with(arrow)) return std::string(caption.substr(0, caption.size() - arrow.size()));
  return std::string(caption);
}

// Menu, list and mouse handlers ignore errors step by step: a failing step is dropped and the next one
// runs, so the list stays usable (StepByStep, Guarded).

ListWindowKit::ListWindowKit(common::Module& module, ListWindowOwner& owner, Controls controls)
    : m_(module), owner_(owner), c_(controls) {}

ListWindowKit::~ListWindowKit() {
  Disconnect();
}

void ListWindowKit::Disconnect() {
  for (auto& undo : disconnects_) undo();
  disconnects_.clear();
}

// ---------------------------------------------------------------- the list grid and the host

void ListWindowKit::LoadMarkCursor() {
  ui::Picture cursor;
  if (common::LoadHostPicture(m_, cursor, 101, 2)) c_.list.SetMouseIcon(cursor);
}

void ListWindowKit::CreateGrid(std::int32_t listNumber) {
  mclsListGrid = m_.clsBaseClass->Lists().NewListGrid();
  mclsListGrid->AttachWindow(c_.list);
  mclsListGrid->ListSet().SetListMode(0);
  mclsListGrid->ListSet().SetListID(listNumber);
}

void ListWindowKit::Register() {
  Disconnect();
  mclsMainControl = m_.clsSys->WindowManager().RegisterChild(c_.window);
}

// ---------------------------------------------------------------- rows

sql::Resultset* ListWindowKit::PageResultset() {
  if (!Ready()) return nullptr;
  return &mclsListGrid->PageRecordset(owner_.Page());
}

int ListWindowKit::Records() {
  sql::Resultset* rs = PageResultset();
  return rs && rs->IsOpen() ? rs->RowCount() : 0;
}

bool ListWindowKit::RowIsCurrent() {
  if (!Ready()) return false;
  host::ListView& view = mclsListGrid->View();
  int row = view.Row();
  return view.Rows() > 1 && row >= 1 && row <= Records();
}

std::int32_t ListWindowKit::CurrentID() {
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

void ListWindowKit::ShowSortValue() {
  sql::Resultset* rs = PageResultset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return;
  int col = mclsListGrid->SortColumn() + 1;
  if (col < 0 || col >= rs->ColumnCount()) return;
  SetFindText(rs->Get(col).AsText());
}

void ListWindowKit::SyncFindText() {
  Guarded([&] {
    CurrentID();
    ShowSortValue();
  });
}

void ListWindowKit::SetFindText(const std::string& text) {
  FlagDuring quiet(mblnFindSync, false);
  Guarded([&] { c_.find.SetText(text); });
}

// ---------------------------------------------------------------- the find row

void ListWindowKit::FillFindKinds() {
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  ui::ComboBox& kinds = c_.findKind;
  kinds.Clear();
  int sortField = 0, sortOrder = 1, selected = 0, firstField = 0;
  for (int k = 1; k <= set.FieldCount(); ++k) {
    if (!set.FieldSortable(k)) continue;
    kinds.AddItem(set.FieldCaption(k));
    int item = kinds.NewIndex();
    std::string type = base::Upper(set.FieldType(k));
    bool number = type == "INTEGER" || type == "LONG" || type == "DOUBLE";
    kinds.SetItemData(item, number ? 1 : set.FieldSize(k) + 10);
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
  if (kinds.ListCount() > 0) kinds.SetListIndex(selected);
}

int ListWindowKit::SortableField(const std::string& caption) {
  host::ListSet& set = mclsListGrid->ListSet();
  for (int k = 1; k <= set.FieldCount(); ++k)
    if (set.FieldSortable(k) && set.FieldCaption(k) == caption) return k;
  return 0;
}

void ListWindowKit::ChooseFindKind() {
  if (!mblnLoaded || !Ready()) return;
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  int field = SortableField(c_.findKind.Text());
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
      [&] { owner_.ReloadList(); },
      [&] {
        host::ListView& view = grid.View();
        if (view.Row() > view.Rows() - 1) view.SetRow(view.Rows() - 1);
      },
      [&] { SyncFindText(); },
  });
}

void ListWindowKit::FindTextChanged() {
  StepByStep({
      [&] { c_.again.SetEnabled(true); },
      [&] {
        if (mblnFindSync && Ready()) mclsListGrid->FindText(c_.find.Text());
      },
  });
}

void ListWindowKit::FindKeyDown(int& keyCode) {
  // Backspace takes one more character off the typed prefix: the selection grows one to the left first.
  ui::TextBox& find = c_.find;
  if (keyCode != ui::vbKeyBack || find.SelStart() == 0) return;
  int start = find.SelStart(), length = find.SelLength();
  find.SetSelStart(start - 1);
  find.SetSelLength(length + 1);
}

void ListWindowKit::FindAgain() {
  if (!Ready()) return;
  bool moved = false;
  StepByStep({
      [&] {
        host::ListView& view = mclsListGrid->View();
        int row = view.Row();
        if (row >= view.Rows() - 1) return;
        std::string next = view.CellText(row + 1, mclsListGrid->SortColumn() + 1);
        if (base::IsBlank(next) || common::Like(next, c_.find.Text() + "*")) {
          view.SetRow(row + 1);
          moved = true;
        }
      },
      [&] {
        if (!moved) c_.again.SetEnabled(false);
      },
  });
}

void ListWindowKit::SortFromCaption(int col) {
  host::ListGrid& grid = *mclsListGrid;
  host::ListView& view = grid.View();
  Guarded([&] { grid.SaveLayout(); });
  std::string caption = WithoutArrow(view.CellText(0, col));
  int item = c_.findKind.FindItem(caption);
  if (item < 0) return;
  int sortCol = grid.SortColumn() + 1;
  if (col != sortCol) Guarded([&] { view.SetCellText(0, sortCol, WithoutArrow(view.CellText(0, sortCol))); });
  c_.findKind.ChooseItem(item);
}

// ---------------------------------------------------------------- the list under the mouse and keys

host::HitInfo ListWindowKit::HitTest(int x, int y) {
  host::HitInfo hit;
  if (Ready())
    Guarded([&] { hit = mclsListGrid->View().HitTest(static_cast<float>(x), static_cast<float>(y)); });
  return hit;
}

void ListWindowKit::ShowMarkPointer(int x, int y) {
  if (!Ready()) return;
  Guarded([&] {
    host::HitInfo hit = mclsListGrid->View().HitTest(static_cast<float>(x), static_cast<float>(y));
    c_.list.SetMousePointer(hit.Col == 1 ? ui::vbCustom : ui::vbDefault);
  });
}

bool ListWindowKit::ArrowKey(int keyCode) {
  if (keyCode != ui::vbKeyUp && keyCode != ui::vbKeyDown && keyCode != ui::vbKeyLeft &&
      keyCode != ui::vbKeyRight)
    return false;
  Guarded([&] {
    host::ListView& view = mclsListGrid->View();
    if (view.Row() == 0 && view.Rows() > 1) view.SetRow(1);
  });
  SyncFindText();
  return true;
}

// ---------------------------------------------------------------- the window

void ListWindowKit::Activate() {
  if (activating_ || !Ready()) return;
  FlagDuring activating(activating_, true);
  ui::Form& window = c_.window;
  StepByStep({
      [&] { common::SetHelpFile(m_); },
      [&] {
        if (m_.MainForm->ActiveForm() != &window) m_.MainForm->SetActiveForm(window);
      },
      [&] { owner_.mclsMainControl_ChildActive(); },
      [&] { m_.clsSys->ActivateChild(std::to_string(window.hWnd())); },
      [&] {
        if (mintActivate > 1) owner_.ReloadList();
      },
  });
  ++mintActivate;
  StepByStep({
      [&] { c_.list.SetFocus(); },
      [&] { owner_.UpdateMenus(); },
      [&] {
        if (window.WindowState() == ui::vbMinimized) window.SetWindowState(ui::vbNormal);
      },
  });
}

void ListWindowKit::Deactivate() {
  if (mintActivate < 4)
    ++mintActivate;
  else
    --mintActivate;
}

void ListWindowKit::KeyDown(int& keyCode, int& shift) {
  if (keyCode == ui::vbKeyEscape) {
    keyCode = 0;
    c_.window.UnloadForm();
  } else if (keyCode == ui::vbKeyReturn && shift == 0) {
    keyCode = 0;
    Guarded([&] {
      if (ui::Control* active = c_.window.ActiveControl()) common::SendKey(m_, active->hWnd(), ui::vbKeyTab);
    });
  }
}

void ListWindowKit::Unload() {
  StepByStep({
      [&] {
        if (mclsListGrid && mclsListGrid->ListSet().UserListID() > 0) mclsListGrid->SaveLayout();
      },
      [&] { mclsListGrid.reset(); },
      [&] {
        if (mclsMainControl) m_.clsSys->WindowManager().UnregisterChild(c_.window);
      },
  });
  Disconnect();
  mclsMainControl.reset();
  mblnLoaded = false;
}

// ---------------------------------------------------------------- the context menu

void ListWindowKit::BuildContextMenu(const ContextMenuTable& table) {
  ui::MenuArray& menu = m_.MainForm->mnuListEditMenu();
  menu.UnloadAbove(0);
  for (int index = 0; index < static_cast<int>(table.size()); ++index) {
    const ContextEntry& entry = table[index];
    ui::Menu& target = index == 0 ? menu[0] : menu.Load(index);
    if (entry.copyOf) {
      common::CopyMenu(m_, *entry.copyOf, target);
      if (!entry.command.caption.empty()) target.SetCaption(entry.command.caption);
      if (entry.visible) target.SetVisible(true);
    } else {
      target.SetCaption(entry.command.caption);
      target.SetChecked(false);
      target.SetVisible(true);
    }
  }
}

void ListWindowKit::UpdateContextMenu(const ContextMenuTable& table) {
  ui::MenuArray& menu = m_.MainForm->mnuListEditMenu();
  for (int index = 0; index < static_cast<int>(table.size()); ++index) {
    const Command& command = table[index].command;
    if (command.enabled && menu.Exists(index)) menu[index].SetEnabled(command.enabled());
  }
}

void ListWindowKit::RunContextEntry(const ContextMenuTable& table, int index) {
  if (index >= 0 && index < static_cast<int>(table.size()) && table[index].command.run)
    table[index].command.run();
}

void ListWindowKit::StoreListOnFirstUse() {
  if (!Ready()) return;
  host::ListSet& set = mclsListGrid->ListSet();
  if (set.UserListID() > 0) return;
  set.Save();
  common::AddPeriodCondition(m_, set.UserListID(), kPeriodViewField);
}

// ---------------------------------------------------------------- the host's commands

void ListWindowKit::ColumnDialog(std::int32_t listNumber, const std::function<void()>& reopen) {
  if (!Ready()) return;
  Hourglass hourglass;
  host::ListGrid& grid = *mclsListGrid;
  std::string text = c_.find.Text();
  int sortColumn = grid.SortColumn();
  bool changed = false;
  Guarded([&] { changed = grid.ListSet().ColumnDialog(listNumber); });
  if (!changed) return;
  reopen();
  if (grid.SortColumn() == sortColumn) Guarded([&] { c_.find.SetText(text); });
}

void ListWindowKit::FilterDialog() {
  if (!Ready()) return;
  Hourglass hourglass;
  host::ListGrid& grid = *mclsListGrid;
  host::ListSet& set = grid.ListSet();
  std::string text = c_.find.Text();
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
      [&] { owner_.ReloadList(); },
      [&] { owner_.UpdateMenus(); },
      [&] { c_.find.SetText(text); },
  });
}

std::string ListWindowKit::PrintTitle(std::string_view title) {
  return std::string(title) + common::Chr(1) + m_.clsBase->UnitName() + common::Chr(1) +
         m_.clsBase->Operator().OperatorName();
}

void ListWindowKit::Print(int page, std::int32_t report, const std::string& title) {
  if (!Ready()) return;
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
        std::int32_t number = report;
        printer->Print(common::Conn(m_), grid.PageRecordset(page), view.PrintLayout(), number, title, "");
      },
      [&] {
        if (!caption.empty()) view.SetCellText(0, sortCol, caption);
      },
  });
}

void ListWindowKit::PrintSetup(std::int32_t report, const std::string& title) {
  if (!Ready()) return;
  Guarded([&] {
    std::unique_ptr<host::ListPrinter> printer = m_.clsBaseClass->Lists().NewListPrinter();
    printer->Init(m_.clsRight->PrintRights().PrintRightsValue());
    printer->PrintSetup(common::Conn(m_), mclsListGrid->View().PrintLayout(), report, title);
  });
}

}  // namespace items
