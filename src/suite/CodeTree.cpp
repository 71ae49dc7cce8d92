#include "suite/CodeTree.h"

#include <algorithm>

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/Query.h"

namespace suite {
namespace {

std::string Scoped(const CodeTree& tree, const std::string& condition) {
  return tree.Scope.empty() ? condition : condition + " AND " + tree.Scope;
}

// LIKE treats "_" and "%" as wildcards; codes hold neither (CheckCodeSyntax), so the pattern is exact.
std::string UnderPattern(std::string_view code) {
  return base::Quote(std::string(code) + "-%");
}

}  // namespace

std::string CheckCodeSyntax(std::string_view code) {
  if (code.empty()) return "编号不能为空。";
  bool segmentEmpty = true;
  for (char c : code) {
    if (c == '-') {
      if (segmentEmpty) return "编号的各级之间只能用一个“-”分隔，且不能以“-”开头或结尾。";
      segmentEmpty = true;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      segmentEmpty = false;
    } else {
      return "编号只能由字母和数字组成，各级之间用“-”分隔。";
    }
  }
  if (segmentEmpty) return "编号的各级之间只能用一个“-”分隔，且不能以“-”开头或结尾。";
  return {};
}

std::string ParentCodeOf(std::string_view code) {
  size_t p = code.rfind('-');
  return p == std::string_view::npos ? std::string() : std::string(code.substr(0, p));
}

int LevelOf(std::string_view code) {
  return 1 + static_cast<int>(std::count(code.begin(), code.end(), '-'));
}

std::optional<std::int32_t> FindCode(sql::Connection& conn, const CodeTree& tree, std::string_view code) {
  auto v = FirstValue(conn, "SELECT " + tree.IdColumn + " FROM " + tree.Table + " WHERE " +
                                Scoped(tree, tree.CodeColumn + " = " + base::Quote(code)));
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(v->AsInt());
}

bool HasChildren(sql::Connection& conn, const CodeTree& tree, std::string_view code) {
  return Exists(conn, "SELECT " + tree.IdColumn + " FROM " + tree.Table + " WHERE " +
                          Scoped(tree, tree.CodeColumn + " Like " + UnderPattern(code)));
}

void RefreshDetail(sql::Connection& conn, const CodeTree& tree, std::string_view code) {
  if (code.empty()) return;
  conn.Execute("UPDATE " + tree.Table + " SET blnIsDetail = " + (HasChildren(conn, tree, code) ? "0" : "1") +
               " WHERE " + Scoped(tree, tree.CodeColumn + " = " + base::Quote(code)));
}

}  // namespace suite
