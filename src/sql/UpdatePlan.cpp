#include "sql/UpdatePlan.h"

#include "sql/SqliteEngine.h"

namespace sql::sqlite {

std::shared_ptr<const TablePlan> LoadTablePlan(sqlite3* db, std::string_view name) {
  auto plan = std::make_shared<TablePlan>();
  {
    StmtPtr s =
        Prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", {});
    sqlite3_bind_text(s.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return nullptr;
    plan->table = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
  }
  {
    // A table declared WITHOUT ROWID has none to find its rows by.
    sqlite3_stmt* probe = nullptr;
    std::string text = "SELECT rowid FROM " + QuoteName(plan->table);
    int rc = sqlite3_prepare_v2(db, text.c_str(), -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) return nullptr;
  }
  StmtPtr s = Prepare(db, "SELECT name FROM pragma_table_info(?)", {});
  sqlite3_bind_text(s.get(), 1, plan->table.data(), static_cast<int>(plan->table.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    plan->columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  }
  return plan;
}

std::string WithHiddenRowid(std::string_view select, size_t itemsEnd) {
  if (itemsEnd == 0 || itemsEnd > select.size()) return {};
  std::string out;
  out.reserve(select.size() + 8);
  out.append(select.substr(0, itemsEnd));
  out += ", rowid";
  out.append(select.substr(itemsEnd));
  return out;
}

}  // namespace sql::sqlite
