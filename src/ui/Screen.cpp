#include "ui/Screen.h"

#include "ui/Form.h"

namespace ui::Screen {
namespace {
int tppX = 15, tppY = 15;
int width = 1920 * 15, height = 1080 * 15;
int pointer = 0;
}  // namespace

int TwipsPerPixelX() {
  return tppX;
}
int TwipsPerPixelY() {
  return tppY;
}
void SetTwipsPerPixel(int x, int y) {
  tppX = x > 0 ? x : 15, tppY = y > 0 ? y : 15;
  NoteChange();
}
int Width() {
  return width;
}
int Height() {
  return height;
}
void SetSize(int w, int h) {
  width = w, height = h;
}
int MousePointer() {
  return pointer;
}
void SetMousePointer(int p) {
  if (p == pointer) return;
  pointer = p;
  NoteChange();
}
Form* ActiveForm() {
  return ui::ActiveForm();
}
Control* ActiveControl() {
  Form* f = ui::ActiveForm();
  return f ? f->ActiveControl() : nullptr;
}

}  // namespace ui::Screen
