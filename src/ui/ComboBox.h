// ComboBox: a drop-down list (Style vbComboDropdownList) or an edit field with a list (vbComboDropdown,
// vbComboSimple). Setting ListIndex raises Click when it changes; the user choosing an item (ChooseItem,
// Up/Down, typing the first letter in a drop-down list) raises Click every time. Change is raised when the
// text of an editable combo changes, by typing or by the program.
#pragma once
#include "ui/Control.h"
#include "ui/ItemList.h"
#include "ui/TextEditing.h"

namespace ui {

constexpr int vbComboDropdown = 0;
constexpr int vbComboSimple = 1;
constexpr int vbComboDropdownList = 2;

class ComboBox : public Control {
 public:
  ComboBox(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "ComboBox"; }

  int Style() const { return style_; }
  void SetStyle(int s) { Assign(style_, s); }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v) { Assign(sorted_, v); }
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { Assign(locked_, v); }

  // Adds an item (at `index`, or at the end; a sorted combo puts it in its place). NewIndex tells where.
  void AddItem(std::string_view text, int index = -1);
  // Removes an item; the chosen item moves with the others (removing it leaves none chosen).
  void RemoveItem(int index);
  // Removes every item and empties the text.
  void Clear();
  const std::string& List(int index) const { return items_.Text(index); }
  void SetList(int index, std::string_view text);
  int ListCount() const { return items_.Count(); }
  int64_t ItemData(int index) const { return items_.Data(index); }
  void SetItemData(int index, int64_t v) { items_.SetData(index, v); }
  int NewIndex() const { return newIndex_; }
  // The item whose text equals `text` ignoring case, -1 when none.
  int FindItem(std::string_view text) const { return items_.Find(text); }

  int ListIndex() const { return listIndex_; }
  // -1 or an item; raises Click when it changes. The text becomes the item's text.
  void SetListIndex(int index);
  // The user chose an item from the list: as SetListIndex, but Click is raised even for the same item.
  void ChooseItem(int index);

  const std::string& Text() const { return edit_.Text(); }
  // A drop-down list selects the item with this text (nothing happens when there is none); an editable
  // combo takes the text (raising Change) and chooses the item with exactly this text, if any, without Click.
  void SetText(std::string_view text);
  int SelStart() const { return edit_.SelStart(); }
  void SetSelStart(int v);
  int SelLength() const { return edit_.SelLength(); }
  void SetSelLength(int v);
  std::string SelText() const { return edit_.SelText(); }

  Event<> Change;
  Event<> DropDown;

 protected:
  void DefaultKeyDown(int keyCode, int shift) override;
  void DefaultKeyPress(int keyAscii) override;
  void UserClick() override {}  // Click comes from choosing an item

 private:
  void Choose(int index, bool always);
  ItemList items_;
  TextEditing edit_;
  int style_ = vbComboDropdown, listIndex_ = -1, newIndex_ = -1;
  bool sorted_ = false, locked_ = false;
};

}  // namespace ui
