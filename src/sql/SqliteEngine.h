// Internal to the SQL layer: the SQLite handle, statements, values and errors shared by the connection,
// its statement cache and its result sets. Not for use outside src/sql.
#pragma once
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

#include "sql/Connection.h"
#include "sql/Value.h"

namespace sql::sqlite {

// The open database. Owned by the connection; result sets hold a weak reference for their writes.
struct Handle {
  sqlite3* db = nullptr;
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle();
};

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Runs engine text with no parameters and no result (pragmas, BEGIN/COMMIT); an error is an Error.
void Exec(sqlite3* db, const char* text);

// Opens and configures a database file (see Connection::Open). Throws Error.
sqlite3* OpenDatabase(const std::string& path, const OpenOptions& options);

// The engine's message for the last failure on db, worded for the user where the engine's own words
// mislead: a busy database says how long it was waited for, an I/O failure names the system's reason, a
// NULL refused by a NOT NULL column gives Oracle's code. statement (the text that failed, may be null)
// tells an INSERT from an UPDATE.
std::string ErrorText(sqlite3* db, const char* statement = nullptr);

// Throws Error with the engine's current message, the statement as written and as sent.
[[noreturn]] void Fail(sqlite3* db, std::string_view original, std::string_view translated);

// Prepares one statement; text after it (other than blanks and ';') is an Error.
StmtPtr Prepare(sqlite3* db, std::string_view text, std::string_view original, unsigned flags = 0);

// Binds a value to parameter index (1-based). Text is bound without a copy: the value must outlive
// the statement's next step.
inline void BindStatic(sqlite3_stmt* s, int index, const Value& v) {
  switch (v.type()) {
    case Type::Null:
      sqlite3_bind_null(s, index);
      break;
    case Type::Integer:
      sqlite3_bind_int64(s, index, v.AsInt());
      break;
    case Type::Double:
      sqlite3_bind_double(s, index, v.AsDouble());
      break;
    case Type::Text:
      sqlite3_bind_text(s, index, v.Text().data(), static_cast<int>(v.Text().size()), SQLITE_STATIC);
      break;
  }
}

// Column col of the current row: INTEGER as Integer, REAL as Double, TEXT (and BLOB) as Text, NULL as Null.
Value Read(sqlite3_stmt* s, int col);

// The type a declared column type stands for. Type::Null when it does not say (no declared type, BLOB,
// or a numeric type such as NUMERIC or DECIMAL that may hold integers or fractions); numeric is then set
// for the numeric ones.
Type TypeFromDecl(const char* decl, bool& numeric);

// A name as an SQLite identifier: in double quotes, inner quotes doubled.
std::string QuoteName(std::string_view name);

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace sql::sqlite
