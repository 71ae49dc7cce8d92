#include "common/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace common {

namespace {

void Normalize(Decimal& d) {
  std::size_t lead = d.Digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d = Decimal{};
    return;
  }
  d.Digits.erase(0, lead);
  std::size_t last = d.Digits.find_last_not_of('0');
  d.Exponent += static_cast<int>(d.Digits.size() - 1 - last);
  d.Digits.erase(last + 1);
}

}  // namespace

bool Decimal::Parse(std::string_view text, Decimal& out) {
  std::size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  Decimal d;
  if (i < n && (text[i] == '+' || text[i] == '-')) d.Negative = text[i++] == '-';
  bool anyDigit = false;
  // Integer part: digits, with separators allowed once a digit was seen.
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      d.Digits += c;
      anyDigit = true;
    } else if (c == ',' && anyDigit) {
      continue;
    } else {
      break;
    }
  }
  if (i < n && text[i] == '.') {
    ++i;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      d.Digits += text[i];
      --d.Exponent;
      anyDigit = true;
    }
  }
  if (!anyDigit) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
    if (i >= n || text[i] < '0' || text[i] > '9') return false;
    long e = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      e = e * 10 + (text[i] - '0');
      if (e > 100000) return false;
    }
    d.Exponent += static_cast<int>(negExp ? -e : e);
  }
  if (i != n) return false;
  Normalize(d);
  out = d;
  return true;
}

Decimal Decimal::Of(double value) {
  if (!std::isfinite(value) || value == 0) return Decimal{};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  Decimal d;
  Parse(std::string_view(buf, r.ptr - buf), d);
  return d;
}

Decimal Decimal::Rounded(int places) const {
  if (IsZero() || Exponent >= -places) return *this;
  // Digits to drop from the right.
  std::size_t drop = static_cast<std::size_t>(-places - Exponent);
  if (drop > Digits.size()) return Decimal{};
  std::string kept = Digits.substr(0, Digits.size() - drop);
  bool up = Digits[Digits.size() - drop] >= '5';
  if (up) {
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    if (k < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[k];
  }
  Decimal d;
  d.Negative = Negative;
  d.Digits = kept;
  d.Exponent = -places;
  Normalize(d);
  return d;
}

double Decimal::ToDouble() const {
  if (IsZero()) return 0;
  std::string s = (Negative ? "-" : "") + Digits + "e" + std::to_string(Exponent);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) return std::strtod(s.c_str(), nullptr);  // +-HUGE_VAL or 0
  return v;
}

std::string Decimal::IntegerDigits() const {
  if (IsZero()) return {};
  if (Exponent >= 0) return Digits + std::string(Exponent, '0');
  int intLen = static_cast<int>(Digits.size()) + Exponent;
  return intLen > 0 ? Digits.substr(0, intLen) : std::string();
}

std::string Decimal::FractionDigits() const {
  if (IsZero() || Exponent >= 0) return {};
  int intLen = static_cast<int>(Digits.size()) + Exponent;
  if (intLen >= 0) return Digits.substr(intLen);
  return std::string(-intLen, '0') + Digits;
}

std::string Decimal::Fixed(int places) const {
  Decimal r = Rounded(places < 0 ? 0 : places);
  std::string ip = r.IntegerDigits();
  std::string out = (r.Negative && !r.IsZero()) ? "-" : "";
  out += ip.empty() ? "0" : ip;
  if (places > 0) {
    std::string fp = r.FractionDigits();
    fp.resize(places, '0');
    out += "." + fp;
  }
  return out;
}

std::string Decimal::Text() const {
  std::string ip = IntegerDigits(), fp = FractionDigits();
  std::string out = Negative && !IsZero() ? "-" : "";
  out += ip.empty() ? "0" : ip;
  if (!fp.empty()) out += "." + fp;
  return out;
}

double RoundAmount(double value, int decimals) {
  return Decimal::Of(value).Rounded(decimals).ToDouble();
}

}  // namespace common
