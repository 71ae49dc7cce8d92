// Menu: a menu item (a top menu, a pop-up menu or an item in one), and MenuArray, a control array of menu
// items that can be loaded and unloaded at run time (Load mnuX(i) / Unload mnuX(i)).
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "ui/Control.h"

namespace ui {

class Menu : public Control {
 public:
  Menu(Form* owner, std::string name, Menu* parent);
  Menu(Form* owner, std::string name, int index = -1, Menu* parent = nullptr);
  ~Menu() override;
  std::string_view TypeName() const override { return "Menu"; }

  const std::string& Caption() const { return caption_; }  // "-" makes a separator
  void SetCaption(std::string c) { Assign(caption_, std::move(c)); }
  bool Checked() const { return checked_; }
  void SetChecked(bool v) { Assign(checked_, v); }
  bool IsSeparator() const { return caption_ == "-"; }
  // The caption without the access-key marker: "修改(&E)" -> "修改(E)", "&File" -> "File".
  std::string PlainCaption() const;

  Menu* ParentMenu() const { return parent_; }
  // Sub-items in menu order.
  const std::vector<Menu*>& Items() const { return items_; }
  // Enabled and visible, and so are all parent menus (a top menu may be hidden, as pop-up menus are).
  bool IsAvailable() const;
  // The user chose this item: raises Click when it is available and not a separator. Returns whether it did.
  bool Choose();
  // Copies caption, enabled, checked, visible and tag (the host's CopyMenu).
  void CopyFrom(const Menu& source);
  // The first sub-item, depth first, whose caption or plain caption equals `caption`; nullptr when none.
  Menu* FindItem(std::string_view caption) const;

 protected:
  bool TakesFocus() const override { return false; }

 private:
  friend class MenuArray;
  void Attach(Menu* parent, Menu* after);
  std::string caption_;
  bool checked_ = false;
  Menu* parent_ = nullptr;
  std::vector<Menu*> items_;
};

class MenuArray {
 public:
  // Elements 0 .. count-1 exist from the start (as designed on the form) and cannot be unloaded.
  MenuArray(Form* owner, std::string name, Menu* parent, int count = 1);
  MenuArray(const MenuArray&) = delete;
  MenuArray& operator=(const MenuArray&) = delete;

  // The element; throws std::out_of_range when it is not loaded.
  Menu& operator[](int index) const;
  bool Exists(int index) const { return items_.count(index) != 0; }
  // Loads element `index` (which must not exist): placed after the array's highest element below it in
  // the parent menu, with caption, enabled, checked and visible copied from the lowest element.
  Menu& Load(int index);
  // Unloads a loaded element; false for an element that existed from the start or does not exist.
  bool Unload(int index);
  // Unloads every loaded element above `index`.
  void UnloadAbove(int index);
  int LBound() const;
  int UBound() const;
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Name() const { return name_; }

  Event<int> Click;  // (index) raised by every element's Click

 private:
  Menu& Create(int index);
  Form* owner_;
  std::string name_;
  Menu* parent_;
  int fixedCount_;
  std::map<int, std::unique_ptr<Menu>> items_;
};

}  // namespace ui
