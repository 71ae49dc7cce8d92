// A raw SQLite handle for the schema tests: runs statements and reads single values and column lists
// without the data layer, so the DDL itself is what is tested.
#pragma once
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace dbtest {

class SqliteDb {
 public:
  explicit SqliteDb(const std::string& path = ":memory:") {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  ~SqliteDb() { sqlite3_close(db_); }
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  sqlite3* handle() const { return db_; }

  // Runs one or more statements; throws with the engine's message.
  void Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "error";
      sqlite3_free(err);
      throw std::runtime_error(msg + " in: " + sql);
    }
  }

  // True when the statement ran.
  bool TryExec(const std::string& sql) {
    try {
      Exec(sql);
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }

  // Every row of a query, each value as text ("NULL" for NULL), columns separated by '|'.
  std::vector<std::string> Rows(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    }
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        if (i) row += '|';
        const unsigned char* t = sqlite3_column_text(st, i);
        row += t ? reinterpret_cast<const char*>(t) : "NULL";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
  }

  // The single value of a query ("" when it returns no row).
  std::string Value(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() ? std::string() : rows.front();
  }

  // Column names of a table in their stored order, joined by ','.
  std::string Columns(const std::string& table) {
    std::string out;
    for (const std::string& row : Rows("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid")) {
      if (!out.empty()) out += ',';
      out += row;
    }
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace dbtest
