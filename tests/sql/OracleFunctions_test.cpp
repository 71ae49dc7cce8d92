#include "sql/OracleFunctions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "sql/Value.h"
#include "support/ValueText.h"

namespace {

using sql::Value;

// What a statement gave: its first column of the first row, or the engine's error message.
struct Outcome {
  Value value;
  std::string error;
};

using support::Describe;

class OracleFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    sql::RegisterOracleFunctions(db_);
  }
  void TearDown() override { sqlite3_close(db_); }

  Outcome Query(const std::string& statement) {
    Outcome out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, statement.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      out.error = sqlite3_errmsg(db_);
      return out;
    }
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER:
          out.value = Value(static_cast<int64_t>(sqlite3_column_int64(st, 0)));
          break;
        case SQLITE_FLOAT:
          out.value = Value(sqlite3_column_double(st, 0));
          break;
        case SQLITE_NULL:
          break;
        default:
          out.value = Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                        static_cast<size_t>(sqlite3_column_bytes(st, 0))));
      }
    } else if (rc != SQLITE_DONE) {
      out.error = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(st);
    return out;
  }

  void Exec(const char* statements) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, statements, nullptr, nullptr, &message), SQLITE_OK) << message;
  }

  struct Case {
    const char* expression;
    Value expected;
  };
  void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      Outcome o = Query(std::string("SELECT ") + c.expression);
      EXPECT_EQ(o.error, "") << c.expression;
      EXPECT_EQ(Describe(o.value), Describe(c.expected)) << c.expression;
    }
  }

  struct ErrorCase {
    const char* expression;
    const char* error;
  };
  void CheckErrors(std::initializer_list<ErrorCase> cases) {
    for (const ErrorCase& c : cases)
      EXPECT_EQ(Query(std::string("SELECT ") + c.expression).error, c.error) << c.expression;
  }

  sqlite3* db_ = nullptr;
};

const Value kNull;

TEST_F(OracleFunctions, ConcatTreatsNullAsEmptyAndNumbersAsOracleText) {
  Check({
      {"ora_concat('a', NULL)", "a"},
      {"ora_concat(NULL, NULL)", kNull},
      {"ora_concat('', '')", kNull},
      {"ora_concat(' ', NULL)", " "},
      {"ora_concat('x', 0.5)", "x.5"},
      {"ora_concat(-0.5, '')", "-.5"},
      {"ora_concat(3.0, '元')", "3元"},
      {"ora_concat(12, 'a')", "12a"},
      {"ora_concat(ora_add(0.1, 0.2), '')", ".3"},
      {"ora_concat('工程', '项目')", "工程项目"},
      {"ora_concat('a', 'b', 'c')", "abc"},
      // The item list's filter of items not yet final: ' ' || LTRIM(strFinalDate) = ' '.
      {"ora_concat(' ', ora_ltrim(' ')) = ' '", int64_t{1}},
      {"ora_concat(' ', ora_ltrim('2024-01-05')) = ' '", int64_t{0}},
  });
}

TEST_F(OracleFunctions, ToCharFormatsNumbersWithMasks) {
  Check({
      {"ora_to_char(1234.5, '9,999,999,990.00')", "         1,234.50"},
      {"ora_ltrim(ora_to_char(1234.5, '9,999,999,990.00'))", "1,234.50"},
      {"ora_ltrim(ora_to_char(-1234567.891, '999,999,999,999,990.00'))", "-1,234,567.89"},
      {"ora_to_char(2.675, '990.00')", "   2.68"},
      {"ora_to_char(1.005, '990.00')", "   1.01"},
      {"ora_to_char(12, '990.00')", "  12.00"},
      {"ora_to_char('12.5', '990.00')", "  12.50"},  // a text holding a number
      {"ora_to_char(1234.5, '990.00')", "#######"},
      {"ora_to_char(1234.5, 'FM9,999,990.00')", "1,234.50"},
      {"ora_to_char(NULL, '990.00')", kNull},
      {"ora_to_char(5, NULL)", kNull},
      {"ora_to_char(0.5)", ".5"},
      {"ora_to_char(-0.5)", "-.5"},
      {"ora_to_char(7)", "7"},
      {"ora_to_char(7.0)", "7"},
      {"ora_to_char('abc')", "abc"},
      {"ora_to_char('')", kNull},
      {"ora_to_char(NULL)", kNull},
  });
}

TEST_F(OracleFunctions, ToCharFormatsDateTexts) {
  Check({
      {"ora_to_char('2024-01-05 13:45:00', 'YYYY-MM-DD')", "2024-01-05"},
      {"ora_to_char('2024-01-05', 'yyyy\"年\"mm\"月\"')", "2024年01月"},
      {"ora_to_char('2024-01-05 13:45:00', 'HH24:MI')", "13:45"},
      {"ora_to_char(ora_to_date('2024-1-5', 'rrrr-mm-dd'), 'YYYYMMDD')", "20240105"},
  });
  CheckErrors({
      {"ora_to_char(5, 'YYYY')", "ORA-01481: invalid number format model"},
      {"ora_to_char('2024-01-05', 'QQ')", "ORA-01821: date format not recognized"},
      {"ora_to_char('abc', '990.00')", "ORA-01722: invalid number"},
      {"ora_to_char('2024-02-30', 'YYYY')", "ORA-01839: date not valid for month specified"},
  });
}

TEST_F(OracleFunctions, MasksAreReusedAcrossRows) {
  Exec(
      "CREATE TABLE t(x, d); INSERT INTO t VALUES (1, '2024-01-05'), (2.5, '2024-02-29'), (-3, "
      "'2023-12-31');");
  Check({
      {"group_concat(ora_to_char(x, '990.00'), '|') FROM t", "   1.00|   2.50|  -3.00"},
      {"group_concat(ora_to_char(d, 'YYYYMMDD'), '|') FROM t", "20240105|20240229|20231231"},
      {"group_concat(ora_to_date(d, 'YYYY-MM-DD'), '|') FROM t",
       "2024-01-05 00:00:00|2024-02-29 00:00:00|2023-12-31 00:00:00"},
      {"group_concat(ora_to_number(ora_ltrim(ora_to_char(x, '9,990.0')), '9,990.0'), '|') FROM t",
       "1|2.5|-3"},
  });
}

TEST_F(OracleFunctions, ToDateReadsMasksAndRefusesBadDates) {
  Check({
      {"ora_to_date('2024-1-5', 'rrrr-mm-dd')", "2024-01-05 00:00:00"},
      {"ora_to_date('20240105', 'YYYYMMDD')", "2024-01-05 00:00:00"},
      {"ora_to_date(20240105, 'YYYYMMDD')", "2024-01-05 00:00:00"},
      {"ora_to_date('2024-01-05 08:30:00', 'YYYY-MM-DD HH24:MI:SS')", "2024-01-05 08:30:00"},
      {"ora_to_date('2024-01-05')", "2024-01-05 00:00:00"},
      // The suite's own form, read directly, and the forms around it that take the general way.
      {"ora_to_date('2024-02-29', 'YYYY-MM-DD')", "2024-02-29 00:00:00"},
      {"ora_to_date('1999-12-31', 'yyyy-mm-dd')", "1999-12-31 00:00:00"},
      {"ora_to_date(' 2024-03-01 ', 'YYYY-MM-DD')", "2024-03-01 00:00:00"},
      {"ora_to_date('2024/03/01', 'YYYY-MM-DD')", "2024-03-01 00:00:00"},
      {"ora_to_date('2024-3-01', 'YYYY-MM-DD')", "2024-03-01 00:00:00"},
      {"ora_to_date(NULL, 'YYYY-MM-DD')", kNull},
      {"ora_to_date('', 'YYYY-MM-DD')", kNull},
      {"ora_to_date('2024-01-05', NULL)", kNull},
      {"ora_to_date(' ', 'YYYY-MM-DD')", kNull},  // an empty date stored as one blank
      {"ora_to_char(' ', 'YYYY-MM-DD')", kNull},
      {"ora_add_months(' ', 1)", kNull},
      {"ora_last_day(' ')", kNull},
      {"ora_trunc(' ')", kNull},
      // Date texts work with SQLite's own date arithmetic, as date - date does after translation.
      {"julianday(ora_to_date('2024-03-01', 'YYYY-MM-DD')) - julianday(ora_to_date('2024-02-01', "
       "'YYYY-MM-DD'))",
       29.0},
  });
  CheckErrors({
      {"ora_to_date('2023-02-29', 'YYYY-MM-DD')", "ORA-01839: date not valid for month specified"},
      {"ora_to_date('2024-13-01', 'YYYY-MM-DD')", "ORA-01843: not a valid month"},
      {"ora_to_date('2024-01-05x', 'YYYY-MM-DD')",
       "ORA-01830: date format picture ends before converting entire input string"},
      {"ora_to_date('abc')", "ORA-01858: a non-numeric character was found where a numeric was expected"},
  });
}

TEST_F(OracleFunctions, ToNumberGivesIntegersWhenIntegral) {
  Check({
      {"ora_to_number(' 12 ')", int64_t{12}},
      {"typeof(ora_to_number('12'))", "integer"},
      {"ora_to_number('1.50')", 1.5},
      {"ora_to_number('-.5')", -0.5},
      {"ora_to_number(3.5)", 3.5},
      {"ora_to_number(7)", int64_t{7}},
      {"ora_to_number(NULL)", kNull},
      {"ora_to_number('')", kNull},
      {"ora_to_number('1,234.5', '9,999.99')", 1234.5},
      {"ora_to_number('12', NULL)", kNull},
      {"ora_to_number(' ')", kNull},  // blanks read as NULL, as on Oracle
      {"ora_to_number(' ', '999')", kNull},
      {"ora_sign(' ')", kNull},
      {"ora_round('  ', 2)", kNull},
      // A text compared with a number, translated as ora_to_number(text) = number.
      {"ora_to_number('0012') = 12", int64_t{1}},
  });
  CheckErrors({
      {"ora_to_number('abc')", "ORA-01722: invalid number"},
      {"ora_to_number('1,234')", "ORA-01722: invalid number"},
      {"ora_to_number('12345', '999')", "ORA-01722: invalid number"},
  });
}

TEST_F(OracleFunctions, PaymentColumnsCompareDatesWithSign) {
  // The budget tables sum a payment only when it is not after the end date:
  // Decode(Sign(To_Date(end) - To_Date(strDate)), -1, 0, amount), with blank dates counting.
  Exec(
      "CREATE TABLE Rproject(strDate TEXT, dblAmount REAL);"
      "INSERT INTO Rproject VALUES ('2024-01-05', 10), ('2024-03-01', 20), (' ', 40), ('2024-02-29', 0.5);");
  Check(
      {{"SUM(CASE WHEN ora_sign(julianday(ora_to_date('2024-02-29', 'YYYY-MM-DD')) - "
        "julianday(ora_to_date(strDate, 'YYYY-MM-DD'))) IS -1 THEN 0 ELSE dblAmount END) FROM Rproject",
        50.5}});
}

TEST_F(OracleFunctions, NextFixedCodeSerialFromTheHighestCode) {
  // The transfer to fixed assets takes MAX(TO_NUMBER(SUBSTR(LTRIM(code), n + 1, LENGTH(LTRIM(code)) - n))).
  Exec(
      "CREATE TABLE FixedCard(strFixedCode TEXT);"
      "INSERT INTO FixedCard VALUES (' ZC01001'), ('ZC01012'), ('ZC0109'), ('ZC02999');");
  Check(
      {{"MAX(ora_to_number(ora_substr(ora_ltrim(strFixedCode), 4 + 1, "
        "ora_length(ora_ltrim(strFixedCode)) - 4))) FROM FixedCard WHERE ora_ltrim(strFixedCode) LIKE "
        "'ZC01%'",
        int64_t{12}}});
}

TEST_F(OracleFunctions, SubstrCountsCharacters) {
  Check({
      {"ora_substr('工程项目', 2, 2)", "程项"},
      {"ora_substr('工程项目', -1)", "目"},
      {"ora_substr('abc', 0, 2)", "ab"},
      {"ora_substr('abc', 1, 10)", "abc"},
      {"ora_substr('abc', -2)", "bc"},
      {"ora_substr('abc', '2')", "bc"},
      {"ora_substr('abc', 1.9, 1.9)", "a"},
      {"ora_substr(12345, 2, 3)", "234"},
      {"ora_substr(0.5, 1, 1)", "."},
      {"ora_substr('abc', 4)", kNull},
      {"ora_substr('abc', -4)", kNull},
      {"ora_substr('abc', 2, 0)", kNull},
      {"ora_substr('abc', 2, -1)", kNull},
      {"ora_substr(NULL, 1)", kNull},
      {"ora_substr('abc', NULL)", kNull},
      {"ora_substr('abc', 1, NULL)", kNull},
  });
}

TEST_F(OracleFunctions, TrimsGiveNullWhenNothingIsLeft) {
  Check({
      {"ora_ltrim('  a ')", "a "},
      {"ora_rtrim('  a ')", "  a"},
      {"ora_trim('  a ')", "a"},
      {"ora_ltrim('   ')", kNull},
      {"ora_rtrim(' ')", kNull},
      {"ora_ltrim('')", kNull},
      {"ora_ltrim('xxaxx', 'x')", "axx"},
      {"ora_rtrim('xxaxx', 'x')", "xxa"},
      {"ora_ltrim('0012', '0')", "12"},
      {"ora_ltrim('工工程 ', '工')", "程 "},
      {"ora_rtrim('项目--', '-目')", "项"},
      {"ora_rtrim(1500.5)", "1500.5"},
      {"ora_concat(ora_rtrim(1500), '元')", "1500元"},
      {"ora_ltrim('abc', NULL)", kNull},
      {"ora_trim('xax', 'x')", "a"},
      {"ora_trim(NULL)", kNull},
  });
  CheckErrors({{"ora_trim('xax', 'xy')", "ORA-30001: trim set should have only one character"}});
}

TEST_F(OracleFunctions, LengthAndInstrCountCharacters) {
  Check({
      {"ora_length('工程')", int64_t{2}},
      {"ora_length('a工b')", int64_t{3}},
      {"ora_length(' ')", int64_t{1}},
      {"ora_length('')", kNull},
      {"ora_length(NULL)", kNull},
      {"ora_length(12.50)", int64_t{4}},
      {"ora_instr('工程-项目', '-')", int64_t{3}},
      {"ora_instr('工程工程', '工', -1)", int64_t{3}},
      {"ora_instr('CORPORATE FLOOR', 'OR', 3, 2)", int64_t{14}},
      {"ora_instr('CORPORATE FLOOR', 'OR', -3, 2)", int64_t{2}},
      {"ora_instr('AAA', 'AA', 1, 2)", int64_t{2}},
      {"ora_instr('abc', 'd')", int64_t{0}},
      {"ora_instr('abc', 'b', 0)", int64_t{0}},
      {"ora_instr('abc', 'c', 5)", int64_t{0}},
      {"ora_instr('abc', 'a', -1, 2)", int64_t{0}},
      {"ora_instr('abc', NULL)", kNull},
      {"ora_instr('abc', '')", kNull},
      {"ora_instr('abc', 'b', NULL)", kNull},
  });
  CheckErrors({{"ora_instr('abc', 'b', 1, 0)", "ORA-01428: argument '0' is out of range"}});
}

TEST_F(OracleFunctions, SignRoundTruncAndModAreExact) {
  Check({
      {"ora_sign(-5)", int64_t{-1}},
      {"ora_sign(0)", int64_t{0}},
      {"ora_sign(2.5)", int64_t{1}},
      {"ora_sign('-3')", int64_t{-1}},
      {"ora_sign(NULL)", kNull},
      {"ora_round(2.675, 2)", 2.68},
      {"ora_round(1.005, 2)", 1.01},
      {"ora_round(-0.5)", -1.0},
      {"ora_round(2.5)", 3.0},
      {"typeof(ora_round(2.5))", "real"},
      {"ora_round(1234, -2)", int64_t{1200}},
      {"ora_round(1250, -2)", int64_t{1300}},
      {"ora_round(7, 2)", int64_t{7}},
      {"ora_round('2.675', 2)", 2.68},
      {"ora_round(1.5, NULL)", kNull},
      {"ora_round(NULL)", kNull},
      {"ora_round(10.0 / 3 * 3, 2)", 10.0},
      {"ora_trunc(2.679, 2)", 2.67},
      {"ora_trunc(4.35, 2)", 4.35},
      {"ora_trunc(-2.5)", -2.0},
      {"ora_trunc(1299, -2)", int64_t{1200}},
      {"ora_mod(7, 3)", int64_t{1}},
      {"ora_mod(-7, 3)", int64_t{-1}},
      {"ora_mod(7, -3)", int64_t{1}},
      {"ora_mod(7, 0)", int64_t{7}},
      {"ora_mod(5.5, 0.1)", 0.0},
      {"ora_mod(10.25, 3)", 1.25},
      {"ora_mod('7', '2')", int64_t{1}},
      {"ora_mod(NULL, 3)", kNull},
      {"ora_mod(-9223372036854775808, -1)", int64_t{0}},
  });
  CheckErrors({
      {"ora_sign('x')", "ORA-01722: invalid number"},
      {"ora_round('abc')", "ORA-01722: invalid number"},
      {"ora_round(2.5, 'MM')", "ORA-01722: invalid number"},
  });
}

TEST_F(OracleFunctions, RoundAndTruncOfDatesGoToTheDay) {
  Check({
      {"ora_round('2024-05-17 13:45:00')", "2024-05-18 00:00:00"},
      {"ora_round('2024-05-17 11:59:59')", "2024-05-17 00:00:00"},
      {"ora_trunc('2024-05-17 13:45:00')", "2024-05-17 00:00:00"},
      {"ora_trunc('2024-05-17')", "2024-05-17 00:00:00"},
      {"ora_trunc('2024-05-17', 'MM')", "2024-05-01 00:00:00"},
      {"ora_round('2024-05-17', 'MM')", "2024-06-01 00:00:00"},
      {"ora_trunc(datetime('now', 'localtime')) = date('now', 'localtime') || ' 00:00:00'", int64_t{1}},
  });
}

TEST_F(OracleFunctions, ReplaceAndPad) {
  Check({
      {"ora_replace('a-b-c', '-', '')", "abc"},
      {"ora_replace('a-b-c', '-')", "abc"},
      {"ora_replace('a-b', NULL, 'x')", "a-b"},
      {"ora_replace('aaa', 'a', NULL)", kNull},
      {"ora_replace('工程', '程', '项目')", "工项目"},
      {"ora_replace('aaaa', 'aa', 'b')", "bb"},
      {"ora_replace(NULL, 'a', 'b')", kNull},
      {"ora_replace(1.5, '.', ',')", "1,5"},
      {"ora_lpad('5', 3, '0')", "005"},
      {"ora_lpad('ab', 4)", "  ab"},
      {"ora_lpad('工程', 4, '*')", "**工程"},
      {"ora_lpad('ab', 5, 'xy')", "xyxab"},
      {"ora_lpad('ab', 5, '工程')", "工程工ab"},
      {"ora_rpad('ab', 5, 'xy')", "abxyx"},
      {"ora_lpad('abcdef', 3)", "abc"},
      {"ora_rpad('工程项目', 2)", "工程"},
      {"ora_lpad('ab', 0)", kNull},
      {"ora_lpad('ab', 3, '')", kNull},
      {"ora_lpad(NULL, 3)", kNull},
      {"ora_rpad('ab', NULL)", kNull},
      {"ora_lpad(7, 3, 0)", "007"},
  });
  EXPECT_NE(Query("SELECT ora_lpad('a', 5000000000)").error, "");  // refused, not allocated
}

// Oracle's VARCHAR2 holds 4000 bytes: longer text results are refused before they are built, however
// short the call that asks for them.
TEST_F(OracleFunctions, TextResultsEndAt4000Bytes) {
  Check({
      {"length(ora_rpad('x', 4000))", int64_t{4000}},
      {"length(ora_lpad('x', 4000, 'ab'))", int64_t{4000}},
      {"length(CAST(ora_lpad('a', 1334, '工') AS BLOB))", int64_t{4000}},
      {"length(ora_replace(ora_rpad('a', 2000, 'a'), 'a', 'bb'))", int64_t{4000}},
      {"length(ora_concat(ora_rpad('a', 2000), ora_rpad('b', 2000)))", int64_t{4000}},
      {"length(ora_rpad(ora_rpad('a', 4000, 'a'), 10))", int64_t{10}},
      {"length(ora_replace('abc', 'b', ora_rpad('y', 3998)))", int64_t{4000}},
  });
  CheckErrors({
      {"ora_rpad('x', 4001)", "ORA-01489: result of RPAD is too long (more than 4000 bytes)"},
      {"ora_rpad('x', 2000000000, 'y')", "ORA-01489: result of RPAD is too long (more than 4000 bytes)"},
      {"ora_lpad('x', 9e18)", "ORA-01489: result of LPAD is too long (more than 4000 bytes)"},
      {"ora_lpad('a', 1335, '工')", "ORA-01489: result of LPAD is too long (more than 4000 bytes)"},
      {"ora_replace(ora_rpad('a', 2001, 'a'), 'a', 'bb')",
       "ORA-01489: result of REPLACE is too long (more than 4000 bytes)"},
      {"ora_replace('abc', 'b', ora_rpad('y', 3999))",
       "ORA-01489: result of REPLACE is too long (more than 4000 bytes)"},
      {"ora_concat(ora_rpad('a', 2000), ora_rpad('b', 2001))",
       "ORA-01489: result of string concatenation is too long (more than 4000 bytes)"},
      {"ora_concat('a', 'b', ora_rpad('c', 3999))",
       "ORA-01489: result of string concatenation is too long (more than 4000 bytes)"},
  });
}

TEST_F(OracleFunctions, ArithmeticIsDecimal) {
  Check({
      {"ora_add(0.1, 0.2)", 0.3},
      {"ora_sub(0.8, 0.1)", 0.7},
      {"ora_mul(1.1, 1.1)", 1.21},
      {"ora_div(1, 3)", 1.0 / 3},
      {"ora_div(6, 3)", 2.0},
      {"ora_add(2, 3)", int64_t{5}},
      {"ora_mul(-4, 3)", int64_t{-12}},
      {"ora_add(9223372036854775807, 1)", 9223372036854775808.0},
      {"ora_add('1.5', ' 2 ')", 3.5},
      {"ora_add(1, NULL)", kNull},
      {"ora_add(1, '')", kNull},
      {"ora_add(1, ' ')", kNull},
      {"ora_div(NULL, 0)", kNull},
  });
  CheckErrors({
      {"ora_div(1, 0)", "ORA-01476: divisor is equal to zero"},
      {"ora_div(1, '0')", "ORA-01476: divisor is equal to zero"},
      {"ora_add('x', 1)", "ORA-01722: invalid number"},
      {"ora_mul(1e308, 10)", "ORA-01426: numeric overflow"},
  });
  Exec(
      "CREATE TABLE t (v); INSERT INTO t VALUES (0.1), (0.2), (NULL), ('0.3'); "
      "CREATE TABLE n (v); INSERT INTO n VALUES (1), (2), (4);");
  Check({
      {"ora_sum(v) FROM t", 0.6},
      {"ora_avg(v) FROM t", 0.2},
      {"ora_sum(DISTINCT v) FROM (SELECT 0.1 AS v UNION ALL SELECT 0.1 UNION ALL SELECT 0.2)", 0.3},
      {"ora_sum(v) FROM n", int64_t{7}},
      {"typeof(ora_sum(v)) FROM n", "integer"},
      {"ora_avg(v) FROM n", 7.0 / 3},
      {"ora_sum(v) FROM t WHERE v IS NULL", kNull},
      {"ora_sum(v) FROM (SELECT 1e300 AS v UNION ALL SELECT 1e-300)", 1e300},
  });
  CheckErrors(
      {{"ora_sum(v) FROM (SELECT 1.5e308 AS v UNION ALL SELECT 1.5e308)", "ORA-01426: numeric overflow"}});
}

TEST_F(OracleFunctions, ChrGivesTheCharacterOfACode) {
  Check({
      {"ora_chr(65)", "A"},
      {"hex(ora_chr(1))", "01"},
      {"ora_length(ora_concat('a', ora_chr(2)))", int64_t{2}},
      {"ora_chr(233)", "é"},
      {"ora_chr(14989485)", "中"},
      {"ora_chr(NULL)", kNull},
      {"ora_chr(-1)", kNull},
      {"ora_chr(65535)", kNull},  // no UTF-8 character
  });
}

TEST_F(OracleFunctions, AddMonthsAndLastDay) {
  Check({
      {"ora_add_months('2024-01-31', 1)", "2024-02-29 00:00:00"},
      {"ora_add_months('2024-01-31 10:00:00', 1)", "2024-02-29 10:00:00"},
      {"ora_add_months('2024-02-29', 12)", "2025-02-28 00:00:00"},
      {"ora_add_months('2024-03-15', -3)", "2023-12-15 00:00:00"},
      {"ora_add_months(NULL, 1)", kNull},
      {"ora_add_months('2024-01-31', NULL)", kNull},
      {"ora_last_day('2023-02-10')", "2023-02-28 00:00:00"},
      {"ora_last_day('2024-02-10 08:00:00')", "2024-02-29 08:00:00"},
      {"ora_last_day(NULL)", kNull},
  });
  CheckErrors({{"ora_add_months('bad', 1)",
                "ORA-01858: a non-numeric character was found where a numeric was expected"}});
}

TEST_F(OracleFunctions, GreatestAndLeastAreNullWhenAnyArgumentIs) {
  Check({
      {"ora_greatest(1, 3, 2)", int64_t{3}},
      {"ora_least(1, 3, 2)", int64_t{1}},
      {"ora_greatest(2.5, 3)", int64_t{3}},
      {"ora_least(2.5, 3)", 2.5},
      {"ora_greatest(1, '5')", int64_t{5}},  // the first argument is a number: numbers are compared
      {"ora_greatest('10', 9)", "9"},        // the first is a text: texts are compared
      {"ora_greatest('b', 'a', 'c')", "c"},
      {"ora_least('工程', '项目')", "工程"},
      {"ora_greatest(1, NULL)", kNull},
      {"ora_least('a', '')", kNull},
      {"ora_greatest('2024-01-05', '2023-12-31')", "2024-01-05"},
  });
  CheckErrors({
      {"ora_greatest(1, 'x')", "ORA-01722: invalid number"},
      {"ora_greatest()", "ORA-00938: not enough arguments for function"},
  });
}

TEST_F(OracleFunctions, WrongArgumentCountsAreRefused) {
  EXPECT_NE(Query("SELECT ora_substr('a')").error, "");
  EXPECT_NE(Query("SELECT ora_mod(1)").error, "");
  EXPECT_NE(Query("SELECT ora_to_char(1, '9', 2)").error, "");
}

}  // namespace
