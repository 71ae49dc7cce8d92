#include "suite/FilterConditions.h"

#include <cctype>

#include "base/Date.h"
#include "base/Text.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "suite/SqlText.h"

namespace suite {
namespace {

// A plain decimal number as typed: optional minus, digits, optional fraction. Returned as written, less
// leading zeros that would make it read as something else.
bool PlainNumber(std::string_view text, std::string& out) {
  std::string s = base::TrimSpace(text);
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  size_t digits = 0, dots = 0;
  for (size_t j = i; j < s.size(); ++j) {
    if (s[j] >= '0' && s[j] <= '9') {
      ++digits;
    } else if (s[j] == '.') {
      ++dots;
    } else {
      return false;
    }
  }
  if (digits == 0 || dots > 1) return false;
  if (s[0] == '+') s.erase(0, 1);
  out = s;
  return true;
}

// The literal for a value compared with a field of the given type.
std::string Literal(const std::string& value, const std::string& type) {
  std::string number;
  if (IsNumericFieldType(type) && PlainNumber(value, number)) return number;
  return base::Quote(value);
}

std::string DatePart(const std::string& stored) {
  std::string d = base::TrimSpace(stored).substr(0, 10);
  return base::IsDateText(d) ? d : std::string();
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Position of the keyword (case-insensitive, as a whole word) at depth 0 outside quotes, from `from`.
size_t FindTopLevel(std::string_view s, std::string_view word, size_t from = 0) {
  int depth = 0;
  bool quoted = false;
  for (size_t i = from; i < s.size(); ++i) {
    char c = s[i];
    if (quoted) {
      if (c == '\'') quoted = false;
      continue;
    }
    if (c == '\'') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth == 0 && i + word.size() <= s.size() && base::StartsWithNoCase(s.substr(i), word) &&
               (i == 0 || !IsWordChar(s[i - 1])) &&
               (i + word.size() == s.size() || !IsWordChar(s[i + word.size()]))) {
      return i;
    }
  }
  return std::string_view::npos;
}

// The field of an atom: the text before its comparison.
std::string FieldOfAtom(std::string atom) {
  atom = base::TrimSpace(atom);
  // "(f >= a And f <= b)": the field of the inner first comparison.
  if (!atom.empty() && atom.front() == '(' && atom.back() == ')') {
    int depth = 0;
    bool quoted = false, outer = true;
    for (size_t i = 0; i + 1 < atom.size(); ++i) {
      char c = atom[i];
      if (quoted) {
        if (c == '\'') quoted = false;
        continue;
      }
      if (c == '\'') quoted = true;
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) outer = false;
    }
    if (outer) {
      atom = atom.substr(1, atom.size() - 2);
      size_t andAt = FindTopLevel(atom, "And");
      if (andAt != std::string::npos) atom = atom.substr(0, andAt);
    }
  }
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < atom.size(); ++i) {
    char c = atom[i];
    if (quoted) {
      if (c == '\'') quoted = false;
      continue;
    }
    if (c == '\'') quoted = true;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && (c == '=' || c == '<' || c == '>' || c == '!'))
      return base::TrimSpace(atom.substr(0, i));
  }
  size_t best = std::string::npos;
  for (std::string_view word : {"Like", "Between", "In", "Is", "Not"}) {
    size_t p = FindTopLevel(atom, word);
    if (p != std::string::npos && (best == std::string::npos || p < best)) best = p;
  }
  return base::TrimSpace(atom.substr(0, best == std::string::npos ? atom.size() : best));
}

// The first suite table named in a FROM text.
std::string BaseTableOf(const std::string& fromText) {
  bool quoted = false;
  size_t i = 0;
  while (i < fromText.size()) {
    char c = fromText[i];
    if (quoted) {
      if (c == '\'') quoted = false;
      ++i;
      continue;
    }
    if (c == '\'') {
      quoted = true;
      ++i;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      while (j < fromText.size() && IsWordChar(fromText[j])) ++j;
      std::string word = fromText.substr(i, j - i);
      if (const db::Table* t = db::FindTable(word)) return t->name;
      i = j;
      continue;
    }
    ++i;
  }
  return {};
}

// True when the field is written "Table.column" with that table.
bool IsColumnOf(const std::string& field, const std::string& table) {
  if (table.empty() || field.size() <= table.size() + 1) return false;
  if (!base::EqualNoCase(field.substr(0, table.size()), table) || field[table.size()] != '.') return false;
  return IsIdentifier(field.substr(table.size() + 1));
}

}  // namespace

const std::vector<FilterOperator>& FilterOperators() {
  static const std::vector<FilterOperator> ops = {
      {"=", "等于"},      {"<>", "不等于"}, {">", "大于"},       {">=", "大于等于"}, {"<", "小于"},
      {"<=", "小于等于"}, {"like", "包含"}, {"like%", "开头是"}, {"between", "介于"}};
  return ops;
}

const FilterOperator* FindFilterOperator(std::string_view code) {
  for (const FilterOperator& op : FilterOperators()) {
    if (base::EqualNoCase(op.Code, base::TrimSpace(code))) return &op;
  }
  return nullptr;
}

bool StoredCondition::IsDateForm() const {
  return !base::TrimSpace(DateOp).empty();
}

bool IsNumericFieldType(std::string_view type) {
  std::string t = base::Upper(base::TrimSpace(type));
  return t == "INTEGER" || t == "LONG" || t == "DOUBLE" || t == "SINGLE" || t == "BOOLEAN" ||
         t == "CURRENCY" || t == "BYTE" || t == "NUMBER";
}

std::vector<StoredCondition> LoadConditions(sql::Connection& conn, std::int32_t listID) {
  std::vector<StoredCondition> out;
  sql::Resultset rs = conn.OpenResultset(
      "SELECT ListCond.lngViewFieldID, ViewField.strFieldName, ViewField.strViewFieldDesc, "
      "ViewField.strFieldType, "
      "ListCond.strPath, ListCond.strDateOP, ListCond.dtmDate1, ListCond.dtmDate2, ListCond.strOperator, "
      "ListCond.strValue1, ListCond.strValue2 FROM ListCond, ViewField WHERE ListCond.lngViewFieldID = "
      "ViewField.lngViewFieldID(+) AND ListCond.lngListID = " +
      std::to_string(listID));
  for (; !rs.Eof(); rs.MoveNext()) {
    StoredCondition c;
    c.ViewFieldID = static_cast<std::int32_t>(rs.Get(0).AsInt());
    c.FieldName = base::TrimSpace(rs.Get(1).AsText());
    c.Caption = base::TrimSpace(rs.Get(2).AsText());
    c.FieldType = base::TrimSpace(rs.Get(3).AsText());
    c.Path = base::TrimSpace(rs.Get(4).AsText());
    c.DateOp = base::TrimSpace(rs.Get(5).AsText());
    c.Date1 = base::TrimSpace(rs.Get(6).AsText());
    c.Date2 = base::TrimSpace(rs.Get(7).AsText());
    c.Operator = base::TrimSpace(rs.Get(8).AsText());
    c.Value1 = rs.Get(9).AsText();
    c.Value2 = rs.Get(10).AsText();
    // Values are stored as typed; the single blank stands for an empty text.
    if (base::TrimSpace(c.Value1).empty()) c.Value1.clear();
    if (base::TrimSpace(c.Value2).empty()) c.Value2.clear();
    out.push_back(std::move(c));
  }
  return out;
}

void SaveConditions(sql::Connection& conn, std::int32_t listID,
                    const std::vector<StoredCondition>& conditions) {
  const std::string list = std::to_string(listID);
  conn.Execute("DELETE FROM ListCond WHERE lngListID = " + list);
  for (const StoredCondition& c : conditions) {
    auto date = [](const std::string& d) {
      std::string day = base::TrimSpace(d).substr(0, 10);
      return base::IsDateText(day) ? base::Quote(day) : std::string("NULL");
    };
    conn.Execute(
        "INSERT INTO ListCond (lngListID, lngViewFieldID, strPath, strDateOP, dtmDate1, dtmDate2, "
        "strOperator, "
        "strValue1, strValue2) VALUES (" +
        list + ", " + std::to_string(c.ViewFieldID) + ", " + QuoteStored(c.Path) + ", " +
        QuoteStored(c.DateOp) + ", " + date(c.Date1) + ", " + date(c.Date2) + ", " + QuoteStored(c.Operator) +
        ", " + QuoteStored(c.Value1) + ", " + QuoteStored(c.Value2) + ")");
  }
}

std::string ConditionAtom(const StoredCondition& c) {
  const std::string& f = c.FieldName;
  if (base::TrimSpace(f).empty()) return {};
  if (c.IsDateForm()) {
    std::string d1 = DatePart(c.Date1), d2 = DatePart(c.Date2);
    if (c.DateOp == "1") return d1.empty() ? std::string() : f + " = " + base::Quote(d1);
    if (c.DateOp == "2") return d1.empty() ? std::string() : f + " >= " + base::Quote(d1);
    if (c.DateOp == "3") return d2.empty() ? std::string() : f + " <= " + base::Quote(d2);
    if (d1.empty() || d2.empty()) return {};
    return "(" + f + " >= " + base::Quote(d1) + " And " + f + " <= " + base::Quote(d2) + ")";
  }
  const FilterOperator* op = FindFilterOperator(c.Operator);
  if (!op) return {};
  std::string code = op->Code;
  if (code == "like") return f + " Like " + base::Quote("%" + c.Value1 + "%");
  if (code == "like%") return f + " Like " + base::Quote(c.Value1 + "%");
  if (code == "between") {
    return "(" + f + " >= " + Literal(c.Value1, c.FieldType) + " And " + f +
           " <= " + Literal(c.Value2, c.FieldType) + ")";
  }
  return f + " " + code + " " + Literal(c.Value1, c.FieldType);
}

std::string DescribeCondition(const StoredCondition& c) {
  std::string name = c.Caption.empty() ? (c.Path.empty() ? c.FieldName : c.Path) : c.Caption;
  if (c.IsDateForm()) {
    std::string d1 = DatePart(c.Date1), d2 = DatePart(c.Date2);
    if (c.DateOp == "1") return name + " 等于 " + d1;
    if (c.DateOp == "2") return name + " 大于等于 " + d1;
    if (c.DateOp == "3") return name + " 小于等于 " + d2;
    return name + " 介于 " + d1 + " 至 " + d2;
  }
  const FilterOperator* op = FindFilterOperator(c.Operator);
  std::string text = name + " " + (op ? op->Caption : c.Operator) + " " + c.Value1;
  if (op && std::string(op->Code) == "between") text += " 至 " + c.Value2;
  return text;
}

std::string ComposeConditions(const std::vector<StoredCondition>& conditions) {
  std::string out;
  for (const StoredCondition& c : conditions) {
    std::string atom = ConditionAtom(c);
    if (atom.empty()) continue;
    if (!out.empty()) out += " AND ";
    out += atom;
  }
  return out;
}

std::string FilterConditionText(sql::Connection& conn, std::int32_t listID, int option) {
  std::vector<StoredCondition> conditions = LoadConditions(conn, listID);
  std::string whole = ComposeConditions(conditions);
  if (option != 16) return whole;

  std::string fromText;
  sql::Resultset rs = conn.OpenResultset(
      "SELECT View1.strFromText, View1.strExtraTables FROM List, View1 WHERE List.lngViewID = "
      "View1.lngViewID "
      "AND List.lngListID = " +
      std::to_string(listID));
  if (!rs.Eof()) fromText = rs.Get(0).AsText() + " " + rs.Get(1).AsText();
  const std::string base = BaseTableOf(fromText);

  std::string description, dateItem, baseCondition, dates;
  for (const StoredCondition& c : conditions) {
    std::string atom = ConditionAtom(c);
    if (atom.empty()) continue;
    if (!description.empty()) description += "；";
    description += DescribeCondition(c);
    if (c.IsDateForm() && dates.empty()) {
      dateItem = c.Path.empty() ? "日期" : c.Path;
      dates = DatePart(c.Date1) + "," + DatePart(c.Date2);
    }
    if (IsColumnOf(base::TrimSpace(c.FieldName), base)) {
      if (!baseCondition.empty()) baseCondition += " AND ";
      baseCondition += atom;
    }
  }
  return whole + "``" + description + "`" + dateItem + "`" + baseCondition + "``" + dates;
}

std::string TakeConditionField(std::string& condition) {
  std::string text = base::TrimSpace(condition);
  if (text.empty()) {
    condition.clear();
    return {};
  }
  size_t andAt = FindTopLevel(text, "AND");
  std::string atom = text.substr(0, andAt);
  condition = andAt == std::string::npos ? std::string() : base::TrimSpace(text.substr(andAt + 3));
  return FieldOfAtom(atom);
}

}  // namespace suite
