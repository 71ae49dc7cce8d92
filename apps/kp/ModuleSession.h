// ModuleSession: the module's own code on a headless session of the reference host, for kp's batch
// commands. It opens the suite database, logs an operator into an organization as the host does,
// creates ProjectClass and hands it the session's ten services, and installs ui services that suit a
// program without a screen: a message box is written to stderr, a question gets the button of --answer
// (or fails the command), a modal window goes to the handler the command registered for it (or fails
// the command), and a pop-up menu is dismissed.
//
//   kp::SessionOptions options;                       // filled by TakeSessionOption from the arguments
//   kp::ModuleSession session(options, 1611, db::Access::Read);
//   items::AssetCheckRows(session.Module());          // the module's routines, on the login's rights
//   session.Project().frmProjectStandard_ShowMe();    // or its windows, through ProjectClass
//   session.CheckRefusals();                          // before the command reports success
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace common {
struct Module;
}
namespace db {
enum class Access;
}
namespace facade {
class ProjectClass;
}
namespace suite {
class Session;
}
namespace ui {
class Form;
}

namespace kp {

// The options every batch command takes besides its own (see kSessionUsage).
struct SessionOptions {
  std::string database;             // the suite database file (the command's first plain argument)
  std::int32_t organizationID = 0;  // --org N: Organization.lngOrganizationID; required
  std::string operatorCode;         // --operator CODE; empty: the first active operator holding the right
  std::string loginDate;            // --date YYYY-MM-DD; empty: today, kept within the database's periods
  int answer = 0;                   // --answer BUTTON: what every question gets (ui::vbYes ...); 0: none
};

// The usage lines of the session options, for the commands' usage texts.
extern const char* const kSessionUsage;

// When args[i] is a session option, stores it (taking its value, args[i + 1], and moving i past it) and
// answers true; false for any other argument. std::runtime_error for a missing or wrong value.
bool TakeSessionOption(const std::vector<std::string>& args, std::size_t& i, SessionOptions& options);

// A question no --answer answered, or a window that needs a user: the command fails on it.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ModuleSession {
 public:
  // Opens the database (for reading only with db::Access::Read), logs in (the operator's password from
  // the environment variable KP_PASSWORD, empty when unset) and loads the module. The operator must hold
  // `right`, the host right of the menu entry the command stands for; without --operator the first
  // active operator by code that holds it logs in. std::runtime_error (sql::Error, suite::LoginError)
  // with a one-line reason when any of it fails.
  ModuleSession(const SessionOptions& options, std::int32_t right, db::Access access);
  ~ModuleSession();
  ModuleSession(const ModuleSession&) = delete;
  ModuleSession& operator=(const ModuleSession&) = delete;

  suite::Session& Host() const { return *session_; }
  facade::ProjectClass& Project() const { return *project_; }
  // The module state the windows and the shared routines read.
  common::Module& Module() const;

  // A window the module shows modally while the command runs is handed to the handler registered for
  // its name, which must close it (a handler that leaves it open fails the command). A modal window
  // without a handler is closed and fails the command.
  void OnModal(std::string formName, std::function<void(ui::Form&)> handler);

  // Throws the first Refusal of the run. The module ignores errors in many of its steps, so a refusal
  // thrown inside one may have been swallowed: a command calls this before it reports success.
  void CheckRefusals() const;

 private:
  class Services;
  std::unique_ptr<Services> services_;  // declared first: the ui services outlive the module and the host
  std::unique_ptr<suite::Session> session_;
  std::unique_ptr<facade::ProjectClass> project_;
};

}  // namespace kp
