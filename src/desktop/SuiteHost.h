// SuiteHost: the suite's desktop application after the login: the session, the main window drawn from
// its MainForm, printing, the please-wait note, and the module loaded into it.
//
//   desktop::SuiteHost host(app);
//   host.Open("demo.kpdb", login);                       // suite::LoginError, std::runtime_error
//   host.LoadModule(modulePath);                         // std::runtime_error
//   host.RunModuleCommand("frmProjectItemList_ShowMe");  // as the user chooses it in the module menu
//   app.Exec();
//
// Open logs in (suite::Session), makes the main window (MainFrame over SuiteShell) and shows it, hands the
// session a PrinterSink (the print dialog, or PDF files when PrintToPdf was asked), the style's scroll-bar
// size (clsEniv) and the please-wait note (clsBaseClass.WaitWindow shows desktop::WaitWindow). 文件 / 退出
// closes the main window. Close (and the destructor) closes the windows while the host is still there,
// then releases the module and the session.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "suite/Session.h"

namespace ui {
class ServicesScope;
}

namespace desktop {

class Application;
class MainFrame;
class PrinterSink;
class SuiteShell;

class SuiteHost {
 public:
  explicit SuiteHost(Application& app);
  ~SuiteHost();
  SuiteHost(const SuiteHost&) = delete;
  SuiteHost& operator=(const SuiteHost&) = delete;

  // Logs in on the database file and shows the main window. A refused login (suite::LoginError) and a
  // file that is no suite database (std::runtime_error with a text for the user) leave nothing open.
  void Open(const std::string& databasePath, const suite::LoginRequest& login);
  bool IsOpen() const { return session_ != nullptr; }
  // Loads the module library (libKpProjectClass.so) and hands it the services.
  void LoadModule(const std::string& libraryPath);
  // Chooses the module menu's entry that calls `member` of ProjectClass, as the user does; false when
  // the menu has no such entry or it is disabled (the operator lacks its right).
  bool RunModuleCommand(std::string_view member);
  // Closes the main window (its child windows first), then releases module and session. Runs once.
  void Close();

  // Print jobs go to PDF files in `folder` instead of the print dialog (a run without a user).
  void PrintToPdf(const std::string& folder);

  suite::Session& Session() const { return *session_; }
  MainFrame& Frame() const { return *frame_; }
  SuiteShell& Shell() const { return *shell_; }
  PrinterSink& Printer() const { return *printer_; }

 private:
  Application& app_;
  std::shared_ptr<PrinterSink> printer_;
  // The printer sink is the module's print preview for documents while the host lives.
  std::unique_ptr<ui::ServicesScope> documents_;
  std::unique_ptr<suite::Session> session_;
  std::unique_ptr<SuiteShell> shell_;
  std::unique_ptr<MainFrame> frame_;
  int waitKey_ = 0;
};

}  // namespace desktop
