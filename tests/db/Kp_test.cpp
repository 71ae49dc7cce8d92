// The kp command line, run as a program: output formats, exit statuses, and databases left as they were.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SqliteDb.h"
#include "Version1File.h"
#include "db/Schema.h"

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

  // Runs kp with the arguments; stdout and stderr are caught in files (named with tag, so that several
  // threads may run kp at once).
  Result Run(const std::vector<std::string>& args, const std::string& tag = "") {
    std::string out = Path("stdout" + tag + ".txt"), err = Path("stderr" + tag + ".txt");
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

  // Runs kp in a child process that first runs setup (which may end the child with _exit(77): the
  // system cannot provide what the test needs). Without a setup that forks, kp is the child itself.
  Result RunAfter(const std::vector<std::string>& args, const std::function<void()>& setup) {
    std::string out = Path("stdout.txt"), err = Path("stderr.txt");
    std::vector<std::string> all = {KP_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    Result r;
    pid_t pid = fork();
    if (pid == 0) {
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
      setup();
      execv(KP_BINARY, argv.data());
      _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }

  // Runs kp as a user without privileges (the nobody account when the tests run as root), so that
  // permissions hold for it.
  Result RunUnprivileged(const std::vector<std::string>& args) {
    return RunAfter(args, [] {
      if (geteuid() != 0) return;
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
      // A build below a folder that user may not enter (a private checkout) cannot be run as it.
      if (access(KP_BINARY, X_OK) != 0) _exit(77);
    });
  }

  // Runs kp with a small file system of `bytes` mounted on `disk`: a tmpfs in a user and mount namespace
  // of the child's own, so no privileges are needed, and writing beyond it fails with ENOSPC as on a
  // full disk. The files left on it are copied to `keep` before it goes away with the namespace. Status
  // 77 when the system offers no such namespaces.
  Result RunOnSmallDisk(size_t bytes, const fs::path& disk, const fs::path& keep,
                        const std::vector<std::string>& args) {
    fs::create_directories(disk);
    fs::create_directories(keep);
    const std::string uidMap = "0 " + std::to_string(getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(getgid()) + " 1";
    const std::string size = "size=" + std::to_string(bytes / 1024) + "k";
    const std::string diskPath = disk.string(), keepPath = keep.string();
    return RunAfter(args, [&] {
      auto write = [](const char* file, const std::string& text) {
        int fd = open(file, O_WRONLY);
        bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (fd >= 0) close(fd);
        return ok;
      };
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
      write("/proc/self/setgroups", "deny");
      if (!write("/proc/self/uid_map", uidMap) || !write("/proc/self/gid_map", gidMap)) _exit(77);
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
      if (mount("kptest", diskPath.c_str(), "tmpfs", 0, size.c_str()) != 0) _exit(77);
      pid_t kp = fork();
      if (kp != 0) {
        int status = 0;
        if (kp < 0 || waitpid(kp, &status, 0) != kp) _exit(126);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(diskPath, ec)) {
          fs::copy_file(entry.path(), fs::path(keepPath) / entry.path().filename(), ec);
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
      }
    });
  }

  // The names of the files in a folder, sorted.
  static std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
      {"SELECT To_Number(strSetting) * 2 AS v, Substr(strKey,1,2) AS k, Length(strKey) AS l FROM Setting "
       "WHERE lngModuleID = 501",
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

// Four programs writing and two reading one database at the same time: every insert reported done is
// there, none is lost, none fails for a busy database, and no reader fails.
TEST_F(Kp, ConcurrentWritersLoseNothingAndReadersNeverFail) {
  // On a memory file system when there is one: locking is the same, and syncing costs nothing.
  fs::path base = dir_;
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) {
    base = fs::path("/dev/shm") / dir_.filename();
    fs::remove_all(base, ec);
    fs::create_directories(base);
  }
  const std::string db = (base / "busy.kpdb").string();
  ASSERT_EQ(Run({"init", db}).status, 0);
  constexpr int kWriters = 4, kInserts = 200, kReaders = 2, kReads = 200;
  std::atomic<int> inserted{0}, read{0};
  std::mutex mutex;
  std::vector<std::string> failures;
  auto failed = [&](const std::string& what, const Result& r) {
    std::lock_guard<std::mutex> lock(mutex);
    failures.push_back(what + ": status " + std::to_string(r.status) + " " + r.out + r.err);
  };
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      for (int i = 0; i < kInserts; ++i) {
        std::string id = std::to_string(w * 1000 + i);
        Result r = Run(
            {"sql", db,
             "INSERT INTO Class2 (lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive) "
             "VALUES (" +
                 id + ",'" + id + "','项目',1,1,0)"},
            "w" + std::to_string(w));
        if (r.status == 0 && r.out == "1\n") {
          ++inserted;
        } else {
          failed("insert " + id, r);
        }
      }
    });
  }
  for (int k = 0; k < kReaders; ++k) {
    threads.emplace_back([&, k] {
      for (int i = 0; i < kReads; ++i) {
        Result r = Run({"sql", db, "SELECT COUNT(*) AS n FROM Class2"}, "r" + std::to_string(k));
        if (r.status == 0 && r.out.rfind("n\n", 0) == 0) {
          ++read;
        } else {
          failed("select", r);
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  Result rows = Run({"sql", db, "SELECT COUNT(*) AS n FROM Class2"});
  EXPECT_EQ(rows.out, "n\n" + std::to_string(inserted.load()) + "\n");
  EXPECT_EQ(inserted.load(), kWriters * kInserts);
  EXPECT_EQ(read.load(), kReaders * kReads);
  for (size_t i = 0; i < failures.size() && i < 5; ++i) ADD_FAILURE() << failures[i];
  EXPECT_EQ(Run({"info", db}).status, 0);
  if (base != dir_) fs::remove_all(base, ec);
}

// On a full disk init and demo either make a sound database or fail with the reason, leaving nothing.
TEST_F(Kp, AFullDiskLeavesASoundDatabaseOrNothing) {
  ASSERT_EQ(Run({"init", Path("sized.kpdb")}).status, 0);
  const double size = static_cast<double>(fs::file_size(Path("sized.kpdb")));
  const fs::path disk = dir_ / "disk";
  const std::string db = (disk / "x.kpdb").string();
  int made = 0, refused = 0;
  for (const char* command : {"init", "demo"}) {
    // From too small for the log, through room for the log but not for the file beside it, to enough.
    for (double share : {0.5, 1.2, 1.5, 1.8, 3.5}) {
      size_t bytes = (static_cast<size_t>(size * share) / 4096 + 1) * 4096;
      fs::path keep = dir_ / ("keep-" + std::string(command) + "-" + std::to_string(bytes));
      Result r = RunOnSmallDisk(bytes, disk, keep, {command, db});
      if (r.status == 77) GTEST_SKIP() << "this system offers no user and mount namespaces for a small disk";
      SCOPED_TRACE(std::string(command) + " on " + std::to_string(bytes) + " bytes");
      if (r.status == 0) {
        ++made;
        ASSERT_EQ(Listing(keep), std::vector<std::string>{"x.kpdb"});
        dbtest::SqliteDb copy((keep / "x.kpdb").string());
        EXPECT_EQ(copy.Value("PRAGMA quick_check"), "ok");
        EXPECT_EQ(copy.Value("SELECT COUNT(*) FROM KpSchema"), "1");
      } else {
        ++refused;
        ExpectOneLineFailure(r, "x.kpdb: cannot be created: database or disk is full");
        EXPECT_EQ(Listing(keep), std::vector<std::string>{});
      }
    }
  }
  EXPECT_GE(made, 2);
  EXPECT_GE(refused, 2);
}

// A limit on the size of files (another way writing fails) leaves nothing either.
TEST_F(Kp, AFileSizeLimitLeavesNothing) {
  const fs::path folder = dir_ / "limited";
  fs::create_directories(folder);
  for (rlim_t limit : {rlim_t{16 * 1024}, rlim_t{300 * 1024}, rlim_t{700 * 1024}}) {
    for (const char* command : {"init", "demo"}) {
      Result r = RunAfter({command, (folder / "x.kpdb").string()}, [limit] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(77);
      });
      ExpectOneLineFailure(r, "x.kpdb: cannot be created");
      EXPECT_EQ(Listing(folder), std::vector<std::string>{}) << command << " with " << limit;
    }
  }
}

// A -wal, -shm or -journal file left beside a free name belongs to an earlier database: a new database
// made under that name would take it in.
TEST_F(Kp, CompanionsOfAnEarlierDatabaseAreNotTakenIn) {
  const std::string old = Path("old.kpdb"), name = Path("new.kpdb");
  ASSERT_EQ(Run({"init", old}).status, 0);
  {
    dbtest::SqliteDb raw(old);
    raw.Exec("PRAGMA wal_autocheckpoint=0; INSERT INTO Class2 (lngClassID, strClassCode) VALUES (1, '01')");
    fs::copy_file(old + "-wal", name + "-wal");
    fs::copy_file(old + "-shm", name + "-shm");
  }
  const std::string wal = ReadFile(name + "-wal");
  for (const char* command : {"init", "demo"}) {
    ExpectOneLineFailure(Run({command, name}), "new.kpdb-wal is left beside the name by an earlier database");
    EXPECT_FALSE(fs::exists(name));
  }
  EXPECT_EQ(ReadFile(name + "-wal"), wal);  // refused, not removed: it is not this program's to remove
  fs::remove(name + "-wal");
  ExpectOneLineFailure(Run({"init", name}), "new.kpdb-shm is left");
  fs::remove(name + "-shm");
  std::ofstream(name + "-journal") << "an old rollback journal";
  ExpectOneLineFailure(Run({"init", name}), "new.kpdb-journal is left");
  fs::remove(name + "-journal");
  ASSERT_EQ(Run({"init", name}).status, 0);
  EXPECT_EQ(Run({"sql", name, "SELECT COUNT(*) AS n FROM Class2"}).out, "n\n0\n");
}

// A demo killed halfway leaves its temporary files; the next creation in the folder removes them once
// their process is gone, and leaves those of a creation still running.
TEST_F(Kp, TheFilesOfAKilledCreationAreRemoved) {
  const std::string big = Path("big.kpdb");
  std::vector<std::string> argv = {KP_BINARY, "demo", big, "--scale", "1000"};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, KP_BINARY, nullptr, nullptr, args.data(), environ), 0);
  const std::string partial = big + ".partial-" + std::to_string(pid);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(partial + "-wal") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(fs::exists(partial)) << "the demo ended before it could be killed";
  // A creation of this very process is running as far as kp can tell.
  const std::string running = Path("other.kpdb.partial-" + std::to_string(getpid()));
  std::ofstream(running) << "in the making";

  ASSERT_EQ(Run({"init", Path("next.kpdb")}).status, 0);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(partial + suffix)) << suffix;
  EXPECT_TRUE(fs::exists(running));
  EXPECT_FALSE(fs::exists(big));
}

// A file kp refuses gets no -wal or -shm file beside it, whatever the command.
TEST_F(Kp, NothingIsMadeBesideARefusedFile) {
  const std::string foreign = Path("foreign.db"), old = Path("old.kpdb"), text = Path("notes.txt");
  {
    dbtest::SqliteDb raw(foreign);
    raw.Exec(
        "PRAGMA journal_mode=WAL; CREATE TABLE Customers (id INTEGER, name TEXT); INSERT INTO Customers "
        "VALUES (1, 'x')");
  }
  ASSERT_EQ(Run({"init", old}).status, 0);
  {
    dbtest::SqliteDb raw(old);
    raw.Exec("UPDATE KpSchema SET intVersion = 4");
  }
  std::ofstream(text) << "SQLite format 3 is what this text begins with, and it is no database\n";
  for (const std::string& file : {foreign, old, text}) {
    const std::string before = ReadFile(file);
    const std::vector<std::string> listing = Listing(dir_);
    for (std::vector<std::string> args : {std::vector<std::string>{"sql", file, "SELECT * FROM Class2"},
                                          std::vector<std::string>{"sql", file, "DELETE FROM Class2"},
                                          std::vector<std::string>{"info", file}}) {
      Result r = Run(args);
      ExpectOneLineFailure(
          r, file == old ? "schema version 4, this program reads version" : "not a database of this suite");
      EXPECT_EQ(Listing(dir_), listing) << args[0] << " " << file;
    }
    EXPECT_EQ(ReadFile(file), before);
  }
}

// In a folder this user may not write, queries still answer and nothing is made there; a change is
// refused saying why.
TEST_F(Kp, AReadOnlyFolderStillAnswersQueries) {
  const fs::path folder = dir_ / "readonly";
  fs::create_directories(folder);
  const std::string db = (folder / "a.kpdb").string();
  ASSERT_EQ(Run({"init", db}).status, 0);
  ASSERT_EQ(Run({"sql", db, "INSERT INTO Class2 (lngClassID, strClassCode) VALUES (1, '01')"}).status, 0);
  fs::permissions(dir_, fs::perms(0755));
  fs::permissions(folder, fs::perms(0555));
  const std::vector<std::string> listing = Listing(folder);

  Result query = RunUnprivileged({"sql", db, "SELECT lngClassID, strClassCode FROM Class2"});
  if (query.status == 77) {
    fs::permissions(folder, fs::perms(0755));
    GTEST_SKIP() << "cannot run as a user without privileges";
  }
  EXPECT_EQ(query.status, 0) << query.err;
  EXPECT_EQ(query.out, "lngClassID\tstrClassCode\n1\t01\n");
  Result info = RunUnprivileged({"info", db});
  EXPECT_EQ(info.status, 0) << info.err;
  ExpectOneLineFailure(RunUnprivileged({"sql", db, "DELETE FROM Class2"}),
                       "a.kpdb: the folder is read-only; cannot write");
  ExpectOneLineFailure(RunUnprivileged({"init", (folder / "b.kpdb").string()}),
                       "the folder is read-only; cannot write");
  EXPECT_EQ(Listing(folder), listing);
  fs::permissions(folder, fs::perms(0755));
  EXPECT_EQ(Run({"sql", db, "SELECT COUNT(*) AS n FROM Class2"}).out, "n\n1\n");
}

// The version table is the program's: a statement that would change it is refused, and the database
// stays readable.
TEST_F(Kp, TheVersionTableIsOutOfReach) {
  const std::string db = Path("v.kpdb");
  ASSERT_EQ(Run({"init", db}).status, 0);
  for (const char* statement :
       {"DELETE FROM KpSchema", "DELETE KpSchema WHERE intVersion > 0", "UPDATE KpSchema SET intVersion = 3",
        "INSERT INTO KpSchema (intVersion) VALUES (2)",
        "INSERT INTO KpSchema SELECT intVersion FROM KpSchema"}) {
    ExpectOneLineFailure(Run({"sql", db, statement}),
                         "KpSchema is kept by the program and cannot be changed");
  }
  EXPECT_EQ(Run({"sql", db, "SELECT intVersion FROM KpSchema"}).out,
            "intVersion\n" + std::to_string(db::kSchemaVersion) + "\n");
  EXPECT_EQ(Run({"info", db}).status, 0);
}

TEST_F(Kp, AKeyRefusesNull) {
  const std::string db = Path("k.kpdb");
  ASSERT_EQ(Run({"init", db}).status, 0);
  struct Case {
    const char* statement;
    const char* message;
  } cases[] = {
      {"INSERT INTO Class2 (lngClassID, strClassCode) VALUES (NULL, '01')",
       "ORA-01400: cannot insert NULL into (Class2.lngClassID)"},
      {"INSERT INTO Class2 (strClassCode, strClassName) VALUES ('01', '办公楼')",
       "ORA-01400: cannot insert NULL into (Class2.lngClassID)"},
      {"INSERT INTO Customer (lngCustomerID) VALUES (NULL)",
       "ORA-01400: cannot insert NULL into (Customer.lngCustomerID)"},
  };
  for (const Case& c : cases) ExpectOneLineFailure(Run({"sql", db, c.statement}), c.message);
  EXPECT_EQ(Run({"sql", db, "SELECT COUNT(*) AS n FROM Class2"}).out, "n\n0\n");
}

TEST_F(Kp, AFolderIsCalledAFolder) {
  const std::string folder = Path("a folder.kpdb");
  fs::create_directories(folder);
  ExpectOneLineFailure(Run({"sql", folder, "SELECT * FROM Class2"}),
                       "a folder.kpdb: is a folder, not a database file");
  ExpectOneLineFailure(Run({"info", folder}), "a folder.kpdb: is a folder, not a database file");
  ExpectOneLineFailure(Run({"init", folder}), "a folder.kpdb: is a folder; choose a new file name");
}

// kp upgrade brings a version-1 file to this version once, keeping its rows; kp info and queries read
// it as it is before; a change upgrades it first; a failed upgrade leaves it at version 1.
TEST_F(Kp, UpgradeBringsAVersion1FileToThisVersionOnce) {
  const std::string current = Path("current.kpdb"), db = Path("old.kpdb");
  ASSERT_EQ(Run({"init", current}).status, 0);
  ASSERT_EQ(Run({"sql", current, "INSERT INTO Class2 (lngClassID, strClassCode) VALUES (1, '01')"}).status,
            0);
  ASSERT_EQ(
      Run({"sql", current, "INSERT INTO Customer (lngCustomerID, strCustomerName) VALUES (5, '甲')"}).status,
      0);
  dbtest::WriteVersion1File(current, db);
  auto version = [&] {
    dbtest::SqliteDb raw(db);
    return raw.Value("SELECT intVersion FROM KpSchema");
  };
  const std::string rows = "SELECT lngClassID, strClassCode FROM Class2";

  Result info = Run({"info", db});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.out.rfind(db + ": suite database, schema version 1\n", 0), 0u) << info.out;
  EXPECT_EQ(Run({"sql", db, rows}).out, "lngClassID\tstrClassCode\n1\t01\n");
  EXPECT_EQ(version(), "1");

  Result first = Run({"upgrade", db});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, db + ": upgraded from schema version 1 to 3\n");
  EXPECT_EQ(first.err, "");
  Result second = Run({"upgrade", db});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, db + ": already at schema version 3\n");
  EXPECT_EQ(version(), "3");
  EXPECT_EQ(Run({"sql", db, rows}).out, "lngClassID\tstrClassCode\n1\t01\n");
  EXPECT_EQ(Run({"sql", db, "SELECT strCustomerName FROM Customer WHERE lngCustomerID = 5"}).out,
            "strCustomerName\n甲\n");
  ExpectOneLineFailure(Run({"sql", db, "INSERT INTO Customer (lngCustomerID) VALUES (NULL)"}),
                       "ORA-01400: cannot insert NULL into (Customer.lngCustomerID)");

  ExpectOneLineFailure(Run({"upgrade"}), "usage: kp upgrade DB");
  ExpectOneLineFailure(Run({"upgrade", Path("missing.kpdb")}), "missing.kpdb: no such file");
  {
    dbtest::SqliteDb raw(db);
    raw.Exec("UPDATE KpSchema SET intVersion = 4");
  }
  ExpectOneLineFailure(Run({"upgrade", db}), db + ": schema version 4, this program reads version 3");
}

TEST_F(Kp, AChangeToAVersion1FileUpgradesItFirstAndAFailedUpgradeChangesNothing) {
  const std::string current = Path("current.kpdb"), db = Path("old.kpdb"), stuck = Path("stuck.kpdb");
  ASSERT_EQ(Run({"init", current}).status, 0);
  dbtest::WriteVersion1File(current, db);
  dbtest::WriteVersion1File(current, stuck);
  Result insert = Run({"sql", db, "INSERT INTO Class2 (lngClassID, strClassCode) VALUES (1, '01')"});
  EXPECT_EQ(insert.status, 0) << insert.err;
  EXPECT_EQ(insert.out, "1\n");
  EXPECT_EQ(Run({"sql", db, "SELECT intVersion FROM KpSchema"}).out, "intVersion\n3\n");

  {
    dbtest::SqliteDb raw(stuck);
    raw.Exec("CREATE TRIGGER trKeep BEFORE UPDATE ON KpSchema BEGIN SELECT RAISE(ABORT, 'kept'); END");
  }
  for (const char* command : {"upgrade", "sql"}) {
    std::vector<std::string> args = {command, stuck};
    if (std::string(command) == "sql") args.push_back("INSERT INTO Class2 (lngClassID) VALUES (1)");
    ExpectOneLineFailure(Run(args),
                         stuck + ": cannot upgrade from schema version 1 to 3 (kept); nothing was changed");
  }
  EXPECT_EQ(Run({"sql", stuck, "SELECT COUNT(*) AS n FROM Class2"}).out, "n\n0\n");
  EXPECT_EQ(Run({"info", stuck}).out.rfind(stuck + ": suite database, schema version 1\n", 0), 0u);
}
