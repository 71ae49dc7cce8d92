// Raw input as a control's input filters see it, before the control and its events do.
#pragma once
#include <functional>

namespace ui {

enum class InputKind {
  KeyDown,    // keyCode, shift
  KeyPress,   // keyCode holds the character (key ascii, or a Unicode code point above 127)
  KeyUp,      // keyCode, shift
  MouseDown,  // button, shift, x, y
  MouseMove,  // button (buttons held), shift, x, y
  MouseUp,    // button, shift, x, y
  DblClick,   // button, shift, x, y: the second press of a double click
  Wheel,      // delta (120 per notch, positive away from the user), shift, x, y
  VScroll,    // delta = the new top row the user scrolled to
  HScroll,    // delta = the new left column the user scrolled to
};

// Coordinates are twips in the control's client area.
struct InputMessage {
  InputKind kind;
  int keyCode = 0;
  int shift = 0;
  int button = 0;
  int x = 0;
  int y = 0;
  int delta = 0;

  // The Windows message number of the input, for filters written against them:
  // 256 key down, 257 key up, 258 character, 512 mouse move, 513/514/515 left button down/up/double
  // click, 516/517/518 right, 519/520/521 middle, 522 wheel, 276 horizontal and 277 vertical scroll.
  int Message() const;
};

// An input filter sees every raw input of its control first. It may change the message; it returns false
// to cancel it (the control, its events and its default handling never see it), true to pass it on.
using InputFilter = std::function<bool(InputMessage&)>;

}  // namespace ui
