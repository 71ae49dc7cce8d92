// IDs from the TableID table: above every key in the table, seeded when missing, taken back with a
// rolled-back module transaction, and never handed out twice, also to two processes on one file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "SuiteFixture.h"
#include "suite/BaseService.h"
#include "suite/TableIds.h"

namespace suitetest {
namespace {

using NewIDTest = SuiteTest;

TEST_F(NewIDTest, FollowsTheLargestKeyAndCounts) {
  const int64_t largest = Count("SELECT MAX(lngProjFinalFixedID) FROM ProjFinalFixed");
  int32_t a = 0, b = 0;
  ASSERT_TRUE(session->Base().NewID("ProjFinalFixed", a));
  ASSERT_TRUE(session->Base().NewID("projfinalfixed", b));  // the catalogue's spelling is used
  EXPECT_EQ(a, largest + 1);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(Value("SELECT lngLastID FROM TableID WHERE strTableName = 'ProjFinalFixed'"), std::to_string(b));
}

TEST_F(NewIDTest, SeedsAMissingRowAndSkipsKeysWrittenWithoutIt) {
  Conn().Execute("DELETE FROM TableID WHERE strTableName = 'Project'");
  const int64_t largest = Count("SELECT MAX(lngProjectID) FROM Project");
  int32_t id = 0;
  ASSERT_TRUE(session->Base().NewID("Project", id));
  EXPECT_EQ(id, largest + 1);
  // A row written with a key of its own: the next ID lies above it.
  Conn().Execute(
      "INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, "
      "blnIsInActive, blnIsDetail, intLevel) VALUES (500, '99', 'x', 1, 0, 1, 1)");
  ASSERT_TRUE(session->Base().NewID("Project", id));
  EXPECT_EQ(id, 501);
  // Tables whose ID is not their catalogue key, and tables the schema does not know.
  ASSERT_TRUE(session->Base().NewID("RatifyField", id));
  EXPECT_GT(id, 0);
  int32_t first = 0, second = 0;
  ASSERT_TRUE(session->Base().NewID("SomethingElse", first));
  ASSERT_TRUE(session->Base().NewID("SomethingElse", second));
  EXPECT_EQ(second, first + 1);
}

TEST_F(NewIDTest, RefusesNamesThatAreNoTables) {
  int32_t id = 42;
  for (const char* bad : {"", "Project; DELETE FROM Project", "Pro'ject", "1Project"}) {
    EXPECT_FALSE(session->Base().NewID(bad, id)) << bad;
    EXPECT_EQ(id, 42);
  }
}

TEST_F(NewIDTest, InsideTheModulesTransactionAndAfterItsRollback) {
  sql::Connection& conn = Conn();
  int32_t before = 0, inside = 0, again = 0, after = 0;
  ASSERT_TRUE(session->Base().NewID("ProjectFundIn", before));

  conn.BeginTrans();  // the module's save
  ASSERT_TRUE(session->Base().NewID("ProjectFundIn", inside));
  EXPECT_EQ(inside, before + 1);
  conn.Execute("INSERT INTO ProjectFundIn (lngDetailID, lngProjectID, strDate, dblAmount) VALUES (" +
               std::to_string(inside) + ", 2, '2024-06-15', 100)");
  EXPECT_TRUE(conn.InTransaction());  // NewID did not end the module's transaction
  conn.RollbackTrans();

  ASSERT_TRUE(session->Base().NewID("ProjectFundIn", again));  // the rolled-back ID is free again
  EXPECT_EQ(again, inside);
  conn.BeginTrans();
  ASSERT_TRUE(session->Base().NewID("ProjectFundIn", after));
  conn.Execute("INSERT INTO ProjectFundIn (lngDetailID, lngProjectID, strDate, dblAmount) VALUES (" +
               std::to_string(after) + ", 2, '2024-06-15', 100)");
  conn.CommitTrans();
  EXPECT_EQ(after, again + 1);
  int32_t next = 0;
  ASSERT_TRUE(session->Base().NewID("ProjectFundIn", next));
  EXPECT_EQ(next, after + 1);
}

// Each child process opens its own connection to the file and draws IDs one by one, as a session does.
TEST(NewIDProcesses, TwoProcessesNeverGetTheSameID) {
  DemoFile file;
  const int kEach = 1000;
  std::string out[2] = {file.Path() + ".ids0", file.Path() + ".ids1"};
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int status = 0;
      try {
        auto conn = db::OpenSuiteDatabase(file.Path(), db::Access::Write);
        std::FILE* f = std::fopen(out[k].c_str(), "w");
        for (int i = 0; i < kEach && f; ++i) {
          int32_t id = 0;
          if (!suite::NextTableID(*conn, "ProjFinalFixed", id)) {
            status = 2;
            break;
          }
          std::fprintf(f, "%d\n", id);
        }
        if (!f || std::fclose(f) != 0) status = 3;
      } catch (...) {
        status = 4;
      }
      ::_exit(status);
    }
    children[k] = pid;
  }
  for (pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  std::set<int32_t> all;
  size_t drawn = 0;
  for (const std::string& path : out) {
    std::ifstream in(path);
    int32_t id;
    while (in >> id) {
      ++drawn;
      EXPECT_TRUE(all.insert(id).second) << "ID " << id << " was given twice";
    }
  }
  EXPECT_EQ(drawn, 2u * kEach);
  EXPECT_EQ(all.size(), 2u * kEach);
  auto conn = db::OpenSuiteDatabase(file.Path(), db::Access::Read);
  EXPECT_EQ(conn->OpenResultset("SELECT lngLastID FROM TableID WHERE strTableName = 'ProjFinalFixed'")
                .Get(0)
                .AsInt(),
            *all.rbegin());
}

}  // namespace
}  // namespace suitetest
