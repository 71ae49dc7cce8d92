// kp final, run as a program on a demo database: the run against the wizard worked by hand on a copy of
// the same database, --preview, the choices the wizard refuses, the questions and a failed run.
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
#include "final/frmFinal.h"
#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/FlexGrid.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/Scripted.h"

#ifndef KP_BINARY
#error "KP_BINARY (the path of the kp program) is set by apps/kp/CMakeLists.txt"
#endif

// environ is handed to posix_spawn, so every kp child inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Wizard = items::frmFinal;

// Outcome of one kp run: exit status (-1 when the spawn failed or the child did not exit normally)
// and captured stdout and stderr.
struct Result {
  int status = -1;
  std::string out, err;
};

// Whole file as raw bytes, used to prove a run left the database byte for byte; an unreadable file
// reads as empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The projects of organization 2 in the demo of 2024: total project 02 and its single-item projects.
const std::vector<std::string> kProjects = {"--projects", "02,02-01,02-02,02-03"};

// Each test works on its own directory and a fresh demo database, db_. ByHand and Tables also take
// other paths, so one test can compare kp against the wizard on a copy.
class KpFinalRun : public ::testing::Test {
 protected:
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

  // Runs kp with stdout and stderr sent to files that are truncated on every run; the argv
  // pointers point into args, which outlives posix_spawn.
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
  // kp final on the database of organization 2 as operator 001 on 2024-03-15, with more arguments.
  Result Final(const std::string& path, std::vector<std::string> more) {
    // The organization, operator and date are fixed, so a kp run and the wizard, run by hand with
    // the same inputs, can write identical rows; more is appended after them.
    std::vector<std::string> args = {"final",      path,  "--org",  "2",
                                     "--operator", "001", "--date", "2024-03-15"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }

  // One statement on its own write connection, closed before the next kp run opens the file.
  void Sql(const std::string& statement) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Write);
    conn->Execute(statement);
  }

  // The tables the run writes, whole rows in key order.
  static std::string Tables(const std::string& path) {
    // Dumps the three tables the run writes in a fixed key order. NULL is spelled out so it
    // differs from empty text, and every cell is followed by '|', so a text such as "|室外工程|"
    // matches one whole cell.
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(path, db::Access::Read);
    std::string out;
    for (const char* sql : {"SELECT * FROM ProjFinal ORDER BY lngOrganizationID, lngClassID2",
                            "SELECT * FROM ProjFinalCost ORDER BY lngClassID2, lngBuildCostID",
                            "SELECT * FROM ProjFinalFixed ORDER BY lngProjFinalFixedID"}) {
      sql::Resultset rs = conn->OpenResultset(sql);
      for (; !rs.Eof(); rs.MoveNext()) {
        for (int c = 0; c < rs.ColumnCount(); ++c)
          out += (rs.Get(c).IsNull() ? "NULL" : rs.Get(c).AsText()) + "|";
        out += '\n';
      }
    }
    return out;
  }

  // The same run by hand: the wizard opened through ProjectClass on the test host, the projects clicked and
  // moved, a base and a note typed, finished.
  static void ByHand(const std::string& path, const std::string& baseCode, const std::string& base,
                     const std::string& noteCode, const std::string& note) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(path, db::Access::Write);
    ui::Scripted ui;
    support::ScriptedHost host(*conn);
    host.State.OrganizationID = 2;
    support::TestProject project(host);
    bool finished = false;
    ui.OnModal("frmFinal", [&](ui::Driver& d) {
      // The cast reaches the wizard's own grids and its column constants.
      auto& w = dynamic_cast<Wizard&>(d.form());
      // For each project code, finds its row in the first list, clicks inside that row's text cell
      // and presses cmdChange(1) with that row selected.
      for (const char* code : {"02", "02-01", "02-02", "02-03"}) {
        ui::FlexGrid& list = w.msgChange[0];
        for (int r = 0; r < list.Rows(); ++r)
          if (list.TextMatrix(r, Wizard::lstCode) == code) {
            ui::Input::MouseClick(list, ui::vbLeftButton, 0, list.ColPos(Wizard::lstText) + 60,
                                  list.RowPos(r) + 60);
            d.Click("cmdChange", 1);
            break;
          }
      }
      // After cmdButton(2), the rows of msgGrid are searched by code.
      d.Click("cmdButton", 2);
      // The base is typed into cleEdit in the matching row's base column and confirmed with
      // Return, for every row with that code.
      for (int r = 1; r < w.msgGrid.Rows(); ++r)
        if (w.msgGrid.TextMatrix(r, Wizard::colCode) == baseCode) {
          d.ClickCell("msgGrid", r, Wizard::colBase);
          d.Type("cleEdit", base);
          d.Key(ui::vbKeyReturn);
        }
      // The note is typed into txtEdit in the note column and confirmed the same way.
      for (int r = 1; r < w.msgGrid.Rows(); ++r)
        if (w.msgGrid.TextMatrix(r, Wizard::colCode) == noteCode) {
          d.ClickCell("msgGrid", r, Wizard::colNote);
          d.Type("txtEdit", note);
          d.Key(ui::vbKeyReturn);
        }
      // The wizard counts as finished only if cmdButton(3) unloaded it; if it is still loaded,
      // cmdButton(0) is clicked so the modal ends and frmFinal_Final returns.
      d.Click("cmdButton", 3);
      finished = !w.IsLoaded();
      if (w.IsLoaded()) d.Click("cmdButton", 0);
    });
    project->frmFinal_Final();
    EXPECT_TRUE(finished);
  }

  fs::path dir_;
  std::string db_;
};

TEST_F(KpFinalRun, TheRunIsTheWizardsAndPreviewPrintsItLeavingTheFileAsItWas) {
  const std::string byHand = (dir_ / "by-hand.kpdb").string();
  // The copy is taken before any kp run, so the wizard later starts from the same bytes kp started
  // from.
  fs::copy_file(db_, byHand);
  const std::string before = ReadFile(db_);

  std::vector<std::string> args = kProjects;
  // The note holds an apostrophe, to show that kp strips it the same way the wizard's note box
  // does.
  args.insert(args.end(), {"--base", "02-01-01=1000000", "--note", "02-02=室外'工程"});
  std::vector<std::string> previewArgs = args;
  previewArgs.push_back("--preview");
  // The preview runs first, so the unchanged file it leaves behind is the one the real run then
  // works on.
  const Result preview = Final(db_, previewArgs);
  EXPECT_EQ(preview.status, 0) << preview.err;
  EXPECT_EQ(ReadFile(db_), before) << "--preview leaves the file byte for byte";
  EXPECT_FALSE(fs::exists(db_ + "-wal"));

  const Result run = Final(db_, args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, preview.out);
  EXPECT_EQ(run.err, preview.err);
  // Only the real run changes the file.
  EXPECT_NE(ReadFile(db_), before);

  ByHand(byHand, "02-01-01", "1000000", "02-02", "室外'工程");
  // The wizard's note box takes the apostrophe out again.
  EXPECT_NE(Tables(db_).find("|室外工程|"), std::string::npos);
  // The dumps cover every column of the three tables, so any difference in what kp and the wizard
  // write fails here.
  EXPECT_EQ(Tables(db_), Tables(byHand)) << "kp final writes what the wizard writes";

  // The report: the items of step 2 with base, expense and fee, then the asset details.
  std::istringstream lines(run.out);
  // The report's first line is the header, the next is total project 02 with the run's date; base
  // rows print two decimals, so 1000000 appears as 1000000.00.
  std::string header, first, line;
  std::getline(lines, header);
  EXPECT_EQ(header, "工程项目编号\t工程项目名称\t决算日期\t分摊基数\t摊入财务费\t摊入建管费");
  std::getline(lines, first);
  EXPECT_EQ(first.rfind("02\t生产车间扩建工程\t2024-03-15\t", 0), 0u) << first;
  bool base = false, details = false;
  while (std::getline(lines, line)) {
    if (line.rfind("02-01-01\t生产车间扩建主体结构\t2024-03-15\t1000000.00\t", 0) == 0) base = true;
    if (line.rfind(
            "资产明细\t工程项目编号\t资产名称\t原始价值\t摊入财务费\t摊入建管费\t按固资标准转为递延资产",
            0) == 0)
      details = true;
  }
  EXPECT_TRUE(base) << run.out;
  EXPECT_TRUE(details) << run.out;

  // Run again: 02 is finalised.
  const Result again = Final(db_, kProjects);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "kp: 02 is finalised already (kp cancel opens it again)\n");
}

TEST_F(KpFinalRun, ChoicesTheWizardRefusesExitOneAndLeaveTheFileAsItWas) {
  struct Case {
    std::vector<std::string> more;
    std::string err;
  };
  const Case cases[] = {
      {{"--projects", "02-01"},
       "kp: the wizard chooses 02-01 only after its parent project 02, which is open: add it to "
       "--projects\n"},
      {{"--projects", "02,02-03-01"},
       "kp: 02-03-01 is an asset or expense item: the wizard chooses total and single-item projects\n"},
      {{"--projects", "09"}, "kp: 09 is no final-account item of organization 2\n"},
      {{"--projects", "01"}, "kp: 01 is no final-account item of organization 2\n"},
      {{},
       "kp: --projects names no project (usage: kp final DB --org N --projects CODE[,CODE...] [options] (kp "
       "help))\n"},
      {{"--projects", "02", "--base", "02=x"}, "kp: --base 02 wants an amount, not 'x'\n"},
      {{"--projects", "02", "--base", "=5"}, "kp: --base wants CODE=VALUE, not '=5'\n"},
      {{"--projects", "02", "--later"},
       "kp: unknown option --later (usage: kp final DB --org N --projects CODE[,CODE...] [options] (kp "
       "help))\n"},
  };
  // Every refused case is checked against the same bytes, so no refusal may write anything, not
  // even partly.
  const std::string before = ReadFile(db_);
  for (const Case& c : cases) {
    const Result r = Final(db_, c.more);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(db_), before) << c.err;
  }
  // In step 2: a group row's base is not edited, an item outside the projects has none.
  for (const auto& [base, err] : std::vector<std::pair<std::string, std::string>>{
           {"02-01=5", "kp: --base 02-01: the item heads a group; its base is that of the items below it\n"},
           {"03-01=5", "kp: --base 03-01: no such item below the chosen projects\n"}}) {
    std::vector<std::string> more = kProjects;
    more.insert(more.end(), {"--base", base, "--preview"});
    const Result r = Final(db_, more);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, err);
  }
}

TEST_F(KpFinalRun, AQuestionNotAnsweredByYesEndsTheCommand) {
  // A detail item of organization 2 without cost lines: the wizard asks before it opens.
  Sql("INSERT INTO Class2 VALUES (990, '09', '无成本工程', 1, 1, 0)");
  Sql("INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate) VALUES (990, 2, "
      "2, ' ')");
  const std::string before = ReadFile(db_);
  // Without an answer the command ends at the first question, names --answer, and leaves the file
  // as it was.
  const Result no = Final(db_, kProjects);
  EXPECT_EQ(no.status, 1);
  EXPECT_EQ(
      no.err,
      "kp: question not answered (--answer yes/no): 决算处理: ( 09 无成本工程)未设置建设成本项目,是否继续\n");
  EXPECT_EQ(ReadFile(db_), before);

  std::vector<std::string> more = kProjects;
  more.push_back("--yes");
  // With --yes each question is answered and repeated on stderr with "-> yes"; there are two
  // questions, the second coming later in the run.
  const Result yes = Final(db_, more);
  EXPECT_EQ(yes.status, 0) << yes.err;
  EXPECT_EQ(yes.err,
            "kp: 决算处理: ( 09 无成本工程)未设置建设成本项目,是否继续 -> yes\n"
            "kp: 决算处理: 决算结果可能有误，是否继续 -> yes\n");
}

TEST_F(KpFinalRun, AFailedRunExitsOneWithTheRunsMessage) {
  // Every leaf below 02 gets base 0: the management fee of 02 finds no base.
  std::vector<std::string> more = {"--projects", "02"};
  // All seven leaves below 02 get a base of 0, so there is nothing to spread the management fee
  // over.
  for (const char* leaf :
       {"02-01-01", "02-01-02", "02-02", "02-03-01-01", "02-03-01-02", "02-03-01-03", "02-03-02"})
    more.insert(more.end(), {"--base", std::string(leaf) + "=0"});
  const Result r = Final(db_, more);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The run's own message is passed on as it stands, trailing space included, then kp's line
  // saying the run did not happen.
  EXPECT_EQ(r.err,
            "kp: 决算处理: 分摊基数录入不正确或工程的分摊属性没有指定分摊建管费 \n"
            "kp: the final accounts were not run (the message above says why)\n");
  // The final date of 02 is still a single blank, so the failed run left the project open.
  std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Read);
  sql::Resultset rs = conn->OpenResultset(
      "SELECT ProjFinal.strFinalDate FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID "
      "AND "
      "ProjFinal.lngOrganizationID = 2 AND Class2.strClassCode = '02'");
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Get(0).AsText(), " ");
}

// The apportionment report: refused for open projects, written with the run (and with --preview from the
// private copy), and again by kp report from the books afterwards.
TEST_F(KpFinalRun, TheReportOfARunAndOfFinalisedProjects) {
  const std::string report = (dir_ / "report.html").string(), preview = (dir_ / "preview.html").string(),
                    later = (dir_ / "later.html").string();
  // Runs kp report for organization 2 as operator 001 on the given codes, writing to the given
  // file.
  auto reportOf = [&](const std::string& codes, const std::string& file) {
    return Run({"report", db_, "--org", "2", "--operator", "001", "--projects", codes, file});
  };
  // Report on an open project is refused before any file is written.
  const Result open = reportOf("02", report);
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.err,
            "kp: not finalised: 02 (the report covers finalised total and single-item projects; kp final runs "
            "them)\n");
  EXPECT_FALSE(fs::exists(report));

  const std::string before = ReadFile(db_);
  std::vector<std::string> more = kProjects;
  more.insert(more.end(), {"--preview", "--report", preview});
  // --preview with --report still writes the report file while the database stays byte for byte.
  const Result dry = Final(db_, more);
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(ReadFile(db_), before);
  EXPECT_NE(ReadFile(preview).find("生产车间扩建工程"), std::string::npos);

  more = kProjects;
  more.insert(more.end(), {"--report", report});
  const Result run = Final(db_, more);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string html = ReadFile(report);
  for (const char* part : {"<!DOCTYPE html>", "@page", "<thead>", "工程决算分摊报告", "02 生产车间扩建工程",
                           "02-01-01", "资产明细", "相符"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // Every line balances: the run passed everything on.
  EXPECT_EQ(html.find("不符"), std::string::npos);
  EXPECT_EQ(html.find("未决算"), std::string::npos);
  // The chosen single-item projects show in their total project's tree, not again on their own.
  EXPECT_EQ(html.find("<h2>02-01 "), std::string::npos);
  // No ".partial" file is left beside the finished report.
  EXPECT_FALSE(fs::exists(report + ".partial"));

  // From the books afterwards: the same page (the same audit row names the run).
  const Result again = reportOf("02,02-01", later);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, later + "\n");
  EXPECT_EQ(ReadFile(later), html);
  // An unknown, an open or an asset item is refused with what is wrong.
  const Result mixed = reportOf("02,03,02-01-01,77", (dir_ / "mixed.html").string());
  EXPECT_EQ(mixed.status, 1);
  EXPECT_NE(mixed.err.find("not finalised: 03,02-01-01,77"), std::string::npos) << mixed.err;
  EXPECT_FALSE(fs::exists(dir_ / "mixed.html"));
}

}  // namespace
