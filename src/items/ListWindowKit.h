// ListWindowKit: what the module's list windows (the final-account item list and the project and contract
// list) do the same way: the host's list grid drawn into a picture box, the find row (find kind, find
// text, find again), the current row, the context menu built in the host's main window, the host's column,
// filter and print commands, registration with the host, activation, keys and closing.
// A list window keeps its controls, its queries, its menus and its layout; it owns one kit, hands it the
// shared controls and answers the few questions the kit asks of it (ListWindowOwner).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Event.h"
#include "host/HitInfo.h"
#include "items/WindowKit.h"

namespace common {
struct Module;
}
namespace host {
class ListGrid;
class MainControl;
}  // namespace host
namespace sql {
class Resultset;
}
namespace ui {
class ComboBox;
class CommandButton;
class Form;
class Menu;
class PictureBox;
class TextBox;
}  // namespace ui

namespace items {

// The hourglass while a command runs.
class Hourglass {
 public:
  Hourglass();
  ~Hourglass();
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

// A caption less the sort arrow ("↑" or "↓") the list grid puts at its end.
std::string WithoutArrow(std::string_view caption);

// One entry of a list window's context menu: a command of its own, or a copy of a host menu item
// (`copyOf`; a separator is a copy of mnuEditBar2). A copy keeps its source's caption when the entry has
// none, its source's enabled state when the entry has no `enabled`, and its source's visibility unless
// `visible` shows it whatever its source (a copy of a hidden host item).
struct ContextEntry {
  Command command;
  ui::Menu* copyOf = nullptr;
  bool visible = false;
};
// The context menu in menu order: the index is the host's mnuListEditMenu index (ListEditMenu event).
using ContextMenuTable = std::vector<ContextEntry>;

// What the kit asks of its window.
class ListWindowOwner {
 public:
  virtual int Page() const = 0;                    // the page shown
  virtual void ReloadList() = 0;                   // reloads the page shown and updates the menus
  virtual void UpdateMenus() = 0;                  // the host's menus and the window's buttons
  virtual void mclsMainControl_ChildActive() = 0;  // the window became the host's active child

 protected:
  ~ListWindowOwner() = default;
};

class ListWindowKit {
 public:
  // The window's shared controls; they must outlive the kit (declare the kit after them).
  struct Controls {
    ui::Form& window;
    ui::PictureBox& list;      // pctDataGrid: the list grid draws here
    ui::ComboBox& findKind;    // cboFindKind
    ui::TextBox& find;         // txtFind
    ui::CommandButton& again;  // cmdAgain
  };
  ListWindowKit(common::Module& module, ListWindowOwner& owner, Controls controls);
  ~ListWindowKit();  // no host calls: only the kit's own connections are undone
  ListWindowKit(const ListWindowKit&) = delete;
  ListWindowKit& operator=(const ListWindowKit&) = delete;

  // ---------------------------------------------------------------- the list grid
  bool Ready() const { return mclsListGrid != nullptr; }
  host::ListGrid& Grid() { return *mclsListGrid; }
  host::ListGrid* GridOrNull() const { return mclsListGrid.get(); }
  // The picture box's mouse icon = host cursor 101 (the pointer over the mark column).
  void LoadMarkCursor();
  // Creates the host's list grid on the picture box, list-set mode 0, with the list number loaded.
  void CreateGrid(std::int32_t listNumber);

  // ---------------------------------------------------------------- the host's window manager
  bool Registered() const { return mclsMainControl != nullptr; }
  // RegisterChild; the MainControl it returns is kept until Unload.
  void Register();
  host::MainControl& Control() { return *mclsMainControl; }
  // Connects a handler to an event of the MainControl; undone on Unload and when the kit goes.
  template <class... A>
  void On(host::Event<A...>& event, typename host::Event<A...>::Handler handler) {
    int id = event.Connect(std::move(handler));
    disconnects_.push_back([&event, id] { event.Disconnect(id); });
  }

  // ---------------------------------------------------------------- rows of the page shown
  sql::Resultset* PageResultset();
  int Records();        // records of the page shown
  bool RowIsCurrent();  // the view has data rows and its current row lies within the records
  // Column 0 of the current row: 0 when the page holds no records; otherwise the current row is clamped
  // to the records and the page's result set positioned on it; 0 for a blank value.
  std::int32_t CurrentID();
  // Puts the current record's sort-column value into txtFind (find-sync off), unless the page's result
  // set is at its beginning or end.
  void ShowSortValue();
  // Positions the page's result set on the current row and shows its sort value (errors ignored).
  void SyncFindText();
  void SetFindText(const std::string& text);  // with find-sync off

  // ---------------------------------------------------------------- the find row
  // Refills cboFindKind with the sortable fields and makes the field with a stored sort order (or the
  // first one) the grid's sort column. Hold mblnLoaded false around it: selecting the item raises Click.
  void FillFindKinds();
  int SortableField(const std::string& caption);  // the sortable list field captioned so, 0 when none
  void ChooseFindKind();                          // cboFindKind_Click
  void FindTextChanged();                         // txtFind_Change
  void FindKeyDown(int& keyCode);                 // txtFind_KeyDown: Backspace
  void FindAgain();                               // cmdAgain_Click
  // A double-click on the caption of view column `col`: sorts by it through cboFindKind.
  void SortFromCaption(int col);

  // ---------------------------------------------------------------- the list under the mouse and keys
  void NoteMouse(int x, int y) { mouseX_ = x, mouseY_ = y; }
  host::HitInfo HitTest(int x, int y);  // errors give "nothing"
  host::HitInfo HitAtMouse() { return HitTest(mouseX_, mouseY_); }
  // The custom pointer over the mark column (column 1), the default elsewhere.
  void ShowMarkPointer(int x, int y);
  // An arrow key (37-40) on the list: from the caption row to the first row, then the find text follows
  // the current row. False for any other key.
  bool ArrowKey(int keyCode);

  // ---------------------------------------------------------------- the window
  // Activation: help file, the host's active form, ChildActive, ActivateChild, a reload on every
  // activation but the first after loading, the counter, focus to the list, menus, never minimised.
  void Activate();
  // Deactivation moves the counter: up by one while below 4, else down by one.
  void Deactivate();
  // Esc closes the window; Enter is passed on as Tab to the active control.
  void KeyDown(int& keyCode, int& shift);
  // Closing: the layout kept (when the operator has a stored list), the grid released, the window
  // unregistered and its MainControl dropped. Errors ignored step by step.
  void Unload();

  // ---------------------------------------------------------------- the context menu
  // Items 1 and up of the host's mnuListEditMenu are removed and built again from the table.
  void BuildContextMenu(const ContextMenuTable& table);
  // Sets the enabled state of each built item whose entry has `enabled`.
  void UpdateContextMenu(const ContextMenuTable& table);
  // The chosen item's command; nothing for an index outside the table or an entry without `run`.
  static void RunContextEntry(const ContextMenuTable& table, int index);
  // The operator's first use stores the list settings, with the current period as date condition.
  void StoreListOnFirstUse();

  // ---------------------------------------------------------------- the host's commands
  // The column dialog of the list number; when it reports a change `reopen` loads the list definition
  // again, and the find text is put back when the sort column did not change.
  void ColumnDialog(std::int32_t listNumber, const std::function<void()>& reopen);
  // The filter dialog ("筛选") on the operator's list (created first when missing); on OK the conditions
  // are reread, the layout kept, the list reloaded, the menus updated and the find text put back.
  void FilterDialog();
  // The window's title, Chr(1), the unit's name, Chr(1), the operator's name.
  std::string PrintTitle(std::string_view title);
  // Prints the page's result set as laid out, the sort arrow left out of the caption for the time.
  void Print(int page, std::int32_t report, const std::string& title);
  void PrintSetup(std::int32_t report, const std::string& title);

  bool mblnLoaded = false;   // false while the find kinds are being filled
  bool mblnFindSync = true;  // false while the code itself writes txtFind
  int mintActivate = 0;      // activation counter: every activation after the first reloads

 private:
  common::Module& m_;
  ListWindowOwner& owner_;
  Controls c_;
  std::unique_ptr<host::ListGrid> mclsListGrid;
  std::shared_ptr<host::MainControl> mclsMainControl;
  std::vector<std::function<void()>> disconnects_;  // undo the connections to mclsMainControl
  bool activating_ = false;
  int mouseX_ = 0, mouseY_ = 0;  // last mouse position over the list (twips)

  void Disconnect();
};

}  // namespace items
