// KeyMap: Qt keys and mouse buttons as the models' key codes, shift masks and buttons.
#pragma once
#include <Qt>

class QKeyEvent;

namespace desktop {

// The virtual-key code (ui::vbKey...) of a Qt key; 0 when there is none. Keypad digits (with
// Qt::KeypadModifier) give the numeric-pad codes.
int VbKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
// ui::vbShiftMask | vbCtrlMask | vbAltMask of Qt modifiers.
int VbShiftOf(Qt::KeyboardModifiers modifiers);
// ui::vbLeftButton / vbRightButton / vbMiddleButton of one Qt button, or of the buttons held.
int VbButtonOf(Qt::MouseButton button);
int VbButtonsOf(Qt::MouseButtons buttons);

// What a Qt key press is for the input pipeline: a key (PressKey with key and shift) or a character no
// key of a US keyboard makes (TypeChar), or nothing.
struct KeyStroke {
  enum Kind { None, Key, Char } kind = None;
  int key = 0;    // Key: the virtual key
  int shift = 0;  // Key: the shift mask
  int ch = 0;     // Char: the code point
};
KeyStroke StrokeOf(const QKeyEvent& e);

}  // namespace desktop
