#include "grid/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Text.h"

namespace grid {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of s (sign, digits, fraction, exponent); 0 when none. `commas`
// allows thousands separators among the whole digits.
size_t ScanNumber(std::string_view s, bool commas) {
  size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && (IsDigit(s[i]) || (commas && s[i] == ',' && digits > 0))) digits += IsDigit(s[i++]);
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

double CellNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ',' && c != ' ' && c != '\t') s += c;
  size_t n = ScanNumber(s, false);
  if (n == 0) return 0;
  s.resize(n);
  return std::strtod(s.c_str(), nullptr);
}

bool IsNumericText(std::string_view text) {
  std::string_view s = base::TrimView(text);
  return !s.empty() && ScanNumber(s, true) == s.size();
}

std::string FormatThousands(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  if (decimals < 0) decimals = 0;
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  std::string_view shortest(buf, res.ec == std::errc() ? res.ptr - buf : 0);
  size_t point = shortest.find('.');
  std::string whole(shortest.substr(0, point));
  std::string frac(point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1));
  if (whole.empty()) whole.assign(1, '0');

  if (frac.size() > static_cast<size_t>(decimals)) {
    const bool up = frac[decimals] >= '5';
    frac.resize(decimals);
    if (up) {
      std::string digits = whole + frac;
      int i = static_cast<int>(digits.size()) - 1;
      for (; i >= 0; --i) {
        if (digits[i] == '9') {
          digits[i] = '0';
        } else {
          ++digits[i];
          break;
        }
      }
      if (i < 0) digits.insert(digits.begin(), '1');
      whole = digits.substr(0, digits.size() - decimals);
      frac = digits.substr(digits.size() - decimals);
    }
  }
  frac.resize(decimals, '0');

  std::string out;
  bool nonZero = whole.find_first_not_of('0') != std::string::npos || frac.find_first_not_of('0') != std::string::npos;
  if (value < 0 && nonZero) out += '-';
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  if (decimals > 0) out += '.' + frac;
  return out;
}

std::string PlainNumber(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s(buf);
  return s == "-0" ? "0" : s;
}

}  // namespace grid
