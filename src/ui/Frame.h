// Frame: a captioned container. Controls placed in it (Control::SetContainer) show and enable with it.
#pragma once
#include "ui/Control.h"

namespace ui {

class Frame : public Control {
 public:
  Frame(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "Frame"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c) { Assign(caption_, std::move(c)); }
  int BorderStyle() const { return borderStyle_; }  // 0 none, 1 single
  void SetBorderStyle(int v) { Assign(borderStyle_, v); }

 protected:
  bool TakesFocus() const override { return false; }

 private:
  std::string caption_;
  int borderStyle_ = 1;
};

}  // namespace ui
