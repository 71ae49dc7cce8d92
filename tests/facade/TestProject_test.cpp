#include <gtest/gtest.h>

#include "support/TestDatabase.h"
#include "support/TestProject.h"

TEST(TestProject, WiresTheScriptedHostIntoProjectClass) {
  auto db = support::NewTestDatabase();
  support::ScriptedHost host(*db);
  support::TestProject project(host);
  EXPECT_EQ(project.Module().clsBase, host.Module().clsBase);
  EXPECT_EQ(project.Module().MainForm, host.Module().MainForm);
  EXPECT_EQ(project.Module().Self, &*project);
  project->frmProjectItemPropertiy_ShowMe(0);  // opens nothing
}
