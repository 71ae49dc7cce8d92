// Label: a caption on a form. Never takes the focus.
#pragma once
#include "ui/Control.h"

namespace ui {

class Label : public Control {
 public:
  Label(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "Label"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c) { Assign(caption_, std::move(c)); }
  int Alignment() const { return alignment_; }  // vbLeftJustify, vbRightJustify, vbCenter
  void SetAlignment(int a) { Assign(alignment_, a); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { Assign(autoSize_, v); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { Assign(wordWrap_, v); }
  int BorderStyle() const { return borderStyle_; }  // 0 none, 1 single
  void SetBorderStyle(int v) { Assign(borderStyle_, v); }
  int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
  void SetBackStyle(int v) { Assign(backStyle_, v); }
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { Assign(foreColor_, c); }
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { Assign(backColor_, c); }

 protected:
  bool TakesFocus() const override { return false; }

 private:
  std::string caption_;
  int alignment_ = vbLeftJustify, borderStyle_ = 0, backStyle_ = 1;
  bool autoSize_ = false, wordWrap_ = false;
  Color foreColor_ = vbWindowText, backColor_ = vbButtonFace;
};

}  // namespace ui
