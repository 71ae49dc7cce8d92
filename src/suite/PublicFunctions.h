// clsBaseClass.PublicFunctions of the reference host: the message box (through ui's message-box
// service), text and number utilities, the host's pictures, dialog dressing, menu copies, frames and the
// reference lists.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "host/Event.h"
#include "host/PublicFunctions.h"

namespace suite {

class BaseService;

// The characters entered names must not hold when HasAnyChar is given an empty set: the quote
// characters that would end or bend an SQL text.
inline constexpr std::string_view kDefaultForbiddenChars = "'\"`~|\\";

class PublicFunctions : public host::PublicFunctions {
 public:
  explicit PublicFunctions(BaseService& base) : base_(base) {}

  // An empty caption shows the application title.
  int HostMsgBox(host::WindowHandle owner, std::string_view text, int flags,
                 std::string_view caption) override;
  // The text read as a number and rounded to the nearest integer (halves to even); 0 when it is no
  // number or lies outside the 32-bit range.
  std::int32_t TextToLong(std::string_view text) override;
  // The trimmed text with its thousands separators removed, read as a decimal number; 0 when it is none.
  double TextToDouble(std::string_view text) override;
  std::string SplitField(std::string_view text, int index, std::string_view separator) override;
  bool SplitFieldByChar(std::string_view text, std::string& piece, int index, int separatorCode) override;
  bool OnlyChars(std::string_view text, std::string_view allowed) override;
  bool HasAnyChar(std::string_view text, std::string_view characters) override;
  void SendKey(host::WindowHandle window, int virtualKey) override;
  int LoWord(std::int32_t value) override {
    return static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFFFu);
  }
  int HiWord(std::int32_t value) override {
    return static_cast<int>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFFu);
  }
  // Known resources: icons 101 and 139, cursors 101 and 2001, bitmaps 1001 and 1002.
  bool LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) override;
  // Buttons tagged 1002 become the dialog's cancel button (Esc). The confirm button (tag 1001) is left as
  // it is: the dialogs move on to the next control with Enter.
  void AttachForm(ui::Form& form) override;
  void DetachForm(ui::Form& form) override;
  void CopyMenu(ui::Menu& source, ui::Menu& target) override;
  // The frames are drawn by whoever listens (the desktop); the models keep nothing.
  void DrawFrame(host::WindowHandle window, int left, int top, int width, int height) override;
  void DrawTotalFrame(std::int64_t device, int left, int top, int right, int bottom, int clipLeft,
                      int clipTop, int clipRight, int clipBottom, int color) override;
  // Kinds 1 customers, 3 departments and 7 accounts (detail, active, with the organization's own
  // accounts); kinds 2 employees, 6 payment terms and 19 voucher types have no table in this suite and
  // give an empty set, as does any other kind. Columns: ID, code, name, in code order.
  sql::Resultset ReferenceRecordset(int kind) override;

  bool IsAttached(const ui::Form& form) const;

  struct Frame {
    host::WindowHandle window;
    int left, top, width, height;
  };
  host::Event<Frame> FrameDrawn;
  host::Event<std::int64_t, int, int, int, int, int> TotalFrameDrawn;  // device, l, t, r, b, colour

 private:
  BaseService& base_;
  std::set<host::WindowHandle> attached_;
};

// The merged account table of an organization (its AccountEx rows replace the shared ones), as a FROM
// item with the alias Account.
std::string MergedAccountTable(std::int32_t organizationID);

}  // namespace suite
