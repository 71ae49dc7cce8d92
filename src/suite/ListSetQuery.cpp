#include "suite/ListSetQuery.h"

#include <cctype>

namespace suite {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// "YYYY-MM-DD" from a stored date ("YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss"); "" when it is no date.
std::string DatePart(std::string_view s) {
  std::string t = Trim(s);
  if (t.size() < 10) return {};
  t.resize(10);
  for (size_t i = 0; i < 10; ++i) {
    bool dash = i == 4 || i == 7;
    if (dash ? t[i] != '-' : !std::isdigit(static_cast<unsigned char>(t[i]))) return {};
  }
  int month = std::stoi(t.substr(5, 2)), day = std::stoi(t.substr(8, 2));
  if (month < 1 || month > 12 || day < 1 || day > 31) return {};
  return t;
}

// A plain decimal number ("-12", "3.50"): written back as typed; "" when it is not one.
std::string NumberLiteral(std::string_view s) {
  std::string t = Trim(s);
  size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
  }
  if (digits == 0 || i != t.size()) return {};
  if (t[0] == '+') t.erase(0, 1);
  return t;
}

}  // namespace

std::string QuoteText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

bool IsNumericType(std::string_view typeName) {
  std::string t = Upper(Trim(typeName));
  return t == "INTEGER" || t == "LONG" || t == "DOUBLE" || t == "SINGLE" || t == "BOOLEAN";
}

std::string ConditionText(const ListCondition& c, std::string_view expression, std::string_view typeName) {
  std::string e(Trim(expression));
  if (e.empty()) return {};
  if (c.IsDate()) {
    std::string d1 = DatePart(c.date1), d2 = DatePart(c.date2);
    std::string op = Trim(c.dateOp);
    if (op == "1" && !d1.empty()) return "(" + e + " = " + QuoteText(d1) + ")";
    if (op == "2" && !d1.empty()) return "(" + e + " >= " + QuoteText(d1) + ")";
    if (op == "3" && !d2.empty()) return "(" + e + " <= " + QuoteText(d2) + ")";
    if (op == "4" && !d1.empty() && !d2.empty()) {
      return "(" + e + " Between " + QuoteText(d1) + " And " + QuoteText(d2) + ")";
    }
    return {};
  }
  std::string op = Trim(c.op);
  for (char& ch : op) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  if (op == "null") return "(" + e + " Is Null)";
  if (op == "notnull") return "(" + e + " Is Not Null)";
  bool numeric = IsNumericType(typeName);
  auto literal = [&](const std::string& v) { return numeric ? NumberLiteral(v) : QuoteText(v); };
  if (op == "like")
    return numeric ? std::string() : "(" + e + " Like " + QuoteText("%" + c.value1 + "%") + ")";
  // "like%" is what the host's filter dialog stores for 开头是.
  if (op == "begins" || op == "like%") return numeric ? std::string() : "(" + e + " Like " + QuoteText(c.value1 + "%") + ")";
  if (op == "between") {
    std::string a = literal(c.value1), b = literal(c.value2);
    if (a.empty() || b.empty()) return {};
    return "(" + e + " Between " + a + " And " + b + ")";
  }
  if (op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=") {
    std::string a = literal(c.value1);
    if (a.empty()) return {};
    return "(" + e + " " + op + " " + a + ")";
  }
  return {};
}

}  // namespace suite
