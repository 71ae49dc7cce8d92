// Screen: metrics of the screen and the global mouse pointer (the hourglass of long operations).
#pragma once

namespace ui {
class Form;
class Control;
}  // namespace ui

namespace ui::Screen {

// Twips per pixel (15 at 96 dpi); the renderer sets the real values.
int TwipsPerPixelX();
int TwipsPerPixelY();
void SetTwipsPerPixel(int x, int y);
// The screen's size in twips.
int Width();
int Height();
void SetSize(int width, int height);
// The application-wide pointer: vbDefault, or vbHourglass while a long operation runs.
int MousePointer();
void SetMousePointer(int pointer);
// The active form and its focused control.
Form* ActiveForm();
Control* ActiveControl();

}  // namespace ui::Screen
