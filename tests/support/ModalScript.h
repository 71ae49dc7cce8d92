// Runs a modal dialog with a script, as a user would work it. The dialog ignores errors while it is
// shown, so a failing step of the script is kept and reported here; the script must close the dialog.
//
//   support::RunModal(scripted, "frmProjectStandard", [&](ui::Driver& d) { d.Click("cmdOkCancel", 1); },
//                     [&] { EXPECT_FALSE(project->frmProjectStandard_ShowMe()); });
#pragma once
#include <functional>
#include <string>

namespace ui {
class Driver;
class Scripted;
}  // namespace ui

namespace support {

// Installs script for the dialog named form, runs show (which opens it), then checks that the script ran
// to its end without an error and that no form of that name is left open.
void RunModal(ui::Scripted& scripted, const std::string& form, std::function<void(ui::Driver&)> script,
              const std::function<void()>& show);

}  // namespace support
