#include "suite/ListSetQuery.h"

#include <cctype>

#include "base/Text.h"

namespace suite {
namespace {

// "YYYY-MM-DD" from a stored date ("YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss"); "" when it is no date.
std::string DatePart(std::string_view s) {
  std::string t = base::TrimSpace(s);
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
  std::string t = base::TrimSpace(s);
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

bool IsNumericType(std::string_view typeName) {
  std::string t = base::Upper(base::TrimSpace(typeName));
  return t == "INTEGER" || t == "LONG" || t == "DOUBLE" || t == "SINGLE" || t == "BOOLEAN";
}

std::string ConditionText(const ListCondition& c, std::string_view expression, std::string_view typeName) {
  std::string e(base::TrimSpace(expression));
  if (e.empty()) return {};
  if (c.IsDate()) {
    std::string d1 = DatePart(c.date1), d2 = DatePart(c.date2);
    std::string op = base::TrimSpace(c.dateOp);
    if (op == "1" && !d1.empty()) return "(" + e + " = " + base::Quote(d1) + ")";
    if (op == "2" && !d1.empty()) return "(" + e + " >= " + base::Quote(d1) + ")";
    if (op == "3" && !d2.empty()) return "(" + e + " <= " + base::Quote(d2) + ")";
    if (op == "4" && !d1.empty() && !d2.empty()) {
      return "(" + e + " Between " + base::Quote(d1) + " And " + base::Quote(d2) + ")";
    }
    return {};
  }
  std::string op = base::TrimSpace(c.op);
  for (char& ch : op) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  if (op == "null") return "(" + e + " Is Null)";
  if (op == "notnull") return "(" + e + " Is Not Null)";
  bool numeric = IsNumericType(typeName);
  auto literal = [&](const std::string& v) { return numeric ? NumberLiteral(v) : base::Quote(v); };
  if (op == "like")
    return numeric ? std::string() : "(" + e + " Like " + base::Quote("%" + c.value1 + "%") + ")";
  // "like%" is what the host's filter dialog stores for 开头是.
  if (op == "begins" || op == "like%")
    return numeric ? std::string() : "(" + e + " Like " + base::Quote(c.value1 + "%") + ")";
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
