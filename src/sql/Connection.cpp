#include "sql/Connection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "sql/Error.h"
#include "sql/ResultsetImpl.h"
#include "sql/SqliteEngine.h"
#include "sql/StatementCache.h"
#include "sql/UpdatePlan.h"

namespace sql {

using sqlite::CachedStatement;
using sqlite::Exec;

struct Connection::Impl {
  std::shared_ptr<sqlite::Handle> handle;
  sqlite3* db = nullptr;
  std::string path;
  bool inTransaction = false;
  Stats stats;
  std::function<void(std::string_view)> observer;
  Shape shape;                   // reused by every statement, so scanning does not allocate once warm
  std::vector<std::string> protectedTables;
  std::string refusal;           // why the authorizer last refused a statement
  sqlite::StatementCache cache;  // declared last: its statements are finalized before the handle closes

  // Scans the statement and finds or makes its cached statement; the shape then holds its literals.
  CachedStatement& Lookup(std::string_view sql) {
    if (observer) observer(sql);
    ++stats.statements;
    ScanShape(sql, shape);
    if (CachedStatement* hit = cache.Find(shape)) return *hit;
    auto cs = std::make_unique<CachedStatement>();
    cs->translation = Translate(sql, sql::Dialect::SQLite);
    ++stats.translations;
    const Translation& t = cs->translation;
    if (t.kind == StatementKind::Select) {
      if (!t.table.empty()) cs->plan = sqlite::LoadTablePlan(db, t.table);
    }
    ++stats.prepares;
    if (cs->plan) {
      std::string withRowid = sqlite::WithHiddenRowid(t.text, t.itemsEnd);
      sqlite3_stmt* raw = nullptr;
      if (!withRowid.empty() &&
          sqlite3_prepare_v3(db, withRowid.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) ==
              SQLITE_OK &&
          raw) {
        cs->stmt.reset(raw);
      } else {
        sqlite3_finalize(raw);
        cs->plan = nullptr;  // read-only then
      }
    }
    if (!cs->stmt) {
      refusal.clear();
      try {
        cs->stmt = sqlite::Prepare(db, t.text, sql, SQLITE_PREPARE_PERSISTENT);
      } catch (const Error& e) {
        Refused(e);
        throw;
      }
    }
    if (sqlite3_bind_parameter_count(cs->stmt.get()) != static_cast<int>(t.slots.size())) {
      throw Error("the translated statement has " +
                      std::to_string(sqlite3_bind_parameter_count(cs->stmt.get())) + " parameters but " +
                      std::to_string(t.slots.size()) + " literal slots",
                  std::string(sql), t.text);
    }
    for (int slot : t.slots) {
      if (slot < 0 || static_cast<size_t>(slot) >= shape.literals.size()) {
        throw Error("the translated statement refers to a literal the statement does not have",
                    std::string(sql), t.text);
      }
    }
    return *cache.Insert(shape, std::move(cs));
  }

  // Binds the shape's literals to the statement's parameters.
  void Bind(const CachedStatement& cs) {
    sqlite3_stmt* s = cs.stmt.get();
    const std::vector<int>& slots = cs.translation.slots;
    for (size_t i = 0; i < slots.size(); ++i)
      sqlite::BindStatic(s, static_cast<int>(i) + 1, shape.literals[slots[i]]);
  }

  // The engine's error for a statement that failed while running; the statement is reset first, so no
  // lock lingers.
  [[noreturn]] void FailStep(const CachedStatement& cs, std::string_view sql) {
    Error e(sqlite::ErrorText(db, sqlite3_sql(cs.stmt.get())), std::string(sql), sqlite3_sql(cs.stmt.get()));
    sqlite3_reset(cs.stmt.get());
    throw e;
  }

  // A statement the authorizer refused fails with the reason rather than the engine's "not authorized".
  void Refused(const Error& e) {
    if (sqlite3_errcode(db) == SQLITE_AUTH && !refusal.empty()) {
      throw Error(refusal, e.Original(), e.Translated());
    }
  }

  static int Authorize(void* self, int action, const char* a, const char* b, const char*, const char*) {
    Impl& m = *static_cast<Impl*>(self);
    const char* table = nullptr;
    switch (action) {
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE:
      case SQLITE_DROP_TABLE:
      case SQLITE_DROP_TEMP_TABLE:
        table = a;
        break;
      case SQLITE_ALTER_TABLE:  // a is the database's name
      case SQLITE_CREATE_INDEX:
      case SQLITE_CREATE_TRIGGER:
      case SQLITE_CREATE_TEMP_TRIGGER:
      case SQLITE_DROP_INDEX:
      case SQLITE_DROP_TRIGGER:
      case SQLITE_DROP_TEMP_TRIGGER:
        table = b;
        break;
      default:
        return SQLITE_OK;
    }
    if (!table) return SQLITE_OK;
    for (const std::string& name : m.protectedTables) {
      if (sqlite::EqualsNoCase(name, table)) {
        m.refusal = name + " is kept by the program and cannot be changed";
        return SQLITE_DENY;
      }
    }
    return SQLITE_OK;
  }
};

Connection::Connection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::OpenSQLite(const std::string& path, bool create) {
  OpenOptions options;
  options.create = create;
  return Open(path, options);
}

std::unique_ptr<Connection> Connection::Open(const std::string& path, const OpenOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->handle = std::make_shared<sqlite::Handle>();
  impl->handle->db = sqlite::OpenDatabase(path, options);
  impl->db = impl->handle->db;
  impl->path = path;
  return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

int64_t Connection::Execute(std::string_view sql) {
  Impl& m = *impl_;
  CachedStatement& cs = m.Lookup(sql);
  sqlite3_stmt* s = cs.stmt.get();
  m.Bind(cs);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) m.FailStep(cs, sql);
  sqlite3_reset(s);
  return sqlite3_stmt_readonly(s) ? 0 : sqlite3_changes64(m.db);
}

Resultset Connection::OpenResultset(std::string_view sql, int cursorType, int lockType) {
  // Every cursor is static and every set over one table's plain columns is updatable, whatever the
  // cursor and lock types ask for.
  Impl& m = *impl_;
  CachedStatement& cs = m.Lookup(sql);
  sqlite3_stmt* s = cs.stmt.get();
  m.Bind(cs);

  auto r = std::make_unique<Resultset::Impl>();
  r->ncols = sqlite3_column_count(s) - (cs.plan ? 1 : 0);  // the hidden rowid comes last
  r->names.reserve(r->ncols);
  for (int c = 0; c < r->ncols; ++c) {
    const char* name = sqlite3_column_name(s, c);
    r->names.emplace_back(name ? name : "");
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (cs.plan) r->rowids.push_back(sqlite3_column_int64(s, r->ncols));
    for (int c = 0; c < r->ncols; ++c) r->cells.push_back(sqlite::Read(s, c));
    ++r->nrows;
  }
  if (rc != SQLITE_DONE) m.FailStep(cs, sql);

  // Column types: as declared, else from the values (a mix of integers and fractions is Double).
  r->types.resize(r->ncols);
  for (int c = 0; c < r->ncols; ++c) {
    bool numeric = false;
    Type t = sqlite::TypeFromDecl(sqlite3_column_decltype(s, c), numeric);
    if (t == Type::Null) {
      for (int row = 0; row < r->nrows; ++row) {
        Type v = r->cells[static_cast<size_t>(row) * r->ncols + c].type();
        if (v == Type::Null || v == t) continue;
        if (t == Type::Null || v == Type::Text) {
          t = v;
        } else if (t != Type::Text) {
          t = Type::Double;  // Integer and Double
        }
      }
      if (t == Type::Null && numeric) t = Type::Double;
    }
    r->types[c] = t;
  }

  if (cs.plan) {
    r->plan = cs.plan;
    r->origin.resize(r->ncols);
    for (int c = 0; c < r->ncols; ++c) {
      const char* table = sqlite3_column_table_name(s, c);
      const char* column = sqlite3_column_origin_name(s, c);
      if (table && column && sqlite::EqualsNoCase(table, cs.plan->table)) r->origin[c] = column;
    }
    for (const std::string& col : cs.plan->columns) {
      bool shown = false;
      for (const std::string& o : r->origin) shown = shown || sqlite::EqualsNoCase(o, col);
      if (!shown) r->extras.push_back(col);
    }
  }
  sqlite3_reset(s);

  r->deleted.assign(r->nrows, 0);
  r->live = r->nrows;
  r->pos = 0;
  r->handle = m.handle;
  r->source = std::string(sql);
  return Resultset(std::move(r));
}

void Connection::BeginTrans() {
  Impl& m = *impl_;
  if (m.inTransaction) throw Error("a transaction is already open");
  // IMMEDIATE takes the write lock now (waiting for another process's transaction to end), so the
  // transaction cannot fail halfway for want of it.
  Exec(m.db, "BEGIN IMMEDIATE");
  m.inTransaction = true;
}

void Connection::CommitTrans() {
  Impl& m = *impl_;
  if (!m.inTransaction) throw Error("CommitTrans without an open transaction");
  if (sqlite3_get_autocommit(m.db)) {
    // The engine rolled back on its own after a failure (disk full, I/O error).
    m.inTransaction = false;
    throw Error("the transaction was rolled back after an error; nothing was committed");
  }
  Exec(m.db, "COMMIT");  // a failed commit leaves the transaction open for the caller's rollback
  m.inTransaction = false;
}

void Connection::RollbackTrans() {
  Impl& m = *impl_;
  if (!m.inTransaction) throw Error("RollbackTrans without an open transaction");
  m.inTransaction = false;
  if (!sqlite3_get_autocommit(m.db)) Exec(m.db, "ROLLBACK");
}

bool Connection::InTransaction() const {
  return impl_->inTransaction;
}

void Connection::ExecuteNative(std::string_view engineSql) {
  // The text may change the schema: table plans and prepared statements are made afresh.
  impl_->cache.Clear();
  std::string text(engineSql);
  impl_->refusal.clear();
  char* err = nullptr;
  if (sqlite3_exec(impl_->db, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    sqlite3_free(err);
    Error e(sqlite::ErrorText(impl_->db, text.c_str()), text, text);
    impl_->Refused(e);
    throw e;
  }
}

void Connection::SetBusyTimeout(int milliseconds) {
  sqlite3_busy_timeout(impl_->db, milliseconds);
}

void Connection::Checkpoint() {
  Impl& m = *impl_;
  int logFrames = 0, copied = 0;
  if (sqlite3_wal_checkpoint_v2(m.db, "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied) != SQLITE_OK) {
    throw Error(sqlite::ErrorText(m.db) + " (while copying the write-ahead log into the database file)");
  }
  // -1 and -1 for a database that keeps a rollback journal: nothing to copy.
  if (logFrames != copied) {
    throw Error("the write-ahead log could not be copied into the database file (" +
                std::to_string(logFrames - copied) + " of " + std::to_string(logFrames) + " pages left)");
  }
}

void Connection::BackupTo(const std::string& path) {
  Impl& m = *impl_;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) throw Error("cannot copy the database to " + path + ": the file exists");
  sqlite3* target = nullptr;
  std::string failure;
  if (sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    failure = target ? sqlite::ErrorText(target) : "cannot open";
  } else if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", m.db, "main")) {
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) failure = sqlite::ErrorText(target);
  } else {
    failure = sqlite::ErrorText(target);
  }
  sqlite3_close_v2(target);
  if (!failure.empty()) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
    throw Error("cannot copy the database to " + path + ": " + failure);
  }
}

void Connection::ProtectTable(const std::string& table) {
  Impl& m = *impl_;
  m.protectedTables.push_back(table);
  // Statements prepared before are not checked again: make them afresh. A table of that name in any
  // schema (a temporary one too) is protected.
  m.cache.Clear();
  sqlite3_set_authorizer(m.db, &Impl::Authorize, &m);
}

sql::Dialect Connection::Dialect() const {
  return sql::Dialect::SQLite;
}
const std::string& Connection::Path() const {
  return impl_->path;
}
void Connection::SetObserver(std::function<void(std::string_view)> observer) {
  impl_->observer = std::move(observer);
}
const Connection::Stats& Connection::Statistics() const {
  return impl_->stats;
}

}  // namespace sql
