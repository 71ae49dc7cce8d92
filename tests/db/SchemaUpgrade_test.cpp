// The upgrade of a schema-version-1 file: every row, index, trigger and view kept, keys that refuse NULL
// afterwards, and a failure at any point leaving the file at version 1 with all its rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SqliteDb.h"
#include "Version1File.h"
#include "db/Schema.h"
#include "db/SuiteDatabase.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"

namespace {

namespace fs = std::filesystem;
using dbtest::SqliteDb;

// Every row of every table, each as its values quoted by the engine (so that 1, 1.0 and '1' differ),
// sorted; by table name.
using Content = std::map<std::string, std::vector<std::string>>;

Content ContentOf(const std::string& path) {
  SqliteDb db(path);
  Content out;
  for (const std::string& t : db.Rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
    std::string row;
    for (const std::string& c : db.Rows("SELECT name FROM pragma_table_info('" + t + "') ORDER BY cid"))
      row += (row.empty() ? "" : " || ',' || ") + std::string("quote(") + c + ")";
    std::vector<std::string> rows = db.Rows("SELECT " + row + " FROM " + t);
    std::sort(rows.begin(), rows.end());
    out[t] = rows;
  }
  return out;
}

// The indexes, triggers and views made by a statement, with their tables and statements (the key indexes
// the engine makes have none).
std::vector<std::string> ObjectsOf(const std::string& path) {
  SqliteDb db(path);
  return db.Rows(
      "SELECT type || ' ' || name || ' ON ' || tbl_name || ': ' || sql FROM sqlite_master "
      "WHERE type <> 'table' AND sql IS NOT NULL ORDER BY type, name");
}

std::string Version(const std::string& path) {
  SqliteDb db(path);
  return db.Value("SELECT group_concat(quote(intVersion)) FROM KpSchema");
}

// A table's definition after its name (a renamed table has its name in quotes).
std::string Body(const std::string& createTable) {
  return createTable.substr(std::min(createTable.find('('), createTable.size()));
}

std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const sql::Error& e) {
    return e.what();
  }
  return "(no error)";
}

// The tables whose key is one integer column: those version 1 made the rowid.
std::vector<const db::Table*> RowidKeyedTables() {
  std::vector<const db::Table*> out;
  for (const db::Table& t : db::Tables()) {
    if (t.since == 1 && t.primaryKey.size() == 1 && t.Find(t.primaryKey[0])->type == "INTEGER") out.push_back(&t);
  }
  return out;
}

class SchemaUpgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kp_upgrade_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A version-1 file with rows in tables with one integer key, a composite key and no key, indexes and
  // (of the user's own) a table whose foreign key names Class2, an index and a trigger on Class2 and a
  // view of it.
  std::string MakeVersion1(const std::string& name) {
    const std::string current = Path(name + ".current");
    db::CreateSuiteDatabase(current);
    {
      SqliteDb db(current);
      db.Exec(
          "INSERT INTO Class2 VALUES (1, '01', '办公楼', 1, 1, 0), (2, '02', 'It''s a shed', 1, 0, 0), "
          "(9007199254740993, '03', NULL, 2, 1, 1);"
          "INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, dblAmount, strNote) VALUES "
          "(1, 1, 1234.5, '备注'), (2, 1, 0.1, ' ');"
          "INSERT INTO ProjFinalFixed (lngProjFinalFixedID, lngClassID2, lngBuildCostID, strFixedName, "
          "dblAmount, strFixedCode, lngOrganizationID) VALUES (7, 1, 3, '电梯', 99.99, 'F-7', 1), "
          "(8, 2, 3, NULL, -5, 'F-8', 1);"
          "INSERT INTO Setting (lngModuleID, strSection, strKey, strSetting, lngOrganizationID) VALUES "
          "(1, 'List', 'Width', '1200', 0);"
          "INSERT INTO Operator (lngOperatorID, strOperatorCode, strOperatorName) VALUES (1, '001', 'Admin');"
          "INSERT INTO TableID VALUES ('Class2', 9);"
          "CREATE TABLE MyNote (lngNoteID INTEGER PRIMARY KEY, "
          "lngClassID INTEGER NOT NULL REFERENCES Class2 (lngClassID), strNote TEXT);"
          "CREATE INDEX ixMyNote ON MyNote (lngClassID);"
          "INSERT INTO MyNote VALUES (1, 1, 'first'), (2, 9007199254740993, 'big');"
          "CREATE TABLE MyLog (lngClassID INTEGER);"
          "CREATE INDEX ixMyClass2Name ON Class2 (strClassName);"
          "CREATE TRIGGER trMyClass2 AFTER UPDATE OF strClassName ON Class2 "
          "BEGIN INSERT INTO MyLog VALUES (old.lngClassID); END;"
          "CREATE VIEW vMyClass2 AS SELECT lngClassID, strClassName FROM Class2;");
    }
    const std::string path = Path(name);
    dbtest::WriteVersion1File(current, path);
    fs::remove(current);
    return path;
  }

  fs::path dir_;
};

TEST_F(SchemaUpgrade, TheVersion1FileIsWhatVersion1Made) {
  const std::string path = MakeVersion1("old.kpdb");
  SqliteDb db(path);
  EXPECT_EQ(db.Value("SELECT intVersion FROM KpSchema"), "1");
  // A key of one integer column is the rowid: NULL takes a new number.
  for (const db::Table* t : RowidKeyedTables()) {
    db.Exec("SAVEPOINT probe");
    EXPECT_TRUE(db.TryExec("INSERT INTO " + t->name + " (" + t->primaryKey[0] + ") VALUES (NULL)"))
        << t->name;
    db.Exec("ROLLBACK TO probe; RELEASE probe");
  }
}

TEST_F(SchemaUpgrade, OpeningForWritingUpgradesAndKeepsEveryRowIndexTriggerAndView) {
  const std::string path = MakeVersion1("old.kpdb");
  Content before = ContentOf(path);
  const std::vector<std::string> objects = ObjectsOf(path);
  ASSERT_GE(before["Class2"].size(), 3u);
  ASSERT_GT(before["ViewField"].size(), 0u);  // the list definitions every new database holds

  auto conn = db::OpenSuiteDatabase(path, db::Access::Write);
  EXPECT_EQ(conn->OpenResultset("SELECT intVersion FROM KpSchema").Get(0).AsInt(), db::kSchemaVersion);
  conn.reset();

  Content after = ContentOf(path);
  EXPECT_EQ(after["KpSchema"], std::vector<std::string>{std::to_string(db::kSchemaVersion)});
  before.erase("KpSchema");
  after.erase("KpSchema");
  // The tables added since version 1 are there, empty, with their indexes.
  std::vector<std::string> expectedObjects = objects;
  for (const db::Table& t : db::Tables()) {
    if (t.since == 1) continue;
    ASSERT_EQ(after.count(t.name), 1u) << t.name;
    EXPECT_TRUE(after[t.name].empty()) << t.name;
    after.erase(t.name);
    for (const std::string& o : ObjectsOf(path))
      if (o.find(" ON " + t.name + ":") != std::string::npos) expectedObjects.push_back(o);
  }
  std::sort(expectedObjects.begin(), expectedObjects.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(ObjectsOf(path), expectedObjects);

  // Every table and index as a new database of this version has them.
  const std::string fresh = Path("fresh.kpdb");
  db::CreateSuiteDatabase(fresh);
  SqliteDb now(fresh), db(path);
  for (const std::string& row : now.Rows("SELECT name FROM sqlite_master WHERE sql IS NOT NULL")) {
    const std::string query = "SELECT sql FROM sqlite_master WHERE name = '" + row + "'";
    EXPECT_EQ(Body(db.Value(query)), Body(now.Value(query))) << row;
  }
  EXPECT_EQ(db.Value("PRAGMA integrity_check"), "ok");
  EXPECT_TRUE(db.Rows("PRAGMA foreign_key_check").empty());
  EXPECT_TRUE(db.Rows("SELECT name FROM sqlite_master WHERE name LIKE 'KpUpgrade%'").empty());

  // Keys refuse NULL now; the user's foreign key, trigger and view still work on the rebuilt Class2.
  for (const db::Table* t : RowidKeyedTables()) {
    EXPECT_FALSE(db.TryExec("INSERT INTO " + t->name + " (" + t->primaryKey[0] + ") VALUES (NULL)"))
        << t->name;
  }
  db.Exec("PRAGMA foreign_keys=ON");
  EXPECT_FALSE(db.TryExec("INSERT INTO MyNote VALUES (3, 404, 'no such class')"));
  EXPECT_FALSE(db.TryExec("DELETE FROM Class2 WHERE lngClassID = 1"));
  db.Exec("UPDATE Class2 SET strClassName = 'Office' WHERE lngClassID = 2");
  EXPECT_EQ(db.Value("SELECT group_concat(lngClassID) FROM MyLog"), "2");
  EXPECT_EQ(db.Value("SELECT strClassName FROM vMyClass2 WHERE lngClassID = 2"), "Office");
  EXPECT_EQ(db.Value("SELECT lngClassID FROM Class2 WHERE strClassCode = '03'"), "9007199254740993");
}

TEST_F(SchemaUpgrade, UpgradeSchemaUpgradesOnceAndRestoresTheConnectionsSwitches) {
  const std::string path = MakeVersion1("old.kpdb");
  auto conn = sql::Connection::Open(path, {});
  auto foreignKeys = [&] {
    return conn->OpenResultset("SELECT foreign_keys FROM pragma_foreign_keys").Get(0).AsInt();
  };
  ASSERT_EQ(foreignKeys(), 1);
  EXPECT_TRUE(db::UpgradeSchema(*conn));
  EXPECT_EQ(foreignKeys(), 1);
  EXPECT_FALSE(conn->InTransaction());
  const Content upgraded = ContentOf(path);
  EXPECT_FALSE(db::UpgradeSchema(*conn));
  EXPECT_EQ(ContentOf(path), upgraded);
  EXPECT_NO_THROW(db::CheckSchema(*conn));

  // Another connection that had looked at the file before sees the new version under its write lock.
  auto again = sql::Connection::Open(path, {});
  EXPECT_FALSE(db::UpgradeSchema(*again));

  conn->BeginTrans();
  EXPECT_NE(Message([&] { db::UpgradeSchema(*conn); }).find("inside an open transaction"), std::string::npos);
  conn->RollbackTrans();
}

// A failure anywhere during the upgrade rolls all of it back: the file stays at version 1, every row,
// definition and object as it was.
TEST_F(SchemaUpgrade, AFailureHalfwayLeavesTheFileAtVersion1WithEveryRow) {
  struct Case {
    const char* what;
    const char* change;  // made in the version-1 file before the upgrade
    const char* reason;  // in the refusal
  } cases[] = {
      // Operator is rebuilt late, after most tables: its temporary name is taken.
      {"a rebuild fails late", "CREATE TABLE KpUpgrade_Operator (x)", "KpUpgrade_Operator already exists"},
      // Everything rebuilt, then the version cannot be written.
      {"the version cannot be written",
       "CREATE TRIGGER trKeepVersion BEFORE UPDATE ON KpSchema BEGIN SELECT RAISE(ABORT, 'version kept'); "
       "END",
       "version kept"},
      {"a foreign key is broken", "INSERT INTO MyNote VALUES (9, 404, 'orphan')",
       "1 row breaks a foreign key"},
      // A column this build does not know would be lost by the copy.
      {"a table has another column", "ALTER TABLE Title ADD COLUMN strMine TEXT",
       "the table Title has other columns than this program's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = MakeVersion1(std::string("case") + std::to_string(&c - cases) + ".kpdb");
    {
      SqliteDb db(path);
      db.Exec(c.change);
    }
    const Content before = ContentOf(path);
    const std::vector<std::string> objects = ObjectsOf(path);
    const std::string message = Message([&] { db::OpenSuiteDatabase(path, db::Access::Write); });
    EXPECT_EQ(message.rfind(path + ": cannot upgrade from schema version 1 to 3 (", 0), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
    EXPECT_EQ(Version(path), "1");
    EXPECT_EQ(ContentOf(path), before);
    EXPECT_EQ(ObjectsOf(path), objects);
    SqliteDb db(path);
    EXPECT_NE(
        db.Value("SELECT sql FROM sqlite_master WHERE name = 'Class2'").find("INTEGER NOT NULL PRIMARY KEY"),
        std::string::npos);
    // Still readable as it is.
    EXPECT_NO_THROW(db::OpenSuiteDatabase(path, db::Access::Read));
  }
}

TEST_F(SchemaUpgrade, AReadOnlyConnectionCannotUpgradeAndChangesNothing) {
  const std::string path = MakeVersion1("old.kpdb");
  const Content before = ContentOf(path);
  sql::OpenOptions options;
  options.readOnly = true;
  auto conn = sql::Connection::Open(path, options);
  const std::string message = Message([&] { db::UpgradeSchema(*conn); });
  EXPECT_EQ(message.rfind(path + ": cannot upgrade from schema version 1 to 3 (", 0), 0u) << message;
  EXPECT_EQ(conn->OpenResultset("SELECT foreign_keys FROM pragma_foreign_keys").Get(0).AsInt(), 1);
  conn.reset();
  EXPECT_EQ(Version(path), "1");
  EXPECT_EQ(ContentOf(path), before);
}

TEST_F(SchemaUpgrade, OpeningForReadingReadsVersion1AsItIs) {
  const std::string path = MakeVersion1("old.kpdb");
  const Content before = ContentOf(path);
  auto conn = db::OpenSuiteDatabase(path, db::Access::Read);
  EXPECT_EQ(db::CheckReadableSchema(*conn), 1);
  EXPECT_EQ(conn->OpenResultset("SELECT strClassName FROM Class2 WHERE lngClassID = 1").Get(0).AsText(),
            "办公楼");
  EXPECT_THROW(conn->Execute("UPDATE Class2 SET intLevel = 3"), sql::Error);
  conn.reset();
  EXPECT_EQ(ContentOf(path), before);
  EXPECT_EQ(Version(path), "1");
}

// A version-2 file gains the audit table of version 3 (empty, with its index) and keeps everything else
// as it was; a failure leaves it at version 2.
TEST_F(SchemaUpgrade, Version2GainsTheAuditTableAndKeepsEverythingElse) {
  const std::string current = Path("current.kpdb");
  db::CreateSuiteDatabase(current);
  {
    SqliteDb db(current);
    db.Exec("INSERT INTO Class2 VALUES (1, '01', '办公楼', 1, 1, 0);"
            "INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, dblAmount) VALUES (1, 1, 1234.5);"
            "CREATE TABLE MyNote (lngNoteID INTEGER PRIMARY KEY, lngClassID INTEGER REFERENCES Class2 (lngClassID));"
            "INSERT INTO MyNote VALUES (1, 1)");
  }
  const std::string path = Path("v2.kpdb"), stuck = Path("stuck.kpdb");
  dbtest::WriteVersionFile(current, path, 2);
  dbtest::WriteVersionFile(current, stuck, 2);
  EXPECT_EQ(Version(path), "2");
  {
    SqliteDb db(path);
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM sqlite_master WHERE tbl_name = 'FinalAudit'"), "0");
  }
  // Read as it is; the audit table is not asked for.
  EXPECT_NO_THROW(db::OpenSuiteDatabase(path, db::Access::Read));
  Content before = ContentOf(path);
  const std::vector<std::string> objects = ObjectsOf(path);

  int from = 0;
  EXPECT_TRUE(db::UpgradeSuiteDatabase(path, &from));
  EXPECT_EQ(from, 2);
  EXPECT_EQ(Version(path), "3");
  Content after = ContentOf(path);
  EXPECT_TRUE(after["FinalAudit"].empty());
  after.erase("FinalAudit");
  before.erase("KpSchema");
  after.erase("KpSchema");
  EXPECT_EQ(after, before);
  std::vector<std::string> expected = objects;
  expected.push_back(
      "index ixFinalAudit_lngOrganizationID_lngAuditID ON FinalAudit: CREATE INDEX "
      "ixFinalAudit_lngOrganizationID_lngAuditID ON FinalAudit (lngOrganizationID, lngAuditID)");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ObjectsOf(path), expected);
  // The table as a new database has it, and it takes rows.
  {
    SqliteDb db(path), now(current);
    const std::string query = "SELECT sql FROM sqlite_master WHERE name = 'FinalAudit'";
    EXPECT_EQ(db.Value(query), now.Value(query));
  }
  auto conn = db::OpenSuiteDatabase(path, db::Access::Write);
  EXPECT_EQ(conn->Execute("INSERT INTO FinalAudit (lngAuditID, strTime, lngOperatorID, lngOrganizationID, "
                          "strAction) VALUES (1, '2024-03-15 10:00:00', 1, 1, '决算')"),
            1);
  conn.reset();
  EXPECT_FALSE(db::UpgradeSuiteDatabase(path));

  // A failure after the table was made rolls it back too.
  {
    SqliteDb db(stuck);
    db.Exec("CREATE TRIGGER trKeep BEFORE UPDATE ON KpSchema BEGIN SELECT RAISE(ABORT, 'kept'); END");
  }
  const Content stuckBefore = ContentOf(stuck);
  EXPECT_EQ(Message([&] { db::OpenSuiteDatabase(stuck, db::Access::Write); }),
            stuck + ": cannot upgrade from schema version 2 to 3 (kept); nothing was changed");
  EXPECT_EQ(Version(stuck), "2");
  EXPECT_EQ(ContentOf(stuck), stuckBefore);
}

// Only the earlier versions (1 and 2) are upgraded or read as they are; any other version is refused by
// both opens, untouched.
TEST_F(SchemaUpgrade, NoOtherVersionIsUpgraded) {
  struct Case {
    const char* written;
    std::string message;
  } cases[] = {
      {"0", "schema version 0, this program reads version 3"},
      {"4", "schema version 4, this program reads version 3"},
      {"'1abc'", "the schema version '1abc' is not a whole number; this program reads version 3"},
      {"1.5", "the schema version '1.5' is not a whole number; this program reads version 3"},
      {"NULL", "the schema version NULL is not a whole number; this program reads version 3"},
  };
  for (const Case& c : cases) {
    const std::string path = MakeVersion1(std::string("v") + std::to_string(&c - cases) + ".kpdb");
    {
      SqliteDb db(path);
      db.Exec(std::string("UPDATE KpSchema SET intVersion = ") + c.written);
    }
    const Content before = ContentOf(path);
    for (db::Access access : {db::Access::Read, db::Access::Write}) {
      EXPECT_EQ(Message([&] { db::OpenSuiteDatabase(path, access); }), path + ": " + c.message);
    }
    auto conn = sql::Connection::Open(path, {});
    EXPECT_EQ(Message([&] { db::UpgradeSchema(*conn); }), path + ": " + c.message);
    conn.reset();
    EXPECT_EQ(ContentOf(path), before) << c.written;
  }
}

}  // namespace

// A file of an earlier version made before an index of this build existed gains the index, also on a
// table the upgrade does not rebuild.
TEST_F(SchemaUpgrade, AnEarlierFileGainsTheIndexesItLacks) {
  const std::string current = Path("current.kpdb"), path = Path("v2.kpdb");
  db::CreateSuiteDatabase(current);
  {
    SqliteDb db(current);
    db.Exec("DROP INDEX ixClass2_blnIsDetail_strClassCode");
  }
  dbtest::WriteVersionFile(current, path, 2);
  EXPECT_TRUE(db::UpgradeSuiteDatabase(path));
  SqliteDb db(path);
  EXPECT_EQ(db.Value("SELECT sql FROM sqlite_master WHERE name = 'ixClass2_blnIsDetail_strClassCode'"),
            "CREATE INDEX ixClass2_blnIsDetail_strClassCode ON Class2 (blnIsDetail, strClassCode)");
  EXPECT_EQ(db.Value("PRAGMA integrity_check"), "ok");
}
