// Logging into a database of the earlier schema version upgrades it first, keeping its rows.
#include <gtest/gtest.h>

#include <string>

#include "SuiteFixture.h"
#include "db/Version1File.h"
#include "suite/BaseService.h"

namespace suitetest {
namespace {

// WriteVersion1File writes the demo data in the earlier schema to old. Open raises its KpSchema
// version to kSchemaVersion and keeps the Class2 ids and codes, compared as one concatenated
// string. The upgraded Class2 refuses a NULL id.
TEST(SessionOpen, UpgradesADatabaseOfTheEarlierSchemaVersion) {
  DemoFile file;
  const std::string old = file.Path() + ".v1";
  dbtest::WriteVersion1File(file.Path(), old);
  dbtest::SqliteDb source(file.Path());
  const std::string classes = "SELECT group_concat(lngClassID || strClassCode, ',') FROM Class2";
  ASSERT_FALSE(source.Value(classes).empty());

  auto session = suite::Session::Open(old, Admin());
  EXPECT_EQ(session->Connection().OpenResultset("SELECT intVersion FROM KpSchema").Get(0).AsInt(),
            db::kSchemaVersion);
  EXPECT_EQ(session->Base().Organization().OrganizationID(), 1);
  session->Close();
  dbtest::SqliteDb upgraded(old);
  EXPECT_EQ(upgraded.Value(classes), source.Value(classes));
  EXPECT_FALSE(upgraded.TryExec("INSERT INTO Class2 (lngClassID) VALUES (NULL)"));
}

}  // namespace
}  // namespace suitetest
