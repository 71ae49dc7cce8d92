#include "ui/TextEditing.h"

#include <algorithm>

#include "base/Utf8.h"
#include "ui/Keys.h"

namespace ui {

bool TextEditing::SetText(std::string_view text) {
  bool changed = text != text_;
  text_ = text;
  anchor_ = caret_ = 0;
  return changed;
}

int TextEditing::Length() const {
  return static_cast<int>(base::utf8::Length(text_));
}

std::string TextEditing::SelText() const {
  return std::string(base::utf8::Mid(text_, SelStart(), SelLength()));
}

void TextEditing::SetSelStart(int start) {
  size_t s = static_cast<size_t>(std::clamp(start, 0, Length()));
  anchor_ = caret_ = s;
}

void TextEditing::SetSelLength(int length) {
  int s = SelStart();
  anchor_ = s;
  caret_ = static_cast<size_t>(std::clamp(s + std::max(length, 0), s, Length()));
}

void TextEditing::Select(int start, int length) {
  SetSelStart(start);
  SetSelLength(length);
}

std::string TextEditing::Replaced(std::string_view s) const {
  size_t a = base::utf8::Offset(text_, SelStart());
  size_t b = a + base::utf8::Offset(std::string_view(text_).substr(a), SelLength());
  std::string out = text_.substr(0, a);
  out += s;
  out += text_.substr(b);
  return out;
}

bool TextEditing::ReplaceSelection(std::string_view s) {
  if (s.empty() && SelLength() == 0) return false;
  size_t start = SelStart();
  std::string next = Replaced(s);
  bool changed = next != text_;
  text_ = std::move(next);
  anchor_ = caret_ = start + base::utf8::Length(s);
  return changed;
}

bool TextEditing::Backspace() {
  if (SelLength() == 0) {
    if (caret_ == 0) return false;
    anchor_ = caret_ - 1;
  }
  return ReplaceSelection({});
}

bool TextEditing::Delete() {
  if (SelLength() == 0) {
    if (static_cast<int>(caret_) >= Length()) return false;
    anchor_ = caret_ + 1;
  }
  return ReplaceSelection({});
}

bool TextEditing::MoveKey(int keyCode, int shift) {
  const bool extend = shift & vbShiftMask;
  size_t len = static_cast<size_t>(Length());
  size_t to;
  switch (keyCode) {
    case vbKeyLeft:
      if (!extend && SelLength() > 0)
        to = SelStart();
      else
        to = caret_ > 0 ? caret_ - 1 : 0;
      break;
    case vbKeyRight:
      if (!extend && SelLength() > 0)
        to = SelStart() + SelLength();
      else
        to = std::min(caret_ + 1, len);
      break;
    case vbKeyHome:
      to = 0;
      break;
    case vbKeyEnd:
      to = len;
      break;
    default:
      return false;
  }
  caret_ = to;
  if (!extend) anchor_ = to;
  return true;
}

}  // namespace ui
