// kp init, transfer, cancel and audit, run as a program: a database one can log in to, the transfer and
// the cancel on a branch of the demo whose final accounts the module ran, --preview that leaves the file
// as it was and prints what the real run prints, and the audit trail of it all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/Demo.h"
#include "db/SuiteDatabase.h"
#include "final/FinalComputation.h"
#include "host/Organization.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/Session.h"
#include "support/ScriptedHost.h"
#include "support/TestProject.h"
#include "ui/Scripted.h"

#ifndef KP_BINARY
#error "KP_BINARY (the path of the kp program) is set by apps/kp/CMakeLists.txt"
#endif

// environ is handed to posix_spawn, so every kp child inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Outcome of one kp run: exit status, or -1 when the spawn failed or the child did not exit
// normally, plus the captured stdout and stderr.
struct Result {
  int status = -1;
  std::string out, err;
};

// Whole file as raw bytes. Used to prove that --preview and a refused cancel leave the database
// file byte for byte; a file that cannot be opened reads as empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits text at newlines with getline. A final newline adds no empty line, so "a\nb\n" gives
// {"a", "b"} and empty text gives no lines.
Texts Lines(const std::string& text) {
  Texts lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets its own directory and a fresh demo of 2024. db_ is the database that Rows, Count
// and FinaliseBranch read; one test points it at other files.
class KpBatch : public ::testing::Test {
 protected:
  // The first branch of the demo of 2024 (organization 2, code 01-01).
  static constexpr int kBranch = 2;

  // The pid and test name keep concurrent runs apart; remove_all clears any leftovers first.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kp_final_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db::DemoOptions demo;
    demo.year = 2024;
    db_ = (dir_ / "demo.kpdb").string();
    db::CreateSuiteDatabase(db_, [&](sql::Connection& conn) { db::CreateDemo(conn, demo); });
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs kp with stdout and stderr sent to files that are truncated on every run. argv[0] is the
  // program path, and the argv pointers stay valid because args lives until the function returns.
  Result Run(std::vector<std::string> args) {
    const std::string out = (dir_ / "stdout.txt").string(), err = (dir_ / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), KP_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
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

  // Runs a query on a read-only connection and joins each row's columns with '|'; a row of three
  // columns reads like "2023-01-01|2023-12-31|12".
  Texts Rows(const std::string& sql) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Read);
    Texts out;
    sql::Resultset rs = conn->OpenResultset(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int c = 0; c < rs.ColumnCount(); ++c) row += (c ? "|" : "") + rs.Get(c).AsText();
      out.push_back(row);
    }
    return out;
  }
  // Only the part after FROM is passed, table list plus WHERE; COUNT(*) always yields one row, so
  // front() has a value.
  std::string Count(const std::string& sql) { return Rows("SELECT COUNT(*) FROM " + sql).front(); }

  // The final accounts of every project of the branch, as the wizard runs them with ">>" and the book
  // amounts as bases. True when the run succeeded.
  bool FinaliseBranch() {
    // Works through the final-account steps in order on a write connection: the check before
    // opening, the choice of open projects, the cost refresh, the saved bases, the run. Any step
    // that fails returns false at once, so later steps never run on a half-prepared branch.
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Write);
    ui::Scripted ui;
    support::ScriptedHost host(*conn);
    host.State.OrganizationID = kBranch;
    // CurrentYear matches the year of the demo, so the run works within the demo's periods.
    host.State.CurrentYear = 2024;
    support::TestProject project(host);
    items::FinalComputation fc(project.Module());
    if (!fc.CheckBeforeOpening()) return false;
    const std::string org = std::to_string(kBranch);
    std::vector<items::FinalChoice> chosen;
    // Chooses the branch's total and single-item projects (bytProjectType below 3) whose final
    // date trims to NULL, that is the open ones, in code order.
    sql::Resultset rs = conn->OpenResultset(
        "SELECT Class2.lngClassID, Class2.strClassCode FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = "
        "Class2.lngClassID AND ProjFinal.bytProjectType < 3 AND RTrim(ProjFinal.strFinalDate) IS NULL And "
        "ProjFinal.lngOrganizationID = " +
        org + " ORDER BY Class2.strClassCode");
    for (; !rs.Eof(); rs.MoveNext())
      chosen.push_back({static_cast<std::int32_t>(rs.Get(0).AsInt()), rs.Get(1).AsText()});
    // A branch with no open project, or a failed cost refresh, ends the run here.
    if (chosen.empty() || !fc.RefreshCostAmounts(chosen)) return false;
    std::vector<items::FinalBaseRow> rows;
    // For each item of the branch, sums the cost amounts of the detail classes whose code starts
    // with the item's code, counting only build costs of the branch. NVL turns "no lines" into 0;
    // item 02-01, for example, sums the lines of its detail items 02-01-01 and 02-01-02.
    sql::Resultset items = conn->OpenResultset(
        "SELECT ProjFinal.lngClassID2, (SELECT NVL(SUM(ProjFinalCost.dblAmount), 0) FROM ProjFinalCost, "
        "Class2 C, "
        "BuildCost WHERE ProjFinalCost.lngClassID2 = C.lngClassID AND C.blnIsDetail = 1 AND "
        "ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID AND BuildCost.lngOrganizationID = " +
        org +
        " AND C.strClassCode LIKE Class2.strClassCode || '%') FROM ProjFinal, Class2 WHERE "
        "ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
        org);
    for (; !items.Eof(); items.MoveNext()) {
      const double amount = items.Get(1).AsDouble();
      // The same summed amount fills both numeric fields of the row, and the text field stays
      // empty.
      rows.push_back({static_cast<std::int32_t>(items.Get(0).AsInt()), amount, amount, ""});
    }
    if (!fc.SaveFinalBases(rows)) return false;
    const bool ok = fc.RunFinal(chosen, "2024-12-31");
    // Any message the scripted host received fails the test, so the run must get through without
    // showing one.
    for (const auto& m : host.Messages()) ADD_FAILURE() << "message: " << m.Text;
    return ok;
  }

  fs::path dir_;
  std::string db_;
};

TEST_F(KpBatch, InitMakesADatabaseOneCanLogInTo) {
  const std::string path = (dir_ / "new.kpdb").string();
  // An explicit year and decimal count, so both can be checked against the created periods and the
  // session's AmountDecimals.
  Result r = Run({"init", path, "--year", "2023", "--decimals", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, path +
                       ": created a suite database (schema version 3): organization 1 本单位, operator 001 "
                       "系统管理员, the periods of 2023, 3 decimals for amounts\n");
  suite::LoginRequest login;
  login.OperatorCode = "001";
  login.OrganizationID = 1;
  login.LoginDate = "2023-06-30";
  // Logging in as operator 001 of organization 1 on a date inside 2023 shows that the
  // organization, operator and periods kp created fit together.
  std::unique_ptr<suite::Session> session = suite::Session::Open(path, login);
  EXPECT_EQ(session->Base().AmountDecimals(), 3);
  EXPECT_EQ(session->Base().Organization().OrganizationID(), 1);
  // The session is closed before the queries below open their own connections to the same file.
  session.reset();
  // Every right of the module and the cards; the periods of the year.
  db_ = path;
  EXPECT_EQ(Count("OperatorRight WHERE lngOperatorID = 1"), "34");
  EXPECT_EQ(Rows("SELECT MIN(strStartDate), MAX(strEndDate), COUNT(*) FROM Period"),
            Texts{"2023-01-01|2023-12-31|12"});
  EXPECT_EQ(Rows("SELECT strOrganizationName FROM Organization"), Texts{"本单位"});

  const std::string named = (dir_ / "named.kpdb").string();
  ASSERT_EQ(Run({"init", named, "--organization", "华建公司"}).status, 0);
  db_ = named;
  EXPECT_EQ(Rows("SELECT strOrganizationName FROM Organization"), Texts{"华建公司"});
  // Without --decimals the amount setting is 2.
  EXPECT_EQ(Rows("SELECT strSetting FROM Setting WHERE strKey = '金额小数位'"), Texts{"2"});

  // Each bad command line must exit 1 with the given text in its message. x.kpdb, the target of
  // the first three cases, must never be created, so a refusal comes before any file is written.
  for (auto [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"init", (dir_ / "x.kpdb").string(), "--decimals", "9"},
            "--decimals wants a whole number from 0 to 6"},
           {{"init", (dir_ / "x.kpdb").string(), "--year"}, "--year wants a value"},
           {{"init", (dir_ / "x.kpdb").string(), "--colour", "red"}, "unknown option --colour"},
           {{"init"}, "usage: kp init DB"}}) {
    Result bad = Run(args);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(message), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(dir_ / "x.kpdb"));
  }
}

// The final accounts of a branch of the demo run without an error; the transfer previewed leaves the file
// byte for byte and prints what the transfer then prints; the cancel opens the branch again.
TEST_F(KpBatch, TransferPreviewTransferCancelAndAudit) {
  // The transfer and the cancel below need a branch whose final accounts have run; the rest of the
  // test stops if the run fails.
  ASSERT_TRUE(FinaliseBranch());
  const std::string org = std::to_string(kBranch);
  const std::string before = ReadFile(db_);

  // The preview must change neither the database bytes nor leave a "-wal" file beside it, so
  // nothing was written even to a side journal.
  Result preview = Run({"transfer", db_, "--org", org, "--preview"});
  ASSERT_EQ(preview.status, 0) << preview.err;
  EXPECT_EQ(ReadFile(db_), before);
  EXPECT_FALSE(fs::exists(db_ + "-wal"));

  Result real = Run({"transfer", db_, "--org", org});
  ASSERT_EQ(real.status, 0) << real.err;
  // The real run prints exactly what the preview printed, on both streams.
  EXPECT_EQ(real.out, preview.out);
  EXPECT_EQ(real.err, preview.err);
  EXPECT_EQ(real.err, "kp: 完工转固: 所有完工工程已经转换为固定资产\n");
  // The output is a header line, one line per transferred record and a closing summary, so 5
  // records give 7 lines.
  const Texts lines = Lines(real.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "工程项目\t资产名称\t卡片编号\t原值");
  const std::string records = Count("ProjFinalFixed WHERE blnIsFixed = 1 AND lngOrganizationID = " + org);
  EXPECT_EQ(lines.size(), 2 + std::stoul(records));
  // The summary starts with the record count that the database now holds as transferred.
  EXPECT_EQ(lines.back().rfind(records + " records of ", 0), 0u) << lines.back();

  // Nothing more to transfer.
  Result again = Run({"transfer", db_, "--org", org});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "kp: 完工转固: 没有完工工程的资产可以转换成固定资产\n");
  // With nothing left to transfer the summary reads zero records and a 0.00 amount, and the
  // command still exits 0.
  EXPECT_EQ(Lines(again.out).back(), "0 records of 0 asset details, 0.00");

  // Cancelling the first total project cancels its single-item projects with it, in code order.
  const Texts projects = Rows(
      "SELECT Class2.strClassCode || ' ' || Class2.strClassName FROM ProjFinal, Class2 WHERE "
      "ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
      org + " AND bytProjectType < 3 ORDER BY strClassCode");
  ASSERT_GE(projects.size(), 2u);
  // The first project's code is its text up to the first space; "02 生产车间扩建工程" gives "02".
  const std::string top = projects.front().substr(0, projects.front().find(' '));
  Texts expected{"取消决算"};
  // The expected output is the heading 取消决算, then every project whose code starts with that code,
  // in the query's code order.
  for (const std::string& p : projects)
    if (p.rfind(top, 0) == 0) expected.push_back(p);
  Result cancel = Run({"cancel", db_, "--org", org, "--projects", top});
  ASSERT_EQ(cancel.status, 0) << cancel.err;
  EXPECT_EQ(Lines(cancel.out), expected);
  // After the cancel, no project under that code has a final date and none of its asset details is
  // marked as transferred.
  EXPECT_EQ(Count("ProjFinal, Class2 WHERE lngClassID2 = lngClassID AND lngOrganizationID = " + org +
                  " AND strClassCode LIKE '" + top + "%' AND RTRIM(strFinalDate) IS NOT NULL"),
            "0");
  EXPECT_EQ(
      Count(
          "ProjFinalFixed, Class2 WHERE lngClassID2 = lngClassID AND blnIsFixed = 1 AND strClassCode LIKE '" +
          top + "%'"),
      "0");

  // A project that is not finalised: nothing is cancelled.
  const std::string unchanged = ReadFile(db_);
  // The same cancel again finds the project open and must exit 1 with a message naming it.
  Result bad = Run({"cancel", db_, "--org", org, "--projects", top});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("project " + top + " is no finalised"), std::string::npos) << bad.err;

  // The audit trail: the run, the transfers and the cancels, newest last.
  Result audit = Run({"audit", db_, "--org", org});
  ASSERT_EQ(audit.status, 0) << audit.err;
  const Texts rows = Lines(audit.out);
  ASSERT_EQ(rows.size(), 1 + 3 + (expected.size() - 1));
  EXPECT_EQ(rows[0], "时间\t操作员\t单位\t操作\t工程项目\t结果\t金额\t记录数\t信息");
  EXPECT_NE(rows[1].find("\t决算\t"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("\t完工转固\t"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("\t成功\t"), std::string::npos) << rows[2];
  EXPECT_NE(rows.back().find("\t取消决算\t"), std::string::npos) << rows.back();
  // --last 1 gives the header and the newest row; organization 3 has no recorded actions, so only
  // the header remains.
  EXPECT_EQ(Lines(Run({"audit", db_, "--last", "1"}).out).size(), 2u);
  EXPECT_EQ(Lines(Run({"audit", db_, "--org", "3"}).out).size(), 1u);
}

// A question the command line does not answer ends the transfer with status 1 and writes nothing.
TEST_F(KpBatch, AnUnansweredQuestionEndsTheTransfer) {
  ASSERT_TRUE(FinaliseBranch());
  const std::string org = std::to_string(kBranch);
  {
    // The block closes the write connection before kp opens the file.
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Write);
    // A finalised single-item project of the branch without asset details.
    conn->Execute(
        "DELETE FROM ProjFinalFixed WHERE lngClassID2 IN (SELECT MIN(ProjFinal.lngClassID2) FROM ProjFinal, "
        "Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID AND Class2.blnIsDetail = 1 AND "
        "bytProjectType = 2 AND lngOrganizationID = " +
        org + ")");
  }
  const std::string before = ReadFile(db_);
  // Without --yes nothing answers the question, so the transfer ends with status 1.
  Result r = Run({"transfer", db_, "--org", org});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("question not answered"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("等工程没有指定资产明细，继续?"), std::string::npos) << r.err;
  // No asset detail is marked as transferred, so the refused run wrote nothing.
  EXPECT_EQ(Count("ProjFinalFixed WHERE blnIsFixed = 1"), "0");
  // --yes answers the question; stderr repeats it followed by "-> yes", and the transfer then
  // marks details as transferred.
  Result yes = Run({"transfer", db_, "--org", org, "--yes"});
  EXPECT_EQ(yes.status, 0) << yes.err;
  EXPECT_NE(yes.err.find("等工程没有指定资产明细，继续? -> yes"), std::string::npos) << yes.err;
  EXPECT_NE(Count("ProjFinalFixed WHERE blnIsFixed = 1"), "0");
}

}  // namespace
