#include "sql/OracleFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "base/Date.h"
#include "base/Decimal.h"
#include "base/Text.h"
#include "sql/Error.h"

namespace sql {
namespace {

[[noreturn]] void Fail(const char* message) {
  throw Error(message);
}

constexpr const char* kInvalidNumber = "ORA-01722: invalid number";
constexpr const char* kBadNumberMask = "ORA-01481: invalid number format model";
constexpr const char* kBadDateMask = "ORA-01821: date format not recognized";
constexpr const char* kYearRange = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiAlnum(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// ---- Decimal numbers (base::Decimal) ----------------------------------------------------------------------

bool ParseDecimal(std::string_view text, base::Decimal& out) {
  std::string_view s = base::TrimSpaceView(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  base::Decimal d;
  long long integerDigits = 0;
  bool seenPoint = false, anyDigit = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsDigit(c)) {
      d.digits += c;
      anyDigit = true;
      if (!seenPoint) ++integerDigits;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    if (i == s.size() || !IsDigit(s[i])) return false;
    for (; i < s.size() && IsDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000LL);
    if (expNegative) exponent = -exponent;
  }
  if (i != s.size()) return false;
  d.negative = negative;
  d.point = static_cast<int>(std::clamp(integerDigits + exponent, -2000000000LL, 2000000000LL));
  base::Normalize(d);
  out = std::move(d);
  return true;
}

namespace {

using Int128 = __int128;

// The decimal times 10^scale as an integer; the caller makes sure it is integral and fits.
Int128 Scaled(const base::Decimal& d, int scale) {
  Int128 v = 0;
  for (char c : d.digits) v = v * 10 + (c - '0');
  for (int k = d.point + scale - static_cast<int>(d.digits.size()); k > 0; --k) v *= 10;
  return d.negative ? -v : v;
}

base::Decimal Unscaled(Int128 v, int scale) {
  base::Decimal d;
  if (v == 0) return d;
  d.negative = v < 0;
  if (v < 0) v = -v;
  while (v > 0) {
    d.digits += static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  }
  std::reverse(d.digits.begin(), d.digits.end());
  d.point = static_cast<int>(d.digits.size()) - scale;
  base::Normalize(d);
  return d;
}

}  // namespace

bool ModDecimal(const base::Decimal& a, const base::Decimal& b, base::Decimal& out) {
  if (b.IsZero() || a.IsZero()) {
    out = a;
    return true;
  }
  auto fractionDigits = [](const base::Decimal& d) {
    return std::max(0LL, static_cast<long long>(d.digits.size()) - d.point);
  };
  const long long scale = std::max(fractionDigits(a), fractionDigits(b));
  auto width = [scale](const base::Decimal& d) { return std::max(d.point, 0) + scale; };
  if (width(a) > 37 || width(b) > 37) return false;
  const int s = static_cast<int>(scale);
  out = Unscaled(Scaled(a, s) % Scaled(b, s), s);  // % truncates toward zero, as MOD does
  return true;
}

std::string NumberToText(const base::Decimal& d) {
  if (d.IsZero()) return "0";
  const long long length = static_cast<long long>(d.digits.size());
  const long long point = d.point;
  long long width = point >= length ? point : (point > 0 ? length + 1 : 1 - point + length);
  std::string s;
  if (d.negative) s += '-';
  if (width > 40) {
    s += d.digits[0];
    s += '.';
    s += length > 1 ? d.digits.substr(1) : "0";
    long long e = point - 1;
    s += e < 0 ? "E-" : "E+";
    if (std::llabs(e) < 10) s += '0';
    s += std::to_string(std::llabs(e));
  } else if (point >= length) {
    s += d.digits;
    s.append(static_cast<size_t>(point - length), '0');
  } else if (point > 0) {
    s.append(d.digits, 0, static_cast<size_t>(point));
    s += '.';
    s.append(d.digits, static_cast<size_t>(point));
  } else {
    s += '.';
    s.append(static_cast<size_t>(-point), '0');
    s += d.digits;
  }
  return s;
}

std::string NumberToText(int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string NumberToText(double v) {
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
  return NumberToText(base::Decimal::Of(v));
}

Value NumberValue(const base::Decimal& d) {
  int64_t i;
  if (d.IsIntegral() && d.ToInt64(i)) return Value(i);
  double v = d.ToDouble();
  if (std::isinf(v)) Fail("ORA-01426: numeric overflow");
  return Value(v);
}

Value ToNumber(std::string_view text) {
  if (base::TrimSpaceView(text).empty()) return Value();
  base::Decimal d;
  if (!ParseDecimal(text, d)) Fail(kInvalidNumber);
  return NumberValue(d);
}

double RoundNumber(double x, int places) {
  if (!std::isfinite(x)) return x;
  return base::Decimal::Of(x).Rounded(places).ToDouble();
}

double TruncNumber(double x, int places) {
  if (!std::isfinite(x)) return x;
  return base::Decimal::Of(x).Truncated(places).ToDouble();
}

// ---- Number masks -------------------------------------------------------------------------------------

bool TryParseNumberMask(std::string_view mask, NumberMask& out) {
  NumberMask m;
  const size_t n = mask.size();
  size_t i = 0;
  auto at = [&](size_t k) { return base::Upper(mask[k]); };
  if (n >= 2 && at(0) == 'F' && at(1) == 'M') {
    m.fm = true;
    i = 2;
  }
  if (i < n && at(i) == 'S') {
    m.sign = NumberMask::Sign::LeadingS;
    ++i;
  }
  bool anyDigit = false;
  for (; i < n; ++i) {
    char c = at(i);
    if (c == '9' || c == '0') {
      if (m.point) {
        m.fraction += c;
      } else {
        m.integer += c;
        ++m.integerDigits;
      }
      anyDigit = true;
    } else if (c == ',' || c == 'G') {
      if (m.point || m.integer.empty())
        return false;  // a group separator neither starts nor follows the point
      m.integer += ',';
    } else if (c == '.' || c == 'D') {
      if (m.point) return false;
      m.point = true;
    } else {
      break;
    }
  }
  if (i < n && m.sign == NumberMask::Sign::Slot) {
    if (i + 1 == n && at(i) == 'S') {
      m.sign = NumberMask::Sign::TrailingS;
      i += 1;
    } else if (i + 2 == n && at(i) == 'M' && at(i + 1) == 'I') {
      m.sign = NumberMask::Sign::TrailingMI;
      i += 2;
    }
  }
  if (i != n || !anyDigit) return false;
  m.hashWidth = static_cast<int>(n - (m.fm ? 2 : 0)) + (m.sign == NumberMask::Sign::Slot ? 1 : 0);
  out = std::move(m);
  return true;
}

NumberMask ParseNumberMask(std::string_view mask) {
  NumberMask m;
  if (!TryParseNumberMask(mask, m)) Fail(kBadNumberMask);
  return m;
}

std::string ToCharNumber(const base::Decimal& value, const NumberMask& mask) {
  const int fractionDigits = static_cast<int>(mask.fraction.size());
  base::Decimal r = value.Rounded(fractionDigits);
  if (!r.IsZero() && r.point > mask.integerDigits)
    return std::string(static_cast<size_t>(mask.hashWidth), '#');

  // The digits before the point (none for |r| < 1) and exactly fractionDigits after it.
  const int length = static_cast<int>(r.digits.size());
  std::string integerDigits;
  if (!r.IsZero() && r.point > 0) {
    integerDigits.assign(r.digits, 0, static_cast<size_t>(std::min(r.point, length)));
    if (r.point > length) integerDigits.append(static_cast<size_t>(r.point - length), '0');
  }
  std::string fraction;
  for (int k = 0; k < fractionDigits; ++k) {
    int index = r.point + k;
    fraction += (index >= 0 && index < length) ? r.digits[static_cast<size_t>(index)] : '0';
  }

  // Integer part: digits right-aligned; to their left zeros from the mask's first '0' on, blanks before;
  // a group separator shows only when a digit shows to its left.
  const int positions = mask.integerDigits;
  int firstZero = positions;
  for (int k = 0; char c : mask.integer) {
    if (c == ',') continue;
    if (c == '0') {
      firstZero = k;
      break;
    }
    ++k;
  }
  std::string body;
  body.reserve(mask.integer.size() + mask.fraction.size() + 3);
  bool anyDigit = false, leftShown = false;
  int k = 0, lastDigitAt = -1;
  for (char c : mask.integer) {
    if (c == ',') {
      body += leftShown ? ',' : ' ';
      continue;
    }
    int fromRight = positions - 1 - k;
    char ch = ' ';
    if (fromRight < static_cast<int>(integerDigits.size()))
      ch = integerDigits[integerDigits.size() - 1 - static_cast<size_t>(fromRight)];
    else if (k >= firstZero)
      ch = '0';
    lastDigitAt = static_cast<int>(body.size());
    body += ch;
    leftShown = ch != ' ';
    anyDigit = anyDigit || leftShown;
    ++k;
  }
  if (mask.fm) {  // FM drops trailing zeros that stand on a '9'
    while (!fraction.empty() && fraction.back() == '0' && mask.fraction[fraction.size() - 1] == '9')
      fraction.pop_back();
  }
  anyDigit = anyDigit || !fraction.empty();
  if (!anyDigit) {  // zero shows as "0"
    if (lastDigitAt >= 0)
      body[static_cast<size_t>(lastDigitAt)] = '0';
    else
      body.insert(body.begin(), '0');
  }
  if (mask.point) body += '.';
  body += fraction;

  const bool negative = r.negative;
  std::string s;
  switch (mask.sign) {
    case NumberMask::Sign::Slot:
    case NumberMask::Sign::LeadingS: {
      s = ' ' + body;
      size_t first = s.find_first_not_of(' ');
      if (first == std::string::npos) first = s.size();
      char sign = mask.sign == NumberMask::Sign::Slot ? (negative ? '-' : ' ') : (negative ? '-' : '+');
      s[first - 1] = sign;
      break;
    }
    case NumberMask::Sign::TrailingS:
      s = body + (negative ? '-' : '+');
      break;
    case NumberMask::Sign::TrailingMI:
      s = body + (negative ? '-' : ' ');
      break;
  }
  if (mask.fm) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(' ');
    s = s.substr(b, e - b + 1);
  }
  return s;
}

std::string ToCharNumber(double value, std::string_view mask) {
  NumberMask m = ParseNumberMask(mask);
  if (!std::isfinite(value)) return std::string(static_cast<size_t>(m.hashWidth), '#');
  return ToCharNumber(base::Decimal::Of(value), m);
}

Value ToNumber(std::string_view text, const NumberMask& mask) {
  std::string_view s = base::TrimSpaceView(text);
  if (s.empty()) return Value();
  bool negative = false;
  switch (mask.sign) {
    case NumberMask::Sign::Slot:
      if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
      }
      break;
    case NumberMask::Sign::LeadingS:
      if (s.empty() || (s.front() != '-' && s.front() != '+')) Fail(kInvalidNumber);
      negative = s.front() == '-';
      s.remove_prefix(1);
      break;
    case NumberMask::Sign::TrailingS:
      if (s.empty() || (s.back() != '-' && s.back() != '+')) Fail(kInvalidNumber);
      negative = s.back() == '-';
      s.remove_suffix(1);
      break;
    case NumberMask::Sign::TrailingMI:
      if (!s.empty() && s.back() == '-') {
        negative = true;
        s.remove_suffix(1);
      }
      break;
  }
  // Digits, group separators before the point when the mask has them, one point; counted against the mask.
  const bool groups = mask.integer.find(',') != std::string::npos;
  std::string plain;
  int integerCount = 0, fractionCount = 0;
  bool seenPoint = false;
  for (char c : s) {
    if (IsDigit(c)) {
      (seenPoint ? fractionCount : integerCount)++;
      plain += c;
    } else if (c == ',' && groups && !seenPoint && !plain.empty()) {
      continue;
    } else if (c == '.' && !seenPoint && mask.point) {
      seenPoint = true;
      plain += c;
    } else {
      Fail(kInvalidNumber);
    }
  }
  if (integerCount + fractionCount == 0 || integerCount > mask.integerDigits ||
      fractionCount > static_cast<int>(mask.fraction.size()))
    Fail(kInvalidNumber);
  base::Decimal d;
  if (!ParseDecimal(plain, d)) Fail(kInvalidNumber);
  if (negative && !d.IsZero()) d.negative = true;
  return NumberValue(d);
}

// ---- Dates --------------------------------------------------------------------------------------------

namespace {

long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

base::Date AddSeconds(const base::Date& t, long long seconds) {
  long long total =
      DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second + seconds;
  long long days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
  long long rest = total - days * 86400;
  base::Date r;
  CivilFromDays(days, r.year, r.month, r.day);
  r.hour = static_cast<int>(rest / 3600);
  r.minute = static_cast<int>(rest / 60 % 60);
  r.second = static_cast<int>(rest % 60);
  if (r.year < 1 || r.year > 9999) Fail(kYearRange);
  return r;
}

void Today(int& year, int& month) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  year = tm.tm_year + 1900;
  month = tm.tm_mon + 1;
}

bool IsSeparator(char c) {
  return c == '-' || c == '/' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' ';
}

bool IsNumeric(DateElement e) {
  return e != DateElement::Literal && e != DateElement::FillMode && e != DateElement::Meridian;
}

bool IsTimeOrLiteral(DateElement e) {
  switch (e) {
    case DateElement::Literal:
    case DateElement::FillMode:
    case DateElement::Hour12:
    case DateElement::Hour24:
    case DateElement::Minute:
    case DateElement::Second:
    case DateElement::Meridian:
      return true;
    default:
      return false;
  }
}

// Oracle's RR: a two-digit year goes to the century that puts it nearest the current year.
int RoundYear(int yy, int currentYear) {
  int cc = currentYear % 100, century = currentYear - cc;
  if (yy < 50) return cc < 50 ? century + yy : century + 100 + yy;
  return cc < 50 ? century - 100 + yy : century + yy;
}

void AppendNumber(std::string& out, int v, int width, bool fill) {
  char buf[16];
  int n = fill ? std::snprintf(buf, sizeof buf, "%d", v) : std::snprintf(buf, sizeof buf, "%0*d", width, v);
  out.append(buf, static_cast<size_t>(n));
}

enum class DateUnit { Year, Month, Day, Hour, Minute };

DateUnit ParseUnit(std::string_view unit) {
  std::string u;
  for (char c : base::TrimSpaceView(unit)) u += base::Upper(c);
  for (const char* y : {"YYYY", "SYYYY", "YYY", "YY", "Y", "YEAR", "SYEAR"})
    if (u == y) return DateUnit::Year;
  for (const char* m : {"MM", "MON", "MONTH", "RM"})
    if (u == m) return DateUnit::Month;
  for (const char* d : {"DD", "DDD", "J"})
    if (u == d) return DateUnit::Day;
  for (const char* h : {"HH", "HH12", "HH24"})
    if (u == h) return DateUnit::Hour;
  if (u == "MI") return DateUnit::Minute;
  Fail(kBadDateMask);
}

}  // namespace

std::string DateTimeText(const base::Date& d) {
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                        d.minute, d.second);
  return std::string(buf, static_cast<size_t>(n));
}

base::Date ReadDate(std::string_view text) {
  static const DateMask mask = ParseDateMask("YYYY-MM-DD HH24:MI:SS");
  std::string_view s = base::TrimSpaceView(text);
  // An ISO 'T' between date and time reads as a blank.
  size_t t = s.find_first_of("Tt");
  if (t != std::string_view::npos && t >= 8 && t + 1 < s.size() && IsDigit(s[t - 1]) && IsDigit(s[t + 1])) {
    std::string copy(s);
    copy[t] = ' ';
    return ParseDate(copy, mask);
  }
  return ParseDate(s, mask);
}

DateMask ParseDateMask(std::string_view mask) {
  struct Keyword {
    const char* text;
    DateElement element;
  };
  // Longest first, so that HH24 wins over HH and YYYY over YY.
  static const Keyword keywords[] = {
      {"HH24", DateElement::Hour24},     {"HH12", DateElement::Hour12},   {"YYYY", DateElement::Year4},
      {"RRRR", DateElement::RoundYear4}, {"YYY", DateElement::Year3},     {"HH", DateElement::Hour12},
      {"YY", DateElement::Year2},        {"RR", DateElement::RoundYear2}, {"MM", DateElement::Month},
      {"MI", DateElement::Minute},       {"DD", DateElement::Day},        {"SS", DateElement::Second},
      {"AM", DateElement::Meridian},     {"PM", DateElement::Meridian},   {"FM", DateElement::FillMode},
      {"Y", DateElement::Year1}};
  DateMask m;
  size_t i = 0;
  while (i < mask.size()) {
    char c = mask[i];
    if (c == '"') {
      size_t end = mask.find('"', i + 1);
      if (end == std::string_view::npos) Fail(kBadDateMask);
      DateToken t;
      t.text.assign(mask.substr(i + 1, end - i - 1));
      t.quoted = true;
      m.tokens.push_back(std::move(t));
      i = end + 1;
      continue;
    }
    if (IsSeparator(c)) {
      DateToken t;
      while (i < mask.size() && IsSeparator(mask[i])) t.text += mask[i++];
      m.tokens.push_back(std::move(t));
      continue;
    }
    bool found = false;
    for (const Keyword& k : keywords) {
      std::string_view word(k.text);
      if (mask.size() - i < word.size()) continue;
      bool same = true;
      for (size_t j = 0; j < word.size() && same; ++j) same = base::Upper(mask[i + j]) == word[j];
      if (!same) continue;
      DateToken t;
      t.element = k.element;
      t.lower = c >= 'a' && c <= 'z';
      m.tokens.push_back(std::move(t));
      i += word.size();
      found = true;
      break;
    }
    if (!found) Fail(kBadDateMask);
  }
  return m;
}

base::Date ParseDate(std::string_view text, const DateMask& mask, int currentYear, int currentMonth) {
  auto today = [&]() {
    if (currentYear == 0 || currentMonth == 0) {
      int y, m;
      Today(y, m);
      if (currentYear == 0) currentYear = y;
      if (currentMonth == 0) currentMonth = m;
    }
  };
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, meridian = -1;
  bool twelveHour = false;
  const auto& tokens = mask.tokens;
  const size_t n = text.size();
  size_t p = 0;
  auto skipBlanks = [&]() {
    while (p < n && base::IsSpace(text[p])) ++p;
  };
  auto restIsOptional = [&](size_t from) {
    for (size_t j = from; j < tokens.size(); ++j)
      if (!IsTimeOrLiteral(tokens[j].element)) return false;
    return true;
  };
  auto nextIsNumeric = [&](size_t from) {
    for (size_t j = from + 1; j < tokens.size(); ++j) {
      if (tokens[j].element == DateElement::FillMode) continue;
      return IsNumeric(tokens[j].element);
    }
    return false;
  };

  for (size_t k = 0; k < tokens.size(); ++k) {
    const DateToken& tok = tokens[k];
    if (tok.element == DateElement::FillMode) continue;
    if (tok.element == DateElement::Literal) {
      if (tok.quoted) {
        if (p >= n) {
          if (restIsOptional(k)) break;
          Fail("ORA-01840: input value not long enough for date format");
        }
        bool same = n - p >= tok.text.size();
        for (size_t j = 0; j < tok.text.size() && same; ++j)
          same = base::Upper(text[p + j]) == base::Upper(tok.text[j]);
        if (!same) Fail("ORA-01861: literal does not match format string");
        p += tok.text.size();
      } else {
        // Any run of punctuation (or none, when the input leaves it out) matches the mask's punctuation.
        while (p < n && !IsAsciiAlnum(text[p]) && static_cast<unsigned char>(text[p]) < 0x80) ++p;
      }
      continue;
    }
    skipBlanks();
    if (p >= n) {
      if (restIsOptional(k)) break;
      Fail("ORA-01840: input value not long enough for date format");
    }
    if (tok.element == DateElement::Meridian) {
      auto match = [&](std::string_view word) {
        if (n - p < word.size()) return false;
        for (size_t j = 0; j < word.size(); ++j)
          if (base::Upper(text[p + j]) != word[j]) return false;
        p += word.size();
        return true;
      };
      if (match("AM") || match("A.M.")) {
        meridian = 0;
      } else if (match("PM") || match("P.M.")) {
        meridian = 1;
      } else {
        Fail("ORA-01855: AM/A.M. or PM/P.M. required");
      }
      continue;
    }
    if (!IsDigit(text[p])) Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
    int width = 2;
    switch (tok.element) {
      case DateElement::Year4:
      case DateElement::RoundYear4:
        width = 4;
        break;
      case DateElement::Year3:
        width = 3;
        break;
      case DateElement::Year1:
        width = 1;
        break;
      case DateElement::Year2:
      case DateElement::RoundYear2:
        width = nextIsNumeric(k) ? 2 : 4;  // a full year is read when punctuation follows
        break;
      default:
        break;
    }
    int v = 0, count = 0;
    while (p < n && count < width && IsDigit(text[p])) {
      v = v * 10 + (text[p++] - '0');
      ++count;
    }
    switch (tok.element) {
      case DateElement::Year4:
        year = v;
        break;
      case DateElement::RoundYear4:
      case DateElement::RoundYear2:
        if (count <= 2) {
          today();
          year = RoundYear(v, currentYear);
        } else {
          year = v;
        }
        break;
      case DateElement::Year2:
        today();
        year = count <= 2 ? currentYear - currentYear % 100 + v : v;
        break;
      case DateElement::Year3:
        today();
        year = currentYear - currentYear % 1000 + v;
        break;
      case DateElement::Year1:
        today();
        year = currentYear - currentYear % 10 + v;
        break;
      case DateElement::Month:
        if (v < 1 || v > 12) Fail("ORA-01843: not a valid month");
        month = v;
        break;
      case DateElement::Day:
        if (v < 1 || v > 31) Fail("ORA-01847: day of month must be between 1 and last day of month");
        day = v;
        break;
      case DateElement::Hour12:
        if (v < 1 || v > 12) Fail("ORA-01849: hour must be between 1 and 12");
        hour = v;
        twelveHour = true;
        break;
      case DateElement::Hour24:
        if (v > 23) Fail("ORA-01850: hour must be between 0 and 23");
        hour = v;
        twelveHour = false;
        break;
      case DateElement::Minute:
        if (v > 59) Fail("ORA-01851: minutes must be between 0 and 59");
        minute = v;
        break;
      case DateElement::Second:
        if (v > 59) Fail("ORA-01852: seconds must be between 0 and 59");
        second = v;
        break;
      default:
        break;
    }
    if (year == 0) Fail(kYearRange);
  }
  skipBlanks();
  if (p < n) Fail("ORA-01830: date format picture ends before converting entire input string");

  if (year < 0 || month < 0) today();
  base::Date d;
  d.year = year < 0 ? currentYear : year;
  d.month = month < 0 ? currentMonth : month;
  d.day = day < 0 ? 1 : day;
  if (twelveHour)
    d.hour = hour % 12 + (meridian == 1 ? 12 : 0);
  else
    d.hour = hour < 0 ? 0 : hour;
  d.minute = minute < 0 ? 0 : minute;
  d.second = second < 0 ? 0 : second;
  if (d.year < 1 || d.year > 9999) Fail(kYearRange);
  if (d.day > base::DaysInMonth(d.year, d.month)) Fail("ORA-01839: date not valid for month specified");
  return d;
}

std::string ParseDate(std::string_view text, std::string_view mask) {
  return DateTimeText(ParseDate(text, ParseDateMask(mask)));
}

std::string FormatDate(const base::Date& d, const DateMask& mask) {
  std::string out;
  bool fill = false;  // FM: no leading zeros
  for (const DateToken& t : mask.tokens) {
    switch (t.element) {
      case DateElement::Literal:
        out += t.text;
        break;
      case DateElement::FillMode:
        fill = !fill;
        break;
      case DateElement::Year4:
      case DateElement::RoundYear4:
        AppendNumber(out, d.year, 4, fill);
        break;
      case DateElement::Year3:
        AppendNumber(out, d.year % 1000, 3, fill);
        break;
      case DateElement::Year2:
      case DateElement::RoundYear2:
        AppendNumber(out, d.year % 100, 2, fill);
        break;
      case DateElement::Year1:
        AppendNumber(out, d.year % 10, 1, fill);
        break;
      case DateElement::Month:
        AppendNumber(out, d.month, 2, fill);
        break;
      case DateElement::Day:
        AppendNumber(out, d.day, 2, fill);
        break;
      case DateElement::Hour12:
        AppendNumber(out, d.hour % 12 == 0 ? 12 : d.hour % 12, 2, fill);
        break;
      case DateElement::Hour24:
        AppendNumber(out, d.hour, 2, fill);
        break;
      case DateElement::Minute:
        AppendNumber(out, d.minute, 2, fill);
        break;
      case DateElement::Second:
        AppendNumber(out, d.second, 2, fill);
        break;
      case DateElement::Meridian:
        out += d.hour < 12 ? (t.lower ? "am" : "AM") : (t.lower ? "pm" : "PM");
        break;
    }
  }
  return out;
}

std::string FormatDate(std::string_view dateText, std::string_view mask) {
  return FormatDate(ReadDate(dateText), ParseDateMask(mask));
}

base::Date OracleAddMonths(const base::Date& d, int64_t months) {
  if (months > 120000 || months < -120000) Fail(kYearRange);
  long long total = d.year * 12LL + (d.month - 1) + months;
  if (total < 12 || total >= 12 * 10000LL) Fail(kYearRange);
  base::Date r = d;
  r.year = static_cast<int>(total / 12);
  r.month = static_cast<int>(total % 12) + 1;
  const int last = base::DaysInMonth(r.year, r.month);
  if (d.day == base::DaysInMonth(d.year, d.month) || d.day > last) r.day = last;
  return r;
}

base::Date LastDay(const base::Date& d) {
  base::Date r = d;
  r.day = base::DaysInMonth(d.year, d.month);
  return r;
}

base::Date TruncDate(const base::Date& d, std::string_view unit) {
  base::Date r = d;
  switch (ParseUnit(unit)) {
    case DateUnit::Year:
      r.month = 1;
      [[fallthrough]];
    case DateUnit::Month:
      r.day = 1;
      [[fallthrough]];
    case DateUnit::Day:
      r.hour = 0;
      [[fallthrough]];
    case DateUnit::Hour:
      r.minute = 0;
      [[fallthrough]];
    case DateUnit::Minute:
      r.second = 0;
  }
  return r;
}

base::Date RoundDate(const base::Date& d, std::string_view unit) {
  const DateUnit u = ParseUnit(unit);
  base::Date r = TruncDate(d, unit);
  switch (u) {
    case DateUnit::Year:
      if (d.month >= 7) {
        if (r.year >= 9999) Fail(kYearRange);
        ++r.year;
      }
      break;
    case DateUnit::Month:
      if (d.day >= 16) r = OracleAddMonths(r, 1);
      break;
    case DateUnit::Day:
      if (d.hour >= 12) r = AddSeconds(r, 86400);
      break;
    case DateUnit::Hour:
      if (d.minute >= 30) r = AddSeconds(r, 3600);
      break;
    case DateUnit::Minute:
      if (d.second >= 30) r = AddSeconds(r, 60);
      break;
  }
  return r;
}

}  // namespace sql
