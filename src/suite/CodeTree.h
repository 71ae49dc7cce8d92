// The rules of the suite's coded trees (Class2, BuildCost, Project): codes are segments of letters and
// digits joined by "-"; a code lies under the code it extends by "-" and a segment, a new code's parent
// must exist, intLevel is the number of segments and blnIsDetail is 1 exactly on the leaves.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sql {
class Connection;
}

namespace suite {

struct CodeTree {
  std::string Table;       // "Class2"
  std::string IdColumn;    // "lngClassID"
  std::string CodeColumn;  // "strClassCode"
  std::string NameColumn;  // "strClassName"
  std::string Scope;       // a condition limiting the tree ("lngOrganizationID = 3"), empty = the table
};

// The message for a code that breaks the syntax, empty when it is sound.
std::string CheckCodeSyntax(std::string_view code);
// "01-02" for "01-02-03"; empty for a top-level code.
std::string ParentCodeOf(std::string_view code);
int LevelOf(std::string_view code);

// The ID of the row with that code in the tree.
std::optional<std::int32_t> FindCode(sql::Connection& conn, const CodeTree& tree, std::string_view code);
// True when some row lies under the code.
bool HasChildren(sql::Connection& conn, const CodeTree& tree, std::string_view code);
// Sets blnIsDetail of the row with that code from whether it has children now.
void RefreshDetail(sql::Connection& conn, const CodeTree& tree, std::string_view code);

}  // namespace suite
