#include "common/Number.h"

#include <string>

#include "base/Decimal.h"

namespace common {

bool ParseNumber(std::string_view text, double& value) {
  base::Decimal d;
  if (!base::Decimal::Parse(text, d)) return false;
  value = d.ToDouble();
  return true;
}

bool IsNumeric(std::string_view text) {
  base::Decimal d;
  return base::Decimal::Parse(text, d);
}

double ToNumber(std::string_view text) {
  double v = 0;
  return ParseNumber(text, v) ? v : 0;
}

double Val(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  // The longest prefix of the form [sign] digits [. digits] [E [sign] digits].
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  double v = 0;
  ParseNumber(std::string_view(s).substr(0, end), v);
  return v;
}

bool IsNumberText(std::string_view text, int decimals, bool positiveOnly) {
  std::string_view allowed = positiveOnly ? ".0123456789" : ".-0123456789";
  if (text.find_first_not_of(allowed) != std::string_view::npos) return false;
  std::size_t point = text.find('.');
  if (decimals == 0 && point != std::string_view::npos) return false;
  if (text.size() == 2 && text[0] == '0' && text[1] != '.') return false;
  if (point != std::string_view::npos) {
    if (text.find('.', point + 1) != std::string_view::npos) return false;
    if (static_cast<int>(text.size() - point - 1) > decimals) return false;
  }
  std::size_t minus = text.find('-');
  if (minus != std::string_view::npos && (minus != 0 || text.find('-', 1) != std::string_view::npos))
    return false;
  return true;
}

bool AboveAmountLimit(const base::Decimal& d) {
  if (d.negative || d.IsZero()) return false;
  const std::string whole = d.IntegerDigits();
  if (whole.size() != 16) return whole.size() > 16;
  return whole == "9999999999999999" && !d.FractionDigits().empty();
}

}  // namespace common
