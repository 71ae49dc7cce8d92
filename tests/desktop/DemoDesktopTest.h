// A desktop test on a fresh demo database in its own folder, with the reference host ready to log in
// (operator 001) and to load the module library; prints go to PDF files in the folder.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "DesktopTest.h"
#include "desktop/SuiteHost.h"
#include "suite/Session.h"
#include "support/DemoFile.h"

namespace desktoptest {

class DemoDesktopTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("demo_desktop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    db_ = (dir_ / "demo.kpdb").string();
    support::CreateDemoFile(db_);
    host_ = std::make_unique<desktop::SuiteHost>(App());
    host_->PrintToPdf((dir_ / "prints").string());
  }
  void TearDown() override {
    host_.reset();
    DesktopTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // Logs operator 001 into the organization and loads the module library.
  void Login(const std::string& org = "01-01") {
    suite::LoginRequest login;
    login.OperatorCode = "001";
    login.OrganizationCode = org;
    host_->Open(db_, login);
    host_->LoadModule(KP_PROJECTCLASS_PATH);
  }

  std::filesystem::path dir_;
  std::string db_;
  std::unique_ptr<desktop::SuiteHost> host_;
};

}  // namespace desktoptest
