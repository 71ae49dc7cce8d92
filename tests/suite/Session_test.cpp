// Logging in builds the ten services over the demo database; refused logins say why; the module is
// created, wired before anything else, driven from the module menu and released first on close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SuiteFixture.h"
#include "base/Text.h"
#include "host/Host.h"
#include "sql/Error.h"
#include "suite/BaseClassService.h"
#include "suite/BaseService.h"
#include "suite/HostSettings.h"
#include "suite/MainForm.h"
#include "suite/Password.h"
#include "suite/SharedLibrary.h"
#include "suite/WindowManager.h"

namespace suitetest {
namespace {

using SessionTest = SuiteTest;

// HostServices carries ten pointers, MainForm included, and login fills every one of them. The
// base service answers from the demo data and shares the session's connection and window manager.
TEST_F(SessionTest, LoginBuildsTheServices) {
  suite::HostServices s = session->Services();
  ASSERT_TRUE(s.MainForm && s.clsBase && s.clsBaseClass && s.clsEniv && s.clsFilter && s.clsRight &&
              s.clsSys && s.clsReportBook && s.clsCard && s.clsBusinessPub);
  host::BaseService& base = *s.clsBase;
  EXPECT_EQ(base.Organization().OrganizationID(), 1);
  EXPECT_EQ(base.Operator().OperatorID(), 1);
  EXPECT_EQ(base.Operator().OperatorName(), "系统管理员");
  EXPECT_EQ(base.Period().LoginDate(), "2024-06-15");
  EXPECT_EQ(base.UnitName(), "华建实业集团总部");
  EXPECT_EQ(base.AppTitle(), "财务管理系统");
  EXPECT_EQ(base.AmountDecimals(), 2);
  EXPECT_EQ(base.NumberDecimals(), 2);
  EXPECT_TRUE(base.Organization().BusinessEditable());
  EXPECT_EQ(&base.Connection(), &session->Connection());
  EXPECT_EQ(s.clsEniv->ScrollBarHeight(), 255);
  // The addresses are compared, so the sys service must hand out the session's own window manager.
  EXPECT_EQ(&s.clsSys->WindowManager(), static_cast<host::WindowManager*>(&session->Windows()));
  EXPECT_NE(session->Main().Form().Caption().find("系统管理员"), std::string::npos);
}

TEST_F(SessionTest, SettingsOfTheOrganizationWinOverTheCommonOnes) {
  // The last argument is the organization id, with 0 for the common value.
  suite::WriteHostSetting(Conn(), suite::kAppTitleKey, "华建财务", 0);
  suite::WriteHostSetting(Conn(), suite::kUnitNameKey, "华建集团", 0);
  suite::WriteHostSetting(Conn(), suite::kUnitNameKey, "华建集团总部", 1);
  suite::WriteHostSetting(Conn(), suite::kAmountDecimalsKey, "3", 1);
  suite::WriteHostSetting(Conn(), suite::kNumberDecimalsKey, "x", 1);  // unreadable: the default
  // An organization's own value wins over the common one. The unreadable number falls back to the
  // default of 2.
  Relogin(Admin());
  EXPECT_EQ(session->Base().AppTitle(), "华建财务");
  EXPECT_EQ(session->Base().UnitName(), "华建集团总部");
  EXPECT_EQ(session->Base().AmountDecimals(), 3);
  EXPECT_EQ(session->Base().NumberDecimals(), 2);
  // Branch 01-01 has no values of its own, so it gets the common unit name and the default
  // decimals.
  Relogin(Admin("01-01"));
  EXPECT_EQ(session->Base().UnitName(), "华建集团");
  EXPECT_EQ(session->Base().AmountDecimals(), 2);
}

TEST_F(SessionTest, RefusedLoginsSayWhy) {
  Conn().Execute("UPDATE Operator SET strPasswordHash = " + base::Quote(suite::HashPassword("秘密")) +
                 " WHERE strOperatorCode = '002'");
  Conn().Execute(
      "INSERT INTO Operator (lngOperatorID, strOperatorCode, strOperatorName, blnIsInActive) "
      "VALUES (9, '009', '离职人员', 1)");
  // The fixture's session is dropped so that each case opens the file by itself.
  session.reset();
  struct Case {
    std::string op, password, org, date, message;
  } cases[] = {
      {"777", "", "01", "2024-06-15", "操作员“777”不存在。"},
      {"", "", "01", "2024-06-15", "操作员“”不存在。"},
      {"009", "", "01", "2024-06-15", "操作员“009”已停用，不能登录。"},
      {"002", "wrong", "01", "2024-06-15", "密码不正确。"},
      {"002", "", "01", "2024-06-15", "密码不正确。"},
      {"001", "", "09", "2024-06-15", "单位“09”不存在。"},
      {"001", "", "01", "2024-13-01", "登录日期“2024-13-01”不是正确的日期（YYYY-MM-DD）。"},
      {"001", "", "01", "2025-01-02", "登录日期“2025-01-02”不在会计期间内（2024-01-01 至 2024-12-31）。"},
      {"001' Or '1'='1", "", "01", "2024-06-15", "操作员“001' Or '1'='1”不存在。"},
  };
  // Each case changes one field of the login and expects a LoginError with the exact message.
  // Operator 002 has a hash, so an empty password is wrong too. The code containing quotes is
  // looked up as a plain code and reported as unknown.
  for (const Case& c : cases) {
    suite::LoginRequest r;
    r.OperatorCode = c.op;
    r.Password = c.password;
    r.OrganizationCode = c.org;
    r.LoginDate = c.date;
    try {
      suite::Session::Open(file.Path(), r);
      ADD_FAILURE() << "login of " << c.op << " was accepted";
    } catch (const suite::LoginError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // After the refusals, the right password for 002 still opens a session.
  suite::LoginRequest ok = Admin();
  ok.OperatorCode = "002";
  ok.Password = "秘密";
  EXPECT_NO_THROW(suite::Session::Open(file.Path(), ok));
}

TEST_F(SessionTest, ReadOnlyLoginMayNotChangeData) {
  suite::LoginRequest r = Admin();
  // A read-only login turns off both business editing and base-data editing.
  r.ReadOnly = true;
  Relogin(r);
  EXPECT_FALSE(session->Base().Organization().BusinessEditable());
  EXPECT_FALSE(session->Base().Organization().BaseDataEditable());
}

// A new login keeps the service objects (a loaded module holds them) and changes what they answer.
TEST_F(SessionTest, ReloginKeepsTheServicesAndChangesTheirAnswers) {
  // A copy of the pointers, so that their identity can be compared after the relogin.
  suite::HostServices before = session->Services();
  suite::LoginRequest clerk = Admin("01-01", "2024-02-10");
  clerk.OperatorCode = "002";
  // The same objects now answer for organization 2, period 2 and the clerk's rights; the menu and
  // the main caption follow.
  session->Relogin(clerk);
  suite::HostServices after = session->Services();
  EXPECT_EQ(after.clsBase, before.clsBase);
  EXPECT_EQ(after.clsRight, before.clsRight);
  EXPECT_EQ(after.clsBaseClass, before.clsBaseClass);
  host::BaseService& base = *after.clsBase;
  EXPECT_EQ(base.Organization().OrganizationID(), 2);
  EXPECT_EQ(base.UnitName(), "华建实业集团第一分公司");
  EXPECT_EQ(base.Operator().OperatorName(), "张会计");
  EXPECT_EQ(base.Period().CurrentPeriod(), 2);
  EXPECT_TRUE(after.clsRight->HasRight(1600, 0));
  EXPECT_FALSE(after.clsRight->HasRight(1613, 0));  // the clerk's rights, not the administrator's
  EXPECT_FALSE(session->Main().FindModuleEntry("frmFinal_Final")->Item->Enabled());
  EXPECT_NE(session->Main().Form().Caption().find("张会计"), std::string::npos);
  EXPECT_EQ(session->CurrentLogin().OperatorCode, "002");

  // A refused login leaves the session as it was.
  suite::LoginRequest wrong = Admin("09");
  // A refused relogin throws and keeps the organization and the current login of the earlier
  // login.
  EXPECT_THROW(session->Relogin(wrong), suite::LoginError);
  EXPECT_EQ(base.Organization().OrganizationID(), 2);
  EXPECT_EQ(session->CurrentLogin().OperatorCode, "002");
}

TEST_F(SessionTest, ChangedSettingsAreReread) {
  // Settings are read at login and kept: the new value shows only after ReloadSettings.
  suite::WriteHostSetting(Conn(), suite::kAmountDecimalsKey, "4", 0);
  EXPECT_EQ(session->Base().AmountDecimals(), 2);
  session->ReloadSettings();
  EXPECT_EQ(session->Base().AmountDecimals(), 4);
}

TEST(SessionLogin, OnABorrowedConnectionLeavesItOpen) {
  DemoFile file;
  auto conn = db::OpenSuiteDatabase(file.Path(), db::Access::Write);
  // Login works on the caller's connection as it is. Close ends the session, but the connection
  // still answers, and the demo data has two operators.
  auto session = suite::Session::Login(*conn, Admin());
  EXPECT_EQ(&session->Connection(), conn.get());
  session->Close();
  EXPECT_FALSE(session->IsOpen());
  EXPECT_EQ(conn->OpenResultset("SELECT COUNT(*) FROM Operator").Get(0).AsInt(), 2);
}

TEST(SessionOpen, RefusesAFileThatIsNoSuiteDatabase) {
  DemoFile file;
  {
    auto conn = sql::Connection::OpenSQLite(file.Path());
    conn->ExecuteNative("DROP TABLE KpSchema");
  }
  EXPECT_THROW(suite::Session::Open(file.Path(), Admin()), sql::Error);
  EXPECT_THROW(suite::Session::Open(file.Path() + ".missing", Admin()), sql::Error);
}

// A stand-in for the module: records what the host did to it, and checks in its destructor that the
// services are still there when it is released.
struct Recording {
  // In order: the SetServices note, then each member name the menu invoked.
  std::vector<std::string> calls;
  // Set by FakeModule's destructor.
  bool servicesAliveAtRelease = false;
  // Counts destructor runs, so a double release shows.
  int released = 0;
};

class FakeModule : public suite::ModuleInstance {
 public:
  explicit FakeModule(Recording& r) : r_(r) {}
  // Reads the organization through the stored clsBase, which gives true only if the services still
  // answer while the module is destroyed.
  ~FakeModule() override {
    r_.servicesAliveAtRelease = services_.clsBase && services_.clsBase->Organization().OrganizationID() == 1;
    ++r_.released;
  }
  // Records whether all ten pointers arrived.
  void SetServices(const suite::HostServices& s) override {
    services_ = s;
    bool all = s.MainForm && s.clsBase && s.clsBaseClass && s.clsEniv && s.clsFilter && s.clsRight &&
               s.clsSys && s.clsReportBook && s.clsCard && s.clsBusinessPub;
    r_.calls.push_back(all ? "SetServices(all ten)" : "SetServices(incomplete)");
  }
  // Records the member name the chosen menu entry passes.
  void Invoke(std::string_view member) override { r_.calls.push_back(std::string(member)); }

 private:
  Recording& r_;
  suite::HostServices services_;
};

TEST_F(SessionTest, TheModuleIsWiredFirstDrivenFromTheMenuAndReleasedFirst) {
  Recording rec;
  std::string loadedPath;
  // LoadModule hands the path to the loader, then calls SetServices before anything else.
  session->LoadModule("/opt/kp/libKpProjectClass.so", [&](const std::string& path) {
    loadedPath = path;
    return std::make_unique<FakeModule>(rec);
  });
  EXPECT_EQ(loadedPath, "/opt/kp/libKpProjectClass.so");
  ASSERT_EQ(rec.calls, std::vector<std::string>{"SetServices(all ten)"});

  suite::ModuleMenuEntry* entry = session->Main().FindModuleEntry("frmListJobItem_Show");
  ASSERT_NE(entry, nullptr);
  // Choosing the entry invokes the module member of the same name.
  EXPECT_TRUE(entry->Item->Choose());
  EXPECT_EQ(rec.calls.back(), "frmListJobItem_Show");

  // Close destroys the module once, before the services go, and leaves the session closed.
  session->Close();
  EXPECT_EQ(rec.released, 1);
  EXPECT_TRUE(rec.servicesAliveAtRelease);
  EXPECT_FALSE(session->IsOpen());
}

TEST_F(SessionTest, AnOldPasswordHashIsRewrittenAtTheNextLogin) {
  // "秘密" in the earlier form (PBKDF2-HMAC-SHA256, 1000 rounds).
  const std::string old =
      "pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$"
      "99fbf138cc58dd6059fdd0704e22737063cfbbf510e012043bfb611d490df000";
  // Operator 002 gets a hash in the earlier form.
  Conn().Execute("UPDATE Operator SET strPasswordHash = " + base::Quote(old) +
                 " WHERE strOperatorCode = '002'");
  const std::string stored = "SELECT strPasswordHash FROM Operator WHERE strOperatorCode = '002'";
  suite::LoginRequest clerk = Admin();
  clerk.OperatorCode = "002";
  clerk.Password = "秘密!";
  // The refused login leaves the stored hash as it was; a fresh administrator session is opened
  // only to read it.
  EXPECT_THROW(Relogin(clerk), suite::LoginError);
  session = suite::Session::Open(file.Path(), Admin());
  EXPECT_EQ(Value(stored), old);  // a refused login changes nothing

  clerk.Password = "秘密";
  // A successful login replaces the hash with one beginning "$argon2id$" that checks against the
  // same password.
  Relogin(clerk);
  const std::string rewritten = Value(stored);
  EXPECT_EQ(rewritten.rfind("$argon2id$", 0), 0u) << rewritten;
  EXPECT_TRUE(suite::CheckPassword("秘密", rewritten));
  Relogin(clerk);
  EXPECT_EQ(Value(stored), rewritten);  // the new form stays as it is
  clerk.Password = "秘密!";
  // The wrong password is still refused against the new form.
  EXPECT_THROW(Relogin(clerk), suite::LoginError);
}

TEST_F(SessionTest, ALoaderThatFailsLeavesNoModule) {
  // The loader throws at the SharedLibrary constructor for the missing path; LoadModule lets the
  // runtime_error through and Module() stays null.
  EXPECT_THROW(session->LoadModule("/nowhere/lib.so",
                                   [](const std::string& path) -> std::unique_ptr<suite::ModuleInstance> {
                                     suite::SharedLibrary lib(path);
                                     return nullptr;
                                   }),
               std::runtime_error);
  EXPECT_EQ(session->Module(), nullptr);
}

TEST(SharedLibrary, OpensALibraryAndFindsItsSymbols) {
  suite::SharedLibrary lib("libm.so.6");
  // Symbol returns the address of the named symbol, and null for a name the library lacks.
  auto cosine = reinterpret_cast<double (*)(double)>(lib.Symbol("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(lib.Symbol("no_such_symbol_here"), nullptr);
}

TEST_F(SessionTest, ModuleMenuFollowsTheOperatorsRights) {
  suite::LoginRequest clerk = Admin();
  clerk.OperatorCode = "002";
  Relogin(clerk);
  suite::MainForm& main = session->Main();
  // Each entry is enabled according to the clerk's right for it.
  EXPECT_TRUE(main.FindModuleEntry("frmListJobItem_Show")->Item->Enabled());  // 1600
  EXPECT_FALSE(main.FindModuleEntry("frmFinal_Final")->Item->Enabled());      // 1613
  EXPECT_FALSE(main.FindModuleEntry("frmProjectItemList_ShowMe")->Item->Enabled());
}

TEST(Password, HashesAreSaltedAndChecked) {
  // Each hash is salted, so two hashes of one password differ yet both check; a one-letter change
  // fails.
  std::string a = suite::HashPassword("pa$$word"), b = suite::HashPassword("pa$$word");
  EXPECT_NE(a, b);
  EXPECT_TRUE(suite::CheckPassword("pa$$word", a));
  EXPECT_FALSE(suite::CheckPassword("pa$$wore", a));
  EXPECT_TRUE(suite::CheckPassword("anything", " "));
  EXPECT_FALSE(suite::CheckPassword("x", "plain-text-password"));
}

}  // namespace
}  // namespace suitetest
