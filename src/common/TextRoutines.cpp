#include "common/TextRoutines.h"

#include "base/Utf8.h"
#include "common/DbcsString.h"
#include "common/VbText.h"

namespace common {

int CountOf(std::string_view text, std::string_view find) {
  if (find.empty()) return 0;
  int count = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos;
       at = text.find(find, at + base::utf8::CharLength(text, at)))
    ++count;
  return count;
}

std::string TextAfter(std::string_view find, std::string_view text) {
  std::size_t at = text.find(find);
  if (at != std::string_view::npos) return std::string(text.substr(at + find.size()));
  return Mid(text, Len(find));
}

bool FindBadChar(std::string_view text, std::string& bad, bool forbidBrackets) {
  static constexpr std::u32string_view kAlways = U" ~!,#'[]+*/?\\.`|\u00B7=";
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    char32_t c = base::utf8::Next(text, i);
    if (kAlways.find(c) != std::u32string_view::npos || (forbidBrackets && (c == U'(' || c == U')'))) {
      bad.assign(text.substr(start, i - start));
      return true;
    }
  }
  return false;
}

std::string CodeParent(std::string_view code, std::string_view separator) {
  if (separator.empty() || code.find(separator) == std::string_view::npos) return {};
  int total = StrLen(code);
  for (int n = 1; n <= total; ++n) {
    std::string right = StrRight(code, n);
    if (StrCount(right, separator) == 1) return StrLeft(code, total - n);
  }
  return {};
}

}  // namespace common
