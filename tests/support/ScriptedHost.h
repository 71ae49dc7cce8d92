// The test host: the reference host (a suite::Session logged into the test database) with thin recording
// decorators over its services, and the scripted modal, menu and message-box services of ui::Scripted.
// Window tests run on the same host as the desktop; the test sets the host up through State and reads
// there what the module asked of it.
//
//   auto db = support::NewTestDatabase();   // organization 1, operator 1, the periods of 2024
//   support::ScriptedHost host(*db);        // logged in as operator 001 into organization 1 on 2024-03-15
//   host.State.AmountDecimals = 3;          // a Setting row; the session rereads it
//   host.Answer(ui::vbNo);                  // or a ui::Scripted's Driver::Answer / ExpectMessage
//   common::Module& m = host.Module();
//
// The database must hold the suite schema; what a login needs and is missing is added (SeedTestHost).
// Message boxes: an answer queued with Answer is used first; otherwise ui's message-box service answers:
// a ui::Scripted of the test, or the host's own when none was installed before the host was made.
// Lists: the session's own list library (suite::ListFactory); what its printer prints goes to State.Printed.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/ModuleState.h"
#include "support/HostState.h"
#include "support/RecordingServices.h"
#include "support/TestDatabase.h"

namespace host {
class MainControl;
}
namespace suite {
struct LoginRequest;
}
namespace ui {
class Form;
class Scripted;
}  // namespace ui

namespace support {

class ScriptedHost {
 public:
  explicit ScriptedHost(sql::Connection& conn);
  ~ScriptedHost();
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  HostState State;
  common::Module& Module() { return module_; }
  // The reference host behind the decorators.
  suite::Session& Session() { return *session_; }

  // Short forms for the common settings and checks.
  void Answer(int button) { State.Answers.push_back(button); }
  void Deny(std::int32_t right) { State.Denied.insert(right); }
  void GrantOnly(std::set<std::int32_t> rights);
  const std::vector<ShownMessage>& Messages() const { return State.Messages; }
  std::string LastMessage() const { return State.Messages.empty() ? "" : State.Messages.back().Text; }
  RecordingMainWindow& MainWindow() { return *mainWindow_; }
  // The command object the host gave a registered window that is loaded (nullptr otherwise).
  host::MainControl* ControlOf(ui::Form& window);

 private:
  using Login = suite::LoginRequest;

  void Relogin(const std::function<void(Login&)>& change);
  std::int64_t Count(const std::string& sql);
  std::string Text(const std::string& sql);
  std::int32_t CurrentOrganization();
  void EnsureOrganization(std::int32_t id, std::int32_t parent);
  void SetLeaf(bool leaf);
  void SetOrganizationList(const std::string& list);
  void SwitchOperator(std::int32_t id);
  void ApplyRights();
  void EnsureYear(int year);
  void MoveInto(int year, int period);
  void WriteSetting(const char* key, const std::string& value);
  void BindSettings();

  sql::Connection& conn_;
  std::unique_ptr<ui::Scripted> ownUi_;  // the ui services when the test installed none
  std::unique_ptr<suite::Session> session_;
  bool businessEditable_ = true;
  bool grantAll_ = true;
  std::shared_ptr<RecordingMainWindow> mainWindow_;
  common::Module module_;
};

}  // namespace support
