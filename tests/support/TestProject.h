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
  explicit TestProject(ScriptedHost& host) : project_(std::make_unique<facade::ProjectClass>()) {
    const common::Module& m = host.Module();
    project_->MainForm(m.MainForm);
    project_->clsBase(m.clsBase);
    project_->clsBaseClass(m.clsBaseClass);
    project_->clsEniv(m.clsEniv);
    project_->clsFilter(m.clsFilter);
    project_->clsRight(m.clsRight);
    project_->clsSys(m.clsSys);
    project_->clsReportBook(m.clsReportBook);
    project_->clsCard(m.clsCard);
    project_->clsBusinessPub(m.clsBusinessPub);
  }

  facade::ProjectClass* operator->() { return project_.get(); }
  facade::ProjectClass& operator*() { return *project_; }
  // The module state the windows of this ProjectClass read.
  common::Module& Module() { return project_->Module(); }

 private:
  std::unique_ptr<facade::ProjectClass> project_;
};

}  // namespace support
