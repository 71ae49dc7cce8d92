// The module as a host drives it, on the test host: a ProjectClass whose ten properties are the test
// host's services (the reference host's, through the recording decorators). Window tests open windows
// through its members.
//
//   auto db = support::NewTestDatabase();
//   support::ScriptedHost host(*db);
//   support::TestProject project(host);
//   project->frmProjectStandard_ShowMe();
#pragma once
#include <memory>

#include "facade/ProjectClass.h"
#include "support/ScriptedHost.h"

namespace support {

class TestProject {
 public:
  explicit TestProject(ScriptedHost& host);

  facade::ProjectClass* operator->() { return project_.get(); }
  facade::ProjectClass& operator*() { return *project_; }
  // The module state the windows of this ProjectClass read.
  common::Module& Module() { return project_->Module(); }

 private:
  std::unique_ptr<facade::ProjectClass> project_;
};

}  // namespace support
