#include "common/Format.h"

#include <vector>

#include "base/Date.h"
#include "base/Text.h"
#include "common/Number.h"
#include "sql/Value.h"

namespace common {

namespace {

struct NumberSection {
  std::string prefix, suffix;
  bool grouping = false;
  bool point = false;
  int minInt = 0;  // "0" placeholders before the point
  int minDec = 0;  // "0" placeholders after the point
  int maxDec = 0;  // all placeholders after the point
  bool percent = false;
};

std::vector<std::string> SplitSections(std::string_view pattern) {
  std::vector<std::string> sections(1);
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '"') quoted = !quoted;
    if (c == '\\' && !quoted && i + 1 < pattern.size()) {
      sections.back() += c;
      sections.back() += pattern[++i];
      continue;
    }
    if (c == ';' && !quoted)
      sections.emplace_back();
    else
      sections.back() += c;
  }
  return sections;
}

NumberSection ParseSection(std::string_view s) {
  NumberSection sec;
  bool seenPlaceholder = false, afterPoint = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    std::string& lit = seenPlaceholder ? sec.suffix : sec.prefix;
    if (c == '0' || c == '#') {
      // A placeholder after a literal suffix started belongs to the digits all the same.
      seenPlaceholder = true;
      if (afterPoint) {
        ++sec.maxDec;
        if (c == '0') sec.minDec = sec.maxDec;
      } else if (c == '0') {
        ++sec.minInt;
      }
    } else if (c == ',' && !afterPoint) {
      sec.grouping = true;
    } else if (c == '.' && !afterPoint) {
      sec.point = afterPoint = true;
      seenPlaceholder = true;
    } else if (c == '%') {
      sec.percent = true;
      lit += c;
    } else if (c == '\\' && i + 1 < s.size()) {
      lit += s[++i];
    } else if (c == '"') {
      std::size_t end = s.find('"', i + 1);
      if (end == std::string_view::npos) end = s.size();
      lit += s.substr(i + 1, end - i - 1);
      i = end;
    } else {
      lit += c;
    }
  }
  return sec;
}

std::string Group(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

bool IsDatePattern(std::string_view pattern) {
  if (pattern.find_first_of("0#") != std::string_view::npos) return false;
  for (char c : pattern) {
    char l = static_cast<char>(c | 0x20);
    if (l == 'y' || l == 'm' || l == 'd') return true;
  }
  return false;
}

std::string RenderSection(const NumberSection& sec, base::Decimal v, bool sign) {
  if (sec.percent) v.point += v.IsZero() ? 0 : 2;
  base::Decimal r = v.Rounded(sec.maxDec);
  std::string ip = r.IntegerDigits();
  std::string fp = r.FractionDigits();
  fp.resize(sec.maxDec, '0');
  while (static_cast<int>(fp.size()) > sec.minDec && fp.back() == '0') fp.pop_back();
  if (static_cast<int>(ip.size()) < sec.minInt) ip.insert(0, sec.minInt - ip.size(), '0');
  if (sec.grouping) ip = Group(ip);
  std::string out = sign && !r.IsZero() ? "-" : "";
  out += sec.prefix + ip;
  if (sec.point) out += "." + fp;
  return out + sec.suffix;
}

}  // namespace

std::string Format(const base::Decimal& value, std::string_view pattern) {
  if (pattern.empty()) return value.Text();
  auto sections = SplitSections(pattern);
  base::Decimal magnitude = value;
  magnitude.negative = false;
  if (value.IsZero() && sections.size() >= 3)
    return RenderSection(ParseSection(sections[2]), magnitude, false);
  if (value.negative && sections.size() >= 2 && !sections[1].empty())
    return RenderSection(ParseSection(sections[1]), magnitude, false);
  return RenderSection(ParseSection(sections[0]), magnitude, value.negative);
}

std::string Format(double value, std::string_view pattern) {
  if (IsDatePattern(pattern)) return base::FormatDate(base::FromDaySerial(static_cast<long>(value)), pattern);
  return Format(base::Decimal::Of(value), pattern);
}

std::string Format(std::string_view text, std::string_view pattern) {
  if (IsDatePattern(pattern)) {
    auto d = base::ParseDate(text);
    return d ? base::FormatDate(*d, pattern) : std::string(text);
  }
  base::Decimal d;
  if (!base::Decimal::Parse(text, d)) return std::string(text);
  return Format(d, pattern);
}

std::string Format(const sql::Value& value, std::string_view pattern) {
  switch (value.type()) {
    case sql::Type::Null:
      return {};
    case sql::Type::Integer:
    case sql::Type::Double:
      return Format(value.AsDouble(), pattern);
    case sql::Type::Text:
      return Format(std::string_view(value.Text()), pattern);
  }
  return {};
}

std::string AmountFormat(int decimals) {
  return decimals > 0 ? "#0." + std::string(decimals, '0') : "#0.00";
}

std::string FormatAmount(std::string_view text, int decimals) {
  if (base::IsBlank(text)) return {};
  if (decimals > 0) {
    std::string zeros(decimals, '0');
    std::string result;
    if (text.find('.') == std::string_view::npos) {
      result = Format(text, "#,###,0") + "." + zeros;
    } else {
      base::Decimal d;
      if (!base::Decimal::Parse(text, d)) return {};
      result = Format(d, "#,###,0." + zeros);
    }
    return ToNumber(result) == 0 ? std::string() : result;
  }
  if (text.find('.') == std::string_view::npos) return text == "0" ? std::string() : std::string(text);
  return std::string(text.substr(0, text.find('.')));
}

}  // namespace common
