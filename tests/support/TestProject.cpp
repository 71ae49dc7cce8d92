#include "support/TestProject.h"

namespace support {

TestProject::TestProject(ScriptedHost& host) : project_(std::make_unique<facade::ProjectClass>()) {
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

}  // namespace support
