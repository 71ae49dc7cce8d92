// Line: a line drawn on the form, from (X1, Y1) to (X2, Y2) in twips.
#pragma once
#include "ui/Control.h"

namespace ui {

class Line : public Control {
 public:
  Line(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "Line"; }

  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  void SetX1(int v) { Assign(x1_, v); }
  void SetY1(int v) { Assign(y1_, v); }
  void SetX2(int v) { Assign(x2_, v); }
  void SetY2(int v) { Assign(y2_, v); }
  void SetPoints(int x1, int y1, int x2, int y2) {
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    Changed();
  }
  Color BorderColor() const { return color_; }
  void SetBorderColor(Color c) { Assign(color_, c); }
  int BorderWidth() const { return borderWidth_; }  // pixels
  void SetBorderWidth(int w) { Assign(borderWidth_, w); }
  int BorderStyle() const { return borderStyle_; }  // 0 transparent, 1 solid, 2 dash, 3 dot ...
  void SetBorderStyle(int s) { Assign(borderStyle_, s); }

 protected:
  bool TakesFocus() const override { return false; }

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color color_ = vbBlack;
  int borderWidth_ = 1, borderStyle_ = 1;
};

}  // namespace ui
