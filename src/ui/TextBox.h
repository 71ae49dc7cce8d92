// TextBox: an edit field. Typing edits the text at SelStart (replacing the selection); Backspace, Delete,
// Left, Right, Home and End work as usual (Shift extends the selection). Change is raised whenever the
// text changes, by typing or by the program.
#pragma once
#include "ui/Control.h"
#include "ui/TextEditing.h"

namespace ui {

class TextBox : public Control {
 public:
  TextBox(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "TextBox"; }

  const std::string& Text() const { return edit_.Text(); }
  // Sets the text (MaxLength does not apply to the program), the caret to 0, and raises Change.
  virtual void SetText(std::string_view text);
  int SelStart() const { return edit_.SelStart(); }
  void SetSelStart(int v);
  int SelLength() const { return edit_.SelLength(); }
  void SetSelLength(int v);
  std::string SelText() const { return edit_.SelText(); }
  // Replaces the selection (as pasting does, without the typing checks) and raises Change.
  void SetSelText(std::string_view text);
  void SelectAll();

  int MaxLength() const { return maxLength_; }  // characters typed at most; 0 = no limit
  void SetMaxLength(int v) { maxLength_ = v < 0 ? 0 : v; }
  bool Locked() const { return locked_; }  // read-only for the user
  void SetLocked(bool v) { Assign(locked_, v); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v) { Assign(multiLine_, v); }
  int Alignment() const { return alignment_; }  // vbLeftJustify, vbRightJustify, vbCenter
  void SetAlignment(int v) { Assign(alignment_, v); }
  const std::string& PasswordChar() const { return passwordChar_; }  // "" = show the text
  void SetPasswordChar(std::string c) { Assign(passwordChar_, std::move(c)); }
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int v) { Assign(scrollBars_, v); }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v) { Assign(hideSelection_, v); }
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { Assign(borderStyle_, v); }
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { Assign(foreColor_, c); }
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { Assign(backColor_, c); }

  Event<> Change;

 protected:
  void DefaultKeyDown(int keyCode, int shift) override;
  void DefaultKeyPress(int keyAscii) override;
  bool WantsEnter() const override { return multiLine_; }
  // Whether the user may type `inserted` over the selection, giving `result`. The base checks Locked and
  // MaxLength; the maker's boxes add their character rules.
  virtual bool AcceptTyping(std::string_view inserted, const std::string& result) const;
  // Types `s` over the selection when accepted; raises Change. Returns whether the text changed.
  bool TypeInsert(std::string_view s);
  // Called after every change of the text, before Change is raised.
  virtual void TextChanged() {}
  void RaiseChange() {
    TextChanged();
    Change();
  }
  TextEditing& Editing() { return edit_; }

 private:
  // Runs an edit of the text, caret or selection and notes the change when there was one.
  template <class F>
  bool Edit(F f);
  TextEditing edit_;
  int maxLength_ = 0, alignment_ = vbLeftJustify, scrollBars_ = 0, borderStyle_ = 1;
  bool locked_ = false, multiLine_ = false, hideSelection_ = true;
  std::string passwordChar_;
  Color foreColor_ = vbWindowText, backColor_ = vbWindowBackground;
};

}  // namespace ui
