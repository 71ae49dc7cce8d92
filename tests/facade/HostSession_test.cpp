// The reference host as the suite runs it: log in on a demo database, load the module library by path,
// hand it the ten services and call every member through the late-bound dispatch.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "facade/KpProjectClass.h"
#include "facade/Members.h"
#include "sql/Connection.h"
#include "suite/ProjectModule.h"
#include "suite/Session.h"
#include "support/DemoFile.h"
#include "ui/Scripted.h"

namespace {

namespace fs = std::filesystem;

class HostSession : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::path(::testing::TempDir()) /
             ("host_session_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              ".kpdb"))
                .string();
    fs::remove(path_);
    support::CreateDemoFile(path_);
    suite::LoginRequest login;
    login.OperatorCode = "001";
    login.OrganizationID = 2;
    session_ = suite::Session::Open(path_, login);
  }
  void TearDown() override {
    session_.reset();
    fs::remove(path_);
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
  }

  std::string path_;
  std::unique_ptr<suite::Session> session_;
};

// A value for a required parameter: zero IDs and empty texts open nothing harmful.
facade::Variant Argument(const facade::ParamInfo& p) {
  switch (p.Type) {
    case facade::ParamType::Integer: return facade::Variant(std::int16_t(0));
    case facade::ParamType::String: return facade::Variant("");
    default: return facade::Variant(std::int32_t(0));
  }
}

}  // namespace

TEST_F(HostSession, LoadsTheModuleByPathAndCallsEveryMember) {
  session_->LoadModule(KP_PROJECTCLASS_PATH, suite::ProjectClassLoader());
  facade::_ProjectClass* project = suite::ProjectClassOf(session_->Module());
  ASSERT_NE(project, nullptr);

  // The library answers the member table: every name to its dispatch identifier.
  for (const facade::MemberInfo& m : facade::MemberTable) {
    EXPECT_EQ(project->GetIDOfName(m.Name), m.Id) << m.Name;
  }

  // Modal windows that open are closed again by the scripted modal service; an error a member passes on
  // is the member's own answer, never a crash.
  ui::Scripted scripted;
  int called = 0;
  for (const facade::MemberInfo& m : facade::MemberTable) {
    if (m.Index < 10) continue;  // the ten services, set by the session
    std::vector<facade::Variant> args;
    for (const facade::ParamInfo& p : m.Params) {
      if (!p.Optional) args.push_back(Argument(p));
    }
    try {
      project->Invoke(m.Id, std::span<facade::Variant>(args));
    } catch (const std::exception&) {
    }
    ++called;
  }
  EXPECT_EQ(called, 31);
  session_->ReleaseModule();
  EXPECT_EQ(session_->Module(), nullptr);
}

TEST_F(HostSession, AMissingLibraryIsAClearError) {
  try {
    session_->LoadModule("/nonexistent/libKpProjectClass.so", suite::ProjectClassLoader());
    FAIL() << "loaded a missing library";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/libKpProjectClass.so"), std::string::npos);
  }
  EXPECT_EQ(session_->Module(), nullptr);
}
