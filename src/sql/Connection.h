// A connection to the suite database. Statements are written in Oracle's dialect and translated for
// the engine; the translation and the prepared statement are cached by the statement's shape.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sql/Resultset.h"
#include "sql/Translator.h"

namespace sql {

// Cursor and lock kinds as the windows pass them; every result set is static and read whole at open.
enum CursorType { rdOpenForwardOnly = 0, rdOpenKeyset = 1, rdOpenDynamic = 2, rdOpenStatic = 3 };
enum LockType { rdConcurReadOnly = 1, rdConcurLock = 2, rdConcurRowVer = 3, rdConcurValues = 4 };

// How long a connection waits for another program's lock before it gives up, in milliseconds.
inline constexpr int kDefaultBusyTimeoutMs = 10000;

// How a database file is opened.
struct OpenOptions {
  bool create = false;     // make the file when it is missing, in write-ahead-log mode
  bool readOnly = false;   // open the file for reading only
  bool queryOnly = false;  // refuse every change, though the file is open for writing (so that the engine
                           // can remove its -wal and -shm files when the last connection closes)
  bool snapshot = false;   // read the file as it lies: no locks, no -wal/-shm files made or read; only for a
                           // file that nobody writes meanwhile
  int busyTimeoutMs = kDefaultBusyTimeoutMs;
};

class Connection {
 public:
  // Opens (and with create, makes) an SQLite database file. ":memory:" gives a private in-memory one.
  // A suite database file is opened through db::OpenSuiteDatabase, which calls this.
  static std::unique_ptr<Connection> Open(const std::string& path, const OpenOptions& options);
  static std::unique_ptr<Connection> OpenSQLite(const std::string& path, bool create = false);

  ~Connection();

  Resultset OpenResultset(std::string_view sql, int cursorType = rdOpenStatic, int lockType = rdConcurReadOnly);
  int64_t Execute(std::string_view sql);  // INSERT, UPDATE or DELETE: the number of rows changed

  // One transaction at a time; committing or rolling back with none open is an Error.
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const;

  // Runs engine-dialect text untranslated (schema creation, pragmas). Not for the module's statements.
  void ExecuteNative(std::string_view engineSql);

  // A statement that waits for another program's lock longer than this fails with "database is busy".
  void SetBusyTimeout(int milliseconds);

  // Copies every committed change from the write-ahead log into the database file and empties the log.
  // Throws Error when that fails or leaves anything in the log (a full disk, another program reading).
  void Checkpoint();

  // Writes a copy of the whole database, as one consistent snapshot of what is committed (the write-ahead
  // log's pages included), to a new file at path, through the engine's online backup; this database is only
  // read. Refuses a path that exists; an Error leaves no file behind.
  void BackupTo(const std::string& path);

  // Refuses, from now on, every statement that would change the table or its definition (insert, update,
  // delete, drop, alter, a trigger on it): the statement fails to prepare with an Error naming the table.
  void ProtectTable(const std::string& table);

  sql::Dialect Dialect() const;
  const std::string& Path() const;

  // Sees every statement as the program wrote it, before it runs (a recording connection for tests).
  void SetObserver(std::function<void(std::string_view)> observer);

  struct Stats {
    int64_t statements = 0;    // statements run
    int64_t translations = 0;  // cache misses: statements translated
    int64_t prepares = 0;      // engine statements prepared
  };
  const Stats& Statistics() const;

  struct Impl;

 private:
  explicit Connection(std::unique_ptr<Impl> impl);
  friend class Resultset;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sql
