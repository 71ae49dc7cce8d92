// The schema: its DDL on a raw SQLite database (column order, types, defaults the inserts rely on, keys),
// then creation and the version check through the data layer.
#include "db/Schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "SqliteDb.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"
#include "sql/OracleFunctions.h"
#include "sql/Translator.h"

using dbtest::SqliteDb;

namespace {

// A database with the whole schema created from the DDL statements.
class SchemaDdl : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& s : db::SchemaStatements()) db.Exec(s);
  }
  SqliteDb db;
};

}  // namespace

// Builds each catalogue table's expected column list by joining its column names with commas,
// compares it with the live table's columns, then checks that no table name appears twice in the
// catalogue.
TEST_F(SchemaDdl, EveryCatalogueTableExistsWithItsColumns) {
  for (const db::Table& t : db::Tables()) {
    std::string expected;
    // The ternary puts a comma only between names, so columns a, b, c give "a,b,c" with no leading
    // comma, matching the form db.Columns returns.
    for (const db::Column& c : t.columns) expected += (expected.empty() ? "" : ",") + c.name;
    EXPECT_EQ(db.Columns(t.name), expected) << t.name;
  }
  std::set<std::string> names;
  // std::set::insert returns second == false when the name is already present, so a duplicate
  // catalogue entry fails here with its name.
  for (const db::Table& t : db::Tables()) EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;
}

// The columns each table must start with, in the order the module's statements rely on. Extra host
// columns may follow, except where the table is listed as exact.
TEST_F(SchemaDdl, ColumnsStandInTheirFixedOrder) {
  // One row per table: its expected column list and whether that list must match exactly or only
  // as the leading part.
  struct Case {
    const char* table;
    const char* columns;
    bool exact;
  } cases[] = {
      {"Class2", "lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive", true},
      {"ProjFinal",
       "lngClassID2,lngOrganizationID,bytProjectType,strFinalDate,dblAmount,dblAppoBase,dblAppoAmount,"
       "dblAppoBuildAmount,strNote,blnIsAppoBuild,blnIsAppoAccount,strItemProperty,strProjectFinalName,"
       "strAddress,"
       "dblDesignArea,dblArea,strProductivityName,strDesignAbility,strAbility,strBuildBeginDate1,"
       "strBuildEndDate1,"
       "strBuildBeginDate2,strBuildEndDate2",
       true},
      {"ProjFinalCost",
       "lngClassID2,lngBuildCostID,dblBudgetaryAmount,blnIsBuild,blnIsAccount,bytType,dblAmount,"
       "dblAppoAmount,"
       "dblAppoBuildAmount",
       true},
      {"ProjFinalDesg", "lngClassID2,strCDN,dblPass,dblAdd,dblDec,lngOrganizationID", true},
      {"ProjFinalAcnt", "lngClassID2,strItemName,dblAmount,lngOrganizationID", true},
      {"ProjFinalTag", "lngClassID2,strName,strUnit,dblQuantity,dblPrice,lngOrganizationID", true},
      {"ProjFinalFixed",
       "lngProjFinalFixedID,lngClassID2,lngBuildCostID,lngRowID,bytTypeID,strFixedName,lngFixedTypeID,"
       "strFixedStyle,strUnit,dblQuantity,dblAmount,dblAppoAmount,dblAppoBuildAmount,strStock,"
       "lngDepartmentID,"
       "lngLocationID,strCustomerName,strDate,blnIsFixed,strFixedCode,lngFixedAccountID,"
       "lngDeprectionAccountID,"
       "lngOrganizationID",
       true},
      {"BuildCost",
       "lngBuildCostID,strBuildCostCode,strBuildCostName,blnIsDetail,blnIsInActive,lngOrganizationID", false},
      {"BuildCostAccount", "lngBuildCostID,lngAccountID", true},
      {"Account", "lngAccountID,strAccountCode,strAccountName,blnIsClass2", false},
      {"AccountDaily",
       "lngSourceOrganizationID,lngAccountID,lngClassID2,strDate,dblPostedDebit,dblUnPostedDebit,"
       "dblPostedCredit,"
       "dblUnPostedCredit",
       true},
      {"FixedType",
       "lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,blnIsInActive,"
       "lngFixedAccountID,"
       "lngDeprectionAccountID,strCodeManner,strPrefix,intOrderDec",
       true},
      {"Department", "lngDepartmentID,strDepartmentCode,strDepartmentName,blnIsDetail,blnIsInActive", true},
      {"Location", "lngLocationID,strLocationCode,strLocationName,blnIsDetail,blnIsInActive", true},
      {"Setting", "lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID", true},
      {"Project",
       "lngProjectID,strProjectCode,strProjectName,lngOrganizationID,blnIsInActive,blnIsDetail,intLevel,"
       "strUnit,"
       "lngFundAccountID",
       true},
      {"ProjectOrder", "lngOrderID,lngProjectID,strOrderCode,strOrderName,lngCustomerID,blnIsClosed,strNote",
       true},
      {"ProjectOrderPlan", "lngOrderID,strDate,dblAmount", true},
      {"ProjectFundIn", "lngDetailID,lngProjectID,lngOrderID,strDate,dblAmount,strBookNo,strRemark", true},
      {"ProjectInvoice", "lngInvoiceDetailID,lngProjectID,lngOrderID,lngCustomerID,strDate,dblAmount,strNote",
       true},
      {"Ratify",
       "lngRatifyID,strRatifyName,lngOperatorID,strDate,bytCount,intPayLoc,intPayCount,strEndDate,strUseDate,"
       "lngOrganizationID",
       true},
      {"RatifyField", "lngRatifyID,lngFieldID,intOrder,strDesc", true},
      {"RatifyDetail",
       "lngRatifyID,lngRatifyDetailID,lngProjectID,dblData1,dblData2,dblData3,dblData4,dblData5,dblData6,"
       "dblData7,"
       "dblData8,dblData9,dblData10,dblData11,dblData12,dblData13,dblData14,dblData15,dblData16,dblData17,"
       "dblData18,dblData20",
       true},
      {"Customer", "lngCustomerID,strCustomerCode,strCustomerName,blnIsInActive,strCategory", true},
      {"PayCustomer", "lngPayCustomerID,strPayCustomerName", true},
      {"Voucher", "lngVoucherID,blnIsVoid", false},
      {"VoucherDetail", "lngVoucherID,lngProjectID,lngPayCustomerID,strPayDate,dblPaymentAmount", true},
      {"View1", "lngViewID", false},
      {"ViewField", "lngViewFieldID,lngViewID,strViewFieldDesc", false},
      {"List", "lngListID,lngOperatorID", false},
      {"ListField", "lngListID,lngViewFieldID,strListFieldDesc", false},
      {"ListCond", "lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2", false},
  };
  // Exact cases compare the whole column list; the others compare only as many leading characters
  // as the expected list has.
  for (const Case& c : cases) {
    std::string actual = db.Columns(c.table);
    if (c.exact) {
      EXPECT_EQ(actual, c.columns) << c.table;
    } else {
      // For Voucher the expected text "lngVoucherID,blnIsVoid" has 22 characters, so only the
      // first 22 characters of the actual list are compared and any host columns after them pass.
      EXPECT_EQ(actual.substr(0, std::string(c.columns).size()), c.columns) << c.table;
    }
  }
  // The per-organization companion has the shared table's columns in the same order, then the organization.
  EXPECT_EQ(db.Columns("AccountEx"), db.Columns("Account") + ",lngOrganizationID");
}

// Derives each column's expected declared type from the first three letters of its name and
// compares it with the type SQLite reports.
TEST_F(SchemaDdl, DeclaredTypesFollowTheNamePrefix) {
  for (const db::Table& t : db::Tables()) {
    // db.Rows joins a row's values with '|', so each row reads "name|type" and is split at the
    // first bar.
    for (const std::string& row : db.Rows("SELECT name, type FROM pragma_table_info('" + t.name + "')")) {
      std::string name = row.substr(0, row.find('|'));
      std::string type = row.substr(row.find('|') + 1);
      std::string prefix = name.substr(0, 3);
      // "dbl" maps to REAL, "str" and "dtm" to TEXT, and every other prefix (lng, bln, byt, int
      // and the rest) to INTEGER.
      std::string expected = (prefix == "dbl")                      ? "REAL"
                             : (prefix == "str" || prefix == "dtm") ? "TEXT"
                                                                    : "INTEGER";
      // A key of one integer column is declared INT: integer affinity, but not the rowid.
      if (t.primaryKey == std::vector<std::string>{name} && expected == "INTEGER") expected = "INT";
      EXPECT_EQ(type, expected) << t.name << "." << name;
    }
  }
  // ColumnTypeOf rejects names without a known prefix; "strange" starts with "str" yet still
  // throws, so a matching first three letters alone is not enough.
  EXPECT_THROW(db::ColumnTypeOf("amount"), std::invalid_argument);
  EXPECT_THROW(db::ColumnTypeOf("strange"), std::invalid_argument);
}

// Inserts the three columns the import names and checks that every other column reads back as its
// default.
TEST_F(SchemaDdl, AnImportedItemTakesBlankTextsAndZeroAmounts) {
  // The import's insert names three columns; the final date must read as a single blank.
  db.Exec("INSERT INTO ProjFinal (lngClassID2,bytProjectType,lngOrganizationID) VALUES (7,2,1)");
  // The brackets make the single blank visible: an empty default would read "[]", a NULL would
  // make the whole concatenation NULL.
  EXPECT_EQ(db.Value("SELECT '[' || strFinalDate || ']' FROM ProjFinal"), "[ ]");
  // The amounts are REAL columns, so their integer default 0 reads back as "0.0"; the two flags
  // stay integer 0.
  EXPECT_EQ(db.Value("SELECT dblAmount, dblAppoBase, dblAppoAmount, dblAppoBuildAmount, blnIsAppoBuild, "
                     "blnIsAppoAccount FROM ProjFinal"),
            "0.0|0.0|0.0|0.0|0|0");
  // Eleven text columns, each defaulting to one blank, concatenate to exactly eleven spaces; any
  // NULL among them would yield NULL instead.
  EXPECT_EQ(db.Value("SELECT strNote || strItemProperty || strProjectFinalName || strAddress || "
                     "strProductivityName || strDesignAbility || strAbility || strBuildBeginDate1 || "
                     "strBuildEndDate1 || strBuildBeginDate2 || strBuildEndDate2 FROM ProjFinal"),
            std::string(11, ' '));
  // The finalised test of the item list treats it as not finalised.
  EXPECT_EQ(
      db.Value(
          "SELECT COUNT(*) FROM ProjFinal WHERE ' '||ltrim(strFinalDate)=' ' OR ltrim(strFinalDate) = ''"),
      "1");
}

// An INSERT…SELECT without a column list fills columns purely by position, so this passes only
// while ProjFinalCost has exactly these nine columns in this order.
TEST_F(SchemaDdl, CostLinesInsertedWithoutAColumnListFillTheNineColumnsInOrder) {
  // Row 11 is an active detail cost item; row 12 has blnIsInActive = 1, so the import's WHERE
  // keeps only row 11.
  db.Exec(
      "INSERT INTO BuildCost (lngBuildCostID,strBuildCostCode,strBuildCostName,blnIsDetail,blnIsInActive,"
      "lngOrganizationID,intLevel) VALUES (11,'01-01','建筑工程',1,0,1,2), (12,'01-02','安装工程',1,1,1,2)");
  // The import's statement, as the module writes it.
  db.Exec(
      "INSERT INTO ProjFinalCost SELECT 7 AS lngClassID2,  BuildCost.lngBuildCostID,0 AS dblBudgetaryAmount,"
      "1 AS blnIsBuild,1 AS blnIsAccount,  1 AS bytType,0 AS dblAmount,0 AS dblAppoAmount,0 as "
      "dblAppoBuildAmount "
      " FROM BuildCost Where BuildCost.blnIsInActive =0 AND BuildCost.blnIsDetail =1 And "
      "BuildCost.lngOrganizationID = 1");
  // Exactly one line is copied, for cost item 11; the REAL columns turn the selected integer 0
  // into 0.0.
  EXPECT_EQ(db.Rows("SELECT * FROM ProjFinalCost"), std::vector<std::string>{"7|11|0.0|1|1|1|0.0|0.0|0.0"});
  // The estimate page's insert names three columns; flags, type and amounts start at 0.
  db.Exec("INSERT INTO ProjFinalCost(lngClassID2,lngBuildCostID,dblBudgetaryAmount)  VALUES (8,11,1234.5)");
  // The columns left out default to 0, with the three REAL amounts reading 0.0, and the budgetary
  // amount keeps 1234.5.
  EXPECT_EQ(db.Value("SELECT * FROM ProjFinalCost WHERE lngClassID2=8"), "8|11|1234.5|0|0|0|0.0|0.0|0.0");
}

// Each insert names only some columns; the reads check that the omitted ones hold their defaults
// rather than NULL.
TEST_F(SchemaDdl, InsertsThatLeaveColumnsOutGetTheirDefaults) {
  // The transfer to fixed assets leaves out the row number, the apportioned fee and the accounts.
  db.Exec(
      "INSERT INTO ProjFinalFixed(lngProjFinalFixedID, lngClassID2, strFixedName, lngFixedTypeID, "
      "strFixedStyle, "
      "strUnit, dblQuantity,  dblAppoAmount, dblAmount, strStock, lngDepartmentID, strCustomerName, strDate, "
      "blnIsFixed, strFixedCode,lngOrganizationID,lngBuildCostID,bytTypeID,Lnglocationid) VALUES(5,7, "
      "'电梯', 3, "
      "'K1', '台', 1, 0, 1500.25, ' ', 2, ' ', '2024-05-01', 1, 'ZC0001',1,11,1,4)");
  // The row number, the apportioned building fee and both account ids were left out, so each reads
  // its default of 0 (0.0 for the REAL amount).
  EXPECT_EQ(db.Value("SELECT lngRowID, dblAppoBuildAmount, lngFixedAccountID, lngDeprectionAccountID FROM "
                     "ProjFinalFixed"),
            "0|0.0|0|0");
  // A detail saved through the detail window's column list has no card code yet: a blank one.
  db.Exec(
      "INSERT INTO ProjFinalFixed(lngProjFinalFixedID, lngClassID2, lngBuildCostID, bytTypeID, strFixedName, "
      "dblQuantity, dblAmount, blnIsFixed, lngOrganizationID) VALUES (6, 7, 11, 1, '空调', 2, 300, 0, 1)");
  // strFixedCode defaults to a single blank, shown as "[ ]", and the omitted dblAppoAmount reads
  // 0.0.
  EXPECT_EQ(db.Value("SELECT '[' || strFixedCode || ']', dblAppoAmount FROM ProjFinalFixed WHERE "
                     "lngProjFinalFixedID=6"),
            "[ ]|0.0");
  // An approval table's rows leave out the columns that are not numbers and the adjustment.
  db.Exec(
      "Insert Into RatifyDetail (lngRatifyID,lngRatifyDetailID,lngProjectID,dblData3) Values (1,2,3,99.5)");
  // Only dblData3 is given (99.5); the other amount columns default to 0.0.
  EXPECT_EQ(db.Value("SELECT dblData1, dblData3, dblData18, dblData20 FROM RatifyDetail"),
            "0.0|99.5|0.0|0.0");
  // The period condition of the list windows.
  db.Exec(
      "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) VALUES(3,9975,"
      "'日期',4, '2024-05-01 00:00:00','2024-05-31 00:00:00')");
  // strDateOP is a TEXT column, so the integer 4 is stored as text and reads back "4"; dtmDate1
  // keeps the full date-time text.
  EXPECT_EQ(db.Value("SELECT strDateOP, dtmDate1 FROM ListCond"), "4|2024-05-01 00:00:00");
}

TEST_F(SchemaDdl, KeysRefuseDuplicates) {
  // Each case runs an insert that must succeed, a second that must hit the same key, and a third
  // that must differ in a key column.
  struct Case {
    const char* first;
    const char* duplicate;
    const char* allowed;  // a near miss that is a different key
  } cases[] = {
      {"INSERT INTO ProjFinal (lngClassID2,bytProjectType,lngOrganizationID) VALUES (7,1,1)",
       "INSERT INTO ProjFinal (lngClassID2,bytProjectType,lngOrganizationID) VALUES (7,2,1)",
       "INSERT INTO ProjFinal (lngClassID2,bytProjectType,lngOrganizationID) VALUES (7,1,2)"},
      {"INSERT INTO ProjFinalCost(lngClassID2,lngBuildCostID) VALUES (7,11)",
       "INSERT INTO ProjFinalCost(lngClassID2,lngBuildCostID) VALUES (7,11)",
       "INSERT INTO ProjFinalCost(lngClassID2,lngBuildCostID) VALUES (7,12)"},
      // The approval check stores its account by inserting and, when that fails, updating.
      {"INSERT INTO Setting(lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) "
       "VALUES(16,"
       "'所有的工程','拨入资金科目',12,'Long',1)",
       "INSERT INTO Setting(lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) "
       "VALUES(16,"
       "'所有的工程','拨入资金科目',13,'Long',1)",
       "INSERT INTO Setting(lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) "
       "VALUES(16,"
       "'所有的工程','拨入资金科目',13,'Long',2)"},
      {"INSERT INTO ProjectFundIn(lngDetailID,lngProjectID,lngOrderID,strDate,dblAmount,strBookNo,strRemark) "
       "VALUES(1,2,0,'2024-01-02',5,' ',' ')",
       "INSERT INTO ProjectFundIn(lngDetailID,lngProjectID,lngOrderID,strDate,dblAmount,strBookNo,strRemark) "
       "VALUES(1,3,0,'2024-01-02',5,' ',' ')",
       "INSERT INTO ProjectFundIn(lngDetailID,lngProjectID,lngOrderID,strDate,dblAmount,strBookNo,strRemark) "
       "VALUES(2,3,0,'2024-01-02',5,' ',' ')"},
      {"INSERT INTO TableID (strTableName, lngLastID) VALUES ('Ratify', 3)",
       "INSERT INTO TableID (strTableName, lngLastID) VALUES ('Ratify', 4)",
       "INSERT INTO TableID (strTableName, lngLastID) VALUES ('RatifyField', 4)"},
  };
  // All cases share one database; they write to different tables, so earlier rows do not affect
  // later cases.
  for (const Case& c : cases) {
    db.Exec(c.first);
    // For ProjFinal the refused row differs only in bytProjectType (1 against 2) while the allowed
    // one differs in the organization, so the type is outside the key; for Setting the stored
    // value changes, so the value is outside the key too.
    EXPECT_FALSE(db.TryExec(c.duplicate)) << c.duplicate;
    EXPECT_TRUE(db.TryExec(c.allowed)) << c.allowed;
  }
  // Key columns of several columns never hold NULL.
  EXPECT_FALSE(db.TryExec("INSERT INTO ProjFinal (lngClassID2,bytProjectType) VALUES (9,1)"));
  // The row leaves lngBuildCostID out, so a key column would hold NULL, and the insert must be
  // refused.
  EXPECT_FALSE(db.TryExec("INSERT INTO ProjFinalCost (lngClassID2) VALUES (9)"));
}

// Oracle refuses NULL in a key; a key of one integer column must not take a rowid number instead.
TEST_F(SchemaDdl, NoKeyTakesNull) {
  // Counts the tables keyed by one column, the case where an INTEGER declaration would make the
  // key a rowid alias that fills in a number for NULL.
  int singleKeys = 0;
  for (const db::Table& t : db::Tables()) {
    // Tables without a key are skipped; only keyed tables are probed.
    if (t.primaryKey.empty()) continue;
    const std::string& key = t.primaryKey.front();
    singleKeys += t.primaryKey.size() == 1;
    // Writing NULL into the first key column, or relying on defaults for every column, must both
    // fail for every keyed table.
    EXPECT_FALSE(db.TryExec("INSERT INTO " + t.name + " (" + key + ") VALUES (NULL)")) << t.name;
    EXPECT_FALSE(db.TryExec("INSERT INTO " + t.name + " DEFAULT VALUES")) << t.name;
    // A count of 0 confirms neither refused insert left a row behind.
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t.name), "0") << t.name;
  }
  // More than 30 single-column keys exist, so the loop above exercises that case widely.
  EXPECT_GT(singleKeys, 30);
  // A key is still an integer column: a number in text form is stored as a number, and any integer,
  // negative ones too, is a key.
  db.Exec("INSERT INTO Class2 (lngClassID, strClassCode) VALUES ('7', '01'), (-1, '02')");
  // Integer affinity stores the text '7' as integer 7 and accepts -1, so both rows come back typed
  // integer, ordered -1 then 7.
  EXPECT_EQ(db.Rows("SELECT typeof(lngClassID), lngClassID FROM Class2 ORDER BY lngClassID"),
            (std::vector<std::string>{"integer|-1", "integer|7"}));
  // A second 7 is refused, showing that the text '7' and the number 7 are the same key.
  EXPECT_FALSE(db.TryExec("INSERT INTO Class2 (lngClassID, strClassCode) VALUES (7, '03')"));
}

// Account holds shared rows; AccountEx holds per-organization replacements, with Account's columns
// in the same order plus lngOrganizationID last.
TEST_F(SchemaDdl, MergedAccountTableLetsAnOrganizationOverrideARow) {
  db.Exec(
      "INSERT INTO Account (lngAccountID,strAccountCode,strAccountName,blnIsClass2,intLevel,blnIsDetail,"
      "blnIsInActive) VALUES (1,'1604','在建工程',1,1,1,0), (2,'1002','银行存款',0,1,1,0)");
  // This INSERT…SELECT has no column list, so it fills AccountEx by position: Account's seven
  // columns, then organization 3.
  db.Exec(
      "INSERT INTO AccountEx SELECT lngAccountID,strAccountCode,'在建工程（分公司）',blnIsClass2,intLevel,"
      "blnIsDetail,blnIsInActive,3 FROM Account WHERE lngAccountID=1");
  // Builds the merged view for organization org: the shared rows that this organization has not
  // replaced, each tagged with org, united with that organization's own AccountEx rows.
  auto rows = [&](int org) {
    std::string o = std::to_string(org);
    return db.Rows(
        "SELECT Account.strAccountName, Account.lngOrganizationID FROM (Select fm.*," + o +
        " As lngOrganizationID From Account fm Where Not Exists \n (Select 1 From AccountEx ex Where "
        "ex.lngAccountID = fm.lngAccountID And ex.lngOrganizationID = " +
        o + ") \n Union Select * From AccountEx ex Where ex.lngOrganizationID = " + o +
        ") Account ORDER BY Account.lngAccountID");
  };
  // Organization 3 sees its replacement name for account 1 and the shared row for account 2;
  // organization 2 has no replacements and sees both shared names.
  EXPECT_EQ(rows(3), (std::vector<std::string>{"在建工程（分公司）|3", "银行存款|3"}));
  EXPECT_EQ(rows(2), (std::vector<std::string>{"在建工程|2", "银行存款|2"}));
}

// ---- Creation and the version check, through the data layer ----

namespace {

// Returns the first column of the first row as an integer, or -1 when the query returns no row,
// which keeps "no row" apart from a count of 0.
int64_t Count(sql::Connection& conn, const std::string& sql) {
  sql::Resultset rs = conn.OpenResultset(sql);
  return rs.Eof() ? -1 : rs.Get(0).AsInt();
}

// Puts the file in a subdirectory of the gtest temporary directory and deletes any earlier copy,
// so each run starts without the file.
std::string TempPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "kp_schema_test";
  std::filesystem::create_directories(dir);
  std::filesystem::path p = dir / name;
  std::filesystem::remove(p);
  return p.string();
}

// Reads the whole file as raw bytes so that before and after contents can be compared exactly.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// A freshly created schema must pass the check, record kSchemaVersion as its single version, and
// let every catalogue table be counted.
TEST(Schema, CreatedSchemaPassesTheCheckAndHoldsEveryTable) {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  EXPECT_NO_THROW(db::CheckSchema(*conn));
  EXPECT_EQ(Count(*conn, "SELECT intVersion FROM KpSchema"), db::kSchemaVersion);
  for (const db::Table& t : db::Tables()) {
    EXPECT_GE(Count(*conn, "SELECT COUNT(*) FROM " + t.name), 0) << t.name;
  }
}

// Creating the schema a second time must throw, leaving the same number of schema objects, the one
// version row, the user's Class2 row and no open transaction.
TEST(Schema, ASecondCreationIsRefusedAndChangesNothing) {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  conn->Execute(
      "INSERT INTO Class2 (lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive) "
      "VALUES (1,'01','办公楼',1,1,0)");
  int64_t objects = Count(*conn, "SELECT COUNT(*) FROM sqlite_master");
  EXPECT_THROW(db::CreateSchema(*conn), sql::Error);
  EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM sqlite_master"), objects);
  EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM KpSchema"), 1);
  EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM Class2"), 1);
  EXPECT_FALSE(conn->InTransaction());
}

// A database holding another program's table must be refused by creation, which must add no object
// (only the one foreign table stays), and by the check, which must name the reason.
TEST(Schema, ADatabaseOfAnotherProgramIsNeitherExtendedNorAccepted) {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  conn->ExecuteNative("CREATE TABLE Customers (id INTEGER, name TEXT)");
  EXPECT_THROW(db::CreateSchema(*conn), sql::Error);
  EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM sqlite_master"), 1);
  try {
    db::CheckSchema(*conn);
    FAIL() << "accepted a database without the suite schema";
  } catch (const sql::Error& e) {
    EXPECT_NE(std::string(e.what()).find("not a database of this suite"), std::string::npos) << e.what();
  }
}

// A wrong version must be reported with both the stored version and the one this program reads; an
// empty version table is refused as well.
TEST(Schema, AnotherSchemaVersionIsRefusedWithBothVersions) {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  conn->ExecuteNative("UPDATE KpSchema SET intVersion = 99");
  try {
    db::CheckSchema(*conn);
    FAIL() << "accepted version 99";
  } catch (const sql::Error& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("99"), std::string::npos) << m;
    EXPECT_NE(m.find(std::to_string(db::kSchemaVersion)), std::string::npos) << m;
  }
  conn->ExecuteNative("DELETE FROM KpSchema");
  EXPECT_THROW(db::CheckSchema(*conn), sql::Error);
}

// Every case runs on its own fresh database, so each change is checked alone.
TEST(Schema, TheVersionMustBeThisIntegerAndEveryTableMustBeThere) {
  struct Case {
    const char* change;   // engine text run on a sound database
    const char* message;  // in the refusal
  } cases[] = {
      {"UPDATE KpSchema SET intVersion = '2abc'", "the schema version '2abc' is not a whole number"},
      {"UPDATE KpSchema SET intVersion = 2.5", "the schema version '2.5' is not a whole number"},
      {"UPDATE KpSchema SET intVersion = NULL", "the schema version NULL is not a whole number"},
      {"UPDATE KpSchema SET intVersion = x'02'", "is not a whole number"},
      {"UPDATE KpSchema SET intVersion = 1", "schema version 1, this program reads version"},
      {"INSERT INTO KpSchema VALUES (2)", "not a database of this suite (2 schema versions)"},
      {"DELETE FROM KpSchema", "not a database of this suite (no schema version)"},
      {"DROP TABLE KpSchema", "not a database of this suite (no table KpSchema)"},
      {"DROP TABLE Operator", "not a database of this suite (the table Operator is missing)"},
      {"DROP TABLE Operator; DROP TABLE Period; DROP TABLE Class2; DROP TABLE Setting; DROP TABLE TableID",
       "not a database of this suite (the tables Class2, Setting, Operator and 2 more are missing)"},
  };
  // '2abc' is not numeric text, so integer affinity keeps it as text; 2.5 stays REAL and x'02'
  // stays a blob, and each must be refused as not a whole number. Two version rows give "2 schema
  // versions". With five tables dropped, the message names three of them, in an order other than
  // the drop order, and counts the remaining two.
  for (const Case& c : cases) {
    auto conn = sql::Connection::OpenSQLite(":memory:", true);
    db::CreateSchema(*conn);
    conn->ExecuteNative(c.change);
    try {
      db::CheckSchema(*conn);
      ADD_FAILURE() << "accepted after " << c.change;
    } catch (const sql::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.change << "\n" << e.what();
    }
  }
  // The version as text or as N.0 is stored as the integer by the column's integer affinity.
  for (std::string written :
       {"'" + std::to_string(db::kSchemaVersion) + "'", std::to_string(db::kSchemaVersion) + ".0"}) {
    // Text '2'-style versions and "N.0" are converted to an integer by the column's integer
    // affinity, so the check accepts them.
    auto conn = sql::Connection::OpenSQLite(":memory:", true);
    db::CreateSchema(*conn);
    conn->ExecuteNative("UPDATE KpSchema SET intVersion = " + written);
    EXPECT_NO_THROW(db::CheckSchema(*conn)) << written;
  }
}

// Writes a plain text file, opens it with the second argument false, and requires the check to
// refuse it without altering a single byte.
TEST(Schema, AFileThatIsNoDatabaseIsRefusedAndLeftAsItWas) {
  std::string path = TempPath("notes.txt");
  {
    std::ofstream out(path, std::ios::binary);
    out << "These are my notes, not a database.\n";
    for (int i = 0; i < 100; ++i) out << "line " << i << "\n";
  }
  std::string before = FileBytes(path);
  EXPECT_THROW(
      {
        auto conn = sql::Connection::OpenSQLite(path, false);
        db::CheckSchema(*conn);
      },
      sql::Error);
  // Identical bytes show that neither opening the file nor checking it wrote anything to it.
  EXPECT_EQ(FileBytes(path), before);
}

// The refresh of a project's cost amounts sums, for each of its cost lines, the cost lines of the same
// cost item on the detail items under a code ("LIKE 'code-%'"). The engine must reach those items through
// the code's range, not walk every cost line of the cost item in the database and look each item up: that
// walk makes the refresh grow with the whole database instead of the project.
TEST_F(SchemaDdl, ACodePrefixSumReachesTheItemsBelowTheCodeThroughAnIndex) {
  db.Exec("PRAGMA case_sensitive_like=ON");
  // Registers the Oracle-style functions such as NVL on this handle so the translated statement
  // can be prepared.
  sql::RegisterOracleFunctions(db.handle());
  const std::string oracle =
      "UPDATE ProjFinalCost SET ProjFinalCost.dblAmount = (SELECT NVL(SUM(P1.dblAmount),0) FROM "
      "ProjFinalCost P1, Class2 WHERE Class2.blnIsDetail = 1 AND Class2.lngClassID = P1.lngClassID2 AND "
      "P1.lngBuildCostID = ProjFinalCost.lngBuildCostID AND Class2.strClassCode  LIKE '0001-02-%') WHERE "
      "lngClassID2 = 7";
  // ScanShape collects the statement's literals into shape.literals; Translate yields the engine
  // text with parameter slots, each slot indexing one of those literals.
  sql::Shape shape;
  sql::ScanShape(oracle, shape);
  const sql::Translation t = sql::Translate(oracle);
  sqlite3_stmt* st = nullptr;
  // Only EXPLAIN QUERY PLAN is prepared, so the plan is read and no row is updated.
  ASSERT_EQ(sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + t.text).c_str(), -1, &st, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db.handle());
  // SQLite parameters are numbered from 1, so slot i is bound as parameter i + 1, as text or as a
  // 64-bit integer depending on the literal.
  for (size_t i = 0; i < t.slots.size(); ++i) {
    const sql::Value& v = shape.literals[static_cast<size_t>(t.slots[i])];
    const int at = static_cast<int>(i + 1);
    if (v.IsText())
      sqlite3_bind_text(st, at, v.Text().c_str(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_int64(st, at, v.AsInt());
  }
  std::string plan;
  // Column 3 of an EXPLAIN QUERY PLAN row is the readable detail text; one line is collected per
  // plan step.
  while (sqlite3_step(st) == SQLITE_ROW)
    plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("\n");
  sqlite3_finalize(st);
  // The plan must reach Class2 through an index, with the LIKE prefix turned into a strClassCode
  // range, and must not probe ProjFinalCost by lngBuildCostID alone.
  EXPECT_NE(plan.find("SEARCH Class2 USING INDEX"), std::string::npos) << plan;
  EXPECT_NE(plan.find("strClassCode>? AND strClassCode<?"), std::string::npos) << plan;
  EXPECT_EQ(plan.find("(lngBuildCostID=?)"), std::string::npos) << plan;
}
