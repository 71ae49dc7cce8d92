#include "ui/ListBox.h"

#include <algorithm>

#include "base/Utf8.h"
#include "ui/Keys.h"

namespace ui {

void ListBox::AddItem(std::string_view text, int index) {
  newIndex_ = items_.Add(text, index, sorted_);
  if (listIndex_ >= newIndex_) ++listIndex_;
  if (anchor_ >= newIndex_) ++anchor_;
  Changed();
}

void ListBox::SetList(int index, std::string_view text) {
  if (!items_.Valid(index) || items_.Text(index) == text) return;
  items_.SetText(index, text);
  Changed();
}

void ListBox::RemoveItem(int index) {
  if (!items_.Remove(index)) return;
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  if (anchor_ >= index) anchor_ = anchor_ == index ? -1 : anchor_ - 1;
  topIndex_ = std::clamp(topIndex_, 0, std::max(ListCount() - 1, 0));
  Changed();
}

void ListBox::Clear() {
  items_.Clear();
  listIndex_ = newIndex_ = anchor_ = -1;
  topIndex_ = 0;
  Changed();
}

void ListBox::SelectOnly(int index) {
  for (int i = 0; i < ListCount(); ++i) items_.SetSelected(i, i == index);
  Changed();
}

void ListBox::Focus(int index) {
  listIndex_ = index;
  Changed();
  if (index < 0) return;
  const int visible = std::max(1, Height() / itemHeight_);
  if (index < topIndex_)
    topIndex_ = index;
  else if (index >= topIndex_ + visible)
    topIndex_ = index - visible + 1;
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount() || index == listIndex_) return;
  if (multiSelect_ != vbMultiSelectSimple) SelectOnly(index);
  Focus(index);
  anchor_ = index;
  Click();
}

void ListBox::SetSelected(int index, bool v) {
  if (!items_.Valid(index) || items_.Selected(index) == v) return;
  if (multiSelect_ == vbMultiSelectNone) {
    if (v) {
      SelectOnly(index);
      Focus(index);
    } else {
      items_.SetSelected(index, false);
      if (listIndex_ == index) listIndex_ = -1;
    }
  } else {
    items_.SetSelected(index, v);
  }
  Changed();
  Click();
}

int ListBox::SelCount() const {
  int n = 0;
  for (auto& it : items_.Items()) n += it.selected;
  return n;
}

void ListBox::SetTopIndex(int index) {
  Assign(topIndex_, std::clamp(index, 0, std::max(ListCount() - 1, 0)));
}

void ListBox::ClickItem(int index, int shift) {
  if (!items_.Valid(index)) return;
  switch (multiSelect_) {
    case vbMultiSelectSimple:
      items_.SetSelected(index, !items_.Selected(index));
      break;
    case vbMultiSelectExtended:
      if ((shift & vbShiftMask) && anchor_ >= 0) {
        int a = std::min(anchor_, index), b = std::max(anchor_, index);
        for (int i = 0; i < ListCount(); ++i) items_.SetSelected(i, i >= a && i <= b);
      } else if (shift & vbCtrlMask) {
        items_.SetSelected(index, !items_.Selected(index));
        anchor_ = index;
      } else {
        SelectOnly(index);
        anchor_ = index;
      }
      break;
    default:
      SelectOnly(index);
      anchor_ = index;
      break;
  }
  Focus(index);
  Changed();
  Click();
}

void ListBox::DefaultMouseDown(int button, int shift, int x, int y) {
  if (button != vbLeftButton) return;
  int index = topIndex_ + y / itemHeight_;
  if (items_.Valid(index)) ClickItem(index, shift);
}

void ListBox::DefaultKeyDown(int keyCode, int shift) {
  const int n = ListCount();
  if (n == 0) return;
  const int page = std::max(1, Height() / itemHeight_);
  int to = listIndex_;
  switch (keyCode) {
    case vbKeyUp:
      to = std::max(listIndex_ - 1, 0);
      break;
    case vbKeyDown:
      to = std::min(listIndex_ + 1, n - 1);
      break;
    case vbKeyHome:
      to = 0;
      break;
    case vbKeyEnd:
      to = n - 1;
      break;
    case vbKeyPageUp:
      to = std::max(listIndex_ - page, 0);
      break;
    case vbKeyPageDown:
      to = std::min(std::max(listIndex_, 0) + page, n - 1);
      break;
    default:
      return;
  }
  if (multiSelect_ == vbMultiSelectSimple) {
    Focus(to);  // Space toggles
    return;
  }
  if (multiSelect_ == vbMultiSelectExtended && (shift & vbShiftMask))
    ClickItem(to, vbShiftMask);
  else
    ClickItem(to, 0);
}

void ListBox::DefaultKeyPress(int keyAscii) {
  if (multiSelect_ == vbMultiSelectSimple && keyAscii == ' ' && listIndex_ >= 0) {
    ClickItem(listIndex_, 0);
    return;
  }
  if (keyAscii < 33) return;
  int found = items_.Find(base::utf8::Encode(keyAscii), listIndex_ + 1, true);
  if (found >= 0) ClickItem(found, 0);
}

}  // namespace ui
