#include "suite/PublicFunctions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Text.h"
#include "base/Utf8.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/SqlText.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Menu.h"
#include "ui/Services.h"

namespace suite {
namespace {

bool HoldsCodePoint(std::string_view set, int cp) {
  size_t pos = 0;
  while (pos < set.size()) {
    if (static_cast<int>(base::utf8::Next(set, pos)) == cp) return true;
  }
  return false;
}

}  // namespace

std::string MergedAccountTable(std::int32_t organizationID) {
  const std::string o = std::to_string(organizationID);
  return " (Select fm.*," + o +
         " As lngOrganizationID From Account fm Where Not Exists (Select 1 From AccountEx ex Where "
         "ex.lngAccountID = fm.lngAccountID And ex.lngOrganizationID = " +
         o + ") Union Select * From AccountEx ex Where ex.lngOrganizationID = " + o + ") Account";
}

int PublicFunctions::HostMsgBox(host::WindowHandle owner, std::string_view text, int flags,
                                std::string_view caption) {
  std::string title(caption);
  if (title.empty()) title = base_.AppTitle();
  return ui::Messages().MsgBox(owner, std::string(text), flags, title);
}

double PublicFunctions::TextToDouble(std::string_view text) {
  std::string s;
  for (char c : base::TrimSpace(text)) {
    if (c != ',') s += c;
  }
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return 0;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return 0;
  return v;
}

std::int32_t PublicFunctions::TextToLong(std::string_view text) {
  double v = std::nearbyint(TextToDouble(text));
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) return 0;
  return static_cast<std::int32_t>(v);
}

std::string PublicFunctions::SplitField(std::string_view text, int index, std::string_view separator) {
  auto pieces = Split(text, separator);
  if (index < 1 || index > static_cast<int>(pieces.size())) return {};
  return pieces[static_cast<size_t>(index - 1)];
}

bool PublicFunctions::SplitFieldByChar(std::string_view text, std::string& piece, int index,
                                       int separatorCode) {
  auto pieces = Split(text, base::utf8::Encode(separatorCode));
  if (index < 1 || index > static_cast<int>(pieces.size())) return false;
  piece = pieces[static_cast<size_t>(index - 1)];
  return true;
}

bool PublicFunctions::OnlyChars(std::string_view text, std::string_view allowed) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (!HoldsCodePoint(allowed, base::utf8::Next(text, pos))) return false;
  }
  return true;
}

bool PublicFunctions::HasAnyChar(std::string_view text, std::string_view characters) {
  if (characters.empty()) characters = kDefaultForbiddenChars;
  size_t pos = 0;
  while (pos < text.size()) {
    if (HoldsCodePoint(characters, base::utf8::Next(text, pos))) return true;
  }
  return false;
}

void PublicFunctions::SendKey(host::WindowHandle window, int virtualKey) {
  ui::Input::SendKey(window, virtualKey);
}

bool PublicFunctions::LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) {
  bool known = (kind == 1 && (resourceNumber == 101 || resourceNumber == 139)) ||
               (kind == 2 && (resourceNumber == 101 || resourceNumber == 2001)) ||
               (kind == 0 && (resourceNumber == 1001 || resourceNumber == 1002));
  if (!known) return false;
  picture = ui::Picture{resourceNumber, kind};
  return true;
}

void PublicFunctions::AttachForm(ui::Form& form) {
  // The confirm button (tag 1001) is not made the default button: the module's dialogs preview the keys
  // and move on to the next control with Enter, which a default button would take first.
  for (ui::Control* c : form.Controls()) {
    if (auto* b = dynamic_cast<ui::CommandButton*>(c)) {
      if (b->Tag() == "1002") b->SetCancel(true);
    }
  }
  attached_.insert(form.hWnd());
}

void PublicFunctions::DetachForm(ui::Form& form) {
  attached_.erase(form.hWnd());
}

bool PublicFunctions::IsAttached(const ui::Form& form) const {
  return attached_.count(form.hWnd()) != 0;
}

void PublicFunctions::CopyMenu(ui::Menu& source, ui::Menu& target) {
  target.CopyFrom(source);
}

void PublicFunctions::DrawFrame(host::WindowHandle window, int left, int top, int width, int height) {
  FrameDrawn(Frame{window, left, top, width, height});
}

void PublicFunctions::DrawTotalFrame(std::int64_t device, int left, int top, int right, int bottom,
                                     int clipLeft, int clipTop, int clipRight, int clipBottom, int color) {
  // Only the part inside the clip rectangle is drawn.
  int l = std::max(left, clipLeft), t = std::max(top, clipTop);
  int r = std::min(right, clipRight), b = std::min(bottom, clipBottom);
  if (l >= r || t >= b) return;
  TotalFrameDrawn(device, l, t, r, b, color);
}

sql::Resultset PublicFunctions::ReferenceRecordset(int kind) {
  sql::Connection& conn = base_.Connection();
  std::string sql;
  switch (kind) {
    case 1: {
      sql = "SELECT lngCustomerID, strCustomerCode, strCustomerName FROM Customer WHERE blnIsInActive = 0";
      std::string right = base_.Op().DataRightCondition("Customer");
      if (!right.empty()) sql += " AND " + right;
      sql += " ORDER BY strCustomerCode";
      break;
    }
    case 3:
      sql =
          "SELECT lngDepartmentID, strDepartmentCode, strDepartmentName FROM Department WHERE blnIsInActive "
          "= 0 "
          "ORDER BY strDepartmentCode";
      break;
    case 7:
      sql = "SELECT Account.lngAccountID, Account.strAccountCode, Account.strAccountName FROM" +
            MergedAccountTable(base_.Org().OrganizationID()) +
            " WHERE Account.blnIsInActive = 0 AND Account.blnIsDetail = 1 ORDER BY Account.strAccountCode";
      break;
    default:
      sql = "SELECT 0 As lngID, ' ' As strCode, ' ' As strName FROM KpSchema WHERE 1 = 0";
      break;
  }
  return conn.OpenResultset(sql);
}

}  // namespace suite
