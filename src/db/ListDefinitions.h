// The list definitions a new suite database starts with (View1 and ViewField): the construction-cost
// and final-account item lists (1261, 1262), the project and contract list (1196, over the view alias
// ProjectName), the contract payment summary and detail (1316 over RprojectSum, 1317 over Rproject), the
// budget approval table and the contract reports of the approval report window (1226, 1194, 1203, 1204,
// 1192), and the period date field 9975 the list windows' date conditions name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sql {
class Connection;
}

namespace db {

struct ViewFieldDefinition {
  std::int32_t id;
  std::string description;  // the default caption
  std::string expression;   // SQL expression (Oracle dialect)
  std::string type;         // "STRING", "INTEGER", "LONG", "DOUBLE", "BOOLEAN", "DATE"
  int size = 0;
  int decimals = 0;
  int dataKind = 0;  // 5: amounts (AmountDecimals), 2: quantities (NumberDecimals)
  int width = 1200;  // twips
  bool sortable = false;
  int sortOrder = 0;
  bool visible = true;
};

struct ViewDefinition {
  std::int32_t id;  // the list number
  std::string name;
  std::string fromText;   // "From ..."
  std::string condition;  // the list's own WHERE text, without Where
  int frozenCount = 0;
  std::vector<ViewFieldDefinition> fields;
  // The report lists: the whole FROM text (ListSet.ExtraTables; fromText stays empty) and the GROUP BY
  // text (ListSet.GroupByText).
  std::string extraTables = {};
  std::string groupBy = {};
};

// The seeded lists. View 0 holds fields that several lists share (9975).
const std::vector<ViewDefinition>& ListDefinitions();

// Writes the definitions into a database whose View1 and ViewField are empty (called by CreateSchema,
// inside its transaction). Runs SQLite statements directly, as the schema does.
void SeedListDefinitions(sql::Connection& conn);

// The period date field of the project and item lists.
inline constexpr std::int32_t kPeriodDateField = 9975;

}  // namespace db
