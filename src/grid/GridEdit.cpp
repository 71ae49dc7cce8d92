// Grid: in-place editing. The window registers one editor per kind; typing into or double-clicking a
// writable cell lays the chosen editor over the cell, and Enter, Tab, the arrows, leaving the cell or
// scrolling write its text back through the DataValid / BeforeSave / AfterSave protocol.
#include <algorithm>

#include "base/Text.h"
#include "grid/Grid.h"
#include "grid/GridHost.h"
#include "grid/NumberText.h"
#include "ui/ComboBox.h"
#include "ui/FlexGrid.h"
#include "ui/Input.h"
#include "ui/InputMessage.h"
#include "ui/Keys.h"
#include "ui/TextBox.h"

namespace grid {
namespace {

// Tag that marks an editor whose text needs no writing back. While an editor carries it, EditValid
// reports false and SaveText returns true without writing. Opening an editor clears the tag.
const std::string kSaved = "Saved";

// Only a TextBox or a ComboBox, judged by dynamic type, yields text. Any other control yields an
// empty string.
std::string EditorTextOf(const ui::Control& c) {
  if (auto* t = dynamic_cast<const ui::TextBox*>(&c)) return t->Text();
  if (auto* cb = dynamic_cast<const ui::ComboBox*>(&c)) return cb->Text();
  return {};
}

// Controls that are neither a TextBox nor a ComboBox are left untouched.
void SetEditorTextOf(ui::Control& c, std::string_view text) {
  if (auto* t = dynamic_cast<ui::TextBox*>(&c))
    t->SetText(text);
  else if (auto* cb = dynamic_cast<ui::ComboBox*>(&c))
    cb->SetText(text);
}

void SetCaret(ui::Control& c, int pos) {
  if (auto* t = dynamic_cast<ui::TextBox*>(&c))
    t->SetSelStart(pos);
  else if (auto* cb = dynamic_cast<ui::ComboBox*>(&c))
    cb->SetSelStart(pos);
}

// ASCII letters, plus every code of 128 or above, count as letters here.
bool IsLetter(int ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch >= 128; }

}  // namespace

// Maps the control's class name to an editor kind, which is also its index in editors_. A result
// of 0 means the control cannot be registered.
int Grid::KindOf(const ui::Control& c) {
  const std::string_view t = c.TypeName();
  if (t == "TextBox") return editTextBox;
  if (t == "TEdit") return editTEdit;
  if (t == "ListText") return editListText;
  if (t == "Calendar") return editCalendar;
  if (t == "CalEdit") return editCalEdit;
  if (t == "ComboBox") return editComboBox;
  return 0;
}

// Gives nullptr for kinds outside 1..6. It also gives nullptr for a slot whose control no longer
// matches its stored handle, so a destroyed editor is never handed out.
ui::Control* Grid::Registered(int kind) const {
  if (kind < 1 || kind > editComboBox) return nullptr;
  const Editor& e = editors_[kind];
  return Alive(e.control, e.handle) ? e.control : nullptr;
}

// ---------------------------------------------------------------- registration

ui::Control* Grid::EditText() const {
  // Reports editText_ only while it is still the live registered editor of some kind.
  for (int k = editTextBox; k <= editComboBox; ++k)
    if (editText_ && editors_[k].control == editText_) return Registered(k);
  return nullptr;
}

void Grid::SetEditText(ui::Control& editor) {
  const int kind = KindOf(editor);
  if (kind == 0) return;
  Editor& slot = editors_[kind];
  // Registering the same live control again keeps its slot and its KeyDown connection. Otherwise
  // the slot is replaced. The old connection is cut only if the old control still lives; a
  // destroyed one is simply dropped.
  if (slot.control != &editor || !Alive(slot.control, slot.handle)) {
    if (slot.keyDownId && Alive(slot.control, slot.handle)) slot.control->KeyDown.Disconnect(slot.keyDownId);
    // The handle is kept so that Alive can later tell whether this control was destroyed.
    slot = Editor{&editor, editor.hWnd(), 0};
    // Every editor kind but the combo box brings its keys to EditKeyCode.
    if (kind != editComboBox)
      slot.keyDownId = editor.KeyDown.Connect([this, &editor](int& k, int& s) { OnEditorKeyDown(editor, k, s); });
  }
  // Each registration hides the editor, marks it Saved and makes it the one in use. It also resets
  // the format text and the relation column, so later settings must be applied after this call.
  editor.SetVisible(false);
  editor.SetTag(kSaved);
  editText_ = &editor;
  formatStr_.clear();
  relationCol_ = -1;
}

// Matches captions in row 0 exactly, from column 1 on, so every column with that caption is
// affected. Bits 12-15 receive the editor's kind, which makes ChooseEditor pick that editor.
// Without an EditObject the columns become writable but keep their editor kind.
void Grid::SetEditText(std::string_view EditColTitle, std::string_view FormatStr, std::string_view RalationColTitle,
                       std::string_view RalationValue, ui::Control* EditObject) {
  if (!grid_) return;
  ui::FlexGrid& g = *grid_;
  const int kind = EditObject ? KindOf(*EditObject) : 0;
  for (int c = 1; c < g.Cols(); ++c) {
    if (g.TextMatrix(0, c) != EditColTitle) continue;
    SetWriteCol(c);
    if (kind) SetField(c, 12, kind);
  }
  // Registration runs before the format and relation fields are set, because registering clears
  // them.
  if (EditObject) SetEditText(*EditObject);
  formatStr_ = FormatStr;
  relationValue_ = RalationValue;
  // The relation search starts at column 0 and stops at the first match. If no caption matches,
  // relationCol_ keeps its earlier value (-1 when an EditObject was just registered).
  if (!RalationColTitle.empty())
    for (int c = 0; c < g.Cols(); ++c)
      if (g.TextMatrix(0, c) == RalationColTitle) {
        relationCol_ = c;
        break;
      }
}

// The handle lets HideEditor check that the box still exists.
void Grid::SetEditBox(ui::Control* box) {
  editBox_ = box;
  editBoxHandle_ = box ? box->hWnd() : 0;
}

// ---------------------------------------------------------------- choosing and hooking the editor

ui::Control* Grid::ChooseEditor() {
  // Cleared first, so a refused choice leaves no editor in use.
  editText_ = nullptr;
  if (!grid_) return nullptr;
  const ui::FlexGrid& g = *grid_;
  const int c = g.Col(), r = g.Row();
  // No editor for column 0 or out-of-range columns. None either when the column or row is 100
  // twips or less, or when the column is read-only (bits 0-3 are zero).
  if (c < 1 || c >= g.Cols() || g.ColWidth(c) <= 100 || g.RowHeight(r) <= 100 || Field(c, 0) == 0) return nullptr;
  const int kind = Field(c, 12);
  ui::Control* e = nullptr;
  auto first = [this](std::initializer_list<int> kinds) -> ui::Control* {
    for (int k : kinds)
      if (ui::Control* found = Registered(k)) return found;
    return nullptr;
  };
  // An explicit kind uses only that kind's editor, with no fallback. Kinds 7 and above get none.
  if (kind >= editTextBox && kind <= editComboBox) {
    e = Registered(kind);
  } else if (kind == editByType) {
    // By type, the first registered editor in the listed order is used. For example, a number
    // column with no TEdit but a TextBox registered gets the TextBox.
    switch (Field(c, 4)) {
      case colTypeNumber: e = first({editTEdit, editTextBox, editCalEdit}); break;
      case colTypeDate: e = first({editCalendar, editTextBox, editCalEdit}); break;
      default: e = first({editTextBox, editCalEdit, editListText, editTEdit}); break;
    }
  }
  if (e) {
    editText_ = e;
    AttachEditorHook(*e);
  }
  return e;
}

void Grid::AttachEditorHook(ui::Control& editor) {
  // Already hooked on this live editor, so a second filter is not added.
  if (hookedEditor_ == &editor && Alive(hookedEditor_, hookedHandle_)) return;
  DetachEditorHook();
  hookedEditor_ = &editor;
  hookedHandle_ = editor.hWnd();
  hookId_ = editor.AddInputFilter([this, &editor](ui::InputMessage& m) { return EditorHook(editor, m); });
}

void Grid::DetachEditorHook() {
  // The filter is removed only from a control that still exists.
  if (hookId_ && Alive(hookedEditor_, hookedHandle_)) hookedEditor_->RemoveInputFilter(hookId_);
  hookedEditor_ = nullptr;
  hookedHandle_ = 0;
  hookId_ = 0;
}

// Key-down messages to the editor in use: Tab saves in place (as Enter, without the grid's move to the
// next cell); so do Up and Down, except in a list or date box, whose key-down event brings them to
// EditKeyCode to save and move the row.
bool Grid::EditorHook(ui::Control& editor, ui::InputMessage& m) {
  // Returning true lets the message through to the editor; returning false keeps it from the
  // editor.
  if (m.kind != ui::InputKind::KeyDown) return true;
  const int kind = KindOf(editor);
  const bool arrow = m.keyCode == ui::vbKeyUp || m.keyCode == ui::vbKeyDown;
  if (m.keyCode == ui::vbKeyTab || (arrow && kind != editListText && kind != editCalendar)) {
    // The key goes to EditKeyCode as Return, which validates and saves but never moves the row.
    // The message's own key code is left unchanged.
    int key = ui::vbKeyReturn, shift = m.shift;
    EditKeyCode(editor, key, shift);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- opening

void Grid::MFlexEdit(ui::Control& editor, int& KeyAscii) {
  if (!grid_) return;
  ui::FlexGrid& g = *grid_;
  try {
    if (g.SelectionMode() == ui::flexSelectionByRow) return;
    // The relation check runs only for relation columns 1..Cols-1. The current row's relation cell
    // must equal relationValue_ exactly.
    if (relationCol_ > 0 && relationCol_ < g.Cols() && g.TextMatrix(g.Row(), relationCol_) != relationValue_) return;
    if (g.Rows() <= g.FixedRows() || g.CellWidth() == 0 || g.CellHeight() == 0) return;

    // The editor is placed 15 twips up and left of the cell. A combo box receives only position
    // and width; its height is left as it is.
    const int left = g.Left() + g.CellLeft() - 15, top = g.Top() + g.CellTop() - 15;
    if (KindOf(editor) == editComboBox)
      editor.Move(left, top, g.CellWidth());
    else
      editor.Move(left, top, g.CellWidth(), g.CellHeight());

    const int key = KeyAscii;
    const bool tedit = KindOf(editor) == editTEdit;
    bool cancel = false;
    int resend = 0;
    // BeforeEdit fires after the move but before the editor is filled and shown. A refusal leaves
    // the editor moved and still hidden.
    BeforeEdit(cancel);
    if (cancel) return;
    // A space, which is also what a double-click sends, starts from the cell's value. A TEdit gets
    // the value parsed by the host and rewritten by PlainNumber; other editors get the trimmed
    // text.
    if (key == ' ') {
      const std::string& cell = g.TextMatrix(g.Row(), g.Col());
      SetEditorTextOf(editor,
                      tedit ? PlainNumber(host_->TextToDouble(cell)) : std::string(base::TrimView(cell)));
    } else if ((key >= '0' && key <= '9') || key == '-') {
      SetEditorTextOf(editor, "");
      resend = key;
    } else if (IsLetter(key)) {
      // A TEdit drops the letter; the others start empty and receive it.
      SetEditorTextOf(editor, "");
      if (!tedit) resend = key;
    } else {
      SetEditorTextOf(editor, "");
    }

    editRow_ = g.Row();
    editCol_ = g.Col();
    editor.SetVisible(true);
    editor.SetFocus();
    if (key != ' ') SetCaret(editor, 1);
    // An empty tag marks the edit as open and unsaved, so EditValid and SaveText act on it.
    editor.SetTag("");
    // The character is retyped only when the focus actually reached the editor.
    if (resend && editor.HasFocus()) ui::Input::TypeChar(editor, resend);
  } catch (...) {
  }
}

// Unlike MFlexEdit, this chooses the editor itself. It fires no BeforeEdit, skips the relation
// check and does not raise the top by 15 twips.
void Grid::BeginEdit(std::string_view strValue) {
  if (!grid_) return;
  ui::FlexGrid& g = *grid_;
  if (g.SelectionMode() == ui::flexSelectionByRow || g.Row() < g.FixedRows() || g.Row() >= g.Rows()) return;
  ui::Control* e = ChooseEditor();
  if (!e) return;
  try {
    e->Move(g.Left() + g.CellLeft() - 15, g.Top() + g.CellTop(), g.CellWidth(), g.CellHeight());
    // An empty strValue always means the cell's own trimmed text.
    SetEditorTextOf(*e, strValue.empty() ? base::TrimView(g.TextMatrix(g.Row(), g.Col())) : strValue);
    e->SetTag("");
    e->SetVisible(true);
    editRow_ = g.Row();
    editCol_ = g.Col();
    e->SetFocus();
  } catch (...) {
  }
}

// ---------------------------------------------------------------- validating and saving

bool Grid::EditorOpen() const {
  // An editor counts as open when editText_ is a live registered editor and is visible.
  for (int k = editTextBox; k <= editComboBox; ++k)
    if (editors_[k].control == editText_ && editText_) return Registered(k) && editText_->Visible();
  return false;
}

bool Grid::EditValid() {
  // False when nothing is open or the edit is already saved; callers then skip SaveText.
  if (!EditorOpen() || editText_->Tag() == kSaved) return false;
  bool cancel = false;
  DataValid(cancel);
  // A DataValid handler that refuses puts the focus back into the editor, so the user keeps
  // editing.
  if (cancel) {
    if (EditorOpen()) editText_->SetFocus();
    return false;
  }
  return true;
}

// Hides an editor and the companion box. When one of them had the focus, the grid takes it.
void Grid::HideEditor(ui::Control* editor) {
  // The editor is hidden only if it is a live registered one. The companion box is hidden whenever
  // it exists. The grid takes the focus only if one of the two had it.
  bool hadFocus = false;
  auto hide = [&hadFocus](ui::Control* c) {
    if (!c) return;
    hadFocus = hadFocus || c->HasFocus();
    c->SetVisible(false);
  };
  for (int k = editTextBox; k <= editComboBox; ++k)
    if (editor && editors_[k].control == editor && Registered(k)) hide(editor);
  if (Alive(editBox_, editBoxHandle_)) hide(editBox_);
  if (hadFocus && FlexAlive()) grid_->SetFocus();
}

bool Grid::SaveText() {
  ui::Control* e = editText_;
  bool registered = false;
  for (int k = editTextBox; k <= editComboBox && !registered; ++k)
    registered = e && editors_[k].control == e && Registered(k);
  // Returns true for any registered editor, even when BeforeSave refuses the write. An editor
  // already marked Saved returns at once, without hiding or AfterSave.
  if (!registered) return false;
  if (e->Tag() == kSaved) return true;
  try {
    bool cancel = false;
    BeforeSave(cancel);
    if (!cancel && FlexAlive()) {
      ui::FlexGrid& g = *grid_;
      const std::string text = EditorTextOf(*e);
      // The selected rows, whichever way the selection was made.
      const int r1 = std::min(g.Row(), g.RowSel()), r2 = std::max(g.Row(), g.RowSel()), col = g.Col();
      std::string written;
      // Cells are written only when the edited row lies within the selection. Otherwise the edited
      // cell's current text is only compared with the editor's text.
      if (editRow_ >= r1 && editRow_ <= r2) {
        for (int r = r1; r <= r2; ++r) {
          g.SetTextMatrix(r, col, text);
          FormatCell(r, col, col);
        }
        written = g.TextMatrix(r2, col);
      } else {
        written = g.TextMatrix(editRow_, editCol_);
      }
      // The editor is cleared and marked Saved only if the last cell reads exactly the typed text
      // after FormatCell. Otherwise the editor keeps its text and empty tag.
      if (text == written) {
        SetEditorTextOf(*e, "");
        e->SetTag(kSaved);
      }
    }
  } catch (...) {
  }
  // Hiding and AfterSave follow even after a BeforeSave refusal or an exception.
  HideEditor(e);
  AfterSave();
  return true;
}

// SaveText always works on editText_, whichever visible registered editor triggered the call.
void Grid::Save() {
  for (int k = editTextBox; k <= editComboBox; ++k)
    if (ui::Control* e = Registered(k); e && e->Visible()) SaveText();
}

// Hides every editor without DataValid or any writing. The Saved tag stops later saves from
// writing their text.
void Grid::CancelSave() {
  for (int k = editTextBox; k <= editComboBox; ++k)
    if (ui::Control* e = Registered(k)) {
      HideEditor(e);
      e->SetTag(kSaved);
    }
}

// ---------------------------------------------------------------- keys

void Grid::EditKeyCode(ui::Control& editor, int& KeyCode, int& Shift) {
  try {
    switch (KeyCode) {
      case ui::vbKeyTab:
      case ui::vbKeyReturn:
        // When validation fails, KeyCode becomes 0. That also stops OnEditorKeyDown from hiding
        // the editor and moving on.
        if (EditValid())
          SaveText();
        else
          KeyCode = 0;
        break;
      case ui::vbKeyEscape:
        // Marked Saved before hiding, so no later save writes the dropped text.
        editor.SetTag(kSaved);
        HideEditor(&editor);
        if (FlexAlive()) grid_->SetFocus();
        break;
      case ui::vbKeyUp:
      case ui::vbKeyDown: {
        if (!EditValid()) {
          KeyCode = 0;
          break;
        }
        SaveText();
        if (!FlexAlive()) break;
        ui::FlexGrid& g = *grid_;
        g.SetFocus();
        // Row moves stay within the data rows. For example, with FixedRows 1 and Row 1, Up leaves
        // the row where it is.
        if (KeyCode == ui::vbKeyUp && g.Row() > g.FixedRows()) g.SetRow(g.Row() - 1);
        if (KeyCode == ui::vbKeyDown && g.Row() < g.Rows() - 1) g.SetRow(g.Row() + 1);
        break;
      }
      default: break;
    }
  } catch (...) {
  }
}

void Grid::OnEditorKeyDown(ui::Control& editor, int& keyCode, int& shift) {
  EditKeyCode(editor, keyCode, shift);
  // Return survives EditKeyCode only when saving was allowed. Only then is the editor hidden and
  // the grid moved as if Enter were pressed on it.
  if (keyCode == ui::vbKeyReturn) {
    HideEditor(&editor);
    GridEnter();
    keyCode = 0;  // the grid had the key: the hidden editor does not
  }
}

// Enter on the grid: to the next writable column at least 101 twips wide, wrapping to the next row.
void Grid::GridEnter() {
  if (!FlexAlive()) return;
  ui::FlexGrid& g = *grid_;
  if (g.SelectionMode() == ui::flexSelectionByRow) return;
  const int last = g.Cols() - 1;
  bool anyWritable = false;
  // Without any writable column from FixedCols on, Enter moves nothing.
  for (int c = g.FixedCols(); c <= last && !anyWritable; ++c) anyWritable = Field(c, 0) != 0;
  if (!anyWritable) return;
  auto usable = [&](int c) { return g.ColWidth(c) >= 101 && Field(c, 0) != 0; };
  auto firstUsable = [&] {
    for (int c = g.FixedCols(); c <= last; ++c)
      if (usable(c)) return c;
    return -1;
  };
  // The first usable column is looked up before the row changes. It is applied only if one exists.
  auto nextRow = [&] {
    const int c = firstUsable();
    g.SetRow(g.Row() + 1);
    if (c >= 0) g.SetCol(c);
  };
  // Redraw is off while the cell moves and is restored after the catch, even when an exception
  // occurs.
  g.SetRedraw(false);
  try {
    if (g.Col() != last) {
      int next = -1;
      for (int c = g.Col() + 1; c <= last && next < 0; ++c)
        if (usable(c)) next = c;
      if (next >= 0)
        g.SetCol(next);
      else if (g.Row() != g.Rows() - 1)
        nextRow();
    } else if (g.Row() != g.Rows() - 1) {
      nextRow();
    }
    if (!g.ColIsVisible(g.Col())) g.SetLeftCol(g.Col());
    // If the new row is hidden or its cell cannot take an editor (for example, cut off at the
    // bottom), the grid scrolls down one row.
    if (!g.RowIsVisible(g.Row()) || !CellPaste(g.Row(), g.Col())) g.SetTopRow(g.TopRow() + 1);
  } catch (...) {
  }
  g.SetRedraw(true);
  g.SetFocus();
}

void Grid::OnGridKeyPress(int& keyAscii) {
  if (!grid_ || busy_) return;
  ui::FlexGrid& g = *grid_;
  if (g.SelectionMode() == ui::flexSelectionByRow) {
    // The current cell spans the selected columns of the row; the search runs when the sorted column
    // is among them.
    const int c1 = std::min(g.Col(), g.ColSel()), c2 = std::max(g.Col(), g.ColSel());
    // In row selection, typing searches only when a sort is active and the sorted column lies in
    // the selected column span.
    if (sortedType_ != sortNone && sortedCol_ > 0 && sortedCol_ < g.Cols() && sortedCol_ >= c1 && sortedCol_ <= c2)
      IncrementalSearch(keyAscii);
    return;
  }
  if (keyAscii == 13) return GridEnter();
  // Esc and 0 are ignored. Every other character opens the chosen editor with that character.
  if (keyAscii == 27 || keyAscii == 0) return;
  if (ui::Control* e = ChooseEditor()) {
    int key = keyAscii;
    MFlexEdit(*e, key);
  }
}

void Grid::OnGridDblClick() {
  if (!grid_ || busy_) return;
  ui::FlexGrid& g = *grid_;
  if (g.SelectionMode() == ui::flexSelectionByRow || g.Rows() <= g.FixedRows()) return;
  const int r = g.MouseRow();
  // Only a double-click on a data row in the current column opens an editor. It sends 32 so the
  // editor starts from the cell's text.
  if (r < g.FixedRows() || r >= g.Rows() || g.MouseCol() != g.Col()) return;
  if (ui::Control* e = ChooseEditor()) {
    int key = ' ';
    MFlexEdit(*e, key);
  }
}

// ---------------------------------------------------------------- leaving and scrolling

void Grid::OnLeaveCell() {
  if (busy_ || !grid_ || !EditorOpen()) return;
  if (EditValid()) SaveText();
  // The editor is hidden even when DataValid refused, so the cell keeps its old text.
  HideEditor(editText_);
}

// Scrolling moves the cell away from under the editor: the edit is finished as on leaving the cell
// (validated, saved when allowed), so typed text is never dropped silently.
void Grid::OnScroll() {
  if (busy_ || !grid_) return;
  if (EditorOpen()) {
    if (EditValid()) SaveText();
    HideEditor(editText_);
  }
  // The totals labels are laid out again to follow the scroll. RefreshGridData then loads the next
  // page when needed and formats the rows now visible.
  if (showTotal_) {
    TotalRowAdjust();
    DrawTotalBox();
  }
  RefreshGridData();
}

}  // namespace grid
