// A demo database in a temporary file (year 2024: a head office 01 with the branches 01-01 and 01-02,
// operators 001 with every right and 002 with a few), a session logged into it, and scripted ui services.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "db/Demo.h"
#include "db/Schema.h"
#include "db/SuiteDatabase.h"
#include "sql/Connection.h"
#include "suite/Session.h"
#include "ui/Scripted.h"

namespace suitetest {

// The demo database made once per test program; each DemoFile is a copy of it.
class DemoTemplate {
 public:
  static const std::string& Path() {
    static DemoTemplate t;
    return t.path_;
  }
  ~DemoTemplate() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  DemoTemplate() {
    dir_ = std::filesystem::temp_directory_path() / ("kp_suite_template_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "demo.db").string();
    db::DemoOptions options;
    options.year = 2024;
    db::CreateSuiteDatabase(path_, [&](sql::Connection& conn) { db::CreateDemo(conn, options); });
  }
  std::filesystem::path dir_;
  std::string path_;
};

// A fresh demo database file, removed with the object.
class DemoFile {
 public:
  DemoFile() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kp_suite_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "suite.db").string();
    std::filesystem::copy_file(DemoTemplate::Path(), path_);
  }
  ~DemoFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  DemoFile(const DemoFile&) = delete;
  DemoFile& operator=(const DemoFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

inline suite::LoginRequest Admin(std::string organization = "01", std::string date = "2024-06-15") {
  suite::LoginRequest r;
  r.OperatorCode = "001";
  r.OrganizationCode = std::move(organization);
  r.LoginDate = std::move(date);
  return r;
}

class SuiteTest : public ::testing::Test {
 protected:
  void SetUp() override { session = suite::Session::Open(file.Path(), Admin()); }
  void Relogin(const suite::LoginRequest& login) {
    session.reset();
    session = suite::Session::Open(file.Path(), login);
  }
  sql::Connection& Conn() { return session->Connection(); }
  // The first column of the first row as text ("" when none).
  std::string Value(const std::string& sql) {
    sql::Resultset rs = Conn().OpenResultset(sql);
    return rs.Eof() ? std::string() : rs.Get(0).AsText();
  }
  int64_t Count(const std::string& sql) {
    sql::Resultset rs = Conn().OpenResultset(sql);
    return rs.Eof() ? 0 : rs.Get(0).AsInt();
  }

  ui::Scripted ui;  // before the session: forms made during the test use these services
  DemoFile file;
  std::unique_ptr<suite::Session> session;
};

}  // namespace suitetest
