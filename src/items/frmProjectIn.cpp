/*
 * Drives the three-tab import dialog, where every list entry carries a record number into
 * records_, so moves, checks and fills work on that table rather than on list text. Leaving tab 1
 * or 2 copies its chosen list into the shown total's SingleItems or into costs_, and entering a
 * tab rebuilds its lists from that state, so the lists are views and the records hold the choices.
 * Every move goes through TryMove, which checks the rules, may ask before dropping, and sets
 * changed_. The move buttons get their captions, enabled states and clicks from the table that
 * MoveCommands builds. changed_ decides whether closing from the control menu asks first and
 * whether OK writes anything.
 */
#include "items/frmProjectIn.h"

#include <algorithm>
#include <exception>

#include "common/Controls.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "host/MainWindow.h"
#include "ui/Keys.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr const char* kTabCaptions[3] = {"总工程(&M)", "单项工程(&U)", "综合费用(&F)"};
constexpr const char* kFrameCaptions[3] = {"选择总工程", "请选择总工程所属的单项工程",
                                           "请选择项目编码中属于综合费用的项目"};
constexpr const char* kCanSelectCaptions[3] = {"所有未决算工程(&A)", "可选工程(&A)", "可选项目编码(&A)"};
constexpr const char* kSelectedCaptions[3] = {"已选择的总工程(&S)", "已选工程(&S)",
                                              "已选属于综合费用的项目(&S)"};

// Selects the entry at `index` alone.
void SelectOnlyAt(ui::ListBox& list, int index) {
  // When ListIndex differs, setting it is all this does; when it already equals index, the loop
  // sets each entry's selected flag so that only index stays selected.
  if (list.ListIndex() != index) {
    list.SetListIndex(index);
    return;
  }
  for (int i = 0; i < list.ListCount(); ++i) list.SetSelected(i, i == index);
}

}  // namespace

frmProjectIn::frmProjectIn(common::Module& module) : ui::Form("frmProjectIn"), m_(module) {
  SetCaption("引入工程决算项目");
  SetKeyPreview(true);
  Layout();

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  KeyPress.Connect([this](int& keyAscii) { Form_KeyPress(keyAscii); });
  QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  SSTab1.Click.Connect([this](int previousTab) { SSTab1_Click(previousTab); });
  cboInput.Click.Connect([this] { cboInput_Click(); });
  // Each button passes its control-array index; cmdCheck_Click splits that index into a tab and a
  // command.
  for (auto& b : cmdCheck) b.Click.Connect([this, &b] { cmdCheck_Click(b.Index()); });
  for (auto& b : cmdOkCancel) b.Click.Connect([this, &b] { cmdOkCancel_Click(b.Index()); });
  for (int t = 0; t < 3; ++t) {
    ui::ListBox& can = lstCanSelect[t];
    ui::ListBox& sel = lstSelected[t];
    // A click can change the selection, so the move buttons of that tab are re-enabled against it.
    can.Click.Connect([this, t] { UpdateButtons(t); });
    sel.Click.Connect([this, t] { UpdateButtons(t); });
    can.DblClick.Connect([this, t] { lstCanSelect_DblClick(t); });
    sel.DblClick.Connect([this, t] { lstSelected_DblClick(t); });
    can.GotFocus.Connect([this, &can] { List_GotFocus(can); });
    sel.GotFocus.Connect([this, &sel] { List_GotFocus(sel); });
  }
}

frmProjectIn::~frmProjectIn() = default;

void frmProjectIn::Layout() {
  Move(0, 0, 7905, 5940);
  SSTab1.SetTabs(3);
  SSTab1.SetTabHeight(360);
  SSTab1.Move(120, 120, 7560, 4920);
  for (int t = 0; t < 3; ++t) {
    SSTab1.SetTabCaption(t, kTabCaptions[t]);
    fraPage[t].SetCaption(kFrameCaptions[t]);
    SSTab1.SetControlPage(fraPage[t], t);
    fraPage[t].Move(120, 480, 7320, 4320);

    // Tab 1 puts the total-project box above its lists.
    const int top = t == 1 ? 780 : 300;
    // Every list ends at 4140 inside its frame: top 300 on tabs 0 and 2 gives lists 3570 high,
    // while tab 1's 780 gives 3090.
    const int listHeight = 4140 - top - 270;
    lblCanSelect[t].SetCaption(kCanSelectCaptions[t]);
    lblCanSelect[t].SetContainer(&fraPage[t]);
    lblCanSelect[t].Move(180, top, 2940, 255);
    lstCanSelect[t].SetContainer(&fraPage[t]);
    lstCanSelect[t].Move(180, top + 270, 2940, listHeight);
    lblSelected[t].SetCaption(kSelectedCaptions[t]);
    lblSelected[t].SetContainer(&fraPage[t]);
    lblSelected[t].Move(4200, top, 2940, 255);
    lstSelected[t].SetContainer(&fraPage[t]);
    lstSelected[t].Move(4200, top + 270, 2940, listHeight);
    for (ui::ListBox* list : {&lstCanSelect[t], &lstSelected[t]}) {
      list->SetSorted(true);
      list->SetMultiSelect(ui::vbMultiSelectExtended);
    }
    // Tab t owns buttons 4t to 4t+3, e.g. tab 2 uses cmdCheck 8 to 11, captioned from the same
    // table that dispatches their clicks.
    ui::CommandButton* moves = &cmdCheck[4 * t];
    SetCaptions(moves, MoveCommands(t));
    for (int k = 0; k < 4; ++k) {
      moves[k].SetContainer(&fraPage[t]);
      // Button k sits 495 below button k-1, e.g. on tab 0 the tops are 870, 1365, 1860 and 2355.
      moves[k].Move(3270, top + 570 + k * 495, 780, 375);
    }
  }
  // The total-project combo exists only on page 1, in the space its larger top leaves above the
  // lists.
  lblInput.SetCaption("总工程(&T)");
  lblInput.SetContainer(&fraPage[1]);
  lblInput.Move(180, 330, 1020, 255);
  cboInput.SetContainer(&fraPage[1]);
  cboInput.SetStyle(ui::vbComboDropdownList);
  cboInput.SetSorted(true);
  cboInput.Move(1260, 270, 5880, 300);

  cmdOkCancel[0].SetTag("1001");
  cmdOkCancel[0].SetCaption("确定");
  cmdOkCancel[0].Move(5280, 5160, 1095, 375);
  cmdOkCancel[1].SetTag("1002");
  cmdOkCancel[1].SetCaption("取消");
  cmdOkCancel[1].SetCancel(true);
  cmdOkCancel[1].Move(6480, 5160, 1095, 375);
}

std::int32_t frmProjectIn::ShowMe() {
  try {
    // Shown modally, owned by the main window when the module has one.
    ShowModal(m_.MainForm ? &m_.MainForm->Form() : nullptr);
  } catch (const std::exception&) {
    // Errors while showing are ignored; a dialog they left loaded is closed without questions.
    try {
      // Cleared first so that this unload can never raise the unsaved-changes question in
      // Form_QueryUnload.
      changed_ = false;
      if (IsLoaded()) UnloadForm();
    } catch (const std::exception&) {
    }
  }
  return 0;
}

void frmProjectIn::Form_Load() {
  common::AttachForm(m_, *this);
  SetHelpContextID(94007);

  // The dialog object is reused: start from empty lists and state.
  loading_ = true;
  SSTab1.SetTab(0);
  loading_ = false;
  for (int t = 0; t < 3; ++t) {
    lstCanSelect[t].Clear();
    lstSelected[t].Clear();
  }
  cboInput.Clear();
  // Record 0 is a blank placeholder, so record numbers start at 1 and 0 can mean "none" in
  // RecordOf and shownTotal_.
  records_.assign(1, Candidate{});
  lookup_.clear();
  costs_.clear();
  shownTotal_ = 0;

  // With no candidate, LoadImportData has already warned, and the dialog closes during its own
  // load.
  if (!LoadImportData()) {
    UnloadForm();
    return;
  }
  // Only tab 0 is filled now; tabs 1 and 2 are built when they are entered. Whatever load did
  // counts as the starting state, not as a change.
  UpdateButtons(0);
  changed_ = false;
  ShowFrameOf(0);
}

void frmProjectIn::Form_Activate() {
  common::SetHelpFile(m_);
}

// Enter moves on to the next control, as Tab does (a focused button still clicks).
void frmProjectIn::Form_KeyPress(int& keyAscii) {
  if (keyAscii != ui::vbKeyReturn) return;
  ui::Control* active = ActiveControl();
  if (!active || dynamic_cast<ui::CommandButton*>(active)) return;
  // Setting keyAscii to 0 swallows the Enter before the control handles it.
  keyAscii = 0;
  common::SendKey(m_, *active, ui::vbKeyTab);
}

void frmProjectIn::Form_QueryUnload(bool& cancel, int mode) {
  // Only closing from the control menu with unsaved changes asks. Cancel clears changed_ before
  // UnloadForm, and SaveImport unloads only when nothing changed or after clearing it, so neither
  // ever asks.
  if (mode != ui::vbFormControlMenu || !changed_) return;
  if (common::ShowMsg(m_, hWnd(), "数据已经修改，您确实要退出吗？",
                      ui::vbMsgBoxTaskModal | ui::vbYesNo | ui::vbQuestion, Caption()) == ui::vbNo)
    cancel = true;
}

void frmProjectIn::Form_Unload(bool& cancel) {
  // The tables are released here; because the object is reused, Form_Load rebuilds them on the
  // next show.
  common::DetachForm(m_, *this);
  records_.clear();
  records_.shrink_to_fit();
  lookup_.clear();
}

void frmProjectIn::cmdOkCancel_Click(int index) {
  if (index == 0) {
    // SaveImport unloads the dialog itself when nothing changed or the write succeeds; a failed
    // check or write leaves it open.
    SaveImport();
    return;
  }
  changed_ = false;
  UnloadForm();
}

// ---- Table helpers ----

int frmProjectIn::RecordOf(std::int32_t id) const {
  // The key has the form LoadImportData stores: ID, "_", current organization, e.g. ID 42 in
  // organization 7 looks up "42_7".
  auto it = lookup_.find(std::to_string(id) + "_" + std::to_string(common::OrganizationID(m_)));
  return it == lookup_.end() ? 0 : it->second;
}

bool frmProjectIn::LiesUnder(int rec, int ancestor) const {
  const std::string& code = records_[rec].Code;
  const std::string& top = records_[ancestor].Code;
  // Needs the ancestor's code, then '-', then at least one more character: "01-02" lies under
  // "01", but "012" and "01-" do not, and no code lies under itself.
  return code.size() > top.size() + 1 && code.compare(0, top.size(), top) == 0 && code[top.size()] == '-';
}

// The descendants of a record follow it directly (the table is in code order).
std::vector<int> frmProjectIn::Descendants(int rec) const {
  std::vector<int> out;
  // Stops at the first record outside rec, e.g. for "01" it collects "01-01", "01-01-01" and
  // "01-02", then stops at "02".
  for (int r = rec + 1; r < static_cast<int>(records_.size()) && LiesUnder(r, rec); ++r) out.push_back(r);
  return out;
}

std::vector<int> frmProjectIn::DirectChildren(int rec) const {
  std::vector<int> out;
  // Children are the descendants exactly one level deeper, judged by the Level column rather than
  // by the dashes in the code.
  for (int r : Descendants(rec))
    if (records_[r].Level == records_[rec].Level + 1) out.push_back(r);
  return out;
}

std::vector<int> frmProjectIn::ChosenTotals() const {
  std::vector<int> out;
  for (int i = 0; i < lstSelected[0].ListCount(); ++i)
    out.push_back(static_cast<int>(lstSelected[0].ItemData(i)));
  return out;
}

std::string frmProjectIn::EntryText(int rec) const {
  return records_[rec].Code + " " + records_[rec].Name;
}

void frmProjectIn::AddEntry(ui::ListBox& list, int rec) {
  list.AddItem(EntryText(rec));
  // NewIndex is where the sorted list placed the new entry, so the record number lands on the
  // right row.
  list.SetItemData(list.NewIndex(), rec);
}

IdSet frmProjectIn::ItemDataOf(const ui::ListBox& list) {
  IdSet out;
  // As a set, the result ignores list order, so comparing it with SingleItems or costs_ finds only
  // real differences.
  for (int i = 0; i < list.ListCount(); ++i) out.insert(static_cast<std::int32_t>(list.ItemData(i)));
  return out;
}

// ---- Tabs ----

void frmProjectIn::ShowFrameOf(int tab) {
  for (int t = 0; t < 3; ++t) fraPage[t].SetEnabled(t == tab);
}

void frmProjectIn::SSTab1_Click(int previousTab) {
  if (loading_) return;
  // The page being left is recorded before the new one is filled, so tab 2 is built from the
  // single items just chosen on tab 1.
  if (previousTab == 1) RecordSingleItems();
  if (previousTab == 2) RecordComprehensiveCosts();
  const int tab = SSTab1.Tab();
  ShowFrameOf(tab);
  FillImportPage(tab);
}

void frmProjectIn::FillImportPage(int tab) {
  if (tab == 1) FillSingleItemPage();
  if (tab == 2) FillCostPage();
}

void frmProjectIn::FillSingleItemPage() {
  const int remembered =
      cboInput.ListIndex() >= 0 ? static_cast<int>(cboInput.ItemData(cboInput.ListIndex())) : 0;
  // What tab 1 showed was recorded when it was left; the lists are rebuilt for the chosen total project.
  shownTotal_ = 0;
  lstCanSelect[1].Clear();
  lstSelected[1].Clear();
  cboInput.Clear();
  for (int t : ChosenTotals()) {
    cboInput.AddItem(EntryText(t));
    cboInput.SetItemData(cboInput.NewIndex(), t);
  }
  int index = 0;
  for (int i = 0; i < cboInput.ListCount(); ++i)
    if (cboInput.ItemData(i) == remembered) index = i;
  // shownTotal_ is 0 here, so if this selection runs cboInput_Click, its RecordSingleItems does
  // nothing and the emptied lists are not recorded over the total's choices.
  if (cboInput.ListCount() > 0) cboInput.SetListIndex(index);
  UpdateButtons(1);
}

void frmProjectIn::cboInput_Click() {
  if (cboInput.ListIndex() < 0) return;
  // The total the lists still show is recorded before ShowChildren replaces them.
  if (SSTab1.Tab() == 1) RecordSingleItems();
  ShowChildren(static_cast<int>(cboInput.ItemData(cboInput.ListIndex())));
}

// Lists the direct children of a total project: detail children not chosen as single-item projects can be
// chosen, every other child is chosen (a non-detail child is always a single-item project).
void frmProjectIn::ShowChildren(int total) {
  lstCanSelect[1].Clear();
  lstSelected[1].Clear();
  shownTotal_ = total;
  const IdSet& singles = records_[total].SingleItems;
  for (int child : DirectChildren(total)) {
    if (records_[child].Detail && !singles.count(child))
      AddEntry(lstCanSelect[1], child);
    else
      AddEntry(lstSelected[1], child);
  }
  // A total with no chosen single item gets its first candidate moved over, if the move is
  // allowed; TryMove sets changed_, so this counts as a change.
  if (lstSelected[1].ListCount() == 0 && lstCanSelect[1].ListCount() > 0) TryMove(1, true, 0);
  UpdateButtons(1);
}

void frmProjectIn::ShowTotalOnSingleItemPage(int total) {
  SSTab1.SetTab(1);
  for (int i = 0; i < cboInput.ListCount(); ++i)
    if (cboInput.ItemData(i) == total) cboInput.SetListIndex(i);
  cboInput.SetFocus();
}

void frmProjectIn::FillCostPage() {
  IdSet singles;
  const std::vector<int> totals = ChosenTotals();
  // The union over all chosen totals, since IsSoleDetail must see every single item.
  for (int t : totals) singles.insert(records_[t].SingleItems.begin(), records_[t].SingleItems.end());
  lstCanSelect[2].Clear();
  lstSelected[2].Clear();
  for (int t : totals) {
    for (int r : Descendants(t)) {
      // Skipped: non-detail records, single items themselves, and the sole detail under a single
      // item. Every other detail descendant of a chosen total is offered, on the chosen side when
      // it is already in costs_.
      if (!records_[r].Detail || singles.count(r) || IsSoleDetail(r, singles)) continue;
      AddEntry(costs_.count(r) ? lstSelected[2] : lstCanSelect[2], r);
    }
  }
  // The comprehensive costs are what the page shows.
  costs_ = ItemDataOf(lstSelected[2]);
  UpdateButtons(2);
}

// True when the item is the only detail item under the chosen single-item project it lies under: such an
// item cannot be a comprehensive cost, or the single-item project would be nothing but costs.
bool frmProjectIn::IsSoleDetail(int rec, const IdSet& singleItems) const {
  // e.g. single item "01-02" with the detail "01-02-01" and no other detail under it: "01-02-01"
  // is sole. A record that lies under no single item is never sole.
  bool sole = false;
  for (int s : singleItems) {
    if (!LiesUnder(rec, s)) continue;
    for (int r : Descendants(s))
      if (r != rec && records_[r].Detail) return false;
    sole = true;
  }
  return sole;
}

void frmProjectIn::RecordSingleItems() {
  // Nothing is recorded before tab 1 has shown a total.
  if (shownTotal_ <= 0) return;
  // A single-item project is no comprehensive cost.
  IdSet built = ItemDataOf(lstSelected[1]);
  for (int rec : built)
    if (costs_.erase(rec)) changed_ = true;
  Candidate& total = records_[shownTotal_];
  if (built != total.SingleItems) {
    total.SingleItems = built;
    changed_ = true;
  }
}

void frmProjectIn::RecordComprehensiveCosts() {
  IdSet built = ItemDataOf(lstSelected[2]);
  if (built != costs_) {
    costs_ = built;
    changed_ = true;
  }
}

void frmProjectIn::UpdateButtons(int tab) {
  // The table is rebuilt each time, and its enabled tests read the lists as they are now, e.g. ">"
  // is enabled only while something on the can-select side is selected.
  ui::CommandButton* moves = &cmdCheck[4 * tab];
  SetEnabledStates(moves, MoveCommands(tab));
}

void frmProjectIn::List_GotFocus(ui::ListBox& list) {
  // A focused, non-empty list always gets a current entry for the moves to act on.
  if (list.SelCount() == 0 && list.ListCount() > 0) list.SetListIndex(0);
}

// ---- Moves ----

bool frmProjectIn::CanMoveItem(int tab, bool toSelected, int rec) const {
  if (tab == 0 && toSelected) {
    // Refuses a total that lies above or below one already chosen, in either direction.
    for (int t : ChosenTotals())  // total projects never nest
      if (LiesUnder(rec, t) || LiesUnder(t, rec)) return false;
  }
  // A finalized record never moves in either direction.
  if (records_[rec].Finalized) return false;
  if (tab == 1 && !toSelected) {
    // A non-detail child is always a single-item project, and at least one must stay chosen.
    if (!records_[rec].Detail || lstSelected[1].ListCount() <= 1) return false;
  }
  return true;
}

void frmProjectIn::MoveListItem(ui::ListBox& from, ui::ListBox& to, int index) {
  to.AddItem(from.List(index));
  to.SetItemData(to.NewIndex(), from.ItemData(index));
  from.RemoveItem(index);
  changed_ = true;
  // After the removal the list may have no current entry; the entry now at that place, or else the
  // last one, becomes current. e.g. removing entry 4 of 5 leaves 4 entries, so min(4, 3) = 3.
  if (from.ListIndex() < 0 && from.ListCount() > 0) from.SetListIndex(std::min(index, from.ListCount() - 1));
}

bool frmProjectIn::TryMove(int tab, bool toSelected, int index) {
  ui::ListBox& from = toSelected ? lstCanSelect[tab] : lstSelected[tab];
  ui::ListBox& to = toSelected ? lstSelected[tab] : lstCanSelect[tab];
  // Read before the entry moves, since the rules and the confirmation need its record.
  const int rec = static_cast<int>(from.ItemData(index));
  if (!CanMoveItem(tab, toSelected, rec)) return false;
  // Only drops ask; a refusal leaves the entry where it is.
  if (!toSelected && !ConfirmDropItem(rec)) return false;
  MoveListItem(from, to, index);
  return true;
}

// ">" and "<": the selected entries, taken from the bottom up; then the entry now at the place of the
// topmost moved one is selected.
void frmProjectIn::MoveSelected(int tab, bool toSelected) {
  ui::ListBox& from = toSelected ? lstCanSelect[tab] : lstSelected[tab];
  std::vector<int> picked;
  for (int i = 0; i < from.ListCount(); ++i)
    if (from.Selected(i)) picked.push_back(i);
  int topmost = -1;
  // Bottom up, so that removing an entry does not shift the indexes still to be moved; topmost
  // ends as the smallest index that moved.
  for (auto it = picked.rbegin(); it != picked.rend(); ++it)
    if (TryMove(tab, toSelected, *it)) topmost = *it;
  // e.g. moving entries 1 and 3 of 5 leaves 3 entries, and entry 1 (formerly 2) is selected alone.
  if (topmost >= 0 && from.ListCount() > 0) SelectOnlyAt(from, std::min(topmost, from.ListCount() - 1));
  UpdateButtons(tab);
}

// ">>" and "<<": every entry, from the top; refused entries stay.
void frmProjectIn::MoveAll(int tab, bool toSelected) {
  ui::ListBox& from = toSelected ? lstCanSelect[tab] : lstSelected[tab];
  // i advances only on a refusal, because a successful move shifts the next entry into place i.
  // e.g. with A, B, C and B refused: A moves, B is refused (i becomes 1), C moves, and the loop
  // ends with B alone.
  for (int i = 0; i < from.ListCount();)
    if (!TryMove(tab, toSelected, i)) ++i;
  UpdateButtons(tab);
}

CommandTable frmProjectIn::MoveCommands(int tab) {
  ui::ListBox& can = lstCanSelect[tab];
  ui::ListBox& chosen = lstSelected[tab];
  // The enabled tests capture the lists by reference and run later, when SetEnabledStates calls
  // them; entries 0 to 3 match buttons 4t to 4t+3.
  return {
      {">", [&can] { return can.SelCount() > 0; }, [this, tab] { MoveSelected(tab, true); }},
      {">>", [&can] { return can.ListCount() > 0; }, [this, tab] { MoveAll(tab, true); }},
      {"<", [&chosen] { return chosen.SelCount() > 0; }, [this, tab] { MoveSelected(tab, false); }},
      {"<<", [&chosen] { return chosen.ListCount() > 0; }, [this, tab] { MoveAll(tab, false); }},
  };
}

void frmProjectIn::cmdCheck_Click(int index) {
  // e.g. button 6 is tab 1 (6 / 4) and command 2 ("<").
  RunCommand(MoveCommands(index / 4), index % 4);
}

void frmProjectIn::lstCanSelect_DblClick(int tab) {
  ui::ListBox& list = lstCanSelect[tab];
  // A double-click on the can-select side moves only the current entry; on the chosen side, every
  // selected entry moves back.
  if (list.ListIndex() >= 0) TryMove(tab, true, list.ListIndex());
  UpdateButtons(tab);
}

void frmProjectIn::lstSelected_DblClick(int tab) {
  MoveSelected(tab, false);
}

}  // namespace items
