#include "ui/TEdit.h"

#include <cstdlib>

#include "base/Utf8.h"

namespace ui {

double TEdit::Value() const {
  std::string s;
  for (char c : Text())
    if (c != ',' && c != ' ') s += c;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? 0 : v;
}

bool TEdit::AcceptTyping(std::string_view inserted, const std::string& result) const {
  if (Locked()) return false;
  if (MaxLength() > 0 && !inserted.empty() && static_cast<int>(base::utf8::DbcsLength(result)) > MaxLength())
    return false;
  for (size_t pos = 0; pos < inserted.size();) {
    size_t start = pos;
    int ch = base::utf8::Next(inserted, pos);
    if (!forbidden_.empty() && forbidden_.find(inserted.substr(start, pos - start)) != std::string::npos)
      return false;
    if (mode_ == tedDigits && !(ch >= '0' && ch <= '9')) return false;
    if (mode_ == tedNumber && !((ch >= '0' && ch <= '9') || ch == '.' || ch == '-')) return false;
  }
  if (mode_ == tedNumber) {
    size_t dots = 0;
    for (size_t i = 0; i < result.size(); ++i) {
      if (result[i] == '.') ++dots;
      if (result[i] == '-' && i != 0) return false;
    }
    if (dots > 1) return false;
  }
  return true;
}

}  // namespace ui
