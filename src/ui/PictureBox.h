// PictureBox: a surface the host's list and report grids attach to by its window handle (hWnd), and a
// container of controls. Cls clears what was drawn (the renderer repaints); Resize and Paint are raised by
// size changes and by the renderer.
#pragma once
#include "ui/Control.h"

namespace ui {

class PictureBox : public Control {
 public:
  PictureBox(Form* owner, std::string name, int index = -1) : Control(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "PictureBox"; }

  // The inner size: the size less the border (2 pixels on each side when BorderStyle is 1).
  int ScaleWidth() const;
  int ScaleHeight() const;
  int BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
  void SetBorderStyle(int v) { Assign(borderStyle_, v); }
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { Assign(autoRedraw_, v); }
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { Assign(backColor_, c); }
  const Picture& Image() const { return picture_; }  // the Picture property
  void SetImage(Picture p) { Assign(picture_, p); }
  // Clears the drawing: counts the calls so a renderer (and a test) can see it.
  void Cls() {
    ++clsCount_;
    Changed();
  }
  int ClsCount() const { return clsCount_; }

  Event<> Resize;
  Event<> Paint;

 protected:
  void GeometryChanged(bool resized) override {
    if (resized) Resize();
  }

 private:
  int borderStyle_ = 1;
  bool autoRedraw_ = false;
  Color backColor_ = vbButtonFace;
  Picture picture_;
  int clsCount_ = 0;
};

}  // namespace ui
