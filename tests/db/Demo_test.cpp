// The demo database is consistent: cost lines, coded trees, asset details against the books, funds
// against the ledger, and the same options give the same database.
#include "db/Demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/Schema.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"

namespace {

// Builds a database in memory and fills it; the schema must come first, since CreateDemo throws on
// a connection without it (see the last test).
std::unique_ptr<sql::Connection> NewDemo(const db::DemoOptions& options) {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  db::CreateDemo(*conn, options);
  return conn;
}

// Copies the whole result set into memory, one vector of values per row in column order. A query
// that yields no rows gives an empty vector rather than an error.
std::vector<std::vector<sql::Value>> Rows(sql::Connection& conn, const std::string& sql) {
  sql::Resultset rs = conn.OpenResultset(sql);
  std::vector<std::vector<sql::Value>> rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<sql::Value> row;
    for (int c = 0; c < rs.ColumnCount(); ++c) row.push_back(rs.Get(c));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Reads the first column of the first row as an integer. It gives -1 when the query yields no
// rows, so a missing row can never pass for a count of 0. For example, a TableID name without a
// row gives -1, which no COALESCE(MAX(..), 0) equals.
int64_t Count(sql::Connection& conn, const std::string& sql) {
  auto rows = Rows(conn, sql);
  return rows.empty() ? -1 : rows[0][0].AsInt();
}

// Every row of every table as text, in table order.
std::string Dump(sql::Connection& conn) {
  // Writes "#Table" and then each row as its values, each followed by "|", with NULL as "<null>"
  // so that it differs from any text. The query has no ORDER BY, so two dumps compare equal only
  // when identically built databases return their rows in the same order.
  std::string out;
  for (const db::Table& t : db::Tables()) {
    out += "#" + t.name + "\n";
    for (const auto& row : Rows(conn, "SELECT * FROM " + t.name)) {
      for (const sql::Value& v : row) out += (v.IsNull() ? std::string("<null>") : v.AsText()) + "|";
      out += "\n";
    }
  }
  return out;
}

// One demo database, built once with options {1, 7, 2024}, is shared by every test of the suite.
// Every test here only reads it, and a test that wrote to it would change what the later tests
// see.
class Demo : public ::testing::Test {
 protected:
  // release() hands the connection to the static raw pointer, and TearDownTestSuite deletes it.
  static void SetUpTestSuite() { conn_ = NewDemo({1, 7, 2024}).release(); }
  static void TearDownTestSuite() {
    delete conn_;
    conn_ = nullptr;
  }
  sql::Connection& conn() { return *conn_; }
  static sql::Connection* conn_;
};
sql::Connection* Demo::conn_ = nullptr;

}  // namespace

TEST_F(Demo, EveryCostLineBelongsToAnActiveDetailCostItemOfTheItemsOrganization) {
  ASSERT_GT(Count(conn(), "SELECT COUNT(*) FROM ProjFinalCost"), 0);
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM ProjFinalCost c WHERE NOT EXISTS (SELECT 1 FROM ProjFinal f, "
                  "BuildCost b WHERE f.lngClassID2 = c.lngClassID2 AND b.lngBuildCostID = c.lngBuildCostID "
                  "AND b.lngOrganizationID = f.lngOrganizationID AND b.blnIsDetail = 1 AND "
                  "b.blnIsInActive = 0)"),
            0);
  // Each item has one line per active detail cost item of its organization, as the import gives it.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM ProjFinal f WHERE (SELECT COUNT(*) FROM ProjFinalCost c, BuildCost b "
                  "WHERE c.lngClassID2 = f.lngClassID2 AND b.lngBuildCostID = c.lngBuildCostID AND "
                  "b.lngOrganizationID = f.lngOrganizationID) <> (SELECT COUNT(*) FROM BuildCost b WHERE "
                  "b.lngOrganizationID = f.lngOrganizationID AND b.blnIsDetail = 1 AND b.blnIsInActive = 0)"),
            0);
  // Every cost line is as the import leaves it: both flags are 1, the type is 1 or 2, and all four
  // amounts are still zero.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM ProjFinalCost WHERE blnIsBuild <> 1 OR blnIsAccount <> 1 OR "
                  "bytType NOT IN (1, 2) OR dblAmount <> 0 OR dblAppoAmount <> 0 OR dblAppoBuildAmount <> 0 OR "
                  "dblBudgetaryAmount <> 0"),
            0);
  // Type 2 (financial expense) exactly on the lines of the loan-interest expense items, so that a run
  // apportions both kinds of expense.
  const char* interest =
      "(SELECT ProjFinal.lngClassID2 FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID"
      " AND ProjFinal.bytProjectType = 4 AND Class2.strClassName = '建设期借款利息')";
  // The interest subquery appears twice, so the count covers both directions: a type 2 line
  // outside the interest items, and an interest item whose line is not type 2.
  EXPECT_EQ(Count(conn(), std::string("SELECT COUNT(*) FROM ProjFinalCost WHERE (bytType = 2 AND lngClassID2 NOT IN ") +
                              interest + ") OR (bytType <> 2 AND lngClassID2 IN " + interest + ")"),
            0);
  // Without this check, a database with no type 2 line at all would pass the previous test.
  EXPECT_GT(Count(conn(), "SELECT COUNT(*) FROM ProjFinalCost WHERE bytType = 2"), 0);
  // Seeded items are not finalised yet, and the cost items include an inactive leaf that got no lines.
  EXPECT_EQ(Count(conn(), "SELECT COUNT(*) FROM ProjFinal WHERE strFinalDate <> ' '"), 0);
  EXPECT_GT(Count(conn(), "SELECT COUNT(*) FROM BuildCost WHERE blnIsDetail = 1 AND blnIsInActive = 1"), 0);
}

TEST_F(Demo, CodedTreesAreConsistent) {
  struct Case {
    const char* table;
    const char* code;
    const char* level;  // nullptr when the table keeps no level
    const char* group;  // codes are unique within a group (an organization), "0" for one tree
  } cases[] = {
      {"Class2", "strClassCode", "intLevel", "0"},
      {"BuildCost", "strBuildCostCode", "intLevel", "lngOrganizationID"},
      {"FixedType", "strFixedTypeCode", "intLevel", "0"},
      {"Project", "strProjectCode", "intLevel", "0"},
      {"Organization", "strOrganizationCode", "intLevel", "0"},
      {"Department", "strDepartmentCode", nullptr, "0"},
      {"Location", "strLocationCode", nullptr, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // For BuildCost this becomes "SELECT strBuildCostCode, blnIsDetail, lngOrganizationID,
    // intLevel FROM BuildCost". For Department it becomes "SELECT strDepartmentCode, blnIsDetail,
    // 0 FROM Department", where the constant 0 puts every row into one group.
    std::string sql = std::string("SELECT ") + c.code + ", blnIsDetail, " + c.group + (c.level ? ", " : "") +
                      (c.level ? c.level : "") + " FROM " + c.table;
    std::map<std::string, std::map<std::string, bool>> trees;  // group -> code -> detail
    std::vector<std::vector<sql::Value>> rows = Rows(conn(), sql);
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
      std::string code = r[0].AsText();
      // emplace fails when the code is already in the same group, so a duplicate code is reported.
      EXPECT_TRUE(trees[r[2].AsText()].emplace(code, r[1].AsInt() == 1).second) << "code twice: " << code;
      if (c.level) {
        // The level is the number of dash-separated segments: "01-02-03" has two dashes, so its
        // level must be 3.
        int64_t segments = 1;
        for (char ch : code) segments += ch == '-';
        EXPECT_EQ(r[3].AsInt(), segments) << code;
      }
    }
    for (const auto& [group, tree] : trees) {
      for (const auto& [code, detail] : tree) {
        // The parent is the code up to the last dash, so "01-02-03" needs "01-02". That parent
        // must exist in the same group and must not be marked as a detail row.
        size_t dash = code.rfind('-');
        if (dash != std::string::npos) {
          auto parent = tree.find(code.substr(0, dash));
          ASSERT_NE(parent, tree.end()) << "no parent for " << code;
          EXPECT_FALSE(parent->second) << "parent of " << code << " marked as a leaf";
        }
        bool hasChild = false;
        // The map is sorted, so the loop starts at the first key after the code and walks while
        // keys begin with code + "-". For example, "01-01" after "01" sets hasChild.
        for (auto it = tree.upper_bound(code); it != tree.end() && it->first.rfind(code + "-", 0) == 0;
             ++it) {
          hasChild = true;
        }
        // A row is a detail exactly when no code in its group extends it.
        EXPECT_EQ(detail, !hasChild) << code;
      }
    }
  }
  // The organizations: a head office over two branches, linked by parent ID too.
  EXPECT_EQ(Count(conn(), "SELECT COUNT(*) FROM Organization WHERE lngParentID = 0 AND blnIsDetail = 0"), 1);
  // Exactly two organizations have both a parent ID pointing at a row and a code that extends that
  // row's code.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM Organization o, Organization p WHERE o.lngParentID = "
                  "p.lngOrganizationID AND o.strOrganizationCode LIKE p.strOrganizationCode || '-%'"),
            2);
}

TEST_F(Demo, ImportedItemsFormWholeTreesWithTheirProjectTypes) {
  // An imported item's ancestors are imported in the same organization.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM ProjFinal f, Class2 c, Class2 p WHERE c.lngClassID = f.lngClassID2 "
                  "AND c.strClassCode LIKE p.strClassCode || '-%' AND NOT EXISTS (SELECT 1 FROM ProjFinal g "
                  "WHERE g.lngClassID2 = p.lngClassID AND g.lngOrganizationID = f.lngOrganizationID)"),
            0);
  // Total projects at the top; single items and expense items directly below them; assets deeper.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM ProjFinal f, Class2 c WHERE c.lngClassID = f.lngClassID2 AND "
                  "((c.intLevel = 1 AND f.bytProjectType <> 1) OR (c.intLevel = 2 AND f.bytProjectType NOT "
                  "IN (2, 4)) OR (c.intLevel > 2 AND f.bytProjectType <> 3))"),
            0);
  // Each project type from 1 to 4 occurs at least once, so none of the level rules above is
  // checked vacuously.
  for (int type = 1; type <= 4; ++type) {
    EXPECT_GT(Count(conn(), "SELECT COUNT(*) FROM ProjFinal WHERE bytProjectType = " + std::to_string(type)),
              0)
        << type;
  }
  // Every organization has imported items, and some total projects are left for the import window.
  EXPECT_EQ(Count(conn(), "SELECT COUNT(DISTINCT lngOrganizationID) FROM ProjFinal"), 3);
  // At least one top-level class has no ProjFinal row in any organization.
  EXPECT_GT(Count(conn(),
                  "SELECT COUNT(*) FROM Class2 c WHERE c.intLevel = 1 AND NOT EXISTS (SELECT 1 FROM "
                  "ProjFinal f WHERE f.lngClassID2 = c.lngClassID)"),
            0);
}

// The query yields one row per detail item of type 2 or 3 and per cost line of its organization.
// Each row holds the summed asset detail amounts, and the debit minus credit of the cost item's
// linked accounts for that item and source organization.
TEST_F(Demo, AssetDetailsAddUpToTheBookAmountOfEachCostLine) {
  // For every detail project or asset item and cost line: the details' value and the ledger balance of the
  // cost item's accounts, as the final accounts compare them.
  auto rows = Rows(
      conn(),
      "SELECT f.lngClassID2, c.lngBuildCostID, (SELECT COALESCE(SUM(x.dblAmount), 0) FROM ProjFinalFixed x "
      "WHERE x.lngClassID2 = f.lngClassID2 AND x.lngBuildCostID = c.lngBuildCostID) AS dblDetails, "
      "(SELECT COALESCE(SUM(d.dblPostedDebit + d.dblUnPostedDebit - d.dblPostedCredit - "
      "d.dblUnPostedCredit), 0) FROM AccountDaily d, BuildCostAccount a WHERE a.lngBuildCostID = "
      "c.lngBuildCostID AND d.lngAccountID = a.lngAccountID AND d.lngClassID2 = f.lngClassID2 AND "
      "d.lngSourceOrganizationID = f.lngOrganizationID) AS dblBook FROM ProjFinal f, Class2 k, "
      "ProjFinalCost c, BuildCost b WHERE k.lngClassID = f.lngClassID2 AND c.lngClassID2 = "
      "f.lngClassID2 AND b.lngBuildCostID = c.lngBuildCostID AND b.lngOrganizationID = "
      "f.lngOrganizationID AND k.blnIsDetail = 1 AND f.bytProjectType IN (2, 3)");
  ASSERT_FALSE(rows.empty());
  int withAmount = 0;
  for (const auto& r : rows) {
    // The two amounts are compared in whole cents, so floating sums such as 1234.5 and
    // 1234.4999999 both become 123450.
    EXPECT_EQ(std::llround(r[2].AsDouble() * 100), std::llround(r[3].AsDouble() * 100))
        << "item " << r[0].AsInt() << " cost " << r[1].AsInt();
    // Counts the lines with a positive book balance, so the test fails if every line were merely
    // zero against zero.
    withAmount += r[3].AsDouble() > 0;
  }
  EXPECT_GT(withAmount, 0);
  // No asset detail is yet marked as a fixed asset, and none has a fixed-asset code other than a
  // blank.
  EXPECT_EQ(Count(conn(), "SELECT COUNT(*) FROM ProjFinalFixed WHERE blnIsFixed <> 0 OR strFixedCode <> ' '"),
            0);
}

// For each organization, the fund rows of its projects must add up to the posted plus unposted
// credit on the account coded '3101' from that organization.
TEST_F(Demo, FundsInMatchTheLedgerCreditOfTheFundAccount) {
  auto rows = Rows(conn(),
                   "SELECT p.lngOrganizationID, SUM(f.dblAmount) AS dblFunds, (SELECT "
                   "SUM(d.dblPostedCredit + d.dblUnPostedCredit) FROM AccountDaily d, Account a WHERE "
                   "d.lngAccountID = a.lngAccountID AND a.strAccountCode = '3101' AND "
                   "d.lngSourceOrganizationID = p.lngOrganizationID) AS dblCredit FROM ProjectFundIn f, "
                   "Project p WHERE f.lngProjectID = p.lngProjectID GROUP BY p.lngOrganizationID");
  // GROUP BY only yields organizations that have funds, so three rows means all three have some.
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& r : rows) {
    EXPECT_EQ(std::llround(r[1].AsDouble() * 100), std::llround(r[2].AsDouble() * 100)) << r[0].AsInt();
  }
  // Funds and invoices go to detail projects only; every project remembers the fund account.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM ProjectFundIn f, Project p WHERE f.lngProjectID = p.lngProjectID "
                  "AND p.blnIsDetail <> 1"),
            0);
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM ProjectInvoice i, Project p WHERE i.lngProjectID = p.lngProjectID "
                  "AND p.blnIsDetail <> 1"),
            0);
  // The module 16 setting under this key, in each organization, must equal the fund account ID of
  // every project in that organization.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM Project p, Setting s WHERE s.lngModuleID = 16 AND s.strKey = "
                  "'拨入资金科目' AND s.lngOrganizationID = p.lngOrganizationID AND s.strSetting <> "
                  "p.lngFundAccountID"),
            0);
}

TEST_F(Demo, AmountsHaveTwoDecimalsAndReferencesResolve) {
  // Each pair names a table and an amount column; every table listed must have rows.
  const char* amounts[][2] = {
      {"AccountDaily", "dblPostedDebit"},    {"AccountDaily", "dblUnPostedDebit"},
      {"AccountDaily", "dblPostedCredit"},   {"AccountDaily", "dblUnPostedCredit"},
      {"ProjFinalFixed", "dblAmount"},       {"ProjectOrderPlan", "dblAmount"},
      {"ProjectFundIn", "dblAmount"},        {"ProjectInvoice", "dblAmount"},
      {"VoucherDetail", "dblPaymentAmount"},
  };
  for (const auto& a : amounts) {
    auto rows = Rows(conn(), std::string("SELECT ") + a[1] + " FROM " + a[0]);
    ASSERT_FALSE(rows.empty()) << a[0];
    for (const auto& r : rows) {
      // A value times 100 must lie within 1e-6 of a whole number. For example, 12.34 passes, but
      // 12.345 gives 1234.5 and fails.
      double cents = r[0].AsDouble() * 100;
      EXPECT_NEAR(cents, std::round(cents), 1e-6) << a[0] << "." << a[1] << " = " << r[0].AsText();
    }
  }
  // Each query counts rows whose references do not resolve to the row it requires, such as an
  // invoice whose contract belongs to another project or customer. Every count must be 0.
  struct Reference {
    const char* sql;
  } orphans[] = {
      {"SELECT COUNT(*) FROM ProjectOrder o WHERE NOT EXISTS (SELECT 1 FROM Project p WHERE p.lngProjectID = "
       "o.lngProjectID AND p.blnIsDetail = 1)"},
      {"SELECT COUNT(*) FROM ProjectOrder o WHERE NOT EXISTS (SELECT 1 FROM Customer c WHERE c.lngCustomerID "
       "= "
       "o.lngCustomerID)"},
      {"SELECT COUNT(*) FROM ProjectOrderPlan p WHERE NOT EXISTS (SELECT 1 FROM ProjectOrder o WHERE "
       "o.lngOrderID = "
       "p.lngOrderID)"},
      {"SELECT COUNT(*) FROM VoucherDetail d WHERE NOT EXISTS (SELECT 1 FROM Voucher v WHERE v.lngVoucherID "
       "= "
       "d.lngVoucherID) OR NOT EXISTS (SELECT 1 FROM PayCustomer c WHERE c.lngPayCustomerID = "
       "d.lngPayCustomerID)"},
      {"SELECT COUNT(*) FROM ProjectInvoice i WHERE NOT EXISTS (SELECT 1 FROM ProjectOrder o WHERE "
       "o.lngOrderID = "
       "i.lngOrderID AND o.lngProjectID = i.lngProjectID AND o.lngCustomerID = i.lngCustomerID)"},
      {"SELECT COUNT(*) FROM ProjFinalFixed x WHERE NOT EXISTS (SELECT 1 FROM FixedType t WHERE "
       "t.lngFixedTypeID = "
       "x.lngFixedTypeID AND t.blnIsDetail = 1) OR NOT EXISTS (SELECT 1 FROM Department d WHERE "
       "d.lngDepartmentID "
       "= x.lngDepartmentID AND d.blnIsDetail = 1 AND d.blnIsInActive = 0) OR NOT EXISTS (SELECT 1 FROM "
       "Location l "
       "WHERE l.lngLocationID = x.lngLocationID AND l.blnIsDetail = 1)"},
      {"SELECT COUNT(*) FROM BuildCostAccount ba WHERE NOT EXISTS (SELECT 1 FROM Account a WHERE "
       "a.lngAccountID = "
       "ba.lngAccountID AND a.blnIsClass2 = 1)"},
  };
  for (const Reference& r : orphans) EXPECT_EQ(Count(conn(), r.sql), 0) << r.sql;
}

TEST_F(Demo, HostTablesHoldTheAdministratorPeriodsAndLastIDs) {
  // Rights 1600 to 1615 inclusive make 16, so the administrator holds every one of them.
  EXPECT_EQ(Count(conn(),
                  "SELECT COUNT(*) FROM OperatorRight r, Operator o WHERE r.lngOperatorID = o.lngOperatorID "
                  "AND o.strOperatorName = '系统管理员' AND r.lngRightID >= 1600 AND r.lngRightID <= 1615"),
            16);
  auto periods =
      Rows(conn(), "SELECT intYear, intPeriod, strStartDate, strEndDate FROM Period ORDER BY intPeriod");
  // Twelve monthly periods; 2024 is a leap year, so the second period ends on 02-29.
  ASSERT_EQ(periods.size(), 12u);
  EXPECT_EQ(periods[0][2].AsText(), "2024-01-01");
  EXPECT_EQ(periods[1][3].AsText(), "2024-02-29");
  EXPECT_EQ(periods[11][3].AsText(), "2024-12-31");
  // NewID continues after the demo's rows.
  struct Case {
    const char* table;
    const char* key;
  } keyed[] = {{"ProjFinalFixed", "lngProjFinalFixedID"},
               {"ProjectFundIn", "lngDetailID"},
               {"ProjectInvoice", "lngInvoiceDetailID"},
               {"Class2", "lngClassID"},
               {"Ratify", "lngRatifyID"},
               {"RatifyDetail", "lngRatifyDetailID"}};
  // Each TableID counter must equal the largest key in its table, or 0 when the table is empty. A
  // table missing from TableID gives -1 and fails.
  for (const Case& c : keyed) {
    EXPECT_EQ(
        Count(conn(), std::string("SELECT lngLastID FROM TableID WHERE strTableName = '") + c.table + "'"),
        Count(conn(), std::string("SELECT COALESCE(MAX(") + c.key + "), 0) FROM " + c.table))
        << c.table;
  }
}

// Only the second option differs between a and c. Equal options must give byte-equal dumps, while
// a different second option must change something.
TEST(DemoOptions, TheSameOptionsGiveTheSameDatabase) {
  auto a = NewDemo({1, 42, 2023});
  auto b = NewDemo({1, 42, 2023});
  auto c = NewDemo({1, 43, 2023});
  std::string dump = Dump(*a);
  EXPECT_EQ(dump, Dump(*b));
  EXPECT_NE(dump, Dump(*c));
}

// With size 1 and 3, the counts must scale linearly: 4 top-level classes, 3 imported top-level
// items and 6 top-level projects per unit of size.
TEST(DemoOptions, SizeScalesProjectsAndItems) {
  for (int size : {1, 3}) {
    auto conn = NewDemo({size, 5, 2024});
    EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM Class2 WHERE intLevel = 1"), 4 * size);
    EXPECT_EQ(Count(*conn,
                    "SELECT COUNT(*) FROM ProjFinal f, Class2 c WHERE c.lngClassID = f.lngClassID2 AND "
                    "c.intLevel = 1"),
              3 * size);
    EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM Project WHERE intLevel = 1"), 6 * size);
  }
}

// A second CreateDemo on a filled database must throw sql::Error. It must leave the counts
// unchanged and no transaction open.
TEST(DemoOptions, ADatabaseWithDataOrWithoutTheSchemaIsRefusedUnchanged) {
  auto conn = NewDemo({1, 1, 2024});
  int64_t items = Count(*conn, "SELECT COUNT(*) FROM Class2");
  EXPECT_THROW(db::CreateDemo(*conn, {1, 2, 2024}), sql::Error);
  EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM Class2"), items);
  EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM Organization"), 3);
  EXPECT_FALSE(conn->InTransaction());

  // A connection without the schema, and a fresh schema with size 0, are both refused. The size-0
  // attempt leaves no organization behind.
  auto bare = sql::Connection::OpenSQLite(":memory:", true);
  EXPECT_THROW(db::CreateDemo(*bare, {}), sql::Error);
  auto fresh = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*fresh);
  EXPECT_THROW(db::CreateDemo(*fresh, {0, 1, 2024}), sql::Error);
  EXPECT_EQ(Count(*fresh, "SELECT COUNT(*) FROM Organization"), 0);
}
