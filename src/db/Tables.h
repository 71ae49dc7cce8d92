// The catalogue of the suite's tables: names, columns in their fixed order, defaults, keys and indexes.
// The DDL is generated from it, so the schema, `kp info` and the tests read one list.
//
// Column types follow the name prefix: lng/int/byt/bln -> INTEGER, dbl -> REAL, str/dtm -> TEXT. The DDL
// declares a key of a single integer column INT (the same affinity), so that it is not the rowid and
// refuses NULL as Oracle does.
// Defaults: every bln flag and dbl amount defaults to 0; other columns have a default only where the
// catalogue gives one (a single blank ' ' for text the system stores blank, 0 for numbers an insert may
// leave out).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct Column {
  std::string name;
  std::string type;          // INTEGER, REAL or TEXT
  std::string defaultValue;  // SQL literal, empty when the column has no default
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::string> primaryKey;            // column names; empty when the table has none
  std::vector<std::vector<std::string>> unique;   // further unique keys
  std::vector<std::vector<std::string>> indexes;  // plain indexes for the access paths used
  int since = 1;                                  // the schema version that added the table

  const Column* Find(std::string_view column) const;  // case-insensitive; nullptr when absent
};

// Every table, in a fixed order: the final-account tables, the project and contract tables, list
// settings, reference tables, then the host's own tables.
const std::vector<Table>& Tables();

// The table of that name (case-insensitive), nullptr when there is none.
const Table* FindTable(std::string_view name);

// SQLite type of a column by its name prefix. Throws std::invalid_argument for a name without a known
// prefix.
std::string ColumnTypeOf(std::string_view column);

// The SQLite statements that create every table and index, in catalogue order, one statement each.
std::vector<std::string> SchemaStatements();

// The name of the table that holds the schema version, and its column.
inline constexpr const char* kVersionTable = "KpSchema";

}  // namespace db
