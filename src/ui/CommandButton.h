// CommandButton: a push button. Clicks on the left mouse button, on Space and on Enter while focused;
// Enter anywhere on the form clicks the Default button, Esc the Cancel button.
#pragma once
#include "ui/Control.h"

namespace ui {

class CommandButton : public Control {
 public:
  CommandButton(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "CommandButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c) { Assign(caption_, std::move(c)); }
  bool Default() const { return default_; }
  void SetDefault(bool v) { Assign(default_, v); }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { Assign(cancel_, v); }
  const Picture& ButtonPicture() const { return picture_; }  // the Picture property
  void SetButtonPicture(Picture p) { Assign(picture_, p); }
  int Style() const { return style_; }  // 0 standard, 1 graphical
  void SetStyle(int s) { Assign(style_, s); }
  // Value: false always reads back; setting true raises Click (as a program "pressing" the button).
  bool Value() const { return false; }
  void SetValue(bool v) {
    if (v) Click();
  }

 protected:
  void DefaultKeyPress(int keyAscii) override {
    if (keyAscii == ' ' || keyAscii == 13) Click();
  }
  bool WantsEnter() const override { return true; }

 private:
  std::string caption_;
  bool default_ = false, cancel_ = false;
  Picture picture_;
  int style_ = 0;
};

}  // namespace ui
