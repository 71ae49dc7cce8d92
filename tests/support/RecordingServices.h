// The test host's services: thin decorators over the services of a suite::Session. Each passes the
// module's call on to the reference host's service and notes it in the HostState, so a test sees what
// the module asked; where the state holds a scripted answer (see HostState.h) that answer is given
// instead of the host's. The services of the session are looked up at every call: a new login replaces
// the organization, operator and period behind them.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "host/MainWindow.h"

namespace common {
struct Module;
}
namespace suite {
class MainForm;
class Session;
class frmMain;
}  // namespace suite

namespace support {

struct HostState;

// The host's main window (suite::MainForm), noting the activations and tool-bar updates the module asks.
class RecordingMainWindow : public host::MainWindow {
 public:
  explicit RecordingMainWindow(suite::Session& session) : session_(session) {}

  ui::Form& Form() override;
  void ChildActive(host::WindowHandle window) override;
  ui::Form* ActiveForm() override;
  void SetActiveForm(ui::Form& window) override;
  void SetToolBar() override;
  void SetEditUnEnabled() override;
  bool gblnShowMod() override;
  void SetgblnShowMod(bool v) override;
  void SetToolButtonEnabled(std::string_view key, bool enabled) override;

  ui::Menu& mnuEditEdit() override;
  ui::Menu& mnuEditNew() override;
  ui::Menu& mnuEditDel() override;
  ui::Menu& mnuEditInActive() override;
  ui::Menu& mnuEditShowAll() override;
  ui::Menu& mnuEditUse() override;
  ui::Menu& mnuEditFilter() override;
  ui::Menu& mnuEditColumn() override;
  ui::Menu& mnuEditBar2() override;
  ui::Menu& mnuFilePrint() override;
  ui::Menu& mnuFilePrintSetup() override;
  ui::Menu& mnuToolRefresh() override;
  ui::Menu& mnuListEdit() override;
  ui::MenuArray& mnuListEditMenu() override;
  ui::Menu& mnuListReport() override;
  ui::MenuArray& mnuListReportMenu() override;

  // The host's main window form with its menus, and its tool bar.
  suite::frmMain& MainForm();
  suite::MainForm& Host();

  std::vector<host::WindowHandle> ChildActivated;
  int ToolBarSets = 0;
  int EditUnEnabledCalls = 0;

 private:
  suite::MainForm& Real();
  suite::Session& session_;
};

// Puts the session's services behind the recording decorators into module: its ten host services, with
// mainWindow as MainForm. The business-only closing reads businessEditable at every call.
void InstallRecordingServices(common::Module& module, HostState& state, suite::Session& session,
                              const bool& businessEditable, std::shared_ptr<RecordingMainWindow> mainWindow);

}  // namespace support
