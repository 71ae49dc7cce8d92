// Oracle's behaviour that the module's statements rely on, shown on SQLite: each test runs statements
// written in the Oracle dialect through the connection and checks the rows Oracle gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sql/Connection.h"
#include "sql/Error.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The schema is written in SQLite's own dialect and runs as one batch before each test. Items 1 to
// 3 have a ProjFinal row in organization 1 and item 4 has none, while item 1 also has a row in
// organization 2. A single blank in strFinalDate stands for no date everywhere but item 2. Fund
// row 2 names order 0, which does not exist, and order 101 names customer 99, which does not
// exist. Setting 16 holds ' 7 ' with blanks.
constexpr const char* kSchema = R"(
CREATE TABLE Class2 (lngClassID INTEGER PRIMARY KEY, strClassCode TEXT, strClassName TEXT, intLevel INTEGER,
  blnIsDetail INTEGER, blnIsInActive INTEGER DEFAULT 0);
CREATE TABLE ProjFinal (lngClassID2 INTEGER, lngOrganizationID INTEGER, bytProjectType INTEGER,
  strFinalDate TEXT DEFAULT ' ', dblAmount REAL DEFAULT 0, dblAppoBase REAL DEFAULT 0,
  dblAppoAmount REAL DEFAULT 0, dblAppoBuildAmount REAL DEFAULT 0, strNote TEXT DEFAULT ' ',
  PRIMARY KEY (lngClassID2, lngOrganizationID));
CREATE TABLE ProjFinalCost (lngClassID2 INTEGER, lngBuildCostID INTEGER, dblBudgetaryAmount REAL DEFAULT 0,
  blnIsBuild INTEGER DEFAULT 0, blnIsAccount INTEGER DEFAULT 0, bytType INTEGER DEFAULT 0,
  dblAmount REAL DEFAULT 0, dblAppoAmount REAL DEFAULT 0, dblAppoBuildAmount REAL DEFAULT 0,
  PRIMARY KEY (lngClassID2, lngBuildCostID));
CREATE TABLE ProjFinalFixed (lngProjFinalFixedID INTEGER PRIMARY KEY, lngClassID2 INTEGER,
  lngBuildCostID INTEGER, dblAmount REAL DEFAULT 0, blnIsFixed INTEGER DEFAULT 0, lngOrganizationID INTEGER);
CREATE TABLE BuildCost (lngBuildCostID INTEGER PRIMARY KEY, strBuildCostCode TEXT, strBuildCostName TEXT,
  blnIsDetail INTEGER, blnIsInActive INTEGER DEFAULT 0, lngOrganizationID INTEGER);
CREATE TABLE Project (lngProjectID INTEGER PRIMARY KEY, strProjectCode TEXT, strProjectName TEXT,
  lngOrganizationID INTEGER, blnIsInActive INTEGER DEFAULT 0, blnIsDetail INTEGER DEFAULT 1);
CREATE TABLE ProjectOrder (lngOrderID INTEGER PRIMARY KEY, lngProjectID INTEGER, strOrderCode TEXT,
  strOrderName TEXT, lngCustomerID INTEGER, blnIsClosed INTEGER DEFAULT 0);
CREATE TABLE Customer (lngCustomerID INTEGER PRIMARY KEY, strCustomerCode TEXT, strCustomerName TEXT);
CREATE TABLE ProjectFundIn (lngDetailID INTEGER PRIMARY KEY, lngProjectID INTEGER, lngOrderID INTEGER,
  strDate TEXT, dblAmount REAL, strBookNo TEXT, strRemark TEXT);
CREATE TABLE Setting (lngModuleID INTEGER, strSection TEXT, strKey TEXT, strSetting TEXT, strTypeName TEXT,
  lngOrganizationID INTEGER);
CREATE TABLE ListCond (lngListID INTEGER, lngViewFieldID INTEGER, strPath TEXT, strDateOP TEXT, dtmDate1 TEXT,
  dtmDate2 TEXT);
CREATE TABLE Account (lngAccountID INTEGER PRIMARY KEY, strAccountCode TEXT, strAccountName TEXT,
  blnIsClass2 INTEGER);
CREATE TABLE AccountEx (lngAccountID INTEGER, strAccountCode TEXT, strAccountName TEXT, blnIsClass2 INTEGER,
  lngOrganizationID INTEGER);
CREATE TABLE BuildCostAccount (lngBuildCostID INTEGER, lngAccountID INTEGER);

INSERT INTO Class2 VALUES (1, '01', 'Total', 1, 0, 0), (2, '01-01', 'Single A', 2, 1, 0),
  (3, '01-02', 'Single B', 2, 1, 0), (4, '02', 'Other', 1, 1, 0);
INSERT INTO ProjFinal (lngClassID2, lngOrganizationID, bytProjectType, strFinalDate, dblAppoBase) VALUES
  (1, 1, 1, ' ', 0), (2, 1, 2, '2024-05-31', 10), (3, 1, 3, ' ', 20), (1, 2, 4, ' ', 0);
INSERT INTO BuildCost VALUES (10, 'A', 'Cost A', 1, 0, 1), (11, 'B', 'Cost B', 1, 0, 1), (12, 'C', 'Cost C', 0, 0, 1);
INSERT INTO ProjFinalCost VALUES (2, 10, 100, 1, 0, 1, 50, 0, 0), (2, 11, 0, 0, 1, 2, 25.5, 0, 0),
  (3, 10, 0, 1, 1, 1, 70, 0, 0);
INSERT INTO ProjFinalFixed VALUES (1, 2, 10, 30, 0, 1), (2, 2, 10, 20, 0, 1), (3, 3, 10, 5, 1, 1);
INSERT INTO Project VALUES (1, 'P1', 'Road', 1, 0, 0), (2, 'P1-01', 'Bridge', 1, 0, 1), (3, 'P2', 'Depot', 1, 1, 1);
INSERT INTO ProjectOrder VALUES (100, 2, 'HT1', 'Steel', 7, 0), (101, 2, 'HT2', 'Paint', 99, 0);
INSERT INTO Customer VALUES (7, 'C7', 'Acme');
INSERT INTO ProjectFundIn VALUES (1, 2, 100, '2024-01-05', 1000.5, 'B1', 'first'),
  (2, 2, 0, '2024-02-01', 200, 'B2', 'second'), (3, 3, 101, '2024-03-01', 50, 'B3', 'third');
INSERT INTO Setting VALUES (501, 'S', 'K', '1500', 'Double', 1), (16, 'S', 'K', ' 7 ', 'Long', 1);
INSERT INTO ListCond VALUES (1, 9975, 'd', '4', '2024-01-01 00:00:00', '2024-01-31 00:00:00');
INSERT INTO Account VALUES (1, '1001', 'Cash', 1), (2, '1002', 'Bank', 1), (3, '2001', 'Loans', 0);
INSERT INTO AccountEx VALUES (2, '1002', 'Bank (own)', 1, 1);
INSERT INTO BuildCostAccount VALUES (10, 1);
)";

std::string Text(const sql::Value& v) {
  // A NULL shows as the word NULL, so rows can be compared as plain text.
  return v.IsNull() ? "NULL" : v.AsText();
}

class Oracle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a fresh in-memory database, so the updates and deletes of one test never
    // reach another.
    db_ = sql::Connection::OpenSQLite(":memory:", true);
    db_->ExecuteNative(kSchema);
  }

  // The rows of a query, each as its values joined by '|'.
  std::vector<std::string> Rows(std::string_view sql) {
    sql::Resultset rs = db_->OpenResultset(sql);
    std::vector<std::string> out;
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int c = 0; c < rs.ColumnCount(); ++c) {
        // The separator goes before every column but the first.
        if (c) row += '|';
        row += Text(rs.Get(c));
      }
      out.push_back(row);
    }
    return out;
  }
  std::string One(std::string_view sql) {
    std::vector<std::string> r = Rows(sql);
    // A single row comes back as it is; none or several give a text such as <0 rows>, which no
    // expected row matches.
    return r.size() == 1 ? r[0] : std::string("<").append(std::to_string(r.size())).append(" rows>");
  }
  std::vector<std::string> Columns(std::string_view sql) {
    sql::Resultset rs = db_->OpenResultset(sql);
    std::vector<std::string> out;
    // The column names are taken as the result set reports them, without reading any row.
    for (int c = 0; c < rs.ColumnCount(); ++c) out.push_back(rs.ColumnName(c));
    return out;
  }

  std::unique_ptr<sql::Connection> db_;
};

// ---- (+) outer joins ----

TEST_F(Oracle, OuterJoinKeepsTheRowsWithoutAPartner) {
  // (+) on either side of '='; the organization condition with (+) belongs to the join.
  for (const char* sql :
       {"SELECT Class2.lngClassID, ProjFinal.bytProjectType FROM Class2, ProjFinal WHERE Class2.lngClassID = "
        "ProjFinal.lngClassID2(+) AND ProjFinal.lngOrganizationID(+) = 1 ORDER BY Class2.lngClassID",
        "SELECT Class2.lngClassID, ProjFinal.bytProjectType FROM ProjFinal, Class2 WHERE "
        "ProjFinal.lngClassID2(+) = Class2.lngClassID AND 1 = ProjFinal.lngOrganizationID(+) ORDER BY 1"}) {
    // Item 1 also has a row in organization 2 with type 4. The organization condition belongs to
    // the join and keeps that row out, so item 1 shows type 1, and item 4, which has no partner,
    // keeps its row with NULL.
    EXPECT_THAT(Rows(sql), ElementsAre("1|1", "2|2", "3|3", "4|NULL")) << sql;
  }
  // Without (+) the organization condition filters the joined rows, as in Oracle: item 4 drops out.
  EXPECT_THAT(
      Rows("SELECT Class2.lngClassID, ProjFinal.bytProjectType FROM Class2,ProjFinal WHERE "
           "Class2.lngClassID=ProjFinal.lngClassID2(+) AND ProjFinal.lngOrganizationId = 1 ORDER BY 1"),
      ElementsAre("1|1", "2|2", "3|3"));
}

TEST_F(Oracle, OuterJoinWithAConstantConditionOnTheOuterTable) {
  // Contracts of each project, only open ones joined; a closed contract leaves its project with NULLs.
  db_->Execute("UPDATE ProjectOrder SET blnIsClosed = 1 WHERE lngOrderID = 101");
  // HT2 is now closed, so only HT1 joins P1-01; P1 and P2 have no orders at all and keep their
  // rows with a NULL code.
  EXPECT_THAT(
      Rows("SELECT Project.strProjectCode, ProjectOrder.strOrderCode FROM Project, ProjectOrder "
           "WHERE Project.lngProjectID = ProjectOrder.lngProjectID(+) AND ProjectOrder.blnIsClosed(+) = 0 "
           "ORDER BY Project.strProjectCode, ProjectOrder.strOrderCode"),
      ElementsAre("P1|NULL", "P1-01|HT1", "P2|NULL"));
}

// In the first query, HT2's customer 99 does not exist, so HT2 lists with a NULL name, and P1 and
// P2 have no orders. In the second, fund row 2 names order 0 and lists with a NULL code, while
// fund row 3 belongs to project 3 and is filtered out.
TEST_F(Oracle, OuterJoinChainsAndFundsWithoutContract) {
  // Project <- ProjectOrder(+) <- Customer(+), written in a FROM order that is not the join order.
  EXPECT_THAT(
      Rows(
          "SELECT Project.strProjectCode, ProjectOrder.strOrderCode, Customer.strCustomerName "
          "FROM Customer, ProjectOrder, Project WHERE Customer.lngCustomerID(+) = ProjectOrder.lngCustomerID "
          "AND ProjectOrder.lngProjectID(+) = Project.lngProjectID ORDER BY 1, 2"),
      ElementsAre("P1|NULL|NULL", "P1-01|HT1|Acme", "P1-01|HT2|NULL", "P2|NULL|NULL"));
  // The funds-in rows: a row whose contract is missing still lists.
  EXPECT_THAT(
      Rows("SELECT lngDetailID,ProjectFundIn.strDate 日期,ProjectOrder.strOrderCode 合同号 "
           "FROM ProjectFundIn,ProjectOrder,Project WHERE  ProjectFundIn.lngProjectID = Project.lngProjectID "
           "And ProjectFundIn.lngOrderID = ProjectOrder.lngOrderID(+) AND ProjectFundIn.lngProjectID=2 "
           "And Project.lngOrganizationID = 1 ORDER BY ProjectFundIn.strDate "),
      ElementsAre("1|2024-01-05|HT1", "2|2024-02-01|NULL"));
}

// In the anti-join, account 1 is used by cost 10 of organization 1 and drops out, and account 3 is
// not a class-2 account. Account 2 comes from AccountEx, whose row replaces the one in Account.
// The constant 1 gives Account's four columns an organization column, so both sides of the UNION
// have five columns.
TEST_F(Oracle, OuterJoinToADerivedTableAndAntiJoin) {
  // The derived table sums costs per item: item 2 gives 50 + 25.5 = 75.5 and item 3 gives 70.
  // Items 1 and 4 have no costs, and NVL turns their missing sum into 0.
  EXPECT_THAT(Rows("SELECT Class2.strClassCode, NVL(Amounts.Amount, 0) FROM Class2, (SELECT lngClassID2, "
                   "SUM(dblAmount) AS Amount FROM ProjFinalCost GROUP BY lngClassID2) Amounts "
                   "WHERE Amounts.lngClassID2(+) = Class2.lngClassID ORDER BY 1"),
              ElementsAre("01|0", "01-01|75.5", "01-02|70", "02|0"));
  // Accounts booked per item that no construction-cost item uses; the merged account table of
  // organization 1 is a derived table with a UNION.
  EXPECT_THAT(
      Rows(
          " Select Account.lngAccountID, Account.strAccountCode, Account.strAccountName \n From (Select "
          "BuildCostAccount.* From BuildCost, BuildCostAccount Where BuildCostAccount.lngBuildCostID = "
          "BuildCost.lngBuildCostID AND BuildCost.lngOrganizationID = 1) BuildCostAccount, (Select fm.*,1 As "
          "lngOrganizationID From Account fm Where Not Exists \n (Select 1 From AccountEx ex Where "
          "ex.lngAccountID = fm.lngAccountID And ex.lngOrganizationID = 1) \n Union Select * From AccountEx "
          "ex Where ex.lngOrganizationID = 1) Account Where Account.blnIsClass2 = 1 \n And "
          "Account.lngAccountID = BuildCostAccount.lngAccountID(+) \n And BuildCostAccount.lngAccountID Is "
          "Null "),
      ElementsAre("2|1002|Bank (own)"));
}

// Items 2 and 3 are detail items of type 2 or 3 in organization 1, and cost 12 is not a detail
// item. Item 2 with cost 10 sums fixed rows 30 + 20 = 50, item 2 with cost 11 has no fixed rows
// and sums to NULL, and item 3 with cost 10 gives 5 with its blank final date.
TEST_F(Oracle, AssetDetailTotalsPerProjectAndCostItem) {
  // Sums over an outer join of five tables with grouping: cost lines without details give NULL.
  EXPECT_THAT(
      Rows("SELECT ProjFinal.lngClassID2,ProjFinalCost.lngBuildCostID,  MIN(Class2.strClassCode) AS "
           "strClassCode,"
           " SUM(ProjFinalFixed.dblAmount) AS dblAmount2,MIN(ProjFinal.strFinalDate) AS strFinalDate "
           " FROM ProjFinal,ProjFinalCost,BuildCost,ProjFinalFixed,Class2  Where ((ProjFinal.lngClassID2 = "
           "ProjFinalCost.lngClassID2)  AND ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID)  AND "
           "(ProjFinalCost.lngClassID2 = ProjFinalFixed.lngClassID2(+)  AND ProjFinalCost.lngBuildCostID = "
           "ProjFinalFixed.lngBuildCostID(+))  AND ProjFinal.lngClassID2 = Class2.lngClassID  AND "
           "Class2.blnIsDetail "
           "= 1 AND BuildCost.lngOrganizationID = 1 And BuildCost.blnIsDetail = 1  AND "
           "(ProjFinal.bytProjectType = 3 "
           "Or ProjFinal.bytProjectType = 2) And ProjFinal.lngOrganizationID = 1 Group BY "
           "ProjFinal.lngClassID2,ProjFinalCost.lngBuildCostID  Order BY ProjFinal.lngClassID2"),
      ElementsAre("2|10|01-01|50|2024-05-31", "2|11|01-01|NULL|2024-05-31", "3|10|01-02|5| "));
}

// ---- DECODE, NVL, || ----

TEST_F(Oracle, DecodeMatchesNullWithNull) {
  EXPECT_THAT(
      Rows(
          "SELECT lngBuildCostID, Decode(blnIsBuild,1,'是','否') AS b, Decode(bytType,1,'建管费',2,'财务费') "
          "FROM ProjFinalCost WHERE lngClassID2 = 2 ORDER BY 1"),
      ElementsAre("10|是|建管费", "11|否|财务费"));
  // Decode treats two NULLs as equal. Item 4's outer-joined type is NULL and matches the Null
  // search, and its two NULL texts give 'same'. Items 1 and 3 give 'same' because note and date
  // are both a single blank. With no default and no match, Decode gives NULL.
  EXPECT_THAT(
      Rows("SELECT Class2.lngClassID, Decode(ProjFinal.bytProjectType, Null, 'none', 1, 'total', 'other'), "
           "Decode(ProjFinal.strNote, ProjFinal.strFinalDate, 'same', 'different'), "
           "Decode(ProjFinal.bytProjectType, 9, 'nine') FROM Class2, ProjFinal WHERE "
           "Class2.lngClassID = ProjFinal.lngClassID2(+) AND ProjFinal.lngOrganizationID(+) = 1 ORDER BY 1"),
      ElementsAre("1|total|same|NULL", "2|other|different|NULL", "3|other|same|NULL", "4|none|same|NULL"));
}

TEST_F(Oracle, NvlAndConcatenationTreatNullAsEmpty) {
  // 'a' || NULL || 'b' gives ab because NULL concatenates as empty, but NULL || '' stays NULL
  // because the empty text is itself NULL.
  EXPECT_EQ(One("SELECT NVL(NULL, 5), 'a' || NULL || 'b', NULL || '' FROM DUAL"), "5|ab|NULL");
  // Greatest with any NULL argument gives NULL.
  EXPECT_EQ(
      One("SELECT NVL2(NULL, 1, 2), NVL2('x', 1, 2), Greatest(1, 3, 2), Least('b', 'a'), Greatest(1, NULL) "
          "FROM DUAL"),
      "2|1|3|a|NULL");
  EXPECT_EQ(One("SELECT Class2.strClassCode || ' ' || Class2.strClassName AS ClassName FROM Class2 WHERE "
                "lngClassID = 2"),
            "01-01 Single A");
}

// ---- an empty text is NULL ----

TEST_F(Oracle, TheEmptyTextIsNull) {
  db_->Execute(
      "INSERT INTO Setting (lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) "
      "VALUES (9,'','k','','String',1)");
  // Both empty texts were stored as NULL.
  EXPECT_EQ(One("SELECT strSection, strSetting FROM Setting WHERE lngModuleID = 9"), "NULL|NULL");
  // Comparing with '' is comparing with NULL, so neither = nor <> is true for any row.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Setting WHERE strSection = '' OR strSection <> ''"), "0");
  // Only the row inserted above has a NULL section.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Setting WHERE strSection IS NULL"), "1");
}

TEST_F(Oracle, TrimmingABlankGivesNull) {
  // A single blank stands for "no date"; the three spellings of that test used by the windows.
  EXPECT_THAT(
      Rows("SELECT lngClassID2, Decode(Ltrim(strFinalDate),Null,'否','是') Final FROM ProjFinal WHERE "
           "lngOrganizationID = 1 ORDER BY 1"),
      ElementsAre("1|否", "2|是", "3|否"));
  // RTrim of a single blank is NULL, as LTrim's is, so items 1 and 3 count as having no date.
  EXPECT_THAT(Rows("SELECT lngClassID2 FROM ProjFinal WHERE RTrim(ProjFinal.strFinalDate) IS NULL And "
                   "lngOrganizationID = 1 ORDER BY 1"),
              ElementsAre("1", "3"));
  // ' ' || NULL gives ' ', so this spelling also matches the blank dates.
  EXPECT_THAT(Rows("SELECT lngClassID2 FROM ProjFinal WHERE ' '||Ltrim(ProjFinal.strFinalDate)=' ' AND "
                   "lngOrganizationID = 1 ORDER BY 1"),
              ElementsAre("1", "3"));
  // This query has no organization filter, yet item 1's row in organization 2 also holds a blank
  // and drops out, leaving only item 2.
  EXPECT_THAT(
      Rows("SELECT lngClassID2, Decode(nvl(Ltrim(ProjFinal.strFinalDate),'0'),'0',' ','√') As \"决算\" "
           "FROM ProjFinal WHERE NOT LTRIM(ProjFinal.strFinalDate) IS NULL"),
      ElementsAre("2|√"));
  // Substr past the end and LTrim of blanks both give NULL, and Length of NULL stays NULL.
  EXPECT_EQ(One("SELECT Substr('abc', 4), Substr('abc', 2), Length(Ltrim('  ')) FROM DUAL"), "NULL|bc|NULL");
}

// ---- functions, dates, numbers ----

TEST_F(Oracle, DateArithmeticCountsDays) {
  // The dates are held as text, and their difference counts days: 31 January minus 1 January is
  // 30, and subtracting 0.5 takes off twelve hours.
  EXPECT_EQ(One("SELECT dtmDate2 - dtmDate1, dtmDate1 + 1, dtmDate2 - 0.5 FROM ListCond"),
            "30|2024-01-02 00:00:00|2024-01-30 12:00:00");
  EXPECT_EQ(One("SELECT SYSDATE - SYSDATE FROM DUAL"), "0");
}

TEST_F(Oracle, DateFunctionsAndSign) {
  // 2024 is a leap year, so 1 March minus 1 February is 29 days, and Sign of a negative span gives
  // -1. In the sum below, 5 January and 1 February give signs 1 and 0 and count 1000.5 + 200,
  // while 1 March gives -1 and counts 0.
  EXPECT_EQ(One("SELECT To_Date('2024-03-01','YYYY-MM-DD') - To_Date('2024-02-01','rrrr-mm-dd'), "
                "Sign(To_Date('2024-01-01','YYYY-MM-DD')-To_Date('2024-01-02','YYYY-MM-DD')) FROM DUAL"),
            "29|-1");
  // Payments dated on or before the end date count; later ones do not.
  EXPECT_EQ(
      One("SELECT Sum(Decode(Sign(To_Date('2024-02-01','YYYY-MM-DD')-To_Date(strDate,'YYYY-MM-DD')),-1,0,"
          "dblAmount)) FROM ProjectFundIn"),
      "1200.5");
  // strDateOP receives the number 4 into a text column, and both dates come from To_Date with the
  // rrrr year format.
  db_->Execute(
      "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) VALUES(2,9975,"
      "'日期',4, To_Date('2024-02-01','rrrr-mm-dd'),To_Date('2024-02-29','rrrr-mm-dd'))");
  // 29 February minus 1 February is 28 days, and the 4 reads back as text.
  EXPECT_EQ(One("SELECT dtmDate2 - dtmDate1, strDateOP FROM ListCond WHERE lngListID = 2"), "28|4");
}

TEST_F(Oracle, NumbersFormatAndDivideAsInOracle) {
  // Division of integers is not truncated: 7 / 2 is 3.5, and 6 / 3 shows as 2 with no decimals.
  EXPECT_EQ(One("SELECT 7/2, 6/3, -7/2, 1/4 + 1/4 FROM DUAL"), "3.5|2|-3.5|0.5");
  // Fund row 2 holds 200, so 200 / 4 shows as 50.
  EXPECT_EQ(One("SELECT dblAmount / 4 FROM ProjectFundIn WHERE lngDetailID = 2"), "50");
  // Row 1 holds 1000.5. The mask adds a group separator and two decimals, and LTRIM removes the
  // leading blanks the mask pads with. Round(2.675, 2) gives 2.68 from the decimal value.
  EXPECT_EQ(
      One("SELECT LTRIM(TO_CHAR(dblAmount,'9,999,999,990.00')), To_Number('12.50') + 1, Round(2.675, 2), "
          "Mod(7, 3) FROM ProjectFundIn WHERE lngDetailID = 1"),
      "1,000.50|13.5|2.68|1");
}

// ---- implicit conversions ----

TEST_F(Oracle, ANumberWrittenIntoATextColumnIsItsText) {
  // 25 here and 5.00 below are numbers written into the TEXT column strSetting; they read back as
  // their text, and 5.00 reads back as 5.
  db_->Execute(
      "INSERT INTO Setting(lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) "
      "VALUES(16,'所有的工程','拨入资金科目',25,'Long',1)");
  db_->Execute("UPDATE Setting SET strSetting=5.00 WHERE lngModuleID=501");
  EXPECT_EQ(One("SELECT strSetting FROM Setting WHERE lngModuleID=16 AND strSection='所有的工程'"), "25");
  EXPECT_EQ(One("SELECT strSetting FROM Setting WHERE lngModuleID=501"), "5");
  // A text written into a number column is its number.
  db_->Execute("UPDATE Project SET lngOrganizationID = '2' WHERE lngProjectID = 3");
  EXPECT_EQ(One("SELECT COUNT(*) FROM Project WHERE lngOrganizationID = 2"), "1");
}

TEST_F(Oracle, TextComparedWithANumberIsConverted) {
  // ' 7 ' equals 7 as a number, never as a text.
  EXPECT_EQ(One("SELECT lngModuleID FROM Setting WHERE strSetting = 7"), "16");
  // The settings hold '1500' and ' 7 '; only 1500 is above 100 and in the list.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Setting WHERE strSetting > 100 AND strSetting IN (1500, 2)"), "1");
  EXPECT_EQ(One("SELECT lngProjectID FROM Project WHERE lngProjectID = '2'"), "2");
  // Decode also compares the text with the number 7 as numbers.
  EXPECT_EQ(One("SELECT Decode(strSetting, 7, 'seven', 'other') FROM Setting WHERE lngModuleID = 16"),
            "seven");
  // A text that is no number fails the statement, as in Oracle.
  db_->Execute("UPDATE Setting SET strSetting = 'abc' WHERE lngModuleID = 16");
  // Once a row holds 'abc', the statement must fail with ORA-01722; reaching ADD_FAILURE means no
  // error was thrown.
  try {
    db_->OpenResultset("SELECT lngModuleID FROM Setting WHERE strSetting = 7");
    ADD_FAILURE() << "no error";
  } catch (const sql::Error& e) {
    EXPECT_NE(std::string(e.what()).find("ORA-01722"), std::string::npos) << e.what();
  }
}

// ---- statements SQLite reads differently ----

TEST_F(Oracle, DeleteUpdateAndInsertInOracleForm) {
  // This DELETE has no FROM, and Execute returns the count of rows changed.
  EXPECT_EQ(db_->Execute("DELETE ProjectFundIn WHERE lngDetailID=3"), 1);
  // The SET columns may be qualified with the table name.
  EXPECT_EQ(db_->Execute("UPDATE ProjFinal SET ProjFinal.strFinalDate = ' ', ProjFinal.dblAmount = 3 WHERE "
                         "lngOrganizationID = 1 And lngClassID2 = 2"),
            1);
  EXPECT_EQ(
      One("SELECT strFinalDate, dblAmount FROM ProjFinal WHERE lngClassID2 = 2 AND lngOrganizationID = 1"),
      " |3");
  // The target aliased, and the target's name seen from a subquery that aliases the same table.
  EXPECT_EQ(
      db_->Execute("UPDATE ProjFinalCost SET ProjFinalCost.dblAmount = (SELECT NVL(SUM(P1.dblAmount),0) "
                   "FROM ProjFinalCost P1, Class2 WHERE Class2.blnIsDetail = 1 AND Class2.lngClassID = "
                   "P1.lngClassID2 AND P1.lngBuildCostID = ProjFinalCost.lngBuildCostID AND "
                   "Class2.strClassCode LIKE '01-%') WHERE lngClassID2 = 3"),
      1);
  // Inside the subquery, ProjFinalCost is the target row, whose cost is 10, while P1 ranges over
  // all rows: item 2 gives 50 and item 3 gives 70, so the target gets 120.
  EXPECT_EQ(One("SELECT dblAmount FROM ProjFinalCost WHERE lngClassID2 = 3"), "120");
  // The target has an alias, and both rows of item 2 change.
  EXPECT_EQ(db_->Execute("UPDATE ProjFinalCost p SET p.blnIsBuild = 0 WHERE p.lngClassID2 = 2"), 2);
  // Only fixed row 3 has blnIsFixed 1.
  EXPECT_EQ(db_->Execute("DELETE FROM ProjFinalFixed f WHERE f.blnIsFixed = 1"), 1);
  // INSERT ... SELECT without a column list fills the columns in table order.
  EXPECT_EQ(
      db_->Execute("INSERT INTO ProjFinalCost SELECT 4 AS lngClassID2,  BuildCost.lngBuildCostID,0 AS "
                   "dblBudgetaryAmount,1 AS blnIsBuild,1 AS blnIsAccount,  1 AS bytType,0 AS dblAmount,0 AS "
                   "dblAppoAmount,0 as dblAppoBuildAmount  FROM BuildCost Where BuildCost.blnIsInActive =0 "
                   "AND BuildCost.blnIsDetail =1 And BuildCost.lngOrganizationID = 1"),
      2);
  // Costs 10 and 11 are the active detail items of organization 1, so two rows were added, each
  // value landing in the column at its position.
  EXPECT_THAT(Rows("SELECT * FROM ProjFinalCost WHERE lngClassID2 = 4 ORDER BY 2"),
              ElementsAre("4|10|0|1|1|1|0|0|0", "4|11|0|1|1|1|0|0|0"));
  EXPECT_EQ(One("SELECT 1 FROM DUAL"), "1");
}

TEST_F(Oracle, LikeIsCaseSensitive) {
  // The only customer code is C7, so a lowercase c matches nothing.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Customer WHERE strCustomerCode LIKE 'c%'"), "0");
  EXPECT_EQ(One("SELECT COUNT(*) FROM Customer WHERE strCustomerCode LIKE 'C%'"), "1");
  // The pattern may be an expression: '01' || '-%' matches the two codes under item 1.
  EXPECT_THAT(Rows("SELECT strClassCode FROM Class2 WHERE strClassCode LIKE '01' || '-%' ORDER BY 1"),
              ElementsAre("01-01", "01-02"));
}

// ---- sorting and names ----

TEST_F(Oracle, NullsSortLastAscendingAndFirstDescending) {
  const char* base =
      "SELECT Class2.lngClassID, ProjFinal.dblAppoBase FROM Class2, ProjFinal WHERE Class2.lngClassID = "
      "ProjFinal.lngClassID2(+) AND ProjFinal.lngOrganizationID(+) = 1 ";
  // Item 4's outer-joined NULL sorts after every value in ascending order and before them in
  // descending order, unless NULLS FIRST is given.
  EXPECT_THAT(Rows(std::string(base) + "ORDER BY ProjFinal.dblAppoBase, 1"),
              ElementsAre("1|0", "2|10", "3|20", "4|NULL"));
  EXPECT_THAT(Rows(std::string(base) + "ORDER BY 2 DESC"), ElementsAre("4|NULL", "3|20", "2|10", "1|0"));
  EXPECT_THAT(Rows(std::string(base) + "ORDER BY 2 NULLS FIRST, 1"),
              ElementsAre("4|NULL", "1|0", "2|10", "3|20"));
  // By position, by alias (also a non-ASCII one), with UNION.
  EXPECT_THAT(Rows("SELECT strProjectCode 编号, lngProjectID FROM Project ORDER BY 编号 DESC"),
              ElementsAre("P2|3", "P1-01|2", "P1|1"));
  // The UNION merges P1 and C7, and ORDER BY 1 applies to the merged rows.
  EXPECT_THAT(
      Rows("SELECT strProjectCode FROM Project WHERE lngProjectID = 1 UNION SELECT strCustomerCode FROM "
           "Customer ORDER BY 1 DESC"),
      ElementsAre("P1", "C7"));
}

// Rows entered out of order (a table keeps them in key or entry order, which hides a sort that does not
// happen). Every statement runs twice with another position of the same shape, through the cache.
TEST_F(Oracle, OrderByPositionSortsRowsEnteredOutOfOrder) {
  // Both tables are emptied and refilled. Keys 5, 3, 4 carry codes 01, 02, 03 and names b, c, a,
  // so sorting by name gives 4, 5, 3 and sorting by code gives 5, 3, 4, and neither matches key or
  // entry order. ProjFinal gets items 7, 13, 8.
  db_->Execute("DELETE FROM Class2");
  db_->Execute("DELETE FROM ProjFinal");
  for (const char* row : {"5, '01', 'b'", "3, '02', 'c'", "4, '03', 'a'"})
    db_->Execute(std::string("INSERT INTO Class2 (lngClassID, strClassCode, strClassName) VALUES (") + row +
                 ")");
  for (int item : {7, 13, 8})
    db_->Execute("INSERT INTO ProjFinal (lngClassID2, lngOrganizationID) VALUES (" + std::to_string(item) +
                 ", 1)");

  struct Case {
    std::string sql;
    std::vector<std::string> rows;
  } cases[] = {
      // One table of plain columns: an updatable set, read with a hidden row id.
      {"SELECT lngClassID2 FROM ProjFinal ORDER BY 1", {"7", "8", "13"}},
      {"SELECT lngClassID2 FROM ProjFinal ORDER BY 1 Desc", {"13", "8", "7"}},
      {"SELECT * FROM Class2 ORDER BY 3", {"4", "5", "3"}},
      {"SELECT * FROM Class2 ORDER BY 2", {"5", "3", "4"}},
      {"SELECT * FROM Class2 ORDER BY 3 Desc", {"3", "5", "4"}},
      {"SELECT * FROM Class2 ORDER BY 2 Desc", {"4", "3", "5"}},
      {"SELECT lngClassID, strClassCode, strClassName FROM Class2 ORDER BY 3", {"4", "5", "3"}},
      {"SELECT lngClassID, strClassCode, strClassName FROM Class2 ORDER BY 1", {"3", "4", "5"}},
      // Read-only sets: an expression, a join, a derived table, a union, a grouping.
      {"SELECT lngClassID, Decode(blnIsDetail, 1, 'x', ' '), strClassName FROM Class2 ORDER BY 3 Desc",
       {"3", "5", "4"}},
      {"SELECT lngClassID, Decode(blnIsDetail, 1, 'x', ' '), strClassName FROM Class2 ORDER BY 1 Desc",
       {"5", "4", "3"}},
      {"SELECT Class2.lngClassID, Class2.strClassName FROM Class2, DUAL ORDER BY 2", {"4", "5", "3"}},
      {"SELECT Class2.lngClassID, Class2.strClassName FROM Class2, DUAL ORDER BY 1", {"3", "4", "5"}},
      {"SELECT lngClassID FROM (SELECT lngClassID, strClassName FROM Class2 ORDER BY 2)", {"4", "5", "3"}},
      {"SELECT lngClassID FROM (SELECT lngClassID, strClassName FROM Class2 ORDER BY 1)", {"3", "4", "5"}},
      {"SELECT lngClassID, strClassCode FROM Class2 WHERE lngClassID > 3 UNION SELECT lngClassID2, "
       "strFinalDate FROM ProjFinal WHERE lngClassID2 = 7 ORDER BY 2 Desc, 1",
       {"4", "5", "7"}},
      {"SELECT lngClassID, strClassCode FROM Class2 WHERE lngClassID > 3 UNION SELECT lngClassID2, "
       "strFinalDate FROM ProjFinal WHERE lngClassID2 = 7 ORDER BY 1 Desc, 1",
       {"7", "5", "4"}},
      {"SELECT lngClassID, Max(strClassName) FROM Class2 GROUP BY lngClassID ORDER BY 2", {"4", "5", "3"}},
      {"SELECT lngClassID, Max(strClassName) FROM Class2 GROUP BY lngClassID ORDER BY 1 Desc",
       {"5", "4", "3"}},
  };
  // Each pass opens every case anew and compares only the first column. In the union cases, item 7
  // comes from ProjFinal with its default blank date as its code, which sorts last when the codes
  // descend.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      sql::Resultset rs = db_->OpenResultset(c.sql);
      std::vector<std::string> first;
      for (; !rs.Eof(); rs.MoveNext()) first.push_back(Text(rs.Get(0)));
      EXPECT_EQ(first, c.rows) << c.sql;
    }
  }
  // A sorted updatable set still writes the row it shows.
  sql::Resultset rs = db_->OpenResultset("SELECT * FROM Class2 ORDER BY 3");
  ASSERT_TRUE(rs.Updatable());
  // Sorted by name, the rows are 4, 5, 3, so one move lands on key 5, and the edit must reach key
  // 5, not the second row in key order.
  rs.MoveNext();
  rs.Edit();
  rs["strClassName"] = sql::Value("bb");
  rs.Update();
  EXPECT_THAT(Rows("SELECT lngClassID, strClassName FROM Class2 ORDER BY 1"),
              ElementsAre("3|c", "4|a", "5|bb"));
}

// Oracle has no GROUP BY position: a number there is a constant, all rows one group, whatever the number.
TEST_F(Oracle, GroupByANumberGroupsByAConstant) {
  // Whatever the number, all four rows form one group, and Max over it gives 02.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Class2 GROUP BY 1"), "4");
  EXPECT_EQ(One("SELECT COUNT(*) FROM Class2 GROUP BY 2"), "4");
  EXPECT_EQ(One("SELECT COUNT(*), Max(strClassCode) FROM Class2 GROUP BY 3"), "4|02");
}

TEST_F(Oracle, ColumnsKeepTheirOracleNames) {
  // An alias names its column, and a quoted alias loses its quotes. An expression without an alias
  // is named by its text as written, and the literal '' is named ''.
  EXPECT_THAT(
      Columns("Select ProjectName.lngProjectID As id,decode(ProjectName.blnIsInActive,1,'√','') As \"停用\","
              "ProjectName.strProjectCode 编号, 0 As \"1~\", Max(ProjectName.strProjectName), Count(*) , '' "
              "From Project ProjectName Group By ProjectName.lngProjectID, ProjectName.blnIsInActive, "
              "ProjectName.strProjectCode"),
      ElementsAre("id", "停用", "编号", "1~", "Max(ProjectName.strProjectName)", "Count(*)", "''"));
  // Decode to '' gives NULL for projects 1 and 2, since the empty text is NULL.
  EXPECT_THAT(Rows("Select lngProjectID, decode(blnIsInActive,1,'√','') As \"停用\" From Project ORDER BY 1"),
              ElementsAre("1|NULL", "2|NULL", "3|√"));
  // A name holds its literals, so statements differing only there do not share a cached translation.
  EXPECT_THAT(Columns("SELECT 1 + lngProjectID FROM Project"), ElementsAre("1+lngProjectID"));
  EXPECT_THAT(Columns("SELECT 2 + lngProjectID FROM Project"), ElementsAre("2+lngProjectID"));
  EXPECT_EQ(One("SELECT 2 + lngProjectID FROM Project WHERE lngProjectID = 1"), "3");
  sql::Resultset rs = db_->OpenResultset("SELECT Max(strProjectCode), Sum(lngProjectID) FROM Project");
  // Columns are found by name whatever the letter case; the keys 1 + 2 + 3 give the sum 6.
  EXPECT_EQ(rs.Get("max(strprojectcode)").AsText(), "P2");
  EXPECT_EQ(rs.Get("SUM(LNGPROJECTID)").AsInt(), 6);
}

// ---- queries ----

TEST_F(Oracle, SetOperations) {
  const char* a = "SELECT lngClassID2 FROM ProjFinalCost";
  const char* b = "SELECT lngClassID FROM Class2 WHERE lngClassID > 2";
  // a gives 2, 2, 3 and b gives 3, 4. UNION removes the duplicates, UNION ALL keeps all five,
  // MINUS leaves 2 and INTERSECT leaves 3.
  EXPECT_THAT(Rows(std::string(a) + " UNION " + b + " ORDER BY 1"), ElementsAre("2", "3", "4"));
  EXPECT_THAT(Rows(std::string(a) + " UNION ALL " + b + " ORDER BY 1"), ElementsAre("2", "2", "3", "3", "4"));
  EXPECT_THAT(Rows(std::string(a) + " MINUS " + b), ElementsAre("2"));
  EXPECT_THAT(Rows(std::string(a) + " INTERSECT " + b), ElementsAre("3"));
}

// P1-01 has orders 100 and 101, and the other projects have none. In the NOT EXISTS query below,
// only item 2, 01-01, has a final date in organization 1; it removes itself and item 1, whose code
// 01 is its prefix, leaving 3 and 4.
TEST_F(Oracle, Subqueries) {
  // Scalar and correlated.
  EXPECT_THAT(Rows("SELECT strProjectCode, (SELECT COUNT(*) FROM ProjectOrder o WHERE o.lngProjectID = "
                   "p.lngProjectID) n FROM Project p ORDER BY 1"),
              ElementsAre("P1|0", "P1-01|2", "P2|0"));
  // EXISTS, NOT EXISTS with LIKE || in the subquery, IN list, IN subquery, NOT IN.
  EXPECT_THAT(
      Rows("SELECT * FROM Class2 WHERE blnIsInActive=0 AND NOT EXISTS (SELECT C2.lngClassID FROM Class2 "
           "C2,ProjFinal WHERE C2.lngClassID=ProjFinal.lngClassID2 And ProjFinal.lngOrganizationID = 1 AND "
           "ProjFinal.strFinalDate<>' ' AND (C2.strClassCode=Class2.strClassCode OR C2.strClassCode LIKE "
           "Class2.strClassCode ||'-%' Or Class2.strClassCode LIKE C2.strClassCode ||'-%' )) ORDER BY "
           "strClassCode,intLevel Asc"),
      ElementsAre("3|01-02|Single B|2|1|0", "4|02|Other|1|1|0"));
  // Item 3 comes in through the subquery, since its cost of 70 is above 60.
  EXPECT_THAT(
      Rows("SELECT lngClassID FROM Class2 WHERE lngClassID IN (1, 4) OR lngClassID IN (SELECT lngClassID2 "
           "FROM ProjFinalCost WHERE dblAmount > 60) ORDER BY 1"),
      ElementsAre("1", "3", "4"));
  // Items 2 and 3 have costs and item 4 has no ProjFinal row, which leaves item 1.
  EXPECT_THAT(
      Rows("SELECT lngClassID FROM Class2 WHERE lngClassID NOT IN (SELECT lngClassID2 FROM ProjFinalCost) "
           "AND EXISTS (SELECT 1 FROM ProjFinal WHERE ProjFinal.lngClassID2 = Class2.lngClassID)"),
      ElementsAre("1"));
}

TEST_F(Oracle, GroupingAndAggregates) {
  // Cost 10 has rows of 50 and 70, both with blnIsBuild 1, so COUNT DISTINCT gives 1 and the sum
  // is 120. Cost 11 sums to 25.5, and HAVING drops it.
  EXPECT_THAT(
      Rows("SELECT lngBuildCostID, COUNT(*), COUNT(DISTINCT blnIsBuild), SUM(dblAmount) FROM ProjFinalCost "
           "GROUP BY lngBuildCostID HAVING SUM(dblAmount) > 30 ORDER BY 1"),
      ElementsAre("10|2|1|120"));
  // Aggregates without GROUP BY over no rows still give one row, made of NULLs.
  EXPECT_EQ(One("SELECT SUM(dblAmount), MAX(strClassCode) FROM ProjFinalCost, Class2 WHERE 1 = 0"),
            "NULL|NULL");
}

TEST_F(Oracle, PlainSingleTableSelectsAreUpdatable) {
  // Single-table selects are updatable, whether they use * or qualified columns; a join is not.
  EXPECT_TRUE(
      db_->OpenResultset("SELECT * FROM Setting WHERE lngModuleID=0 And Setting.lngOrganizationID = 1")
          .Updatable());
  EXPECT_TRUE(db_->OpenResultset("SELECT ProjFinal.lngClassID2, ProjFinal.strNote FROM ProjFinal WHERE "
                                 "lngOrganizationID = 1 And ProjFinal.lngClassID2=2")
                  .Updatable());
  EXPECT_FALSE(
      db_->OpenResultset("SELECT Class2.lngClassID FROM Class2, ProjFinal WHERE lngClassID = lngClassID2")
          .Updatable());
  // Edit, then assignment by column name, then Update write through the result set.
  sql::Resultset rs = db_->OpenResultset("SELECT * FROM Setting WHERE lngModuleID = 501");
  rs.Edit();
  rs["strSetting"] = sql::Value("2000");
  rs.Update();
  EXPECT_EQ(One("SELECT strSetting FROM Setting WHERE lngModuleID = 501"), "2000");
}

TEST_F(Oracle, AStatementThatCannotBeReadRunsNothing) {
  struct Case {
    const char* sql;
    int pos;
  } cases[] = {
      {"UPDATE Project SET strProjectName = Soundex('x') WHERE lngProjectID = 1", 36},
      {"DELETE Project WHERE lngProjectID IN (SELECT lngProjectID FROM Project CONNECT BY PRIOR x = y)", 71},
      {"DELETE Project WHERE lngProjectID = 1 AND", 41},
  };
  // Position is the zero-based offset where reading stops. Soundex starts at offset 36 and CONNECT
  // at 71, and the third statement's text ends at 41, right after AND.
  for (const auto& c : cases) {
    try {
      db_->Execute(c.sql);
      ADD_FAILURE() << c.sql;
    } catch (const sql::Error& e) {
      EXPECT_EQ(e.Position(), c.pos) << e.what();
    }
  }
  // Project 1 still exists with its name, so none of the three statements ran even in part.
  EXPECT_EQ(One("SELECT COUNT(*), MAX(strProjectName) FROM Project WHERE lngProjectID = 1"), "1|Road");
}

TEST_F(Oracle, TheFinalAccountsGridQuery) {
  // The step-2 grid of the final-accounts wizard for group code 01.
  std::string g = "01";
  // g goes into both LIKE patterns as text. For each Class22 whose code starts with 01, the
  // derived table sums the costs of detail items whose code starts with that code: 01 gives 50 +
  // 25.5 + 70 = 145.5, 01-01 gives 75.5 and 01-02 gives 70.
  std::string sql =
      "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName, Decode(ProjFinal.bytProjectType, "
      "1, "
      "'总工程', 2, '单项工程', 3, '资产','综合费用') ProjType , "
      "Decode(Ltrim(ProjFinal.strFinalDate),Null,'否','是') "
      "Final , NVL(ClassAmount.Amount, 0), ProjFinal.dblAppoBase , 0 dblAmount1, ProjFinal.strNote  FROM "
      "ProjFinal, Class2,(SELECT Class22.lngClassID, SUM(ProjFinalCost.dblAmount)  AS Amount FROM ProjFinal, "
      "ProjFinalCost, Class2, Class2 Class22,BuildCost WHERE ProjFinalCost.Lngbuildcostid = "
      "BuildCost.Lngbuildcostid  And ProjFinal.Lngorganizationid = BuildCost.Lngorganizationid And "
      "ProjFinal.lngOrganizationID = 1 And ProjFinal.lngClassID2 = Class2.lngClassID AND Class2.blnIsDetail "
      "= 1 AND "
      "Class2.lngClassID = ProjFinalCost.lngClassID2(+) AND Class2.strClassCode LIKE Class22.strClassCode || "
      "'%' "
      "AND Class22.strClassCode LIKE '" +
      g +
      "%' GROUP BY Class22.lngClassID) ClassAmount WHERE "
      "ProjFinal.lngClassID2 = Class2.lngClassID AND ClassAmount.lngClassID(+) = Class2.lngClassID And "
      "ProjFinal.lngOrganizationId = 1 AND  Class2.strClassCode Like '" +
      g + "%' ORDER BY Class2.strClassCode";
  // Only item 2 has a final date, and the Decode of bytProjectType maps types 1, 2 and 3 to their
  // three labels.
  EXPECT_THAT(Rows(sql),
              ElementsAre("1|01|Total|总工程|否|145.5|0|0| ", "2|01-01|Single A|单项工程|是|75.5|10|0| ",
                          "3|01-02|Single B|资产|否|70|20|0| "));
}

}  // namespace
