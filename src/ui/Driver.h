// Driver: acts on a form as a user does, for tests (the argument of a modal script, or made directly for
// a modeless form). Every action goes through the input pipeline (Input.h); acting on a control that is
// missing, hidden or disabled throws ScriptError, since a user could not do it either.
//
//   d.Type("txtName", "abc").Click("cmdOK", 0);
//   d.ExpectMessage("名称不能为空。");
//   d.Answer(ui::vbYes).Click("cmdDelete");
#pragma once
#include <string>
#include <string_view>

#include "ui/Control.h"
#include "ui/Keys.h"

namespace ui {

class FlexGrid;
class Form;
class Scripted;

class Driver {
 public:
  Driver(Form& form, Scripted& scripted) : form_(form), scripted_(scripted) {}

  Form& form() const { return form_; }
  Scripted& scripted() const { return scripted_; }
  // The control (index -1: not in an array, or the array's lowest element); throws ScriptError when missing.
  Control& Get(std::string_view name, int index = -1) const;
  template <class T>
  T& Get(std::string_view name, int index = -1) const;

  // Focuses the control, selects all of an edit field's text, and types the text (replacing it).
  Driver& Type(std::string_view name, std::string_view text) { return Type(Get(name), text); }
  Driver& Type(std::string_view name, int index, std::string_view text) {
    return Type(Get(name, index), text);
  }
  Driver& Type(Control& control, std::string_view text);
  // Types at the caret of the focused control, without selecting.
  Driver& TypeMore(std::string_view text);
  // A left click in the middle of the control (a command button clicks, a check box toggles ...).
  Driver& Click(std::string_view name, int index = -1) { return Click(Get(name, index)); }
  Driver& Click(Control& control);
  Driver& DblClick(std::string_view name, int index = -1) { return DblClick(Get(name, index)); }
  Driver& DblClick(Control& control);
  Driver& RightClick(std::string_view name, int index = -1);
  // A key on the focused control, or on a named one.
  Driver& Key(int keyCode, int shift = 0);
  Driver& Key(std::string_view name, int keyCode, int shift = 0) { return Key(Get(name), keyCode, shift); }
  Driver& Key(Control& control, int keyCode, int shift = 0);
  // Chooses an item as the user does: in a combo box, list box or list-reference box by its text (for a
  // list-reference box: its entry text, or a seek column's text), or a tab of a tab control by caption.
  Driver& Select(std::string_view name, std::string_view item, int index = -1);
  // The same by position (a tab by number).
  Driver& Select(std::string_view name, int item, int index = -1);
  // Clicks a check box or option button until its value is `value` (check box 0/1).
  Driver& Check(std::string_view name, int value = 1, int index = -1);
  // Clicks (or double-clicks) a cell of a flex grid, scrolling it into view first as a user would.
  Driver& ClickCell(std::string_view grid, int row, int col, int shift = 0);
  Driver& DblClickCell(std::string_view grid, int row, int col);
  // Closes the form with its close box.
  Driver& Close();

  // The next message box not yet checked must have this text (throws ScriptError otherwise).
  Driver& ExpectMessage(std::string_view text);
  // Queues the answer to the next message box.
  Driver& Answer(int button);
  // Queues the choice for the next pop-up menu (by caption, or none).
  Driver& ChooseMenu(std::string caption);
  Driver& DismissMenu();

 private:
  void Require(Control& control, const char* action) const;
  [[noreturn]] void WrongType(const Control& control) const;
  void CellPoint(FlexGrid& grid, int row, int col, int& x, int& y) const;
  Form& form_;
  Scripted& scripted_;
};

template <class T>
T& Driver::Get(std::string_view name, int index) const {
  Control& c = Get(name, index);
  if (auto* t = dynamic_cast<T*>(&c)) return *t;
  WrongType(c);
}

}  // namespace ui
