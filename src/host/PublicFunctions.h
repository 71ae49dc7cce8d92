// clsBaseClass.PublicFunctions: the host's message box and utilities; the module reaches them through
// the forwarders of common/HostCalls.h.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace sql {
class Resultset;
}

namespace host {

class PublicFunctions {
 public:
  virtual ~PublicFunctions() = default;

  // Shows a message box owned by the window (0 = none) and returns the button pressed (ui::vbOK ...
  // ui::vbNo).
  virtual int HostMsgBox(WindowHandle owner, std::string_view text, int flags, std::string_view caption) = 0;

  virtual std::int32_t TextToLong(std::string_view text) = 0;
  virtual double TextToDouble(std::string_view text) = 0;  // thousands separators allowed

  // The 1-based index-th piece of text split at separator ("" when there is none).
  virtual std::string SplitField(std::string_view text, int index, std::string_view separator) = 0;
  // The same, splitting at the character of the given code (32 = blank); false when there is no such piece.
  virtual bool SplitFieldByChar(std::string_view text, std::string& piece, int index, int separatorCode) = 0;

  virtual bool OnlyChars(std::string_view text, std::string_view allowed) = 0;
  // True when text holds one of the characters; an empty set means the host's own set of characters
  // that entered names must not hold.
  virtual bool HasAnyChar(std::string_view text, std::string_view characters) = 0;

  // Delivers a virtual key (8 Backspace, 9 Tab, 35 End, 39 Right) to a window as if typed.
  virtual void SendKey(WindowHandle window, int virtualKey) = 0;

  virtual int LoWord(std::int32_t value) = 0;
  virtual int HiWord(std::int32_t value) = 0;

  // A picture of the host's resources: kind 0 bitmap, 1 icon, 2 cursor. False when there is none.
  virtual bool LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) = 0;

  // Dresses a dialog in the host's look (buttons tagged 1001/1002, ...) and undoes it.
  virtual void AttachForm(ui::Form& form) = 0;
  virtual void DetachForm(ui::Form& form) = 0;

  // Makes target a copy of the host menu item source (caption, shortcut, state and command).
  virtual void CopyMenu(ui::Menu& source, ui::Menu& target) = 0;

  // Frames an area of a window (twips).
  virtual void DrawFrame(WindowHandle window, int left, int top, int width, int height) = 0;
  // Frames one cell of a totals row in grey on a device, within the paint clip rectangle.
  virtual void DrawTotalFrame(std::int64_t device, int left, int top, int right, int bottom, int clipLeft,
                              int clipTop, int clipRight, int clipBottom, int color) = 0;

  // A static result set of a host reference list (1 customers, 2 employees, 3 departments, 6 payment
  // terms, 7 accounts, 19 voucher types): columns ID, code, name.
  virtual sql::Resultset ReferenceRecordset(int kind) = 0;
};

}  // namespace host
