#include "ui/ComboBox.h"

#include "base/Utf8.h"
#include "ui/Keys.h"

namespace ui {

void ComboBox::AddItem(std::string_view text, int index) {
  newIndex_ = items_.Add(text, index, sorted_);
  if (listIndex_ >= newIndex_) ++listIndex_;
  Changed();
}

void ComboBox::SetList(int index, std::string_view text) {
  if (!items_.Valid(index) || items_.Text(index) == text) return;
  items_.SetText(index, text);
  Changed();
}

void ComboBox::SetSelStart(int v) {
  const int start = SelStart(), length = SelLength();
  edit_.SetSelStart(v);
  if (start != SelStart() || length != SelLength()) Changed();
}

void ComboBox::SetSelLength(int v) {
  const int start = SelStart(), length = SelLength();
  edit_.SetSelLength(v);
  if (start != SelStart() || length != SelLength()) Changed();
}

void ComboBox::RemoveItem(int index) {
  if (!items_.Remove(index)) return;
  Changed();
  if (listIndex_ == index) {
    listIndex_ = -1;
    if (style_ == vbComboDropdownList) edit_.SetText("");
  } else if (listIndex_ > index) {
    --listIndex_;
  }
}

void ComboBox::Clear() {
  items_.Clear();
  listIndex_ = newIndex_ = -1;
  Changed();
  if (edit_.SetText("") && style_ != vbComboDropdownList) Change();
}

void ComboBox::Choose(int index, bool always) {
  if (index < -1 || index >= ListCount()) return;
  if (index == listIndex_ && !always) return;
  listIndex_ = index;
  Changed();
  bool textChanged = false;
  if (index >= 0)
    textChanged = edit_.SetText(items_.Text(index));
  else if (style_ == vbComboDropdownList)
    textChanged = edit_.SetText("");
  if (textChanged && style_ != vbComboDropdownList) Change();
  Click();
}

void ComboBox::SetListIndex(int index) {
  Choose(index, false);
}
void ComboBox::ChooseItem(int index) {
  Choose(index, true);
}

void ComboBox::SetText(std::string_view text) {
  int found = items_.Find(text);
  if (style_ == vbComboDropdownList) {
    if (found >= 0) SetListIndex(found);
    return;
  }
  const bool changed = edit_.SetText(text);
  if (changed) Changed();
  if (changed) Change();
  const int listIndex = found >= 0 && items_.Text(found) == text ? found : -1;
  if (listIndex != listIndex_) Changed();
  listIndex_ = listIndex;
}

void ComboBox::DefaultKeyDown(int keyCode, int shift) {
  if (locked_) return;
  const int n = ListCount();
  switch (keyCode) {
    case vbKeyUp:
      if (n > 0) ChooseItem(listIndex_ <= 0 ? 0 : listIndex_ - 1);
      return;
    case vbKeyDown:
      if (n > 0) ChooseItem(listIndex_ < 0 ? 0 : std::min(listIndex_ + 1, n - 1));
      return;
    case vbKeyF4:
      DropDown();
      return;
    default:
      break;
  }
  if (style_ == vbComboDropdownList) {
    if (n > 0 && (keyCode == vbKeyHome || keyCode == vbKeyEnd)) ChooseItem(keyCode == vbKeyHome ? 0 : n - 1);
    return;
  }
  if (edit_.MoveKey(keyCode, shift)) return;
  if (keyCode == vbKeyDelete && edit_.Delete()) {
    listIndex_ = -1;
    Change();
  }
}

void ComboBox::DefaultKeyPress(int keyAscii) {
  if (locked_) return;
  if (style_ == vbComboDropdownList) {
    if (keyAscii < 32) return;
    int found = items_.Find(base::utf8::Encode(keyAscii), listIndex_ + 1, true);
    if (found >= 0) ChooseItem(found);
    return;
  }
  bool changed = false;
  if (keyAscii == 8)
    changed = edit_.Backspace();
  else if (keyAscii >= 32 && keyAscii != 127)
    changed = edit_.ReplaceSelection(base::utf8::Encode(keyAscii));
  if (changed) {
    int found = items_.Find(edit_.Text());
    listIndex_ = found >= 0 && items_.Text(found) == edit_.Text() ? found : -1;
    Change();
  }
}

}  // namespace ui
