#include "sql/SqliteEngine.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sql/Error.h"
#include "sql/OracleFunctions.h"

namespace sql::sqlite {

Handle::~Handle() {
  // close_v2 defers the close until the last statement is finalized.
  if (db) sqlite3_close_v2(db);
}

void Exec(sqlite3* db, const char* text) {
  char* err = nullptr;
  if (sqlite3_exec(db, text, nullptr, nullptr, &err) != SQLITE_OK) {
    sqlite3_free(err);
    throw Error(ErrorText(db, text), text, text);
  }
}

namespace {

// "file:" URI of a path, for the parameters only a URI can carry.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = path.front() == '/' ? "file://" : "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += hex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

bool StartsWithNoCase(const char* text, std::string_view word) {
  if (!text) return false;
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n' || *text == '(') ++text;
  return EqualsNoCase(std::string_view(text).substr(0, word.size()), word);
}

std::string Seconds(int milliseconds) {
  if (milliseconds % 1000 == 0) return std::to_string(milliseconds / 1000) + " s";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", milliseconds / 1000.0);
  return text;
}

}  // namespace

std::string ErrorText(sqlite3* db, const char* statement) {
  if (!db) return "out of memory";
  const int code = sqlite3_extended_errcode(db);
  std::string message = sqlite3_errmsg(db);
  const int systemError = sqlite3_system_errno(db);
  switch (code & 0xff) {
    case SQLITE_BUSY: {
      if (code == SQLITE_BUSY_SNAPSHOT) {
        return "database is busy: another program changed it while this statement read it; try again";
      }
      // The timeout is read back from the connection; reading it does not change the error state that
      // matters here, which has been taken above.
      int timeout = 0;
      sqlite3_exec(
          db, "PRAGMA busy_timeout",
          [](void* out, int, char** values, char**) {
            if (values && values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
          },
          &timeout, nullptr);
      return "database is busy (another program is using it); gave up after " + Seconds(timeout);
    }
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
      if (systemError != 0) message += " (" + std::string(std::strerror(systemError)) + ")";
      return message;
    case SQLITE_CONSTRAINT:
      if (code == SQLITE_CONSTRAINT_NOTNULL) {
        // "NOT NULL constraint failed: T.c"
        std::string column = message.substr(message.rfind(' ') + 1);
        if (StartsWithNoCase(statement, "UPDATE")) return "ORA-01407: cannot update (" + column + ") to NULL";
        return "ORA-01400: cannot insert NULL into (" + column + ")";
      }
      return message;
    default:
      return message;
  }
}

sqlite3* OpenDatabase(const std::string& path, const OpenOptions& options) {
  const bool memory = path == ":memory:";
  if (!memory && !options.create) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw Error("database file not found: " + path);
  }
  // A connection is used by one thread at a time, so the engine's own locking per call is not needed.
  int flags = SQLITE_OPEN_NOMUTEX;
  if (options.readOnly || options.snapshot) {
    flags |= SQLITE_OPEN_READONLY;
  } else {
    flags |= SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0);
  }
  std::string name = path;
  if (options.snapshot && !memory && !path.empty()) {
    // Immutable: the engine takes no locks and neither reads nor makes the -wal and -shm files.
    name = FileUri(path, "immutable=1");
    flags |= SQLITE_OPEN_URI;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db ? ErrorText(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw Error("cannot open database " + path + ": " + msg);
  }
  try {
    // Several processes may share one file: wait for a lock rather than fail at once.
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // The engine reads the header only when it first needs it: probe now so that a file of another
    // kind is refused at open.
    if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
      if ((sqlite3_errcode(db) & 0xff) == SQLITE_NOTADB) {
        throw Error(path + " is not an SQLite database (" + ErrorText(db) + ")");
      }
      throw Error("cannot open database " + path + ": " + ErrorText(db));
    }
    // A double-quoted name is always a name, as in Oracle: a misspelt column must fail, not read as text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Oracle's LIKE is case-sensitive.
    Exec(db, "PRAGMA case_sensitive_like=ON");
    Exec(db, "PRAGMA foreign_keys=ON");
    if (options.queryOnly) Exec(db, "PRAGMA query_only=ON");
    if (!memory && options.create) {
      // Readers do not block the writer. Only a file we may create is switched (the mode is kept in the
      // file), so opening somebody else's database never rewrites its header. A file that cannot switch
      // (read-only, some network file systems) keeps its journal.
      sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    RegisterOracleFunctions(db);
  } catch (...) {
    sqlite3_close_v2(db);
    throw;
  }
  return db;
}

void Fail(sqlite3* db, std::string_view original, std::string_view translated) {
  std::string text(translated);
  throw Error(ErrorText(db, text.c_str()), std::string(original), text);
}

StmtPtr Prepare(sqlite3* db, std::string_view text, std::string_view original, unsigned flags) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db, text.data(), static_cast<int>(text.size()), flags, &raw, &tail) != SQLITE_OK) {
    Fail(db, original, text);
  }
  StmtPtr stmt(raw);
  if (!stmt) throw Error("empty statement", std::string(original), std::string(text));
  // Anything after the statement other than blanks, ';' and comments would be silently ignored.
  std::string_view rest = text.substr(static_cast<size_t>(tail - text.data()));
  size_t p = rest.find_first_not_of(" \t\r\n;");
  if (p != std::string_view::npos) {
    sqlite3_stmt* next = nullptr;
    int rc = sqlite3_prepare_v2(db, rest.data(), static_cast<int>(rest.size()), &next, nullptr);
    sqlite3_finalize(next);
    if (rc != SQLITE_OK || next) {
      throw Error("only one statement can be run at a time", std::string(original), std::string(text));
    }
  }
  return stmt;
}

Value Read(sqlite3_stmt* s, int col) {
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER:
      return Value(static_cast<int64_t>(sqlite3_column_int64(s, col)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(s, col));
    case SQLITE_NULL:
      return Value();
    default: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
      return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, col))));
    }
  }
}

Type TypeFromDecl(const char* decl, bool& numeric) {
  numeric = false;
  if (!decl || !*decl) return Type::Null;
  std::string d;
  for (const char* p = decl; *p; ++p) d += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  auto has = [&](const char* s) { return d.find(s) != std::string::npos; };
  // The engine's own affinity rules, in its order.
  if (has("INT")) return Type::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Type::Text;
  if (has("BLOB")) return Type::Null;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Type::Double;
  numeric = true;
  return Type::Null;
}

std::string QuoteName(std::string_view name) {
  std::string q = "\"";
  for (char c : name) {
    if (c == '"') q += '"';
    q += c;
  }
  q += '"';
  return q;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace sql::sqlite
