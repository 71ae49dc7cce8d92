// ListBox: a list of items with item data; single selection, or several (MultiSelect simple: a click
// toggles an item; extended: a click selects one item, Shift+click a range, Ctrl+click toggles).
// Setting ListIndex or Selected raises Click when they change; a user's click always raises it.
#pragma once
#include "ui/Control.h"
#include "ui/ItemList.h"

namespace ui {

constexpr int vbMultiSelectNone = 0;
constexpr int vbMultiSelectSimple = 1;
constexpr int vbMultiSelectExtended = 2;

class ListBox : public Control {
 public:
  ListBox(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "ListBox"; }

  bool Sorted() const { return sorted_; }
  void SetSorted(bool v) { Assign(sorted_, v); }
  int MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(int v) { Assign(multiSelect_, v); }

  void AddItem(std::string_view text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  const std::string& List(int index) const { return items_.Text(index); }
  void SetList(int index, std::string_view text);
  int ListCount() const { return items_.Count(); }
  int64_t ItemData(int index) const { return items_.Data(index); }
  void SetItemData(int index, int64_t v) { items_.SetData(index, v); }
  int NewIndex() const { return newIndex_; }
  int FindItem(std::string_view text) const { return items_.Find(text); }
  // The text of the current item ("" when none).
  const std::string& Text() const { return items_.Text(listIndex_); }

  // The current item (with a single selection: the selected one). Setting it selects that item alone
  // (in simple multi-selection it only moves the focus) and raises Click when it changes.
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int index);
  bool Selected(int index) const { return items_.Selected(index); }
  void SetSelected(int index, bool v);
  int SelCount() const;
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);
  int ItemHeight() const { return itemHeight_; }  // twips per item, for the mouse
  void SetItemHeight(int h) { Assign(itemHeight_, h > 0 ? h : 240); }

  // The user clicked item `index` with a shift state (as the mouse does at that item).
  void ClickItem(int index, int shift = 0);

 protected:
  void DefaultKeyDown(int keyCode, int shift) override;
  void DefaultKeyPress(int keyAscii) override;
  void DefaultMouseDown(int button, int shift, int x, int y) override;
  void UserClick() override {}  // the press already raised Click through ClickItem

 private:
  void SelectOnly(int index);
  void Focus(int index);  // moves the current item and keeps it in view
  ItemList items_;
  int multiSelect_ = vbMultiSelectNone, listIndex_ = -1, newIndex_ = -1, topIndex_ = 0, anchor_ = -1;
  int itemHeight_ = 240;
  bool sorted_ = false;
};

}  // namespace ui
