// A Grid on a window takes its decimals, scroll bars and list settings from the module's host.
#include <gtest/gtest.h>

#include "grid/ModuleGridHost.h"
#include "host/ListSet.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"

TEST(ModuleGridHost, AnswersFromTheModulesHost) {
  auto db = support::NewTestDatabase();
  support::ScriptedHost host(*db);
  host.State.AmountDecimals = 3;
  host.State.NumberDecimals = 1;
  grid::ModuleGridHost gh(host.Module());
  EXPECT_EQ(gh.AmountDecimals(), 3);
  EXPECT_EQ(gh.NumberDecimals(), 1);
  EXPECT_GT(gh.ScrollBarWidth(), 0);
  EXPECT_DOUBLE_EQ(gh.TextToDouble("1,234.5"), 1234.5);
  auto listSet = gh.NewListSet();
  ASSERT_NE(listSet, nullptr);
  listSet->SetListID(999999999);
  listSet->SetFieldCount(4);
  EXPECT_EQ(listSet->FieldCount(), 4);
}
