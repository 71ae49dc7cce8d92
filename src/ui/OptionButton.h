// OptionButton: one of a group of option buttons (the option buttons of one container of one form).
// Setting Value true clears the others of the group and raises Click.
#pragma once
#include "ui/Control.h"

namespace ui {

class OptionButton : public Control {
 public:
  OptionButton(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "OptionButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c) { Assign(caption_, std::move(c)); }
  bool Value() const { return value_; }
  void SetValue(bool v);

 protected:
  void UserClick() override { SetValue(true); }
  void DefaultKeyPress(int keyAscii) override {
    if (keyAscii == ' ') UserClick();
  }

 private:
  std::string caption_;
  bool value_ = false;
};

}  // namespace ui
