#include "ui/Driver.h"

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/ListBox.h"
#include "ui/ListText.h"
#include "ui/OptionButton.h"
#include "ui/Scripted.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace ui {
namespace {

std::string Describe(const Control& c) {
  std::string s = c.Name();
  if (c.Index() >= 0) s += "(" + std::to_string(c.Index()) + ")";
  return s;
}

}  // namespace

Control& Driver::Get(std::string_view name, int index) const {
  Control* c = form_.FindControl(name, index);
  if (!c) {
    std::string what(name);
    if (index >= 0) what += "(" + std::to_string(index) + ")";
    throw ScriptError("form " + form_.Name() + " has no control " + what);
  }
  return *c;
}

void Driver::WrongType(const Control& c) const {
  throw ScriptError(Describe(c) + " on form " + form_.Name() + " is a " + std::string(c.TypeName()) +
                    ", not the kind of control the script expects");
}

void Driver::Require(Control& c, const char* action) const {
  if (!c.IsShown()) throw ScriptError(std::string("cannot ") + action + " " + Describe(c) + ": it is hidden");
  if (!c.IsEnabled())
    throw ScriptError(std::string("cannot ") + action + " " + Describe(c) + ": it is disabled");
}

Driver& Driver::Type(Control& c, std::string_view text) {
  Require(c, "type into");
  if (!c.SetFocus() && c.CanFocus()) throw ScriptError("cannot focus " + Describe(c));
  if (auto* t = dynamic_cast<TextBox*>(&c)) t->SelectAll();
  if (auto* cb = dynamic_cast<ComboBox*>(&c); cb && cb->Style() != vbComboDropdownList) {
    cb->SetSelStart(0);
    cb->SetSelLength(static_cast<int>(cb->Text().size()));
  }
  Input::TypeText(c, text);
  return *this;
}

Driver& Driver::TypeMore(std::string_view text) {
  Control* c = form_.ActiveControl();
  if (!c) throw ScriptError("form " + form_.Name() + " has no focused control to type into");
  Input::TypeText(*c, text);
  return *this;
}

Driver& Driver::Click(Control& c) {
  Require(c, "click");
  Input::MouseClick(c);
  return *this;
}

Driver& Driver::DblClick(Control& c) {
  Require(c, "double-click");
  Input::DblClick(c);
  return *this;
}

Driver& Driver::RightClick(std::string_view name, int index) {
  Control& c = Get(name, index);
  Require(c, "right-click");
  Input::MouseClick(c, vbRightButton);
  return *this;
}

Driver& Driver::Key(int keyCode, int shift) {
  Control* c = form_.ActiveControl();
  if (!c) throw ScriptError("form " + form_.Name() + " has no focused control for the key");
  return Key(*c, keyCode, shift);
}

Driver& Driver::Key(Control& c, int keyCode, int shift) {
  Require(c, "press a key on");
  Input::PressKey(c, keyCode, shift);
  return *this;
}

Driver& Driver::Select(std::string_view name, std::string_view item, int index) {
  Control& c = Get(name, index);
  Require(c, "choose in");
  if (auto* cb = dynamic_cast<ComboBox*>(&c)) {
    int i = cb->FindItem(item);
    if (i < 0) throw ScriptError(Describe(c) + " has no item \"" + std::string(item) + "\"");
    return Select(name, i, index);
  }
  if (auto* lb = dynamic_cast<ListBox*>(&c)) {
    int i = lb->FindItem(item);
    if (i < 0) throw ScriptError(Describe(c) + " has no item \"" + std::string(item) + "\"");
    return Select(name, i, index);
  }
  if (auto* lt = dynamic_cast<ListText*>(&c)) {
    for (int i = 0; i < lt->ReferCount(); ++i) {
      bool match = lt->EntryText(i) == item;
      for (size_t col = 1; !match && !lt->ReferText(i, static_cast<int>(col)).empty(); ++col)
        match = lt->ReferText(i, static_cast<int>(col)) == item;
      if (match) return Select(name, i, index);
    }
    throw ScriptError(Describe(c) + " has no entry \"" + std::string(item) + "\"");
  }
  if (auto* tab = dynamic_cast<TabControl*>(&c)) {
    for (int t = 0; t < tab->Tabs(); ++t)
      if (tab->TabCaption(t) == item) return Select(name, t, index);
    throw ScriptError(Describe(c) + " has no tab \"" + std::string(item) + "\"");
  }
  WrongType(c);
}

Driver& Driver::Select(std::string_view name, int item, int index) {
  Control& c = Get(name, index);
  Require(c, "choose in");
  if (c.CanFocus() && !c.HasFocus()) c.SetFocus();
  if (auto* cb = dynamic_cast<ComboBox*>(&c)) {
    if (item < 0 || item >= cb->ListCount())
      throw ScriptError(Describe(c) + " has no item " + std::to_string(item));
    cb->ChooseItem(item);
  } else if (auto* lb = dynamic_cast<ListBox*>(&c)) {
    if (item < 0 || item >= lb->ListCount())
      throw ScriptError(Describe(c) + " has no item " + std::to_string(item));
    lb->ClickItem(item);
  } else if (auto* lt = dynamic_cast<ListText*>(&c)) {
    if (item < 0 || item >= lt->ReferCount())
      throw ScriptError(Describe(c) + " has no entry " + std::to_string(item));
    lt->ChooseRow(item);
  } else if (auto* tab = dynamic_cast<TabControl*>(&c)) {
    if (!tab->ClickTab(item))
      throw ScriptError(Describe(c) + ": tab " + std::to_string(item) + " cannot be chosen");
  } else {
    WrongType(c);
  }
  return *this;
}

Driver& Driver::Check(std::string_view name, int value, int index) {
  Control& c = Get(name, index);
  Require(c, "click");
  if (auto* cb = dynamic_cast<CheckBox*>(&c)) {
    for (int i = 0; i < 3 && cb->Value() != value; ++i) Input::MouseClick(c);
    if (cb->Value() != value) throw ScriptError("cannot set " + Describe(c) + " to " + std::to_string(value));
  } else if (dynamic_cast<OptionButton*>(&c)) {
    if (!value) throw ScriptError("an option button is cleared by choosing another one: " + Describe(c));
    Input::MouseClick(c);
  } else {
    WrongType(c);
  }
  return *this;
}

void Driver::CellPoint(FlexGrid& g, int row, int col, int& x, int& y) const {
  if (row < 0 || row >= g.Rows() || col < 0 || col >= g.Cols())
    throw ScriptError(Describe(g) + " has no cell (" + std::to_string(row) + ", " + std::to_string(col) +
                      ")");
  if (!g.RowIsVisible(row) || !g.ColIsVisible(col)) {
    if (row >= g.FixedRows() && !g.RowIsVisible(row)) Input::Scroll(g, true, row);
    if (col >= g.FixedCols() && !g.ColIsVisible(col)) Input::Scroll(g, false, col);
    if (!g.RowIsVisible(row) || !g.ColIsVisible(col))
      throw ScriptError("cell (" + std::to_string(row) + ", " + std::to_string(col) + ") of " + Describe(g) +
                        " cannot be shown");
  }
  x = g.ColPos(col) + 1;
  y = g.RowPos(row) + 1;
}

Driver& Driver::ClickCell(std::string_view grid, int row, int col, int shift) {
  auto& g = Get<FlexGrid>(grid);
  Require(g, "click");
  int x, y;
  CellPoint(g, row, col, x, y);
  Input::MouseClick(g, vbLeftButton, shift, x, y);
  return *this;
}

Driver& Driver::DblClickCell(std::string_view grid, int row, int col) {
  auto& g = Get<FlexGrid>(grid);
  Require(g, "double-click");
  int x, y;
  CellPoint(g, row, col, x, y);
  Input::DblClick(g, vbLeftButton, 0, x, y);
  return *this;
}

Driver& Driver::Close() {
  Input::CloseBox(form_);
  return *this;
}

Driver& Driver::ExpectMessage(std::string_view text) {
  scripted_.messages.Expect(text);
  return *this;
}

Driver& Driver::Answer(int button) {
  scripted_.messages.Answer(button);
  return *this;
}

Driver& Driver::ChooseMenu(std::string caption) {
  scripted_.menus.Choose(std::move(caption));
  return *this;
}

Driver& Driver::DismissMenu() {
  scripted_.menus.Dismiss();
  return *this;
}

}  // namespace ui
