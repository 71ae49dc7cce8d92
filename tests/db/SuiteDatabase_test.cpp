// Opening and creating suite database files through the one routine: refusals say what is wrong and
// make nothing, a connection already open keeps its locks, and a creation leaves one complete file or
// nothing.
#include "db/SuiteDatabase.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SqliteDb.h"
#include "db/Schema.h"
#include "sql/Connection.h"
#include "sql/Error.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class SuiteDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kp_suitedb_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const sql::Error& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST_F(SuiteDatabase, WhatIsNoSuiteDatabaseIsRefusedAndNothingIsMadeBesideIt) {
  fs::create_directories(Path("folder.kpdb"));
  std::ofstream(Path("notes.txt")) << "not a database\n";
  {
    dbtest::SqliteDb raw(Path("foreign.db"));
    raw.Exec("PRAGMA journal_mode=WAL; CREATE TABLE Customers (id INTEGER)");
  }
  db::CreateSuiteDatabase(Path("old.kpdb"));
  db::CreateSuiteDatabase(Path("short.kpdb"));
  {
    dbtest::SqliteDb raw(Path("old.kpdb"));
    raw.Exec("UPDATE KpSchema SET intVersion = 4");
    dbtest::SqliteDb other(Path("short.kpdb"));
    other.Exec("DROP TABLE ProjFinal");
  }
  struct Case {
    const char* name;
    std::string message;
  } cases[] = {
      {"missing.kpdb", "missing.kpdb: no such file"},
      {"folder.kpdb", "folder.kpdb: is a folder, not a database file"},
      {"notes.txt", "notes.txt: not a database of this suite (not an SQLite database file)"},
      {"foreign.db", "foreign.db: not a database of this suite (no table KpSchema)"},
      {"old.kpdb",
       "old.kpdb: schema version 4, this program reads version " + std::to_string(db::kSchemaVersion)},
      {"short.kpdb", "short.kpdb: not a database of this suite (the table ProjFinal is missing)"},
  };
  const std::vector<std::string> listing = Listing();
  for (const Case& c : cases) {
    for (db::Access access : {db::Access::Read, db::Access::Write}) {
      EXPECT_EQ(Message([&] { db::OpenSuiteDatabase(Path(c.name), access); }), Path("") + c.message);
      EXPECT_EQ(Listing(), listing) << c.name;
    }
  }
}

// Opening the file a second time in this process must not drop the locks of the connection already open:
// another program would then think itself the last user and remove the log that holds this one's writes.
TEST_F(SuiteDatabase, ASecondOpenLeavesTheFirstConnectionsLocksInPlace) {
  const std::string path = Path("shared.kpdb");
  db::CreateSuiteDatabase(path);
  auto first = db::OpenSuiteDatabase(path, db::Access::Write);
  first->Execute("INSERT INTO Class2 (lngClassID, strClassCode) VALUES (1, '01')");
  for (db::Access access : {db::Access::Read, db::Access::Write}) db::OpenSuiteDatabase(path, access);
  // Another program reads and closes; it must see that it is not the last user.
  std::string out = Path("out.txt");
  std::vector<std::string> argv = {KP_BINARY, "sql", path, "SELECT COUNT(*) AS n FROM Class2"};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, KP_BINARY, &actions, nullptr, args.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(path + "-wal"));
  first->Execute("INSERT INTO Class2 (lngClassID, strClassCode) VALUES (2, '02')");
  first.reset();
  auto again = db::OpenSuiteDatabase(path, db::Access::Read);
  EXPECT_EQ(again->OpenResultset("SELECT COUNT(*) FROM Class2").Get(0).AsInt(), 2);
}

TEST_F(SuiteDatabase, ACreationLeavesOneCompleteFileOrNothing) {
  const std::string path = Path("new.kpdb");
  db::CreateSuiteDatabase(path, [](sql::Connection& conn) {
    conn.Execute("INSERT INTO Class2 (lngClassID, strClassCode) VALUES (1, '01')");
  });
  EXPECT_EQ(Listing(), std::vector<std::string>{"new.kpdb"});
  {
    // The file alone is the whole database.
    dbtest::SqliteDb raw(path);
    EXPECT_EQ(raw.Value("SELECT COUNT(*) FROM Class2"), "1");
  }
  EXPECT_EQ(Message([&] { db::CreateSuiteDatabase(path); }), path + ": file exists; choose a new file name");
  EXPECT_EQ(Message([&] {
              db::CreateSuiteDatabase(Path("failed.kpdb"), [](sql::Connection& conn) {
                conn.Execute("INSERT INTO Class2 (lngClassID, strClassCode) VALUES (1, '01')");
                conn.Execute("INSERT INTO NoSuchTable VALUES (1)");
              });
            }).rfind(Path("failed.kpdb") + ": cannot be created: no such table: NoSuchTable", 0),
            0u);
  EXPECT_EQ(Message([&] {
              db::CreateSuiteDatabase(Path("thrown.kpdb"),
                                      [](sql::Connection&) { throw std::runtime_error("the fill gave up"); });
            }),
            Path("thrown.kpdb") + ": cannot be created: the fill gave up");
  EXPECT_EQ(Listing(), std::vector<std::string>{"new.kpdb"});
  // A connection for writing protects the version table; one for reading changes nothing.
  auto writer = db::OpenSuiteDatabase(path, db::Access::Write);
  EXPECT_THROW(writer->Execute("DELETE FROM KpSchema"), sql::Error);
  EXPECT_EQ(writer->Execute("DELETE FROM Class2"), 1);
  auto reader = db::OpenSuiteDatabase(path, db::Access::Read);
  EXPECT_THROW(reader->Execute("INSERT INTO Class2 (lngClassID, strClassCode) VALUES (2, '02')"), sql::Error);
}
