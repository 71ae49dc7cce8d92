// A session of the reference host: opens a suite database, logs an operator into an organization for a
// business date, builds the ten service objects, loads the module and wires ProjectClass, and takes it
// all down again on Close.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "suite/ModuleLoader.h"

namespace sql {
class Connection;
}
namespace host {
class ListFactory;
}

namespace suite {

class BaseService;
class BaseClassService;
class BusinessPubService;
class CardService;
class EnvironmentService;
class FilterService;
class ListFactory;
class MainForm;
class PrintSink;
class ReportBookService;
class RightService;
class SysService;
class WindowManager;

struct LoginRequest {
  std::string OperatorCode;         // Operator.strOperatorCode
  std::string Password;             // checked against Operator.strPasswordHash
  std::string OrganizationCode;     // Organization.strOrganizationCode; or
  std::int32_t OrganizationID = 0;  // used when no code is given
  std::string LoginDate;            // the business date "YYYY-MM-DD"; empty = today
  bool ReadOnly = false;            // business data and base cards may not be changed
};

// A login the database refuses; the text is for the user.
class LoginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Session {
 public:
  // Opens the database file (which must exist and hold the suite schema of this version) and logs in.
  // sql::Error for a database that is none of ours, LoginError for a refused login.
  static std::unique_ptr<Session> Open(const std::string& databasePath, const LoginRequest& login);
  // Logs in on a connection already open; the session keeps it.
  static std::unique_ptr<Session> Login(std::unique_ptr<sql::Connection> conn, const LoginRequest& login);
  // Logs in on a connection the caller keeps open for the session's life (it is not closed by the session).
  static std::unique_ptr<Session> Login(sql::Connection& conn, const LoginRequest& login);

  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Releases the module first, then the services and the connection. Runs once; the destructor calls it.
  void Close();
  bool IsOpen() const { return conn_ != nullptr; }

  // Logs the open session in again: another operator, organization, business date or read-only mode, with
  // the same checks as a first login. The service objects stay, so a loaded module keeps its references
  // and sees the new login at once. LoginError when refused; the session then stays as it was.
  void Relogin(const LoginRequest& login);
  // The request of the current login, without its password (the session keeps no password).
  const LoginRequest& CurrentLogin() const { return login_; }
  // Rereads the host's settings (title, unit name, decimals) for the services and the list library, after
  // they were changed in the Setting table.
  void ReloadSettings();

  // Loads the module library by path and creates ProjectClass (through the loader), then hands it the
  // ten services before anything else. A module loaded before is released first. The module's menu entries
  // call it from then on.
  void LoadModule(const std::string& path, const ModuleLoader& loader);
  ModuleInstance* Module() const { return module_.get(); }
  void ReleaseModule();

  // The host's list library for clsBaseClass.Lists: the session installs its own ListFactory at login;
  // a host may replace it.
  void SetListFactory(std::shared_ptr<host::ListFactory> lists);
  // Where print jobs of the list objects go (the command line: HTML files; the desktop: the printer).
  void SetPrintSink(std::shared_ptr<PrintSink> sink);

  sql::Connection& Connection() const { return *conn_; }
  HostServices Services() const;
  suite::BaseService& Base() const { return *base_; }
  suite::BaseClassService& BaseClass() const { return *baseClass_; }
  suite::EnvironmentService& Env() const { return *env_; }
  suite::FilterService& Filter() const { return *filter_; }
  suite::RightService& Rights() const { return *rights_; }
  suite::SysService& Sys() const { return *sys_; }
  suite::WindowManager& Windows() const { return *windows_; }
  suite::ReportBookService& ReportBook() const { return *reportBook_; }
  suite::CardService& Cards() const { return *cards_; }
  suite::BusinessPubService& BusinessPub() const { return *businessPub_; }
  suite::MainForm& Main() const { return *main_; }

 private:
  Session() = default;
  static std::unique_ptr<Session> Start(sql::Connection& conn, const LoginRequest& login);
  void ShowLogin();
  void SyncLists();

  std::unique_ptr<sql::Connection> ownedConn_;  // when the session keeps the connection
  sql::Connection* conn_ = nullptr;
  LoginRequest login_;
  std::shared_ptr<suite::BaseService> base_;
  std::shared_ptr<suite::BaseClassService> baseClass_;
  std::shared_ptr<suite::EnvironmentService> env_;
  std::shared_ptr<suite::WindowManager> windows_;
  std::shared_ptr<suite::MainForm> main_;
  std::shared_ptr<suite::FilterService> filter_;
  std::shared_ptr<suite::RightService> rights_;
  std::shared_ptr<suite::SysService> sys_;
  std::shared_ptr<suite::ReportBookService> reportBook_;
  std::shared_ptr<suite::CardService> cards_;
  std::shared_ptr<suite::BusinessPubService> businessPub_;
  std::shared_ptr<suite::ListFactory> lists_;
  std::unique_ptr<ModuleInstance> module_;
  int moduleCommandKey_ = 0;
};

}  // namespace suite
