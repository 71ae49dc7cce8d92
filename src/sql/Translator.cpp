// Placeholder translator: passes the statement through with its literals lifted. Replaced by the full
// tokenizer, parser and emitter.
#include "sql/Translator.h"

#include <cctype>
#include <cstdlib>

#include "sql/Error.h"

namespace sql {
namespace {

Value NumberLiteral(std::string_view t) {
  if (t.find_first_of(".eE") == std::string_view::npos && t.size() < 18) {
    return Value(static_cast<int64_t>(std::strtoll(std::string(t).c_str(), nullptr, 10)));
  }
  return Value(std::strtod(std::string(t).c_str(), nullptr));
}

// Walks the statement: out gets the text with '?' for each literal, lits the literals.
void Scan(std::string_view s, std::string& out, std::vector<Value>& lits) {
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\'') {
      std::string v;
      size_t j = i + 1;
      for (;;) {
        if (j >= s.size()) throw Error("unterminated text literal at position " + std::to_string(i), std::string(s), {}, int(i));
        if (s[j] == '\'') {
          if (j + 1 < s.size() && s[j + 1] == '\'') { v += '\''; j += 2; continue; }
          break;
        }
        v += s[j++];
      }
      lits.push_back(v.empty() ? Value() : Value(std::move(v)));
      out += '?';
      i = j + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c)) &&
               (out.empty() || !(std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '_'))) {
      size_t j = i;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
      lits.push_back(NumberLiteral(s.substr(i, j - i)));
      out += '?';
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
}

}  // namespace

void ScanShape(std::string_view sql, Shape& out) {
  out.key.clear();
  out.literals.clear();
  Scan(sql, out.key, out.literals);
}

Translation Translate(std::string_view sql, Dialect) {
  Translation t;
  std::vector<Value> lits;
  Scan(sql, t.text, lits);
  for (size_t i = 0; i < lits.size(); ++i) t.slots.push_back(int(i));
  size_t p = sql.find_first_not_of(" \t\r\n(");
  std::string first;
  while (p < sql.size() && std::isalpha(static_cast<unsigned char>(sql[p]))) first += char(std::toupper(sql[p++]));
  if (first == "INSERT") t.kind = StatementKind::Insert;
  else if (first == "UPDATE") t.kind = StatementKind::Update;
  else if (first == "DELETE") t.kind = StatementKind::Delete;
  else t.kind = StatementKind::Select;
  return t;
}

}  // namespace sql
