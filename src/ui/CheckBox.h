// CheckBox: Value 0 unchecked, 1 checked, 2 grayed. Setting Value raises Click when it changes; a click or
// Space toggles it (grayed goes to unchecked).
#pragma once
#include "ui/Control.h"

namespace ui {

class CheckBox : public Control {
 public:
  CheckBox(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "CheckBox"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c) { Assign(caption_, std::move(c)); }
  int Value() const { return value_; }
  void SetValue(int v) {
    if (v == value_) return;
    value_ = v;
    Changed();
    Click();
  }

 protected:
  void UserClick() override { SetValue(value_ == vbUnchecked ? vbChecked : vbUnchecked); }
  void DefaultKeyPress(int keyAscii) override {
    if (keyAscii == ' ') UserClick();
  }

 private:
  std::string caption_;
  int value_ = vbUnchecked;
};

}  // namespace ui
