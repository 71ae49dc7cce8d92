// Organization tree, operator data rights and rights over the demo database.
#include <gtest/gtest.h>

#include "SuiteFixture.h"
#include "host/Host.h"
#include "suite/BaseService.h"
#include "suite/RightService.h"

namespace suitetest {
namespace {

using OrganizationTest = SuiteTest;

TEST_F(OrganizationTest, HeadOfficeListsItselfAndItsBranches) {
  host::Organization& org = session->Base().Organization();
  EXPECT_FALSE(org.IsLeafOrganization());
  EXPECT_EQ(org.OrganizationIDList(1), "(1,2,3)");
  EXPECT_EQ(org.OrganizationIDList(2), "(2)");
  EXPECT_EQ(org.ResolveReportID(1806), 1806);
}

TEST_F(OrganizationTest, ABranchIsALeafAndADeeperTreeIsWalkedWhole) {
  Conn().Execute(
      "INSERT INTO Organization (lngOrganizationID, strOrganizationCode, strOrganizationName, lngParentID, "
      "intLevel, blnIsDetail, blnIsInActive) VALUES (4, '01-01-01', '一分公司项目部', 2, 3, 1, 0)");
  EXPECT_EQ(session->Base().Organization().OrganizationIDList(1), "(1,2,3,4)");
  EXPECT_EQ(session->Base().Organization().OrganizationIDList(2), "(2,4)");
  Relogin(Admin("01-02"));
  EXPECT_TRUE(session->Base().Organization().IsLeafOrganization());
  EXPECT_EQ(session->Base().Organization().OrganizationID(), 3);
}

TEST_F(OrganizationTest, DataRightConditionLimitsTheTableToTheGrantedRows) {
  host::Operator& op = session->Base().Operator();
  EXPECT_EQ(op.DataRightCondition("Customer"), "");
  Conn().Execute(
      "INSERT INTO OperatorDataRight (lngOperatorID, strTableName, lngDataID) VALUES (1, 'Customer', 5)");
  Conn().Execute(
      "INSERT INTO OperatorDataRight (lngOperatorID, strTableName, lngDataID) VALUES (1, 'customer', 3)");
  Conn().Execute(
      "INSERT INTO OperatorDataRight (lngOperatorID, strTableName, lngDataID) VALUES (2, 'Customer', 7)");
  Conn().Execute(
      "INSERT INTO OperatorDataRight (lngOperatorID, strTableName, lngDataID) VALUES (1, 'Class2', 11)");
  EXPECT_EQ(op.DataRightCondition("Customer"), "Customer.lngCustomerID In (3,5)");
  EXPECT_EQ(op.DataRightCondition("CUSTOMER"), "Customer.lngCustomerID In (3,5)");
  EXPECT_EQ(op.DataRightCondition("Class2"), "Class2.lngClassID In (11)");
  EXPECT_EQ(op.DataRightCondition("Project"), "");
  EXPECT_EQ(op.DataRightCondition("Customer; Drop Table Customer"), "");
  // The condition is usable as it stands.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customer WHERE " + op.DataRightCondition("Customer")), 2);
}

TEST_F(OrganizationTest, RightsComeFromTheOperatorsRows) {
  host::RightService& rights = session->Rights();
  EXPECT_TRUE(rights.HasRight(1609, 1));
  EXPECT_FALSE(rights.HasRight(1609, 2));
  EXPECT_TRUE(rights.HasRight(1600, 2));
  EXPECT_TRUE(rights.HasRight(14, 0));  // 0: the logged-in operator
  EXPECT_FALSE(rights.HasRight(99999, 1));
  EXPECT_EQ(rights.PrintRights().PrintRightsValue(),
            suite::PrintRights::kPrint | suite::PrintRights::kExport);
}

}  // namespace
}  // namespace suitetest
