// TextEditing: the text, caret and selection of an edit field, and the editing keys. Used by TextBox and
// the editable ComboBox. Positions count characters.
#pragma once
#include <string>
#include <string_view>

namespace ui {

class TextEditing {
 public:
  const std::string& Text() const { return text_; }
  // Replaces the text and puts the caret at 0. Returns whether the text changed.
  bool SetText(std::string_view text);
  int Length() const;

  int SelStart() const { return static_cast<int>(anchor_ < caret_ ? anchor_ : caret_); }
  int SelLength() const { return static_cast<int>(anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_); }
  std::string SelText() const;
  int Caret() const { return static_cast<int>(caret_); }
  void SetSelStart(int start);    // also empties the selection
  void SetSelLength(int length);  // from SelStart
  void Select(int start, int length);
  void SelectAll() { Select(0, Length()); }

  // The text as it would be with the selection replaced by s.
  std::string Replaced(std::string_view s) const;
  // Replaces the selection by s; the caret goes behind it. Returns whether the text changed.
  bool ReplaceSelection(std::string_view s);
  // Backspace and Delete: remove the selection, or the character before / after the caret.
  bool Backspace();
  bool Delete();
  // Left, Right, Home, End (Shift extends the selection). Returns whether the key was one of them.
  bool MoveKey(int keyCode, int shift);

 private:
  std::string text_;
  size_t anchor_ = 0, caret_ = 0;
};

}  // namespace ui
