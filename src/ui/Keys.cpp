#include "ui/Keys.h"

namespace ui {
namespace {

struct Punct {
  int key;
  char plain, shifted;
};
constexpr Punct kPunct[] = {
    {vbKeySemicolon, ';', ':'},  {vbKeyEquals, '=', '+'},   {vbKeyComma, ',', '<'}, {vbKeyMinus, '-', '_'},
    {vbKeyPeriod, '.', '>'},     {vbKeySlash, '/', '?'},    {vbKeyGrave, '`', '~'}, {vbKeyLBracket, '[', '{'},
    {vbKeyBackslash, '\\', '|'}, {vbKeyRBracket, ']', '}'}, {vbKeyQuote, '\'', '"'}};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

int CharOfKey(int keyCode, int shift) {
  const bool sh = shift & vbShiftMask, ctrl = shift & vbCtrlMask, alt = shift & vbAltMask;
  if (alt) return 0;
  if (keyCode >= vbKeyA && keyCode <= vbKeyZ) {
    if (ctrl) return keyCode - vbKeyA + 1;
    return sh ? keyCode : keyCode + ('a' - 'A');
  }
  switch (keyCode) {
    case vbKeyReturn:
      return ctrl ? 10 : 13;
    case vbKeyBack:
      return ctrl ? 127 : 8;
    case vbKeyEscape:
      return 27;
    case vbKeySpace:
      return 32;
    default:
      break;
  }
  if (ctrl) return 0;
  if (keyCode >= vbKey0 && keyCode <= vbKey9) return sh ? kShiftedDigits[keyCode - vbKey0] : keyCode;
  if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9) return '0' + (keyCode - vbKeyNumpad0);
  switch (keyCode) {
    case vbKeyMultiply:
      return '*';
    case vbKeyAdd:
      return '+';
    case vbKeySubtract:
      return '-';
    case vbKeyDecimal:
      return '.';
    case vbKeyDivide:
      return '/';
    default:
      break;
  }
  for (auto& p : kPunct)
    if (p.key == keyCode) return sh ? p.shifted : p.plain;
  return 0;
}

bool KeyOfChar(int ch, int& keyCode, int& shift) {
  shift = 0;
  if (ch >= 'a' && ch <= 'z') return keyCode = ch - 'a' + vbKeyA, true;
  if (ch >= 'A' && ch <= 'Z') return keyCode = ch, shift = vbShiftMask, true;
  if (ch >= '0' && ch <= '9') return keyCode = ch, true;
  switch (ch) {
    case ' ':
      return keyCode = vbKeySpace, true;
    case '\r':
      return keyCode = vbKeyReturn, true;
    case '\b':
      return keyCode = vbKeyBack, true;
    case 27:
      return keyCode = vbKeyEscape, true;
    case '\t':
      return keyCode = vbKeyTab, true;
    default:
      break;
  }
  for (int d = 0; d < 10; ++d)
    if (kShiftedDigits[d] == ch) return keyCode = vbKey0 + d, shift = vbShiftMask, true;
  for (auto& p : kPunct) {
    if (p.plain == ch) return keyCode = p.key, true;
    if (p.shifted == ch) return keyCode = p.key, shift = vbShiftMask, true;
  }
  return false;
}

}  // namespace ui
