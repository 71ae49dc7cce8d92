// ItemList: the items of a combo box or list box, each with its item data and selection flag.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ListItem {
  std::string text;
  int64_t data = 0;
  bool selected = false;
};

class ItemList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  const std::string& Text(int i) const;
  void SetText(int i, std::string_view text);
  int64_t Data(int i) const { return Valid(i) ? items_[i].data : 0; }
  void SetData(int i, int64_t v) {
    if (Valid(i)) items_[i].data = v;
  }
  bool Selected(int i) const { return Valid(i) && items_[i].selected; }
  void SetSelected(int i, bool v) {
    if (Valid(i)) items_[i].selected = v;
  }
  // Inserts at `index` (-1 or past the end: at the end); when sorted, at the place of the text in the
  // order ignoring case, after equal texts, and `index` is not used. Returns the index used.
  int Add(std::string_view text, int index, bool sorted);
  bool Remove(int i);
  void Clear() { items_.clear(); }
  // The first item from `start` whose text equals (or begins with, when prefix) `text`, ignoring the case
  // of letters; wraps around. -1 when none.
  int Find(std::string_view text, int start = 0, bool prefix = false) const;
  std::vector<ListItem>& Items() { return items_; }
  const std::vector<ListItem>& Items() const { return items_; }

 private:
  std::vector<ListItem> items_;
};

}  // namespace ui
