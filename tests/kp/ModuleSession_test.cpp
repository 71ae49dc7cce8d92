// The module on kp's headless session: who logs in, on which date, and what becomes of the message boxes
// and modal windows of a run without a screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ModuleSession.h"
#include "common/ModuleState.h"
#include "db/Demo.h"
#include "db/SuiteDatabase.h"
#include "facade/ProjectClass.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/Organization.h"
#include "suite/Session.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Services.h"

namespace {

namespace fs = std::filesystem;

// Each right is passed to ModuleSession as the right of the command's menu entry, and the login
// must find an operator who holds it.
constexpr std::int32_t kCheckRight = 1611;  // held by operator 001 of the demo, not by 002
constexpr std::int32_t kClerkRight = 10;    // held by both

class ModuleSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and the tests of one run from sharing a
    // directory; anything left by an earlier crashed run is removed first.
    dir_ = fs::path(::testing::TempDir()) /
           ("kp_session_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A demo database of the year; options for organization 2 on it.
  kp::SessionOptions Demo(int year = 0) {
    // The year goes to the demo builder as given; the default of 0 is passed on unchanged.
    db::DemoOptions demo;
    demo.year = year;
    const std::string path = (dir_ / "demo.kpdb").string();
    // The database file lies in the test's own directory, so TearDown removes it with everything
    // else.
    db::CreateSuiteDatabase(path, [&](sql::Connection& conn) { db::CreateDemo(conn, demo); });
    kp::SessionOptions o;
    o.database = path;
    // Organization 2 is the one every login below expects, as in "001 2 2020-12-31".
    o.organizationID = 2;
    return o;
  }
  void Sql(const kp::SessionOptions& o, const std::string& statement) {
    // Each call opens its own write connection and drops it on return, so the change is already in
    // the file when the next session opens it.
    auto conn = db::OpenSuiteDatabase(o.database, db::Access::Write);
    conn->Execute(statement);
  }

  fs::path dir_;
};

// What the module's login gives a command: the operator and the date.
std::string LoginOf(const kp::ModuleSession& s) {
  // Code, organization and date are joined by spaces, so one comparison checks all three, e.g.
  // "001 2 2020-03-05".
  const suite::LoginRequest& l = s.Host().CurrentLogin();
  return l.OperatorCode + " " + std::to_string(l.OrganizationID) + " " + l.LoginDate;
}

TEST_F(ModuleSessionTest, LogsInTheFirstActiveOperatorWithTheRightAndHandsTheModuleItsServices) {
  kp::SessionOptions o = Demo(2020);
  {
    // No operator code is set, so the session chooses the operator by the right; the block closes
    // this session before the next one opens.
    kp::ModuleSession s(o, kCheckRight, db::Access::Read);
    // The demo's periods are those of 2020: today lies after them, so the login takes their last day.
    EXPECT_EQ(LoginOf(s), "001 2 2020-12-31");
    common::Module& m = s.Module();
    // The module and the host hold the same service objects, which is checked by comparing
    // pointers.
    EXPECT_EQ(m.clsBase.get(), s.Host().Services().clsBase.get());
    EXPECT_EQ(m.MainForm.get(), s.Host().Services().MainForm.get());
    EXPECT_EQ(m.Self, &s.Project());
    // A session that only reads shows business data read-only.
    EXPECT_FALSE(s.Host().Base().Org().BusinessEditable());
  }
  // An explicit login date takes the place of the date derived from the periods.
  o.loginDate = "2020-03-05";
  {
    kp::ModuleSession s(o, kCheckRight, db::Access::Write);
    EXPECT_EQ(LoginOf(s), "001 2 2020-03-05");
    EXPECT_TRUE(s.Host().Base().Org().BusinessEditable());
  }
  // Without 001 the right is nobody's; a right the clerk holds logs the clerk in.
  Sql(o, "UPDATE Operator SET blnIsInActive = 1 WHERE strOperatorCode = '001'");
  // The constructor itself must throw; if it returns, FAIL ends the test.
  try {
    kp::ModuleSession s(o, kCheckRight, db::Access::Read);
    FAIL() << "logged in";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no active operator holds right 1611"), std::string::npos) << e.what();
  }
  // Right 10 is also held by 002, so with 001 inactive the search goes on to 002; only the code is
  // compared.
  kp::ModuleSession clerk(o, kClerkRight, db::Access::Read);
  EXPECT_EQ(LoginOf(clerk).substr(0, 4), "002 ");
}

TEST_F(ModuleSessionTest, RefusesAnOperatorWithoutTheRightAndAMissingOrganization) {
  kp::SessionOptions o = Demo();
  // With the operator named, the session checks that operator's right instead of searching for
  // another one, and it refuses with a message naming both.
  o.operatorCode = "002";
  try {
    kp::ModuleSession s(o, kCheckRight, db::Access::Read);
    FAIL() << "logged in";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "operator 002 does not hold right 1611, the right of this command's menu entry");
  }
  // Organization 0 is refused by the module session before any login takes place.
  o.operatorCode.clear();
  o.organizationID = 0;
  EXPECT_THROW(kp::ModuleSession(o, kCheckRight, db::Access::Read), std::runtime_error);
  // A positive ID passes the session's own check, so the error comes from the login as
  // suite::LoginError.
  o.organizationID = 99;  // the login's own refusal
  EXPECT_THROW(kp::ModuleSession(o, kCheckRight, db::Access::Read), suite::LoginError);
}

// TakeSessionOption takes the index by reference and moves it past the value it consumes, so
// values never reach rest. For example, at "--org" i goes from 1 to 2, the loop moves it to 3, and
// "--assets" is returned false and kept.
TEST(SessionOptions, TakesItsOptionsAndLeavesTheOthers) {
  const std::vector<std::string> args = {"db.kpdb", "--org", "3", "--assets", "--operator", "001",
                                         "--date", "2024-02-29", "--answer", "No"};
  kp::SessionOptions o;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!kp::TakeSessionOption(args, i, o)) rest.push_back(args[i]);
  EXPECT_EQ(rest, (std::vector<std::string>{"db.kpdb", "--assets"}));
  EXPECT_EQ(o.organizationID, 3);
  EXPECT_EQ(o.operatorCode, "001");
  EXPECT_EQ(o.loginDate, "2024-02-29");
  // "No" with a capital letter is accepted and becomes ui::vbNo.
  EXPECT_EQ(o.answer, ui::vbNo);

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // An ID must be a whole number above 0, and a number too long to hold is refused with the same
  // message. 2024-02-30 has the right shape but is refused, while the leap day above is accepted,
  // so dates are checked against the calendar.
  const Bad bad[] = {
      {{"--org"}, "--org wants a value"},
      {{"--org", "0"}, "--org wants an organization ID (a whole number above 0), not '0'"},
      {{"--org", "01-01"}, "--org wants an organization ID (a whole number above 0), not '01-01'"},
      {{"--org", "99999999999"}, "--org wants an organization ID (a whole number above 0), not '99999999999'"},
      {{"--date", "2024-02-30"}, "--date wants a date YYYY-MM-DD, not '2024-02-30'"},
      {{"--answer", "maybe"}, "--answer wants yes, no, ok, cancel, retry, ignore or abort, not 'maybe'"},
  };
  for (const Bad& b : bad) {
    // Each case starts at index 0 with fresh options; ADD_FAILURE names the case that was wrongly
    // accepted.
    std::size_t i = 0;
    kp::SessionOptions any;
    try {
      kp::TakeSessionOption(b.args, i, any);
      ADD_FAILURE() << b.message;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), b.message);
    }
  }
}

TEST_F(ModuleSessionTest, MessagesGoToStderrAndQuestionsGetTheAnswerOrFailTheCommand) {
  kp::SessionOptions o = Demo();
  // Every question asked during this session is answered No, and only where the box offers No.
  o.answer = ui::vbNo;
  kp::ModuleSession s(o, kCheckRight, db::Access::Read);

  ::testing::internal::CaptureStderr();
  // A box without a question returns vbOK without waiting. Its text goes to stderr as "kp: title:
  // text", with the line break turned into a space.
  EXPECT_EQ(ui::MsgBox("已完成。\n共 3 项", ui::vbInformation, "决算"), ui::vbOK);
  // Questions are logged with the answer they got, here " -> no".
  EXPECT_EQ(ui::MsgBox("是否继续？", ui::vbYesNo | ui::vbQuestion, "决算"), ui::vbNo);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kp: 决算: 已完成。 共 3 项\nkp: 决算: 是否继续？ -> no\n");
  // Both boxes got an answer, so no refusal is kept and this call returns.
  s.CheckRefusals();

  // A box that does not offer the answer: the command fails, even when the module swallows the error.
  try {
    // OK/Cancel does not offer No, so MsgBox throws a Refusal that names the answers that would
    // do.
    ui::MsgBox("确定删除吗？", ui::vbOKCancel | ui::vbQuestion, "删除");
    FAIL() << "answered";
  } catch (const kp::Refusal& e) {
    EXPECT_EQ(std::string(e.what()), "question not answered (--answer ok/cancel): 删除: 确定删除吗？");
  }
  try {
    // The session keeps the refusal and throws it again here, so a module that catches the first
    // throw still fails the command.
    s.CheckRefusals();
    FAIL() << "no refusal kept";
  } catch (const kp::Refusal& e) {
    EXPECT_EQ(std::string(e.what()), "question not answered (--answer ok/cancel): 删除: 确定删除吗？");
  }
}

// The form name "frmDialog" is the key that OnModal handlers are registered under; the caption is
// what refusal messages quote.
class Dialog : public ui::Form {
 public:
  Dialog() : ui::Form("frmDialog") { SetCaption("对话框"); }
  ui::CommandButton cmdOK{this, "cmdOK"};
};

TEST_F(ModuleSessionTest, AModalWindowGoesToItsHandlerOrFailsTheCommand) {
  kp::ModuleSession s(Demo(), kCheckRight, db::Access::Read);
  Dialog dialog;
  try {
    // With no handler for this form, showing it modally throws, and the form is unloaded.
    dialog.ShowModal();
    FAIL() << "shown";
  } catch (const kp::Refusal& e) {
    EXPECT_EQ(std::string(e.what()), "the window '对话框' needs a user");
  }
  EXPECT_FALSE(dialog.IsLoaded()) << "closed";
  // The refusal from ShowModal was also kept by the session.
  EXPECT_THROW(s.CheckRefusals(), kp::Refusal);

  int shown = 0;
  // The handler runs on each ShowModal of the form, and it unloads the form only on its first
  // call.
  s.OnModal("frmDialog", [&](ui::Form& f) {
    ++shown;
    if (shown == 1) f.UnloadForm();
  });
  dialog.ShowModal();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(dialog.IsLoaded());
  try {
    // ShowModal checks after the handler returns: a form still loaded is a refusal, and the form
    // is unloaded anyway, as the next check shows.
    dialog.ShowModal();  // the handler leaves it open this time
    FAIL() << "left open";
  } catch (const kp::Refusal& e) {
    EXPECT_EQ(std::string(e.what()), "the window '对话框' was left open");
  }
  EXPECT_FALSE(dialog.IsLoaded());
}

}  // namespace
