/*
 * Keeps each number as sign, significant digits and point position, so parsing, rounding and text
 * output work on characters rather than binary fractions. Parse and FromInt end in Normalize, and
 * Of goes through a double's shortest text. Rounded and Truncated both call Cut with a digit count
 * from Keep, and the conversions read the normalized digits and point.
 */
#include "base/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace base {

// Example: "00120" with point 5 becomes "12" with point 3, still 120. Compare and Cut rely on the
// first digit being nonzero.
void Normalize(Decimal& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  if (lead > 0) {
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.negative = false;
    d.point = 0;
  }
}

bool Decimal::Parse(std::string_view text, Decimal& out) {
  std::size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  Decimal d;
  if (i < n && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  bool anyDigit = false;
  long integerDigits = 0;
  // Integer part: digits, with separators allowed once a digit was seen.
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      d.digits += c;
      ++integerDigits;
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
      d.digits += text[i];
      anyDigit = true;
    }
  }
  if (!anyDigit) return false;
  long e = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
    if (i >= n || text[i] < '0' || text[i] > '9') return false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      e = e * 10 + (text[i] - '0');
      if (e > 100000) return false;
    }
    if (negExp) e = -e;
  }
  if (i != n) return false;
  // Example: "1,234.50" collects "123450" with 4 integer digits; Normalize leaves "12345" with
  // point 4, that is 1234.5.
  d.point = static_cast<int>(integerDigits + e);
  Normalize(d);
  out = d;
  return true;
}

Decimal Decimal::Of(double value) {
  if (!std::isfinite(value) || value == 0) return Decimal{};
  char buf[64];
  // Without a format, std::to_chars writes the shortest text that reads back as the same double,
  // which Parse accepts even with an exponent.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  Decimal d;
  Parse(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), d);
  return d;
}

Decimal Decimal::FromInt(std::int64_t v) {
  Decimal d;
  if (v == 0) return d;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  if (s.front() == '-') {
    d.negative = true;
    s.remove_prefix(1);
  }
  d.digits.assign(s);
  d.point = static_cast<int>(s.size());
  Normalize(d);
  return d;
}

namespace {

// Keeps the first `keep` significant digits; with `round` the rest rounds half away from zero.
Decimal Cut(const Decimal& d, long long keep, bool round) {
  // keep counts the significant digits to retain: 2.675 ("2675", point 1) at 2 places keeps "267",
  // and the next '5' rounds it to "268".
  if (d.IsZero() || keep >= static_cast<long long>(d.digits.size())) return d;
  // A negative keep puts the value below half of the last kept place, so it rounds to zero; keep 0
  // still rounds, so 0.6 at 0 places becomes 1.
  if (keep < 0) return Decimal{};
  Decimal r;
  r.negative = d.negative;
  r.point = d.point;
  r.digits.assign(d.digits, 0, static_cast<std::size_t>(keep));
  if (round && d.digits[static_cast<std::size_t>(keep)] >= '5') {
    long long i = keep - 1;
    // A carry through nines can run off the front: 9.995 at 2 places turns "999" into "000", then
    // a leading '1' and point 2 make 10.
    while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9')
      r.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++r.digits[static_cast<std::size_t>(i)];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      ++r.point;
    }
  }
  Normalize(r);
  return r;
}

long long Keep(const Decimal& d, int places) {
  return static_cast<long long>(d.point) + std::clamp(places, -100000, 100000);
}

}  // namespace

Decimal Decimal::Rounded(int places) const {
  return Cut(*this, Keep(*this, places), true);
}

Decimal Decimal::Truncated(int places) const {
  return Cut(*this, Keep(*this, places), false);
}

int Compare(const Decimal& a, const Decimal& b) {
  int sa = a.IsZero() ? 0 : (a.negative ? -1 : 1);
  int sb = b.IsZero() ? 0 : (b.negative ? -1 : 1);
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  int magnitude;
  // Once normalized, a larger point means a larger magnitude. At equal points a string compare
  // orders the digits, "12" before "125" as 0.12 before 0.125. The sign factor flips the order for
  // negatives.
  if (a.point != b.point) {
    magnitude = a.point < b.point ? -1 : 1;
  } else {
    int c = a.digits.compare(b.digits);
    magnitude = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return sa * magnitude;
}

double Decimal::ToDouble() const {
  if (IsZero()) return 0.0;
  std::string s;
  s.reserve(digits.size() + 16);
  if (negative) s += '-';
  s += "0.";
  s += digits;
  s += 'e';
  s += std::to_string(point);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // On a range error, the sign of point tells underflow, which gives zero, from overflow, which
  // gives infinity.
  if (r.ec == std::errc::result_out_of_range) {
    if (point <= 0) return 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return v;
}

bool Decimal::ToInt64(std::int64_t& out) const {
  if (IsZero()) {
    out = 0;
    return true;
  }
  // More than 19 integer digits never fit int64; from_chars still rejects 19-digit values past its
  // limit.
  if (!IsIntegral() || point > 19) return false;
  std::string s;
  if (negative) s += '-';
  s += digits;
  s.append(static_cast<std::size_t>(point) - digits.size(), '0');
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string Decimal::IntegerDigits() const {
  if (IsZero() || point <= 0) return {};
  if (point >= static_cast<int>(digits.size()))
    return digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  return digits.substr(0, static_cast<std::size_t>(point));
}

std::string Decimal::FractionDigits() const {
  if (IsZero() || point >= static_cast<int>(digits.size())) return {};
  if (point >= 0) return digits.substr(static_cast<std::size_t>(point));
  return std::string(static_cast<std::size_t>(-point), '0') + digits;
}

std::string Decimal::Fixed(int places) const {
  Decimal r = Rounded(places < 0 ? 0 : places);
  std::string ip = r.IntegerDigits();
  // Rounding can reach zero, as -0.004 at 2 places does, and zero prints without a minus.
  std::string out = r.negative && !r.IsZero() ? "-" : "";
  out += ip.empty() ? "0" : ip;
  if (places > 0) {
    std::string fp = r.FractionDigits();
    // Rounding drops trailing zeros, so the fraction is padded back: 1.5 at 2 places prints
    // "1.50".
    fp.resize(static_cast<std::size_t>(places), '0');
    out += "." + fp;
  }
  return out;
}

std::string Decimal::Text() const {
  std::string ip = IntegerDigits(), fp = FractionDigits();
  std::string out = negative && !IsZero() ? "-" : "";
  out += ip.empty() ? "0" : ip;
  if (!fp.empty()) out += "." + fp;
  return out;
}

double RoundAmount(double value, int decimals) {
  return Decimal::Of(value).Rounded(decimals).ToDouble();
}

std::int64_t ToUnits(double amount, int decimals) {
  Decimal d = Decimal::Of(amount);
  // Moving the point by decimals multiplies by 10^decimals exactly: 0.285 becomes 28.5 and rounds
  // to 29. A result outside int64 gives 0.
  if (!d.IsZero()) d.point += decimals;
  std::int64_t units = 0;
  if (!d.Rounded(0).ToInt64(units)) return 0;
  return units;
}

}  // namespace base
