// The final-accounts statement that applies the fixed-asset standard, run on its own through the
// connection on a fresh suite database: a fixed asset whose value per unit after the apportioned
// expense and fee lies strictly below the standard becomes type 4 (deferred by standard); one worth
// exactly the standard stays a fixed asset, also where binary doubles would put the sum just below it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sql/Connection.h"
#include "support/TestDatabase.h"

namespace {

// The statement as the run builds it: the ID list in parentheses and the standard as a number text.
std::string StandardStatement(const std::string& list, const std::string& standard) {
  return std::string("UPDATE ProjFinalFixed SET bytTypeID = 4 WHERE bytTypeID = 1 AND lngClassID2 IN ") + list +
         " AND bytTypeID = 1 AND dblQuantity > 0 AND (dblAmount + dblAppoAmount + " +
         "dblAppoBuildAmount) / DECODE(bytTypeID,1,dblQuantity,1) < " + standard;
}

class FixedAssetStandardStatement : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();

  void AddDetail(int id, int item, int type, const std::string& quantity, const std::string& amount,
                 const std::string& appoAmount, const std::string& appoBuildAmount) {
    db->Execute(
        "INSERT INTO ProjFinalFixed (lngProjFinalFixedID, lngClassID2, lngBuildCostID, lngRowID, bytTypeID, "
        "strFixedName, strFixedStyle, strUnit, dblQuantity, dblAmount, dblAppoAmount, dblAppoBuildAmount, "
        "strStock, strCustomerName, strDate, blnIsFixed, strFixedCode, lngOrganizationID) VALUES (" +
        std::to_string(id) + ", " + std::to_string(item) + ", 1, " + std::to_string(id) + ", " +
        std::to_string(type) + ", '资产', ' ', '台', " + quantity + ", " + amount + ", " + appoAmount + ", " +
        appoBuildAmount + ", ' ', ' ', '2024-03-15', 0, ' ', 1)");
  }
  int TypeOf(int id) {
    auto rs = db->OpenResultset("SELECT bytTypeID FROM ProjFinalFixed WHERE lngProjFinalFixedID = " +
                                std::to_string(id));
    return rs.Eof() ? -1 : static_cast<int>(rs["bytTypeID"].Int());
  }
};

TEST_F(FixedAssetStandardStatement, TurnsOnlyFixedAssetsStrictlyBelowTheStandard) {
  struct Case {
    const char* what;
    const char* quantity;
    const char* amount;
    const char* appoAmount;
    const char* appoBuildAmount;
    const char* standard;
    int type;  // after the statement
  };
  const Case cases[] = {
      // 4000 + 500 + 300 over 2 units is 2400 a unit.
      {"below the standard", "2", "4000", "500", "300", "2500", 4},
      {"exactly the standard", "2", "4000", "500", "300", "2400", 1},
      {"a cent below", "1", "1500.39", "0", "0", "1500.4", 4},
      // Exact decimals: as binary doubles each of these sums lies just below the standard
      // (0.7 + 0.1 is 0.7999999999999999; 4000.1 + 300.3 + 0.2 is 4300.599999999999).
      {"0.7 + 0.1 against 0.8", "1", "0.7", "0.1", "0", "0.8", 1},
      {"4000.10 + 300.30 + 0.20 over 2 against 2150.30", "2", "4000.1", "300.3", "0.2", "2150.3", 1},
      {"1000.10 + 500.20 + 0.10 against 1500.40", "1", "1000.1", "500.2", "0.1", "1500.4", 1},
      {"1000.10 + 500.20 + 300.30 over 3 against 600.20", "3", "1000.1", "500.2", "300.3", "600.2", 1},
      // No quantity: never turned, whatever its value.
      {"no quantity", "0", "10", "0", "0", "2500", 1},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    const int item = 100 + id;
    AddDetail(id, item, 1, c.quantity, c.amount, c.appoAmount, c.appoBuildAmount);
    db->Execute(StandardStatement(std::string("(").append(std::to_string(item)).append(")"), c.standard));
    EXPECT_EQ(TypeOf(id), c.type);
  }
}

TEST_F(FixedAssetStandardStatement, TouchesOnlyFixedAssetsOfTheListedItems) {
  AddDetail(1, 11, 1, "1", "0.1", "0", "0");    // listed, below
  AddDetail(2, 11, 2, "1", "0.1", "0", "0");    // listed, deferred already
  AddDetail(3, 11, 3, "1", "0.1", "0", "0");    // listed, intangible
  AddDetail(4, 12, 1, "1", "0.1", "0", "0");    // not listed
  AddDetail(5, 13, 1, "1", "0.1", "0.2", "0");  // listed, exactly the standard
  db->Execute(StandardStatement("(11,13)", "0.3"));
  EXPECT_EQ(TypeOf(1), 4);
  EXPECT_EQ(TypeOf(2), 2);
  EXPECT_EQ(TypeOf(3), 3);
  EXPECT_EQ(TypeOf(4), 1);
  EXPECT_EQ(TypeOf(5), 1);  // 0.1 + 0.2 is 0.3, not below it
}

}  // namespace
