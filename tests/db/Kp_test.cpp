// The kp command line, run as a program: output formats, exit statuses, and databases left as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SqliteDb.h"

#ifndef KP_BINARY
#error "KP_BINARY (the path of the kp program) is set by apps/kp/CMakeLists.txt"
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out, err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Kp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kp_cli_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs kp with the arguments; stdout and stderr are caught in files.
  Result Run(const std::vector<std::string>& args) {
    std::string out = Path("stdout.txt"), err = Path("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = {KP_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result r;
    if (posix_spawn(&pid, KP_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }

  // A failure: status 1, nothing on stdout, one line "kp: ..." on stderr.
  static void ExpectOneLineFailure(const Result& r, const std::string& mentions = "") {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("kp: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    if (!mentions.empty()) {
      EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
    }
  }

  fs::path dir_;
};

}  // namespace

TEST_F(Kp, InitThenSqlPrintsHeaderAndTabSeparatedRows) {
  std::string db = Path("new.kpdb");
  Result init = Run({"init", db});
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_EQ(init.err, "");
  EXPECT_TRUE(fs::exists(db));

  Result insert = Run({"sql", db, "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID) VALUES (7,1)"});
  EXPECT_EQ(insert.status, 0) << insert.err;
  EXPECT_EQ(insert.out, "1\n");
  Result update =
      Run({"sql", db, "UPDATE ProjFinal SET dblAmount = 1234.5, strNote = '备注' WHERE lngClassID2 = 7"});
  EXPECT_EQ(update.out, "1\n");
  Result none = Run({"sql", db, "DELETE FROM ProjFinal WHERE lngClassID2 = 8"});
  EXPECT_EQ(none.out, "0\n");

  Result query =
      Run({"sql", db, "SELECT lngClassID2, bytProjectType, strFinalDate, dblAmount, strNote FROM ProjFinal"});
  EXPECT_EQ(query.status, 0) << query.err;
  EXPECT_EQ(query.err, "");
  EXPECT_EQ(query.out,
            "lngClassID2\tbytProjectType\tstrFinalDate\tdblAmount\tstrNote\n7\tNULL\t \t1234.5\t备注\n");

  Result empty = Run({"sql", db, "SELECT strClassCode, strClassName FROM Class2"});
  EXPECT_EQ(empty.out, "strClassCode\tstrClassName\n");
}

TEST_F(Kp, BadStatementsFailWithOneLineAndChangeNothing) {
  std::string db = Path("a.kpdb");
  ASSERT_EQ(Run({"init", db}).status, 0);
  ASSERT_EQ(Run({"sql", db, "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID) VALUES (7,1)"}).out,
            "1\n");
  ASSERT_EQ(Run({"sql", db, "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID) VALUES (8,1)"}).out,
            "1\n");
  std::string before = ReadFile(db);

  ExpectOneLineFailure(Run({"sql", db, "SELEC * FORM ProjFinal"}));
  ExpectOneLineFailure(Run({"sql", db, "SELECT * FROM NoSuchTable"}));
  ExpectOneLineFailure(Run({"sql", db, "SELECT 'unterminated FROM ProjFinal"}));
  // The second row would collide with the first on the key: the whole statement is undone.
  ExpectOneLineFailure(Run({"sql", db, "UPDATE ProjFinal SET lngClassID2 = 9"}));
  EXPECT_EQ(ReadFile(db), before);
  EXPECT_EQ(Run({"sql", db, "SELECT lngClassID2 FROM ProjFinal ORDER BY lngClassID2"}).out,
            "lngClassID2\n7\n8\n");
}

TEST_F(Kp, ForeignAndMissingFilesAreRefusedUntouched) {
  std::string text = Path("notes.txt");
  {
    std::ofstream out(text);
    out << "not a database\n";
  }
  std::string other = Path("other.db");
  {
    dbtest::SqliteDb db(other);
    db.Exec("CREATE TABLE Customers (id INTEGER, name TEXT); INSERT INTO Customers VALUES (1, 'x')");
  }
  std::string textBefore = ReadFile(text), otherBefore = ReadFile(other);
  for (std::string command : {"sql", "info"}) {
    std::vector<std::string> args = {command, text};
    if (command == "sql") args.push_back("SELECT * FROM Class2");
    ExpectOneLineFailure(Run(args), "not a database of this suite");
    args[1] = other;
    ExpectOneLineFailure(Run(args), "not a database of this suite");
    args[1] = Path("missing.kpdb");
    ExpectOneLineFailure(Run(args), "no such file");
  }
  EXPECT_EQ(ReadFile(text), textBefore);
  EXPECT_EQ(ReadFile(other), otherBefore);
  EXPECT_FALSE(fs::exists(Path("missing.kpdb")));
  // A database that cannot be made leaves nothing behind.
  ExpectOneLineFailure(Run({"init", Path("no/such/folder/x.kpdb")}));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
  }
  // init and demo never overwrite a file.
  ExpectOneLineFailure(Run({"init", text}), "exists");
  ExpectOneLineFailure(Run({"demo", other}), "exists");
  EXPECT_EQ(ReadFile(text), textBefore);
  EXPECT_EQ(ReadFile(other), otherBefore);
}

TEST_F(Kp, AnotherSchemaVersionIsRefused) {
  std::string db = Path("old.kpdb");
  ASSERT_EQ(Run({"init", db}).status, 0);
  {
    dbtest::SqliteDb raw(db);
    raw.Exec("UPDATE KpSchema SET intVersion = 99");
  }
  ExpectOneLineFailure(Run({"info", db}), "99");
  ExpectOneLineFailure(Run({"sql", db, "SELECT * FROM Class2"}), "99");
}

TEST_F(Kp, DemoInfoAndTranslate) {
  std::string db = Path("demo.kpdb");
  Result demo = Run({"demo", db, "--size", "1", "--seed", "3", "--year", "2024"});
  ASSERT_EQ(demo.status, 0) << demo.err;
  Result info = Run({"info", db});
  ASSERT_EQ(info.status, 0) << info.err;
  // A line per table with its row count.
  EXPECT_NE(info.out.find("\nClass2 "), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\nKpSchema "), std::string::npos) << info.out;
  std::istringstream lines(info.out);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    if (line.rfind("Organization ", 0) == 0) {
      EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), "3");
    }
  }
  Result query = Run({"sql", db, "SELECT strClassCode, strClassName FROM Class2 WHERE strClassCode = '01'"});
  EXPECT_EQ(query.out, "strClassCode\tstrClassName\n01\t综合办公楼工程\n");

  Result translated = Run({"translate", "SELECT lngClassID FROM Class2 WHERE strClassCode = '01'"});
  EXPECT_EQ(translated.status, 0) << translated.err;
  EXPECT_NE(translated.out.find("Class2"), std::string::npos);
  EXPECT_EQ(translated.out.back(), '\n');
}

TEST_F(Kp, UsageErrorsGiveOneLine) {
  ExpectOneLineFailure(Run({}));
  ExpectOneLineFailure(Run({"frobnicate"}), "unknown command");
  ExpectOneLineFailure(Run({"sql", Path("x.kpdb")}), "usage");
  ExpectOneLineFailure(Run({"demo", Path("x.kpdb"), "--size", "many"}), "--size");
  ExpectOneLineFailure(Run({"demo", Path("x.kpdb"), "--colour"}), "unknown option");
  EXPECT_FALSE(fs::exists(Path("x.kpdb")));
  Result help = Run({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("kp sql DB"), std::string::npos);
}

// The Oracle behaviours the module's statements rely on, seen from the command line on a new database.
TEST_F(Kp, SqlGivesOraclesRowsForTheDialectsBehaviours) {
  std::string db = Path("oracle.kpdb");
  ASSERT_EQ(Run({"init", db}).status, 0);
  const char* seed[] = {
      "INSERT INTO Class2 (lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive) "
      "VALUES (1,'01','总工程',1,0,0)",
      "INSERT INTO Class2 (lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive) "
      "VALUES (2,'01-01','单项',2,1,0)",
      "INSERT INTO Class2 (lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive) "
      "VALUES (3,'01-02','ab',2,1,0)",
      "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType) VALUES (1,1,1)",
      "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strFinalDate,dblAmount) "
      "VALUES (2,1,2,'2026-06-30',1234.5)",
      "INSERT INTO Setting (lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) "
      "VALUES (501,'固资标准','固资标准',2000,'Double',1)",
  };
  for (const char* s : seed) ASSERT_EQ(Run({"sql", db, s}).status, 0) << s;

  struct Case {
    const char* sql;
    const char* out;
  } cases[] = {
      // (+) outer join: the class without a ProjFinal row keeps its row with NULLs.
      {"SELECT Class2.strClassCode, ProjFinal.bytProjectType FROM Class2, ProjFinal "
       "WHERE Class2.lngClassID = ProjFinal.lngClassID2(+) AND ProjFinal.lngOrganizationID(+) = 1 "
       "ORDER BY Class2.strClassCode",
       "strClassCode\tbytProjectType\n01\t1\n01-01\t2\n01-02\tNULL\n"},
      // A blank final date is no date for Decode(Ltrim(..)) and RTrim(..) IS NULL; ' '||Ltrim(..) = ' '.
      {"SELECT lngClassID2, Decode(Ltrim(strFinalDate),Null,'否','是') AS fin FROM ProjFinal "
       "WHERE RTrim(strFinalDate) IS NULL OR ' '||Ltrim(ProjFinal.strFinalDate)=' ' ORDER BY 1",
       "lngClassID2\tfin\n1\t否\n"},
      {"SELECT NVL(ProjFinal.strNote,'无') AS n, strClassName || NULL || '' AS c FROM Class2, ProjFinal "
       "WHERE lngClassID = ProjFinal.lngClassID2(+) AND lngClassID = 3",
       "n\tc\n无\tab\n"},
      {"SELECT COUNT(*) AS n FROM Class2 WHERE strClassName = ''", "n\n0\n"},
      {"SELECT To_char(dblAmount,'9,999,999,990.00') AS a, Sign(dblAmount) AS s, "
       "To_Date('2026-07-10','rrrr-mm-dd') - To_Date(strFinalDate,'YYYY-MM-DD') AS d "
       "FROM ProjFinal WHERE lngClassID2 = 2",
       "a\ts\td\n         1,234.50\t1\t10\n"},
      {"SELECT To_Number(strSetting) * 2 AS v, Substr(strKey,1,2) AS k, Length(strKey) AS l FROM Setting",
       "v\tk\tl\n4000\t固资\t4\n"},
      {"SELECT strClassCode FROM Class2 WHERE strClassName LIKE 'A%'", "strClassCode\n"},
      {"SELECT strClassCode \"停用\", strClassName 名称 FROM Class2 WHERE lngClassID = 3",
       "停用\t名称\n01-02\tab\n"},
      {"SELECT COUNT(*) AS n FROM Setting WHERE strSetting = 2000", "n\n1\n"},
  };
  for (const Case& c : cases) {
    Result r = Run({"sql", db, c.sql});
    EXPECT_EQ(r.status, 0) << c.sql << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.sql;
  }

  // DELETE without FROM, UPDATE with a qualified target, INSERT ... SELECT without a column list.
  EXPECT_EQ(Run({"sql", db, "UPDATE ProjFinal SET ProjFinal.dblAmount = 7 WHERE lngClassID2 = 1"}).out, "1\n");
  EXPECT_EQ(Run({"sql", db,
                 "INSERT INTO ProjFinalCost SELECT lngClassID2, 9, 0, 1, 1, 1, 0, 0, 0 FROM ProjFinal"})
                .out,
            "2\n");
  EXPECT_EQ(Run({"sql", db, "DELETE ProjFinalCost WHERE lngClassID2 = 1"}).out, "1\n");
  EXPECT_EQ(Run({"sql", db, "SELECT * FROM ProjFinalCost"}).out,
            "lngClassID2\tlngBuildCostID\tdblBudgetaryAmount\tblnIsBuild\tblnIsAccount\tbytType\tdblAmount\t"
            "dblAppoAmount\tdblAppoBuildAmount\n2\t9\t0\t1\t1\t1\t0\t0\t0\n");
  // TO_NUMBER of a text that is no number is an error, as in Oracle, and changes nothing.
  ExpectOneLineFailure(Run({"sql", db, "UPDATE Setting SET strSetting = To_Number('x1')"}), "ORA-01722");
}
