// Internal to the SQL layer: what an updatable result set needs to know about its table.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace sql::sqlite {

struct TablePlan {
  std::string table;                 // as the schema names it
  std::vector<std::string> columns;  // in table order
};

// The plan of an ordinary table (one with a rowid); null for a view, a table without rowid or an
// unknown name: result sets over those are read-only.
std::shared_ptr<const TablePlan> LoadTablePlan(sqlite3* db, std::string_view name);

// "SELECT a, b, rowid FROM ..." for "SELECT a, b FROM ...", given the offset just after the select list:
// the rowid as a hidden last column, so a row is found again by it. Last, so that ORDER BY positions
// keep naming the columns they name. Empty when the offset is not inside the text.
std::string WithHiddenRowid(std::string_view select, size_t itemsEnd);

}  // namespace sql::sqlite
