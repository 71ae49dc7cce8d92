#include "common/Sql.h"

#include <gtest/gtest.h>

#include "support/ScriptedHost.h"
#include "support/StatementRecorder.h"
#include "support/TestDatabase.h"

using namespace common;

class SqlTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  Module& m = host.Module();
};

TEST(SqlText, DoublesApostrophes) {
  EXPECT_EQ(SqlText("O'Brien"), "O''Brien");
  EXPECT_EQ(SqlText("''"), "''''");
  EXPECT_EQ(SqlText("工程"), "工程");
  EXPECT_EQ(SqlText(""), "");
}

TEST_F(SqlTest, QuotedTextCannotChangeAStatement) {
  const std::string typed = "x' Or '1'='1";
  db->Execute("INSERT INTO Remark (lngRemarkID, strRemarkCode, strRemarkName) VALUES (1, '01', '" +
              SqlText(typed) + "')");
  db->Execute("INSERT INTO Remark (lngRemarkID, strRemarkCode, strRemarkName) VALUES (2, '02', 'other')");
  auto rs =
      db->OpenResultset("SELECT lngRemarkID FROM Remark WHERE strRemarkName = '" + SqlText(typed) + "'");
  EXPECT_EQ(rs.RowCount(), 1);
  EXPECT_EQ(rs.Get(0).AsInt(), 1);
}

TEST_F(SqlTest, OrganizationFilterForLeafAndParentOrganizations) {
  host.State.OrganizationID = 12;
  EXPECT_EQ(OrganizationFilter(m), "= 12");
  host.State.LeafOrganization = false;
  host.State.OrganizationIDList = "(12,13,14)";
  EXPECT_EQ(OrganizationFilter(m), "In (12,13,14)");
}

TEST_F(SqlTest, OrgMergedTableText) {
  host.State.OrganizationID = 7;
  EXPECT_EQ(
      OrgMergedTable(m, "Account"),
      " (Select fm.*,7 As lngOrganizationID From Account fm Where Not Exists \n"
      " (Select 1 From AccountEx ex Where ex.lngAccountID = fm.lngAccountID And ex.lngOrganizationID = 7) \n"
      " Union Select * From AccountEx ex Where ex.lngOrganizationID = 7) Account");
}

TEST_F(SqlTest, OrgMergedTableLetsTheOrganizationsOwnRowReplaceTheSharedOne) {
  db->Execute(
      "INSERT INTO Account (lngAccountID, strAccountCode, strAccountName) VALUES (1, '1604', '在建工程')");
  db->Execute(
      "INSERT INTO Account (lngAccountID, strAccountCode, strAccountName) VALUES (2, '1601', '固定资产')");
  db->Execute(
      "INSERT INTO AccountEx (lngAccountID, strAccountCode, strAccountName, lngOrganizationID) "
      "VALUES (2, '1601', '固定资产-本单位', 7)");
  db->Execute(
      "INSERT INTO AccountEx (lngAccountID, strAccountCode, strAccountName, lngOrganizationID) "
      "VALUES (1, '1604', '在建工程-他单位', 8)");
  host.State.OrganizationID = 7;
  auto rs = db->OpenResultset(
      "Select Account.lngAccountID, Account.strAccountName, Account.lngOrganizationID From " +
      OrgMergedTable(m, "Account") + " Order By Account.lngAccountID");
  ASSERT_EQ(rs.RowCount(), 2);
  EXPECT_EQ(rs.Get(1).AsText(), "在建工程");
  EXPECT_EQ(rs.Get(2).AsInt(), 7);
  rs.MoveNext();
  EXPECT_EQ(rs.Get(1).AsText(), "固定资产-本单位");
}

TEST_F(SqlTest, AddPeriodConditionStoresTheCurrentPeriodsDates) {
  host.State.CurrentYear = 2024;
  host.State.CurrentPeriod = 2;
  EXPECT_TRUE(AddPeriodCondition(m, 31, 9975));
  ASSERT_EQ(host.State.ExecutedSql.size(), 1u);
  EXPECT_EQ(
      host.State.ExecutedSql[0],
      "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) VALUES(31,9975,"
      "'日期',4, To_Date('2024-02-01','rrrr-mm-dd'),To_Date('2024-02-29','rrrr-mm-dd'))");
  auto rs = db->OpenResultset("SELECT lngListID, lngViewFieldID, strPath, strDateOP FROM ListCond");
  ASSERT_EQ(rs.RowCount(), 1);
  EXPECT_EQ(rs.Get(0).AsInt(), 31);
  EXPECT_EQ(rs.Get(2).AsText(), "日期");
}

TEST_F(SqlTest, AddPeriodConditionReportsAFailedStatement) {
  db->ExecuteNative("DROP TABLE ListCond");
  EXPECT_FALSE(AddPeriodCondition(m, 31, 9975));
  EXPECT_EQ(host.State.SqlErrors.size(), 1u);
}

TEST_F(SqlTest, RecorderListsTheStatementsOfAStep) {
  support::StatementRecorder rec(*db);
  db->Execute("INSERT INTO Title (lngTitleID, strTitleName) VALUES (1, '工程师')");
  db->OpenResultset("SELECT strTitleName FROM Title");
  EXPECT_EQ(rec.Statements(),
            (std::vector<std::string>{"INSERT INTO Title (lngTitleID, strTitleName) VALUES (1, '工程师')",
                                      "SELECT strTitleName FROM Title"}));
  EXPECT_TRUE(rec.Ran("SELECT strTitleName FROM Title"));
  EXPECT_EQ(rec.Containing("INSERT").size(), 1u);
  EXPECT_EQ(rec.Take().size(), 2u);
  EXPECT_TRUE(rec.Statements().empty());
}
