// kp check, run as a program on a demo database: its rows and exit status against what the two check
// windows show on the same database, its selections and its refusals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apportion/frmProjFixedCheckBalance.h"
#include "apportion/frmProjectCheckBalance.h"
#include "db/Demo.h"
#include "db/SuiteDatabase.h"
#include "grid/Grid.h"
#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Scripted.h"

#ifndef KP_BINARY
#error "KP_BINARY (the path of the kp program) is set by apps/kp/CMakeLists.txt"
#endif

// environ is handed to posix_spawn, so the kp child runs with the test process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The outcome of one kp run: status is the exit code, or -1 when the spawn failed or the child did
// not exit normally (a signal, for one); out and err hold what it wrote to stdout and stderr.
struct Result {
  int status = -1;
  std::string out, err;
};

// Reads a whole file as raw bytes. The tests compare the database before and after a run with it
// to prove a command left the file byte for byte; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test its own temporary directory holding a fresh demo database, db_, which every kp
// run and every window in that test works on.
class KpCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and test name in the directory keep concurrent runs and separate tests apart;
    // remove_all first clears anything left by an earlier run that did not reach TearDown.
    dir_ = fs::path(::testing::TempDir()) / ("kp_check_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The demo of 2024, the year the test host logs into.
    db::DemoOptions demo;
    demo.year = 2024;
    db_ = (dir_ / "demo.kpdb").string();
    // The callback fills the new suite database with the demo data, so each test starts from the
    // same organizations, projects and books.
    db::CreateSuiteDatabase(db_, [&](sql::Connection& conn) { db::CreateDemo(conn, demo); });
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Spawns kp with the given arguments, with stdout and stderr redirected to files in dir_.
  // O_TRUNC empties both files on every run, so each Result holds only that run's output.
  Result Run(std::vector<std::string> args) {
    const std::string out = (dir_ / "stdout.txt").string(), err = (dir_ / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is the program path, so kp sees the same argv as when started from a shell.
    args.insert(args.begin(), KP_BINARY);
    std::vector<char*> argv;
    // The pointers point into args, which must stay unchanged until posix_spawn returns; the
    // trailing nullptr ends argv as exec requires.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result r;
    if (posix_spawn(&pid, KP_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // Waits for this child alone, so the files are complete before they are read below.
      waitpid(pid, &status, 0);
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }
  // Builds "kp check DB --org N" and appends the extra arguments; for example, Check(2,
  // {"--accounts"}) runs kp check <db> --org 2 --accounts.
  Result Check(int org, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"check", db_, "--org", std::to_string(org)};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }

  // What the check windows of the organization show, as kp prints it: each grid's visible captions
  // (without the sort mark) and rows, tab-separated; the account check, an empty line, the asset check.
  // `unbalanced` counts the asset rows marked "不平衡" plus the accounts listed.
  struct Shown {
    std::string accounts, assets;
    int unbalanced = 0;
  };
  // Opens both check windows of the organization through the test project on a scripted host. Each
  // modal handler copies its grid into the text in the format kp prints, then cancels the window.
  Shown Windows(int org) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Write);
    ui::Scripted ui;
    support::ScriptedHost host(*conn);
    host.State.OrganizationID = org;
    support::TestProject project(host);
    Shown shown;
    auto read = [&shown](ui::Driver& d, std::string& text, bool assets) {
      // The account window and the asset window both name their grid msgAccount, so one reader
      // serves both.
      auto& g = *d.form().Find<ui::FlexGrid>("msgAccount");
      for (int r = 0; r < g.Rows(); ++r) {
        // Column 0 is never copied; the text starts at column 1, matching kp's rows.
        for (int c = 1; c < g.Cols(); ++c) {
          std::string cell = g.TextMatrix(r, c);
          // Only the header row can carry the sort arrow, and only there is it cut off, so a data
          // cell ending in the same characters is kept whole.
          for (const std::string_view mark : {grid::kArrowUp, grid::kArrowDown})
            if (r == 0 && cell.ends_with(mark)) cell.resize(cell.size() - mark.size());
          // A tab goes before every cell except the first, and each row ends in a newline; two
          // cells "A" and "B" give "A\tB\n".
          text += (c > 1 ? "\t" : "") + cell;
        }
        text += '\n';
        // The header row is never counted. Every account row counts, since the account window
        // lists only accounts. An asset row counts only when its last column reads 不平衡.
        if (r > 0 && (!assets || g.TextMatrix(r, g.Cols() - 1) == "不平衡")) ++shown.unbalanced;
      }
      // Cancel closes the modal window, so the ShowMe call that opened it can return.
      d.Click("cmdCancel");
    };
    // The handlers must be registered before the ShowMe calls below, which open the windows
    // modally and run the matching handler.
    ui.OnModal("frmProjectCheckBalance", [&](ui::Driver& d) { read(d, shown.accounts, false); });
    ui.OnModal("frmProjFixedCheckBalance", [&](ui::Driver& d) { read(d, shown.assets, true); });
    project->frmProjectCheckBalance_ShowMe();
    project->frmProjFixedCheckBalance_ShowMe();
    // An empty text means the window never opened, or its handler never ran.
    EXPECT_FALSE(shown.accounts.empty());
    EXPECT_FALSE(shown.assets.empty());
    return shown;
  }

  // Runs one statement on its own write connection, which closes when the function returns, before
  // the next kp run opens the file.
  void Sql(const std::string& statement) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Write);
    conn->Execute(statement);
  }

  fs::path dir_;
  std::string db_;
};

TEST_F(KpCheck, TheDemoBalancesAndKpPrintsWhatTheWindowsShow) {
  // The raw bytes are kept so the test can show that kp check writes nothing to the database.
  const std::string before = ReadFile(db_);
  Result first = Check(2);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(ReadFile(db_), before) << "the check only reads";
  for (int org : {1, 2, 3}) {
    const Shown shown = Windows(org);
    const Result r = Check(org);
    EXPECT_EQ(shown.unbalanced, 0) << "the demo's books match its asset details, organization " << org;
    EXPECT_EQ(r.status, 0) << org << ": " << r.err;
    // shown.accounts already ends in a newline, so the added "\n" makes the empty line between the
    // two parts that kp prints.
    EXPECT_EQ(r.out, shown.accounts + "\n" + shown.assets) << org;
    // More than ten newlines: the asset grid has real rows, so the comparison is not between two
    // near-empty texts.
    EXPECT_GT(std::count(shown.assets.begin(), shown.assets.end(), '\n'), 10) << org;
  }
}

TEST_F(KpCheck, WhatDoesNotBalanceExitsThreeWithTheWindowsRows) {
  // Organization 2 loses one asset detail, and one of its cost items its account link (the account is then
  // unlinked, and the cost item's books count no more).
  Sql("DELETE FROM ProjFinalFixed WHERE lngProjFinalFixedID = (SELECT MIN(lngProjFinalFixedID) FROM "
      "ProjFinalFixed WHERE lngOrganizationID = 2)");
  // The subquery picks the cost item of organization 2 coded 02-01; deleting its BuildCostAccount
  // rows removes its account link.
  Sql("DELETE FROM BuildCostAccount WHERE lngBuildCostID = (SELECT lngBuildCostID FROM BuildCost WHERE "
      "lngOrganizationID = 2 AND strBuildCostCode = '02-01')");
  const Shown shown = Windows(2);
  // Both windows are read after the two deletions, so the expected kp output includes the rows
  // that changed.
  EXPECT_GT(shown.unbalanced, 2);
  // The unlinked account appears in the account window as its code, a tab, then its name.
  EXPECT_NE(shown.accounts.find("16040201\t需安装设备\n"), std::string::npos) << shown.accounts;

  Result both = Check(2);
  // Exit status 3 marks a check that ran but found rows that do not balance; a balanced check
  // exits 0, as in the test above.
  EXPECT_EQ(both.status, 3) << both.err;
  EXPECT_EQ(both.out, shown.accounts + "\n" + shown.assets);
  // --accounts prints only the account part and --assets only the asset part, with no empty
  // separator line; both still exit 3.
  Result accounts = Check(2, {"--accounts"});
  EXPECT_EQ(accounts.status, 3);
  EXPECT_EQ(accounts.out, shown.accounts);
  Result assets = Check(2, {"--assets", "--operator", "001"});
  EXPECT_EQ(assets.status, 3);
  EXPECT_EQ(assets.out, shown.assets);
  // The other organizations still balance.
  EXPECT_EQ(Check(3).status, 0);
}

// Every refusal exits 1 with exactly one stderr line starting "kp: " and prints nothing on stdout.
TEST_F(KpCheck, RefusalsExitOneWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // A path inside the test directory that no test creates.
  const std::string missing = (dir_ / "none.kpdb").string();
  const Case cases[] = {
      {{"check", db_}, "kp: --org N (the organization's ID) is required\n"},
      {{"check", db_, "--org", "2", "--both"}, "kp: unknown option --both (kp check DB --org N [--accounts|--assets])\n"},
      {{"check", "--org", "2"}, "kp: usage: kp check DB --org N [--accounts|--assets]\n"},
      {{"check", db_, "--org", "2", "--operator", "002"},
       "kp: operator 002 does not hold right 1611, the right of this command's menu entry\n"},
      {{"check", db_, "--org", "x"}, "kp: --org wants an organization ID (a whole number above 0), not 'x'\n"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // For a missing database only the shape of the message is checked: the "kp: " prefix and a
  // single line. kp must also not create the file.
  Result r = Run({"check", missing, "--org", "2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("kp: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_FALSE(fs::exists(missing));
  // An organization ID that is well-formed but absent from the demo gets the suite's own message,
  // not a usage line.
  r = Run({"check", db_, "--org", "99"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "kp: 单位“99”不存在。\n");
}

}  // namespace
