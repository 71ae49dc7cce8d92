#include "desktop/KeyMap.h"

#include <QKeyEvent>

#include "ui/Keys.h"

namespace desktop {

int VbShiftOf(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= ui::vbShiftMask;
  if (m & Qt::ControlModifier) s |= ui::vbCtrlMask;
  if (m & Qt::AltModifier) s |= ui::vbAltMask;
  return s;
}

int VbButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return ui::vbLeftButton;
    case Qt::RightButton:
      return ui::vbRightButton;
    case Qt::MiddleButton:
      return ui::vbMiddleButton;
    default:
      return 0;
  }
}

int VbButtonsOf(Qt::MouseButtons b) {
  int v = 0;
  if (b & Qt::LeftButton) v |= ui::vbLeftButton;
  if (b & Qt::RightButton) v |= ui::vbRightButton;
  if (b & Qt::MiddleButton) v |= ui::vbMiddleButton;
  return v;
}

int VbKeyOf(int k, Qt::KeyboardModifiers m) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return ui::vbKeyA + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return (m & Qt::KeypadModifier) ? ui::vbKeyNumpad0 + (k - Qt::Key_0) : ui::vbKey0 + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return ui::vbKeyF1 + (k - Qt::Key_F1);
  const bool pad = m & Qt::KeypadModifier;
  switch (k) {
    case Qt::Key_Backspace:
      return ui::vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return ui::vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ui::vbKeyReturn;
    case Qt::Key_Shift:
      return ui::vbKeyShift;
    case Qt::Key_Control:
      return ui::vbKeyControl;
    case Qt::Key_Alt:
      return ui::vbKeyMenu;
    case Qt::Key_Escape:
      return ui::vbKeyEscape;
    case Qt::Key_Space:
      return ui::vbKeySpace;
    case Qt::Key_PageUp:
      return ui::vbKeyPageUp;
    case Qt::Key_PageDown:
      return ui::vbKeyPageDown;
    case Qt::Key_End:
      return ui::vbKeyEnd;
    case Qt::Key_Home:
      return ui::vbKeyHome;
    case Qt::Key_Left:
      return ui::vbKeyLeft;
    case Qt::Key_Up:
      return ui::vbKeyUp;
    case Qt::Key_Right:
      return ui::vbKeyRight;
    case Qt::Key_Down:
      return ui::vbKeyDown;
    case Qt::Key_Insert:
      return ui::vbKeyInsert;
    case Qt::Key_Delete:
      return ui::vbKeyDelete;
    case Qt::Key_Asterisk:
      return pad ? ui::vbKeyMultiply : 0;
    case Qt::Key_Plus:
      return pad ? ui::vbKeyAdd : 0;
    case Qt::Key_Minus:
      return pad ? ui::vbKeySubtract : ui::vbKeyMinus;
    case Qt::Key_Period:
      return pad ? ui::vbKeyDecimal : ui::vbKeyPeriod;
    case Qt::Key_Slash:
      return pad ? ui::vbKeyDivide : ui::vbKeySlash;
    case Qt::Key_Semicolon:
      return ui::vbKeySemicolon;
    case Qt::Key_Equal:
      return ui::vbKeyEquals;
    case Qt::Key_Comma:
      return ui::vbKeyComma;
    case Qt::Key_QuoteLeft:
      return ui::vbKeyGrave;
    case Qt::Key_BracketLeft:
      return ui::vbKeyLBracket;
    case Qt::Key_Backslash:
      return ui::vbKeyBackslash;
    case Qt::Key_BracketRight:
      return ui::vbKeyRBracket;
    case Qt::Key_Apostrophe:
      return ui::vbKeyQuote;
    default:
      return 0;
  }
}

KeyStroke StrokeOf(const QKeyEvent& e) {
  KeyStroke s;
  const Qt::KeyboardModifiers m = e.modifiers();
  int shift = VbShiftOf(m);
  const int key = VbKeyOf(e.key(), m);
  // Qt leaves a modifier key's own modifier out of its press; the pipeline counts it, as Windows does.
  if (key == ui::vbKeyShift) shift |= ui::vbShiftMask;
  if (key == ui::vbKeyControl) shift |= ui::vbCtrlMask;
  if (key == ui::vbKeyMenu) shift |= ui::vbAltMask;
  const QString text = e.text();
  char32_t ch = 0;
  if (!text.isEmpty()) {
    const QList<uint> ucs = text.toUcs4();
    if (!ucs.isEmpty()) ch = ucs.front();
  }
  // Ctrl and Alt combinations, and keys that make no printable character, go as keys.
  if (key && (ch < 32 || ch == 127 || (shift & (ui::vbCtrlMask | ui::vbAltMask)))) {
    s.kind = KeyStroke::Key, s.key = key, s.shift = shift;
    return s;
  }
  if (ch >= 32 && ch != 127) {
    // A character: through its US key when that key makes exactly it (so key filters see the key),
    // else as a character alone (other layouts, symbols no key makes).
    int k = 0, sh = 0;
    if (key && ui::CharOfKey(key, shift) == static_cast<int>(ch)) {
      s.kind = KeyStroke::Key, s.key = key, s.shift = shift;
    } else if (ch < 128 && ui::KeyOfChar(static_cast<int>(ch), k, sh)) {
      s.kind = KeyStroke::Key, s.key = k, s.shift = sh;
    } else {
      s.kind = KeyStroke::Char, s.ch = static_cast<int>(ch);
    }
    return s;
  }
  if (key) s.kind = KeyStroke::Key, s.key = key, s.shift = shift;
  return s;
}

}  // namespace desktop
