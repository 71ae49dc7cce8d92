#include "ui/ItemList.h"

#include "base/Text.h"

namespace ui {
namespace {
const std::string kEmpty;
}

const std::string& ItemList::Text(int i) const {
  return Valid(i) ? items_[i].text : kEmpty;
}

void ItemList::SetText(int i, std::string_view text) {
  if (Valid(i)) items_[i].text.assign(text);
}

int ItemList::Add(std::string_view text, int index, bool sorted) {
  if (sorted) {
    index = 0;
    while (index < Count() && base::CompareNoCase(items_[index].text, text) <= 0) ++index;
  } else if (index < 0 || index > Count()) {
    index = Count();
  }
  items_.insert(items_.begin() + index, ListItem{std::string(text)});
  return index;
}

bool ItemList::Remove(int i) {
  if (!Valid(i)) return false;
  items_.erase(items_.begin() + i);
  return true;
}

int ItemList::Find(std::string_view text, int start, bool prefix) const {
  const int n = Count();
  if (n == 0) return -1;
  if (start < 0 || start >= n) start = 0;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    const std::string& t = items_[i].text;
    if (prefix ? base::StartsWithNoCase(t, text) : base::CompareNoCase(t, text) == 0) return i;
  }
  return -1;
}

}  // namespace ui
