// Internal to the SQL layer: the rows, columns and pending update of a result set. The connection fills
// it at open; Resultset.cpp moves over it and writes through it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sql/Resultset.h"
#include "sql/SqliteEngine.h"
#include "sql/UpdatePlan.h"

namespace sql {

struct Resultset::Impl {
  std::weak_ptr<sqlite::Handle> handle;  // for writes; expired once the connection is gone
  std::string source;                    // the statement as the program wrote it

  int ncols = 0;
  std::vector<std::string> names;
  std::vector<Type> types;
  std::vector<Value> cells;      // row after row, ncols values each
  std::vector<int64_t> rowids;   // the table's rowid of each row, when updatable
  std::vector<uint8_t> deleted;  // rows deleted through this set
  int nrows = 0;
  int live = 0;  // rows not deleted
  int pos = 0;   // -1 before the first row (BOF), nrows after the last (EOF)

  // Updates; plan is null for a read-only set.
  std::shared_ptr<const sqlite::TablePlan> plan;
  std::vector<std::string> origin;  // per column: the table column it shows; empty for an expression
  std::vector<std::string> extras;  // the table's other columns: assignable during AddNew and Edit
  sql::EditMode mode = sql::EditMode::None;
  int editRow = -1;               // the row being edited
  int returnPos = 0;              // where the cursor returns after AddNew
  bool returnAtEnd = false;       // AddNew began at EOF
  std::vector<Value> pending;     // ncols + extras.size() values
  std::vector<uint8_t> assigned;  // per pending value

  Value* Row(int r) { return cells.data() + static_cast<size_t>(r) * ncols; }
};

}  // namespace sql
