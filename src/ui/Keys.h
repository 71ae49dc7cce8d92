// Key codes, shift masks and mouse buttons, with the usual virtual-key numbers.
#pragma once

namespace ui {

// Shift state of key and mouse events (a bit mask).
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// Mouse buttons.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;

// Key codes (virtual keys).
constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKey0 = 48;  // '0'..'9' are 48..57
constexpr int vbKey9 = 57;
constexpr int vbKeyA = 65;  // 'A'..'Z' are 65..90
constexpr int vbKeyZ = 90;
constexpr int vbKeyNumpad0 = 96;  // 96..105
constexpr int vbKeyMultiply = 106;
constexpr int vbKeyAdd = 107;
constexpr int vbKeySubtract = 109;
constexpr int vbKeyDecimal = 110;
constexpr int vbKeyDivide = 111;
constexpr int vbKeyF1 = 112;  // F1..F12 are 112..123
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF3 = 114;
constexpr int vbKeyF4 = 115;
constexpr int vbKeyF5 = 116;
constexpr int vbKeyF12 = 123;
// Punctuation keys of a US keyboard.
constexpr int vbKeySemicolon = 186;  // ; :
constexpr int vbKeyEquals = 187;     // = +
constexpr int vbKeyComma = 188;      // , <
constexpr int vbKeyMinus = 189;      // - _
constexpr int vbKeyPeriod = 190;     // . >
constexpr int vbKeySlash = 191;      // / ?
constexpr int vbKeyGrave = 192;      // ` ~
constexpr int vbKeyLBracket = 219;   // [ {
constexpr int vbKeyBackslash = 220;  // \ |
constexpr int vbKeyRBracket = 221;   // ] }
constexpr int vbKeyQuote = 222;      // ' "

// The character a key produces with a shift state on a US keyboard: 0 for none (navigation and function
// keys, Alt combinations). Ctrl with a letter gives the control character 1..26, Ctrl+Enter gives 10.
int CharOfKey(int keyCode, int shift);

// The key and shift state that type an ASCII character; false for other characters (which arrive as a
// key press only, as from an input method).
bool KeyOfChar(int ch, int& keyCode, int& shift);

}  // namespace ui
