#include "ui/TextBox.h"

#include "base/Utf8.h"
#include "ui/Keys.h"

namespace ui {

template <class F>
bool TextBox::Edit(F f) {
  const std::string::size_type size = edit_.Text().size();
  const int start = edit_.SelStart(), length = edit_.SelLength(), caret = edit_.Caret();
  const bool changed = f();
  if (changed || size != edit_.Text().size() || start != edit_.SelStart() || length != edit_.SelLength() ||
      caret != edit_.Caret())
    Changed();
  return changed;
}

void TextBox::SetText(std::string_view text) {
  if (Edit([&] { return edit_.SetText(text); })) RaiseChange();
}

void TextBox::SetSelText(std::string_view text) {
  if (Edit([&] { return edit_.ReplaceSelection(text); })) RaiseChange();
}

void TextBox::SetSelStart(int v) {
  Edit([&] {
    edit_.SetSelStart(v);
    return false;
  });
}

void TextBox::SetSelLength(int v) {
  Edit([&] {
    edit_.SetSelLength(v);
    return false;
  });
}

void TextBox::SelectAll() {
  Edit([&] {
    edit_.SelectAll();
    return false;
  });
}

bool TextBox::AcceptTyping(std::string_view inserted, const std::string& result) const {
  if (locked_) return false;
  if (maxLength_ > 0 && !inserted.empty() && static_cast<int>(base::utf8::Length(result)) > maxLength_)
    return false;
  return true;
}

bool TextBox::TypeInsert(std::string_view s) {
  std::string result = edit_.Replaced(s);
  if (!AcceptTyping(s, result)) return false;
  if (!Edit([&] { return edit_.ReplaceSelection(s); })) return false;
  RaiseChange();
  return true;
}

void TextBox::DefaultKeyDown(int keyCode, int shift) {
  if (edit_.MoveKey(keyCode, shift)) return;
  if (keyCode == vbKeyDelete && !locked_ && edit_.Delete()) RaiseChange();
}

void TextBox::DefaultKeyPress(int keyAscii) {
  if (keyAscii == 8) {
    if (!locked_ && edit_.Backspace()) RaiseChange();
    return;
  }
  if (keyAscii == 13) {
    if (multiLine_) TypeInsert("\r\n");
    return;
  }
  if (keyAscii < 32 || keyAscii == 127) return;
  TypeInsert(base::utf8::Encode(keyAscii));
}

}  // namespace ui
