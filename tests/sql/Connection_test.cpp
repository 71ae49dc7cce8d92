/*
 * Exercises sql::Connection on SQLite: opening files of every kind, sharing one file between
 * connections, transactions, how values and column types come back, error texts, the cache of
 * translated statements, the observer, protected tables, checkpoints, snapshots and backups. Most
 * tests work on the three-row in-memory table T that Memory() builds; tests that need a real file
 * use the TempDb fixture, and TwoPrograms opens two connections on that file. Execute and
 * OpenResultset take one statement, which is translated with its literals turned into parameters,
 * while ExecuteNative hands one or more statements straight to the engine.
 */
#include "sql/Connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sql/Error.h"
#include "sql/StatementCache.h"

namespace {

namespace fs = std::filesystem;

// A database file in a fresh temporary directory, removed with the fixture.
class TempDb : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the test so each test gets a directory of its own; cleared first in case an
    // earlier run left files.
    dir_ = fs::path(::testing::TempDir()) /
           ("conn_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "test.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string path_;
};

// Row 2 has a NULL qty and row 3 an empty name with a NULL amount; the tests on typing and NULL
// depend on these rows.
std::unique_ptr<sql::Connection> Memory() {
  auto c = sql::Connection::OpenSQLite(":memory:");
  c->ExecuteNative(
      "CREATE TABLE T (id INTEGER PRIMARY KEY, name TEXT, amount REAL, qty INTEGER);"
      "INSERT INTO T VALUES (1, 'apple', 1.5, 3), (2, 'Banana', 2.25, NULL), (3, '', NULL, 7);");
  return c;
}

// The condition is appended as raw text, so its literals go through the same translation as any
// statement; the result is the first column of the first row.
int64_t Count(sql::Connection& c, const std::string& where) {
  auto rs = c.OpenResultset("SELECT COUNT(*) FROM T WHERE " + where);
  return rs.Get(0).AsInt();
}

TEST_F(TempDb, OpeningAMissingFileIsAnErrorAndCreatesNothing) {
  try {
    // Without the create flag a missing path is an error, and the check below shows no file is
    // left behind.
    sql::Connection::OpenSQLite(path_);
    FAIL() << "opened a missing file";
  } catch (const sql::Error& e) {
    EXPECT_EQ(std::string(e.what()), "database file not found: " + path_);
  }
  EXPECT_FALSE(fs::exists(path_));
  auto c = sql::Connection::OpenSQLite(path_, true);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(c->Path(), path_);
  EXPECT_EQ(c->Dialect(), sql::Dialect::SQLite);
}

TEST_F(TempDb, OpeningAFileOfAnotherKindIsAnError) {
  // A file of plain text is refused whether or not create is set, so an existing file that is not
  // a database is never taken over, and the message names the path.
  std::ofstream(path_) << "Name,Amount\nnot a database at all, 12.5\n" << std::string(600, 'x');
  for (bool create : {false, true}) {
    try {
      sql::Connection::OpenSQLite(path_, create);
      FAIL() << "opened a text file";
    } catch (const sql::Error& e) {
      EXPECT_NE(std::string(e.what()).find("is not an SQLite database"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
    }
  }
}

TEST_F(TempDb, OpeningAnExistingDatabaseLeavesItsJournalModeAlone) {
  {
    auto c = sql::Connection::OpenSQLite(path_, true);
    // The file is put into rollback-journal mode before the next connection opens it.
    c->ExecuteNative("PRAGMA journal_mode=DELETE; CREATE TABLE T (id INTEGER)");
  }
  auto header = [&] {
    std::ifstream f(path_, std::ios::binary);
    char h[20] = {};
    f.read(h, sizeof h);
    return std::string(h + 18, 2);  // read and write format versions: 1 = rollback journal, 2 = WAL
  };
  ASSERT_EQ(header(), std::string("\x01\x01", 2));
  { auto c = sql::Connection::OpenSQLite(path_); }
  EXPECT_EQ(header(), std::string("\x01\x01", 2));
}

TEST_F(TempDb, TwoConnectionsShareOneFile) {
  auto a = sql::Connection::OpenSQLite(path_, true);
  a->ExecuteNative("CREATE TABLE T (id INTEGER PRIMARY KEY, v INTEGER)");
  // b opens the file a created, without the create flag.
  auto b = sql::Connection::OpenSQLite(path_);
  a->BeginTrans();
  a->Execute("INSERT INTO T VALUES (1, 10)");
  EXPECT_TRUE(fs::exists(path_ + "-wal"));  // the file is shared through write-ahead logging
  // b reads the last committed state while a's transaction is still open.
  EXPECT_EQ(b->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 0);  // not yet committed
  a->CommitTrans();
  EXPECT_EQ(b->OpenResultset("SELECT v FROM T WHERE id = 1").Get(0).AsInt(), 10);
  // A result set open on one connection does not keep the other from writing.
  auto rs = a->OpenResultset("SELECT v FROM T");
  b->BeginTrans();
  EXPECT_EQ(b->Execute("UPDATE T SET v = 11 WHERE id = 1"), 1);
  b->CommitTrans();
  EXPECT_EQ(a->OpenResultset("SELECT v FROM T").Get(0).AsInt(), 11);
}

TEST(Connection, InMemoryDatabasesArePrivate) {
  auto a = Memory();
  // Each ":memory:" open is a database of its own, so b has no table T.
  auto b = sql::Connection::OpenSQLite(":memory:");
  EXPECT_EQ(a->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 3);
  EXPECT_THROW(b->OpenResultset("SELECT COUNT(*) FROM T"), sql::Error);
}

TEST(Connection, LikeIsCaseSensitiveAndForeignKeysHold) {
  auto c = Memory();
  // Only "Banana" starts with B, so the lowercase pattern matches nothing: LIKE compares
  // case-sensitively.
  EXPECT_EQ(Count(*c, "name LIKE 'b%'"), 0);
  EXPECT_EQ(Count(*c, "name LIKE 'B%'"), 1);
  c->ExecuteNative("CREATE TABLE Child (id INTEGER PRIMARY KEY, tid INTEGER REFERENCES T(id))");
  EXPECT_EQ(c->Execute("INSERT INTO Child VALUES (1, 2)"), 1);
  // Foreign keys are enforced: no row of T has id 99.
  EXPECT_THROW(c->Execute("INSERT INTO Child VALUES (2, 99)"), sql::Error);
}

TEST(Connection, ExecuteReturnsTheRowsChanged) {
  auto c = Memory();
  EXPECT_EQ(c->Execute("UPDATE T SET qty = 0 WHERE id > 1"), 2);
  EXPECT_EQ(c->Execute("UPDATE T SET qty = 0 WHERE id > 100"), 0);
  EXPECT_EQ(c->Execute("DELETE FROM T WHERE id = 3"), 1);
  EXPECT_EQ(c->Execute("INSERT INTO T (id, name) VALUES (9, 'x')"), 1);
  // A SELECT changes nothing, so its count is 0.
  EXPECT_EQ(c->Execute("SELECT * FROM T"), 0);
}

TEST(Connection, ValuesKeepTheirKindAndNullIsNotAnEmptyText) {
  auto c = Memory();
  auto rs = c->OpenResultset("SELECT id, name, amount, qty FROM T ORDER BY id");
  EXPECT_EQ(rs.Get(0).type(), sql::Type::Integer);
  EXPECT_EQ(rs.Get(1), sql::Value("apple"));
  EXPECT_EQ(rs.Get(2), sql::Value(1.5));
  EXPECT_EQ(rs.Get(3), sql::Value(int64_t{3}));
  rs.MoveNext();
  EXPECT_TRUE(rs.Get(3).IsNull());
  rs.MoveNext();
  EXPECT_TRUE(rs.Get(1).IsText());  // stored as '' by the native insert: an empty text, not NULL
  EXPECT_EQ(rs.Get(1).Text(), "");
  EXPECT_TRUE(rs.Get(2).IsNull());
  // Literals bind with their kind: 2 is an integer, 2.25 a double, '' is NULL.
  EXPECT_EQ(Count(*c, "amount = 2.25"), 1);
  EXPECT_EQ(Count(*c, "id = 2"), 1);
  // Row 3 holds '' yet nothing matches, because the literal '' binds as NULL and "= NULL" is never
  // true.
  EXPECT_EQ(Count(*c, "name = ''"), 0);
}

// Declared columns keep their declared kind; an expression takes its kind from its values, e.g.
// qty * 2 is Integer, 1.5 + 3 is Double, and a bare NULL is Null.
TEST(Connection, ColumnTypesComeFromTheDeclarationElseFromTheValues) {
  auto c = Memory();
  c->ExecuteNative(
      "CREATE TABLE N (a NUMERIC, b DECIMAL(18,2), c VARCHAR(10), d); INSERT INTO N VALUES (5, 2.5, 'x', "
      "'y')");
  auto rs = c->OpenResultset(
      "SELECT id, name, amount, qty, qty * 2 AS dbl, amount + qty AS mixed, NULL AS blank FROM T");
  std::vector<sql::Type> want = {sql::Type::Integer, sql::Type::Text,   sql::Type::Double, sql::Type::Integer,
                                 sql::Type::Integer, sql::Type::Double, sql::Type::Null};
  ASSERT_EQ(rs.ColumnCount(), static_cast<int>(want.size()));
  for (int i = 0; i < rs.ColumnCount(); ++i) EXPECT_EQ(rs.ColumnType(i), want[i]) << rs.ColumnName(i);
  auto n = c->OpenResultset("SELECT a, b, c, d FROM N");
  // In N, NUMERIC gives Integer, DECIMAL(18,2) gives Double, VARCHAR gives Text, and the
  // undeclared column d, holding 'y', gives Text.
  std::vector<sql::Type> wantN = {sql::Type::Integer, sql::Type::Double, sql::Type::Text, sql::Type::Text};
  for (int i = 0; i < n.ColumnCount(); ++i) EXPECT_EQ(n.ColumnType(i), wantN[i]) << n.ColumnName(i);
  // With no rows at all, the DECIMAL column still reports Double, which can only come from its
  // declaration.
  EXPECT_EQ(c->OpenResultset("SELECT b FROM N WHERE 1 = 0").ColumnType(0),
            sql::Type::Double);  // numeric, no rows
}

TEST(Connection, TransactionsCommitOrRollBackOneAtATime) {
  auto c = Memory();
  EXPECT_FALSE(c->InTransaction());
  // Commit or rollback with no transaction open is an error, not something that is ignored.
  EXPECT_THROW(c->CommitTrans(), sql::Error);
  EXPECT_THROW(c->RollbackTrans(), sql::Error);

  c->BeginTrans();
  EXPECT_TRUE(c->InTransaction());
  // Transactions do not nest: a second BeginTrans throws while one is open.
  EXPECT_THROW(c->BeginTrans(), sql::Error);
  c->Execute("UPDATE T SET qty = 100");
  c->Execute("DELETE FROM T WHERE id = 1");
  c->RollbackTrans();
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(Count(*c, "qty = 100"), 0);
  EXPECT_EQ(Count(*c, "id = 1"), 1);

  c->BeginTrans();
  c->Execute("UPDATE T SET qty = 100");
  c->CommitTrans();
  EXPECT_EQ(Count(*c, "qty = 100"), 3);
  EXPECT_THROW(c->CommitTrans(), sql::Error);
}

TEST(Connection, AFailingStatementLeavesTheTransactionOpen) {
  auto c = Memory();
  c->BeginTrans();
  c->Execute("UPDATE T SET qty = 50 WHERE id = 1");
  // The duplicate insert fails on its own; the transaction stays open and the earlier update
  // remains until the rollback.
  EXPECT_THROW(c->Execute("INSERT INTO T (id) VALUES (1)"), sql::Error);  // duplicate key
  EXPECT_TRUE(c->InTransaction());
  EXPECT_EQ(Count(*c, "qty = 50"), 1);  // the earlier statement still stands inside it
  c->RollbackTrans();
  EXPECT_EQ(Count(*c, "qty = 50"), 0);
}

// For each bad statement, through both Execute and OpenResultset, the error carries the engine's
// message, the statement as given (Original) and the translated text, which has no quotes because
// literals became parameters.
TEST(Connection, ErrorsCarryTheEngineMessageAndBothTexts) {
  auto c = Memory();
  struct Case {
    std::string sql, message, translated;
  } cases[] = {
      {"UPDATE Nowhere SET a = 1 WHERE b = 'x'", "no such table: Nowhere", "Nowhere"},
      {"SELECT nosuch FROM T WHERE id = 2", "no such column: nosuch", "nosuch"},
      {"INSERT INTO T (id, name) VALUES (1, 'dup')", "UNIQUE constraint failed: T.id", "INSERT"},
  };
  for (const auto& k : cases) {
    for (int open = 0; open < 2; ++open) {
      try {
        if (open) {
          c->OpenResultset(k.sql);
        } else {
          c->Execute(k.sql);
        }
        FAIL() << k.sql;
      } catch (const sql::Error& e) {
        EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
        EXPECT_EQ(e.Original(), k.sql);
        EXPECT_NE(e.Translated().find(k.translated), std::string::npos) << e.Translated();
        EXPECT_EQ(e.Translated().find("'"), std::string::npos)
            << "literals are parameters: " << e.Translated();
      }
    }
  }
  // After a failure the connection goes on working.
  EXPECT_EQ(Count(*c, "id = 1"), 1);
  // Two statements in one Execute are refused, and the first one does not run, so no row gets qty
  // 1.
  EXPECT_THROW(c->Execute("UPDATE T SET qty = 1; DELETE FROM T"), sql::Error);  // one statement at a time
  EXPECT_EQ(Count(*c, "qty = 1"), 0);
  try {
    // ExecuteNative errors also carry the text exactly as given.
    c->ExecuteNative("CREATE TABLE T (x)");
    FAIL();
  } catch (const sql::Error& e) {
    EXPECT_EQ(e.Original(), "CREATE TABLE T (x)");
    EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos);
  }
}

TEST(Connection, StatementsDifferingInLiteralsShareOneTranslationAndOnePrepare) {
  auto c = Memory();
  c->ExecuteNative("CREATE TABLE Cost (a INTEGER, b INTEGER, amount REAL, note TEXT, PRIMARY KEY (a, b))");
  const auto before = c->Statistics();
  c->BeginTrans();
  // i / 10 and i % 10 make 1000 distinct keys, so none collides; i = 999 gives a = 99, b = 9,
  // amount 999.5, note "n999".
  for (int i = 0; i < 1000; ++i) {
    c->Execute("INSERT INTO Cost VALUES (" + std::to_string(i / 10) + ", " + std::to_string(i % 10) + ", " +
               std::to_string(i) + ".5, 'n" + std::to_string(i) + "')");
  }
  c->CommitTrans();
  const auto& s = c->Statistics();
  // Every statement is counted, but statements that differ only in literals are translated and
  // prepared once.
  EXPECT_EQ(s.statements - before.statements, 1000);
  EXPECT_EQ(s.translations - before.translations, 1);
  EXPECT_EQ(s.prepares - before.prepares, 1);
  // Every literal reached its own row.
  auto rs = c->OpenResultset("SELECT COUNT(*), SUM(amount), MAX(note) FROM Cost WHERE a = 99 AND b = 9");
  EXPECT_EQ(rs.Get(0).AsInt(), 1);
  EXPECT_EQ(rs.Get(1).AsDouble(), 999.5);
  EXPECT_EQ(rs.Get(2).AsText(), "n999");
  // Whitespace and keyword case do not make a new shape; another statement does.
  const auto mid = c->Statistics();
  // This differs from the query above only in letter case and spacing, so it makes no new
  // translation; the COUNT(*) query is a new shape and makes one.
  c->OpenResultset("select  COUNT(*), SUM(amount), MAX(note) from Cost where a = 1 and b = 2");
  c->OpenResultset("SELECT COUNT(*) FROM Cost");
  EXPECT_EQ(c->Statistics().translations - mid.translations, 1);
}

TEST(Connection, TheCacheIsBoundedAndDropsTheLeastRecentlyUsed) {
  auto c = Memory();
  // Changing the column alias makes a different shape for each i.
  auto shape = [](int i) { return "SELECT id AS c" + std::to_string(i) + " FROM T"; };
  const int capacity = static_cast<int>(sql::sqlite::StatementCache::kDefaultCapacity);
  // Inserting capacity + 1 shapes drops shape 0, which has been used least recently.
  for (int i = 0; i <= capacity; ++i) c->OpenResultset(shape(i));  // one more than fits: shape 0 is dropped
  auto t = c->Statistics().translations;
  c->OpenResultset(shape(capacity));  // still cached
  EXPECT_EQ(c->Statistics().translations, t);
  c->OpenResultset(shape(0));  // translated again
  EXPECT_EQ(c->Statistics().translations, t + 1);
}

TEST(StatementCache, InlinedLiteralsMustAgreeForAHit) {
  // Each cache entry is keyed by shape: the statement text with ? marks together with its literal
  // values.
  sql::sqlite::StatementCache cache(4);
  sql::Shape two{"SELECT a FROM T ORDER BY ?", {sql::Value(2)}};
  sql::Shape three{"SELECT a FROM T ORDER BY ?", {sql::Value(3)}};
  auto make = [](int order) {
    auto cs = std::make_unique<sql::sqlite::CachedStatement>();
    cs->translation.text = "SELECT a FROM T ORDER BY " + std::to_string(order);
    // This translation wrote parameter 0 into its text as the literal, so it fits only a shape
    // whose value at position 0 is the same.
    cs->translation.inlined = {{0, sql::Value(order)}};
    return cs;
  };
  EXPECT_EQ(cache.Find(two), nullptr);
  auto* s2 = cache.Insert(two, make(2));
  EXPECT_EQ(cache.Find(two), s2);
  EXPECT_EQ(cache.Find(three), nullptr);
  auto* s3 = cache.Insert(three, make(3));
  EXPECT_EQ(cache.Find(three), s3);
  EXPECT_EQ(cache.Find(two), s2);  // both variants live side by side under one shape
  // Size counts shapes, so the two variants count as one.
  EXPECT_EQ(cache.Size(), 1u);
}

TEST(Connection, TheObserverSeesEveryStatementBeforeItRuns) {
  auto c = Memory();
  std::vector<std::string> seen;
  // The observer gets the statement text exactly as given, before it runs, so even a statement
  // that fails is seen; nullptr removes the observer.
  c->SetObserver([&](std::string_view s) { seen.emplace_back(s); });
  c->Execute("UPDATE T SET qty = 1 WHERE id = 1");
  c->OpenResultset("SELECT name FROM T WHERE id = 2");
  EXPECT_THROW(c->Execute("DELETE FROM Nowhere"), sql::Error);
  EXPECT_EQ(seen, (std::vector<std::string>{"UPDATE T SET qty = 1 WHERE id = 1",
                                            "SELECT name FROM T WHERE id = 2", "DELETE FROM Nowhere"}));
  c->SetObserver(nullptr);
  c->Execute("UPDATE T SET qty = 2 WHERE id = 1");
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace

namespace {

// Two connections on one file, as two programs would hold it.
class TwoPrograms : public TempDb {
 protected:
  void SetUp() override {
    TempDb::SetUp();
    a = sql::Connection::OpenSQLite(path_, true);
    // Row 1 with v = 10 is committed before b opens the file.
    a->ExecuteNative("CREATE TABLE T (id INTEGER PRIMARY KEY, v INTEGER); INSERT INTO T VALUES (1, 10)");
    b = sql::Connection::OpenSQLite(path_);
  }
  std::unique_ptr<sql::Connection> a, b;
};

}  // namespace

TEST_F(TwoPrograms, AWriterWaitsForTheLockAndSaysSoWhenItGivesUp) {
  a->BeginTrans();
  a->Execute("UPDATE T SET v = 11 WHERE id = 1");
  // A reader is not held up by the writer and sees the last committed state.
  EXPECT_EQ(b->OpenResultset("SELECT v FROM T").Get(0).AsInt(), 10);
  // The timeout is in milliseconds; 200 appears in the message as 0.2 s.
  b->SetBusyTimeout(200);
  auto start = std::chrono::steady_clock::now();
  try {
    b->BeginTrans();
    FAIL() << "took the write lock another connection holds";
  } catch (const sql::Error& e) {
    EXPECT_EQ(std::string(e.what()), "database is busy (another program is using it); gave up after 0.2 s");
  }
  // The bound is below 200 ms so timer jitter does not fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));  // it did wait
  // A BeginTrans that failed leaves no transaction open.
  EXPECT_FALSE(b->InTransaction());
  // Released within the timeout, the lock is taken and the writer goes on from the committed state.
  b->SetBusyTimeout(10000);
  // a commits after about 100 ms, well within b's 10 s, so b's BeginTrans waits and then takes the
  // lock.
  std::thread committer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    a->CommitTrans();
  });
  b->BeginTrans();
  committer.join();
  // b starts from a's committed 11 and adds 1, which makes the 12 that a reads.
  EXPECT_EQ(b->Execute("UPDATE T SET v = v + 1 WHERE id = 1"), 1);
  b->CommitTrans();
  EXPECT_EQ(a->OpenResultset("SELECT v FROM T").Get(0).AsInt(), 12);
}

TEST_F(TwoPrograms, ACheckpointEmptiesTheLogIntoTheFile) {
  // Only connection a stays open on the file.
  b.reset();
  a->Execute("INSERT INTO T VALUES (2, 20)");
  ASSERT_GT(fs::file_size(path_ + "-wal"), 0u);
  // After the checkpoint the log file still exists but is empty.
  a->Checkpoint();
  EXPECT_EQ(fs::file_size(path_ + "-wal"), 0u);
  // The file alone now holds everything: a copy of it without the log reads the new row.
  fs::copy_file(path_, path_ + ".copy");
  auto copy = sql::Connection::OpenSQLite(path_ + ".copy");
  EXPECT_EQ(copy->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 2);
}

TEST_F(TwoPrograms, AProtectedTableCanBeReadButNeverChanged) {
  // The table is named in lowercase here yet T is protected, so the name matches without regard to
  // case; the error quotes the name as given.
  b->ProtectTable("t");
  for (std::string statement : {"INSERT INTO T VALUES (3, 30)", "UPDATE T SET v = 0", "DELETE FROM T"}) {
    try {
      b->Execute(statement);
      FAIL() << statement;
    } catch (const sql::Error& e) {
      EXPECT_EQ(std::string(e.what()), "t is kept by the program and cannot be changed") << statement;
    }
  }
  for (std::string native :
       {"DROP TABLE T", "ALTER TABLE T ADD COLUMN w INTEGER", "CREATE INDEX ixT ON T (v)",
        "CREATE TEMP TRIGGER tr AFTER INSERT ON main.T BEGIN SELECT 1; END"}) {
    // Native statements that drop, alter, index or attach a trigger to T are refused as well,
    // including a temporary trigger on main.T.
    EXPECT_THROW(b->ExecuteNative(native), sql::Error) << native;
  }
  EXPECT_EQ(b->OpenResultset("SELECT v FROM T WHERE id = 1").Get(0).AsInt(), 10);
  // Other tables stay writable, unless a trigger of theirs would change the protected one.
  a->ExecuteNative(
      "CREATE TABLE U (x); CREATE TABLE W (x); CREATE TRIGGER tr AFTER INSERT ON U BEGIN DELETE FROM T; END");
  EXPECT_EQ(b->Execute("INSERT INTO W VALUES (1)"), 1);
  // The trigger on U would delete from T, so the insert into U is refused, and T keeps its row.
  EXPECT_THROW(b->Execute("INSERT INTO U VALUES (1)"), sql::Error);
  EXPECT_EQ(b->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 1);
  // The other connection is not protected.
  EXPECT_EQ(a->Execute("UPDATE T SET v = 0"), 1);
}

TEST_F(TempDb, ASnapshotReadsTheFileWithoutMakingAnythingBesideIt) {
  {
    auto c = sql::Connection::OpenSQLite(path_, true);
    c->ExecuteNative("CREATE TABLE T (id INTEGER); INSERT INTO T VALUES (1)");
  }
  ASSERT_FALSE(fs::exists(path_ + "-wal"));
  sql::OpenOptions options;
  options.snapshot = true;
  // The snapshot reads the committed rows, refuses changes and leaves neither a -wal nor a -shm
  // file next to the database.
  auto s = sql::Connection::Open(path_, options);
  EXPECT_EQ(s->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 1);
  EXPECT_THROW(s->Execute("DELETE FROM T"), sql::Error);
  s.reset();
  EXPECT_FALSE(fs::exists(path_ + "-wal"));
  EXPECT_FALSE(fs::exists(path_ + "-shm"));
  // A query-only connection refuses changes too.
  options = {};
  options.queryOnly = true;
  auto q = sql::Connection::Open(path_, options);
  EXPECT_THROW(q->Execute("DELETE FROM T"), sql::Error);
  EXPECT_EQ(q->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 1);
}

// NOT NULL failures are reported with Oracle's error codes and (table.column): an explicit NULL,
// an omitted column and an INSERT … SELECT all give ORA-01400, and an UPDATE to NULL gives
// ORA-01407.
TEST(Connection, NullRefusedByANotNullColumnGivesOraclesError) {
  auto c = Memory();
  c->ExecuteNative("CREATE TABLE K (id INT NOT NULL PRIMARY KEY, name TEXT)");
  struct Case {
    const char* sql;
    const char* message;
  } cases[] = {
      {"INSERT INTO K (id, name) VALUES (NULL, 'a')", "ORA-01400: cannot insert NULL into (K.id)"},
      {"INSERT INTO K (name) VALUES ('a')", "ORA-01400: cannot insert NULL into (K.id)"},
      {"INSERT INTO K SELECT NULL, name FROM T", "ORA-01400: cannot insert NULL into (K.id)"},
      {"UPDATE K SET id = NULL", "ORA-01407: cannot update (K.id) to NULL"},
  };
  // A key of -1 is accepted, so only the NULLs below are refused; at the end K still holds just
  // this row.
  c->Execute("INSERT INTO K (id, name) VALUES (-1, 'minus one is a key like any other')");
  for (const Case& k : cases) {
    try {
      c->Execute(k.sql);
      FAIL() << k.sql;
    } catch (const sql::Error& e) {
      EXPECT_EQ(std::string(e.what()), k.message) << k.sql;
    }
  }
  EXPECT_EQ(c->OpenResultset("SELECT COUNT(*) FROM K").Get(0).AsInt(), 1);
}

// A copy through the online backup holds what is committed, the pages still in the write-ahead log
// included, and leaves the original as it was; an existing target is refused and kept.
TEST_F(TempDb, BackupToCopiesTheCommittedDatabaseAndRefusesAnExistingFile) {
  auto c = sql::Connection::OpenSQLite(path_, true);
  c->ExecuteNative("CREATE TABLE T (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO T VALUES (1, 'a');");
  // The inserted row is still in the write-ahead log, so the copy proves that the log's pages are
  // included.
  ASSERT_TRUE(fs::exists(path_ + "-wal"));
  const std::string copy = (dir_ / "copy.db").string();
  c->BackupTo(copy);
  // This row comes after the backup, so the copy holds one row and the original two.
  c->Execute("INSERT INTO T VALUES (2, 'b')");
  {
    auto d = sql::Connection::OpenSQLite(copy);
    EXPECT_EQ(d->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 1);
    EXPECT_EQ(d->OpenResultset("SELECT name FROM T").Get(0).AsText(), "a");
  }
  EXPECT_EQ(c->OpenResultset("SELECT COUNT(*) FROM T").Get(0).AsInt(), 2);
  const auto size = fs::file_size(copy);
  try {
    c->BackupTo(copy);
    FAIL() << "overwrote an existing file";
  } catch (const sql::Error& e) {
    EXPECT_NE(std::string(e.what()).find("the file exists"), std::string::npos) << e.what();
  }
  // The refused backup left the existing file at its old size.
  EXPECT_EQ(fs::file_size(copy), size);
  try {
    // A target in a folder that does not exist fails with the engine's copy error.
    c->BackupTo((dir_ / "no such folder" / "copy.db").string());
    FAIL() << "copied into a missing folder";
  } catch (const sql::Error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot copy the database"), std::string::npos) << e.what();
  }
}
