#include "suite/ListGridFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "sql/Resultset.h"
#include "ui/Screen.h"

namespace suite {
namespace {

// The value's decimal digits rounded half away from zero to `decimals` places: sign, integer digits and
// exactly `decimals` fraction digits.
struct Digits {
  bool negative = false;
  std::string whole, fraction;
};

Digits Round(double v, int decimals) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);  // shortest exact form
  std::string s(buf, r.ptr);
  Digits d;
  if (!s.empty() && s[0] == '-') d.negative = true, s.erase(0, 1);
  size_t dot = s.find('.');
  d.whole = s.substr(0, dot);
  d.fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  bool up = int(d.fraction.size()) > decimals && d.fraction[size_t(decimals)] >= '5';
  d.fraction.resize(size_t(decimals), '0');
  if (up) {
    std::string all = d.whole + d.fraction;
    int i = int(all.size()) - 1;
    for (; i >= 0; --i) {
      if (all[size_t(i)] == '9') {
        all[size_t(i)] = '0';
      } else {
        ++all[size_t(i)];
        break;
      }
    }
    if (i < 0) all.insert(all.begin(), '1');
    d.whole = all.substr(0, all.size() - size_t(decimals));
    d.fraction = all.substr(all.size() - size_t(decimals));
  }
  if (d.whole.empty()) d.whole.assign(1, '0');
  bool zero = std::all_of(d.whole.begin(), d.whole.end(), [](char c) { return c == '0'; }) &&
              std::all_of(d.fraction.begin(), d.fraction.end(), [](char c) { return c == '0'; });
  if (zero) d.negative = false;
  return d;
}

std::string Grouped(const std::string& whole) {
  std::string out;
  int n = int(whole.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += whole[size_t(i)];
  }
  return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
  if (format.empty() || !std::isfinite(value)) return sql::FormatNumber(value);
  size_t semi = format.find(';');
  if (semi != std::string_view::npos) {
    std::string_view positive = format.substr(0, semi), rest = format.substr(semi + 1);
    size_t semi2 = rest.find(';');
    std::string_view negative = rest.substr(0, semi2);
    if (semi2 != std::string_view::npos && value == 0) {
      std::string_view zero = rest.substr(semi2 + 1);
      return zero.empty() ? std::string() : FormatNumber(0, zero.substr(0, zero.find(';')));
    }
    if (value < 0 && !negative.empty()) {
      std::string out = FormatNumber(-value, negative);
      return out;
    }
    return FormatNumber(value, positive);
  }
  // The pattern is the run from the first to the last digit placeholder; the rest is literal text.
  size_t first = format.find_first_of("#0"), last = format.find_last_of("#0");
  if (first == std::string_view::npos) return std::string(format);
  // A point or separator right before the first placeholder belongs to the pattern (".00").
  while (first > 0 && (format[first - 1] == '.' || format[first - 1] == ',')) --first;
  std::string prefix(format.substr(0, first)), suffix(format.substr(last + 1));
  std::string_view pattern = format.substr(first, last - first + 1);
  size_t dot = pattern.find('.');
  std::string_view intPart = pattern.substr(0, dot);
  std::string_view decPart = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  bool grouping = intPart.find(',') != std::string_view::npos;
  int minInt = int(std::count(intPart.begin(), intPart.end(), '0'));
  int minDec = int(std::count(decPart.begin(), decPart.end(), '0'));
  int maxDec = minDec + int(std::count(decPart.begin(), decPart.end(), '#'));
  if ((prefix + suffix).find('%') != std::string::npos) value *= 100;

  Digits d = Round(value, maxDec);
  while (int(d.fraction.size()) > minDec && d.fraction.back() == '0') d.fraction.pop_back();
  std::string whole = d.whole;
  if (whole == "0" && minInt == 0) whole.clear();
  while (int(whole.size()) < minInt) whole.insert(whole.begin(), '0');
  std::string out = prefix;
  if (d.negative) out = "-" + out;
  out += grouping ? Grouped(whole) : whole;
  if (!d.fraction.empty()) out += "." + d.fraction;
  return out + suffix;
}

std::string NumberFormatOf(int decimals, bool grouping) {
  std::string f = grouping ? "#,##0" : "#0";
  if (decimals > 0) f.append(1, '.').append(size_t(decimals), '0');
  return f;
}

bool ParseNumber(std::string_view text, double& value) {
  std::string s;
  for (char c : text) {
    if (c != ',' && c != ' ') s += c;
  }
  if (s.rfind("￥", 0) == 0) s.erase(0, std::string("￥").size());
  if (s.empty()) return false;
  const char* b = s.data();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, s.data() + s.size(), value, std::chars_format::fixed);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int PixelsOfTwips(int twips) {
  int tpp = std::max(ui::Screen::TwipsPerPixelX(), 1);
  return (twips + tpp / 2) / tpp;
}

int TwipsOfPixels(int pixels) {
  return pixels * std::max(ui::Screen::TwipsPerPixelX(), 1);
}

ValueTable ReadAll(sql::Resultset& rs) {
  ValueTable t;
  if (!rs.IsOpen()) return t;
  t.cols = rs.ColumnCount();
  for (int c = 0; c < t.cols; ++c) t.names.push_back(rs.ColumnName(c));
  t.rows = rs.RowCount();
  if (t.rows == 0) return t;
  // Where the cursor stands, to put it back: on a row, before the first or after the last.
  int pos = rs.AbsolutePosition();
  bool eof = rs.Eof(), bof = rs.Bof();
  t.cells.reserve(size_t(t.rows) * size_t(t.cols));
  rs.MoveFirst();
  for (; !rs.Eof(); rs.MoveNext()) {
    for (int c = 0; c < t.cols; ++c) t.cells.push_back(rs.Get(c));
  }
  t.rows = int(t.cells.size()) / std::max(t.cols, 1);
  if (pos > 0) {
    rs.SetAbsolutePosition(pos);
  } else if (bof) {
    rs.MoveFirst();
    rs.MovePrevious();
  } else if (!eof) {
    rs.MoveFirst();
  }
  return t;
}

}  // namespace suite
