// Numbers as Oracle's decimal NUMBER gives them: the exact decimal arithmetic under the engine's number
// functions, and what statements run through the connection give (sums of amounts without binary noise,
// comparisons of computed amounts, integers kept integers, and Oracle's refusals).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sql/Connection.h"
#include "sql/DecimalMath.h"
#include "sql/Error.h"

namespace {

using sql::dec::Dec;
using sql::dec::Int128;

// m * 10^-scale without trailing zeros in m, so equal values compare equal.
Dec Normal(Dec d) {
  // Zero becomes {0, 0} whatever its scale, and each trailing zero of m moves into the scale. So
  // 1.500 as {1500, 3} becomes {15, 1}, and 100 as {100, 0} becomes {1, -2}; the scale may go
  // negative.
  if (d.m == 0) return Dec{0, 0};
  while (d.m % 10 == 0) {
    d.m /= 10;
    --d.scale;
  }
  return d;
}

// The shortest decimal of v as the standard library writes it.
Dec Shortest(double v) {
  // to_chars with a format and no precision writes the shortest digits that read back as v, in the
  // form d.ddde±XX. The digits before 'e' become m, and the scale is the count of digits after the
  // point minus the exponent: 123.456, written 1.23456e+02, gives m 123456 and scale 5 - 2 = 3.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s(buf, r.ptr);
  size_t e = s.find('e');
  bool negative = s[0] == '-';
  Int128 m = 0;
  int fraction = 0;
  bool point = false;
  // A leading minus is skipped here and applied to m at the end.
  for (size_t i = negative ? 1 : 0; i < e; ++i) {
    if (s[i] == '.') {
      point = true;
      continue;
    }
    m = m * 10 + (s[i] - '0');
    // The bool counts as one for each digit read after the point.
    fraction += point;
  }
  // stoi reads the signed exponent after 'e', such as +02 or -45.
  int exponent = std::stoi(s.substr(e + 1));
  return Normal(Dec{negative ? -m : m, fraction - exponent});
}

// Writes |m| in decimal with its sign, then the power of ten -scale, so {15, 1} gives 15e-1 and
// {-5, 0} gives -5e0. The text serves both to compare two Decs and as input for from_chars. The
// do-while still writes one digit for zero.
std::string Show(const Dec& d) {
  Int128 m = d.m;
  bool negative = m < 0;
  if (negative) m = -m;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m != 0);
  return (negative ? "-" : "") + digits + "e" + std::to_string(-d.scale);
}

// The nearest double of m * 10^-scale, read by the standard library from its text.
double Nearest(Int128 m, int scale) {
  // from_chars rounds the decimal text correctly, which dividing m by a power of ten in doubles
  // cannot promise once m passes 2^53.
  std::string text = Show(Dec{m, scale});
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// A fixed sequence of pseudo-random numbers, the same on every run.
struct Lcg {
  // A xorshift step with shifts 13, 7 and 17 from a fixed nonzero seed; the state never becomes
  // zero, so the sequence does not stall.
  uint64_t x = 88172645463325252ull;
  uint64_t Next() {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  }
};

TEST(DecimalMath, ADoubleStandsForItsShortestDecimal) {
  // The hand-picked cases cover decimals that look like halfway cases, such as 2.675, the smallest
  // subnormal 5e-324 and values near the top of the range. They also include 9007199254740993.0,
  // which is 2^53 + 1 and so already rounds to 2^53 as a literal.
  std::vector<double> values = {
      0.1,  0.2,     0.3,      0.1 + 0.2,  1.1 * 1.1, 2.675,   1.005,   -0.5,
      1e-7, 1.5e-45, 5e-324,   1e22,       1e23,      1.7e308, 123.456, 9007199254740993.0,
      1e15, 0.001,   99999.99, -6258728.2, 1.0 / 3,   2.0 / 3, 1e-300,  4503599627370497.5};
  Lcg rng;
  for (int i = 0; i < 20000; ++i) {
    uint64_t r = rng.Next();
    // r % 2000000000000 - 1000000000000 gives whole cents in [-10^12, 10^12), which are divided by
    // 100 into amounts; the next line gives thousandths up to 99999.999.
    values.push_back(static_cast<double>(static_cast<int64_t>(r % 2000000000000) - 1000000000000) / 100.0);
    values.push_back(static_cast<double>(r % 100000000) / 1000.0);
    double bits;
    // The raw 64 bits read as a double reach every exponent, subnormals included; NaN and infinity
    // are dropped because they have no decimal.
    std::memcpy(&bits, &r, sizeof bits);
    if (std::isfinite(bits)) values.push_back(bits);
  }
  for (double v : values) {
    Dec d = sql::dec::OfDouble(v);
    ASSERT_EQ(Show(Normal(d)), Show(Shortest(v))) << v;
    ASSERT_EQ(sql::dec::ToDouble(d), v) << v;
  }
}

TEST(DecimalMath, AmountsAddAndMultiplyExactly) {
  Lcg rng;
  for (int i = 0; i < 20000; ++i) {
    // Amounts in cents and quantities in thousandths, as doubles.
    int64_t a = static_cast<int64_t>(rng.Next() % 200000000000) - 100000000000;
    // a and b lie in [-10^11, 10^11) cents, so a + b and a - b stay well below 2^53 and convert to
    // double exactly; q is a quantity below 1000 in thousandths.
    int64_t b = static_cast<int64_t>(rng.Next() % 200000000000) - 100000000000;
    int64_t q = static_cast<int64_t>(rng.Next() % 1000000);
    Dec x = sql::dec::OfDouble(a / 100.0), y = sql::dec::OfDouble(b / 100.0),
        z = sql::dec::OfDouble(q / 1000.0);
    Dec sum, difference, product;
    ASSERT_TRUE(sql::dec::Add(x, y, sum));
    // Subtraction is checked as adding the negation.
    ASSERT_TRUE(sql::dec::Add(x, sql::dec::Neg(y), difference));
    ASSERT_TRUE(sql::dec::Mul(x, z, product));
    // The nearest double of the exact result: an integer over a power of ten, divided once.
    ASSERT_EQ(sql::dec::ToDouble(sum), static_cast<double>(a + b) / 100.0) << a << " " << b;
    ASSERT_EQ(sql::dec::ToDouble(difference), static_cast<double>(a - b) / 100.0) << a << " " << b;
    // The product has scale 2 + 3 = 5, and a * q can reach about 10^17, past 2^53. Its nearest
    // double therefore comes from Nearest's text, not from a double division.
    ASSERT_EQ(sql::dec::ToDouble(product), Nearest(Int128(a) * q, 5)) << a << " " << q;
  }
  Dec r;
  EXPECT_FALSE(sql::dec::Add(sql::dec::OfDouble(1e300), sql::dec::OfDouble(0.1), r));  // 301 digits apart
}

TEST(DecimalMath, DivisionGivesTheNearestDoubleOfTheExactQuotient) {
  struct Case {
    Dec a, b;
    double quotient;  // the exact quotient rounded once
  } cases[] = {
      {sql::dec::OfInt(1), sql::dec::OfInt(3), 1.0 / 3},
      {sql::dec::OfInt(7), sql::dec::OfInt(2), 3.5},
      {sql::dec::OfDouble(0.3), sql::dec::OfDouble(0.1), 3.0},
      {sql::dec::OfDouble(6258728.2), sql::dec::OfInt(3), 2086242.7333333334},
      {sql::dec::OfInt(123456789012345678), sql::dec::OfInt(7), 1.7636684144620812e+16},
      {sql::dec::OfDouble(0.1234567890123456), sql::dec::OfDouble(0.9876543210987654), 0.12499999886093742},
      {sql::dec::OfDouble(1e-300), sql::dec::OfInt(3), 3.3333333333333334e-301},
      {sql::dec::OfInt(9007199254740993), sql::dec::OfInt(10), 900719925474099.2},
      // Dividing the doubles would give 3.2921810703292186e+17.
      {sql::dec::OfInt(98765432109876543), sql::dec::OfDouble(0.3), 3.292181070329218e+17},
      {sql::dec::OfDouble(-1e300), sql::dec::OfInt(7), -1.4285714285714286e+299},
      {sql::dec::OfInt(0), sql::dec::OfInt(7), 0.0},
  };
  // Div returns a double that is compared exactly, so a result rounded twice fails. Here 0.3 / 0.1
  // must give 3.0, while dividing the two doubles gives 2.9999999999999996.
  for (const Case& c : cases)
    EXPECT_EQ(sql::dec::Div(c.a, c.b), c.quotient) << Show(c.a) << " / " << Show(c.b);
  // A scale of 400 stands for 10^-400, which is below the smallest subnormal, so it rounds to
  // zero; a scale of -400 stands for 10^400, which is past the largest double, so it becomes
  // infinity.
  EXPECT_EQ(sql::dec::ToDouble(Dec{1, 400}), 0.0);
  EXPECT_EQ(sql::dec::ToDouble(Dec{1, -400}), std::numeric_limits<double>::infinity());
}

// ---- through the connection ----

class Numbers : public ::testing::Test {
 protected:
  // Each test gets a fresh in-memory database. The table is created in SQLite's own terms, and its
  // REAL columns hold binary doubles, so any decimal exactness the tests see has to come from the
  // connection, not from storage.
  void SetUp() override {
    db_ = sql::Connection::OpenSQLite(":memory:", true);
    db_->ExecuteNative(
        "CREATE TABLE ProjFinalFixed (lngID INTEGER PRIMARY KEY, intLevel INTEGER, dblAmount REAL, "
        "dblAppoAmount REAL, dblAppoBuildAmount REAL, dblQuantity REAL, strSetting TEXT);");
  }
  sql::Value One(const std::string& sql) {
    sql::Resultset rs = db_->OpenResultset(sql);
    // Only the first column of the first row is read; an empty result gives the text <no row>
    // instead of reading past the end.
    return rs.Eof() ? sql::Value("<no row>") : rs.Get(0);
  }
  std::string ErrorOf(const std::string& sql) {
    // Returns the message of the sql::Error thrown while opening, or an empty string when the
    // statement opens; other exceptions pass through.
    try {
      sql::Resultset rs = db_->OpenResultset(sql);
    } catch (const sql::Error& e) {
      return e.what();
    }
    return "";
  }
  std::unique_ptr<sql::Connection> db_;
};

TEST_F(Numbers, ArithmeticIsDecimal) {
  struct Case {
    const char* expression;
    double value;
  } cases[] = {
      {"0.1 + 0.2", 0.3},
      {"1.1 * 1.1", 1.21},
      {"0.3 - 0.1", 0.2},
      {"1 - 0.9", 0.1},
      {"1.15 * 100", 115},
      {"4.35 * 100", 435},
      {"3 * 1.1", 3.3},
      {"0.3 / 0.1", 3},
      {"10 / 4", 2.5},
      {"1 / 3", 1.0 / 3},
      {"2 / 3", 2.0 / 3},
      {"-7 / 2", -3.5},
      {"(1234.56 + 789.1 + 2.34) / 2", 1013},
      {"0.1 + 0.2 - 0.3", 0},
      {"To_Number('0.1') + '0.2'", 0.3},
      {"Round(1.005 * 1, 2)", 1.01},
  };
  // Each value must equal the double literal exactly. In binary, 0.1 + 0.2 gives
  // 0.30000000000000004 and 1.15 * 100 gives 114.99999999999999, and Round(1.005, 2) would see a
  // double just below 1.005 and give 1.0 instead of 1.01.
  for (const Case& c : cases) {
    sql::Value v = One(std::string("SELECT ") + c.expression + " FROM DUAL");
    EXPECT_EQ(v.AsDouble(), c.value) << c.expression;
  }
  EXPECT_EQ(One("SELECT COUNT(*) FROM DUAL WHERE 0.1 + 0.2 = 0.3").AsInt(), 1);
  // 0.7 + 0.1 in binary is 0.7999999999999999, so a binary comparison would count the row here.
  EXPECT_EQ(One("SELECT COUNT(*) FROM DUAL WHERE 0.7 + 0.1 < 0.8").AsInt(), 0);
  EXPECT_EQ(One("SELECT COUNT(*) FROM DUAL WHERE 0.7 + 0.1 >= 0.8").AsInt(), 1);
  // Seventeen zeros after the 3 show no binary tail; LTRIM drops the blank that the format keeps
  // for a sign.
  EXPECT_EQ(One("SELECT LTRIM(TO_CHAR(0.1 + 0.2, '990.00000000000000000')) FROM DUAL").AsText(),
            "0.30000000000000000");
  // TO_CHAR with no format drops the leading zero, while the value's own text on the next line
  // keeps it.
  EXPECT_EQ(One("SELECT TO_CHAR(0.1 + 0.2) FROM DUAL").AsText(), ".3");
  EXPECT_EQ(One("SELECT 0.1 + 0.2 FROM DUAL").AsText(), "0.3");
}

TEST_F(Numbers, IntegersStayIntegers) {
  // 9223372036854775806 is one below the largest int64, so lngID + 1 must reach
  // 9223372036854775807 exactly; converting to a double would round it to 2^63.
  db_->Execute(
      "INSERT INTO ProjFinalFixed (lngID, intLevel, dblAmount) VALUES (9223372036854775806, 2, 1.5)");
  struct Case {
    const char* expression;
    sql::Value value;
  } cases[] = {
      {"lngID + 1", int64_t{9223372036854775807}},
      {"intLevel + 1", 3},
      {"intLevel * 3 - 10", -4},
      {"intLevel + 0.5", 2.5},
      {"intLevel + dblAmount", 3.5},
      {"dblAmount * 2", 3.0},
      {"intLevel / 2", 1.0},
      {"Sum(intLevel)", 2},
      {"Sum(intLevel + 0)", 2},
      {"Count(*) + 1", 2},
  };
  // Each expected Value is built from either an integer or a double. So intLevel / 2 expects 1.0
  // even though 2 / 2 is whole, while Sum and Count over integers expect integers.
  for (const Case& c : cases) {
    sql::Value v = One(std::string("SELECT ") + c.expression + " FROM ProjFinalFixed");
    EXPECT_EQ(v, c.value) << c.expression;
  }
}

// The amounts of 6,258,728.20 entered as a thousand pieces of two decimals each: their binary sum is off.
TEST_F(Numbers, SumsOfAmountsHaveNoBinaryNoise) {
  const int64_t total = 625872820;  // cents
  std::vector<int64_t> pieces;
  Lcg rng;
  int64_t left = total;
  // 999 pieces below 12,000.00 average about 6,000 each, which totals about 599,400,000 cents.
  // That leaves a positive remainder for the last piece, and ASSERT_GT below checks that this
  // fixed sequence does so.
  for (int i = 0; i < 999; ++i) {
    int64_t p = static_cast<int64_t>(rng.Next() % 1200000);
    pieces.push_back(p);
    left -= p;
  }
  pieces.push_back(left);
  double binary = 0;
  // The thousand inserts run in one transaction, which is committed before any query.
  db_->BeginTrans();
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The amount is written as whole units, a point, then the cents, padded to two digits by
    // writing 100 + cents and dropping the leading 1: 123405 cents gives 1234.05. This needs each
    // piece to be nonnegative.
    std::string amount =
        std::to_string(pieces[i] / 100) + "." + std::to_string(100 + pieces[i] % 100).substr(1);
    db_->Execute("INSERT INTO ProjFinalFixed (lngID, intLevel, dblAmount) VALUES (" + std::to_string(i + 1) +
                 ", 1, " + amount + ")");
    // binary adds the same texts as doubles, in insert order, which is what a plain floating sum
    // gives.
    binary += std::strtod(amount.c_str(), nullptr);
  }
  db_->CommitTrans();
  ASSERT_GT(left, 0);
  ASSERT_NE(binary, 6258728.2);  // what adding the doubles gives: the fault this test is about

  // The sum must come out as the double nearest 6258728.2, whether the column is summed directly,
  // through an expression or inside Nvl.
  EXPECT_EQ(One("SELECT SUM(dblAmount) FROM ProjFinalFixed").AsDouble(), 6258728.2);
  EXPECT_EQ(One("SELECT SUM(dblAmount + 0) FROM ProjFinalFixed").AsDouble(), 6258728.2);
  EXPECT_EQ(One("SELECT Nvl(SUM(dblAmount), 0) FROM ProjFinalFixed WHERE intLevel = 1").AsDouble(),
            6258728.2);
  // 625872820 cents over 1000 rows is 625872.82 cents, so the average is 6258.7282.
  EXPECT_EQ(One("SELECT AVG(dblAmount) FROM ProjFinalFixed").AsDouble(), 6258.7282);
  EXPECT_EQ(
      One("SELECT COUNT(*) FROM DUAL WHERE (SELECT SUM(dblAmount) FROM ProjFinalFixed) = 6258728.20").AsInt(),
      1);
  // No row has intLevel 2, so SUM and AVG give NULL, not zero.
  EXPECT_TRUE(One("SELECT SUM(dblAmount) FROM ProjFinalFixed WHERE intLevel = 2").IsNull());
  EXPECT_TRUE(One("SELECT AVG(dblAmount) FROM ProjFinalFixed WHERE intLevel = 2").IsNull());
  // Summing each row's tenth gives 625872820 / 10 cents, which is 625872.82.
  db_->Execute("UPDATE ProjFinalFixed SET dblAppoAmount = dblAmount * 0.1");
  EXPECT_EQ(One("SELECT SUM(dblAppoAmount) FROM ProjFinalFixed").AsDouble(), 625872.82);
}

// The fixed-asset standard: an asset worth exactly the standard is not below it.
TEST_F(Numbers, AComputedAmountEqualToALimitIsNotBelowIt) {
  // (1234.56 + 789.1 + 2.34) / 2 is exactly 2026 / 2 = 1013.
  db_->Execute(
      "INSERT INTO ProjFinalFixed (lngID, intLevel, dblAmount, dblAppoAmount, dblAppoBuildAmount, "
      "dblQuantity) "
      "VALUES (1, 1, 1234.56, 789.1, 2.34, 2)");
  const char* below =
      "SELECT COUNT(*) FROM ProjFinalFixed WHERE (dblAmount + dblAppoAmount + dblAppoBuildAmount) / "
      "dblQuantity "
      "< ";
  // A strict test for below 1013 must count nothing, while 1013.01 lies above the value and counts
  // the row.
  EXPECT_EQ(One(std::string(below) + "1013").AsInt(), 0);
  EXPECT_EQ(One(std::string(below) + "1013.01").AsInt(), 1);
  EXPECT_EQ(One("SELECT (dblAmount + dblAppoAmount + dblAppoBuildAmount) / dblQuantity FROM ProjFinalFixed")
                .AsDouble(),
            1013.0);
}

TEST_F(Numbers, OracleRefusesWhatNoNumberCanHold) {
  // intLevel 0 and dblAmount 0 give column divisors of zero, and 'x' is a text that is no number.
  db_->Execute("INSERT INTO ProjFinalFixed (lngID, intLevel, dblAmount, strSetting) VALUES (1, 0, 0, 'x')");
  // A zero divisor fails the same way whether it is an integer literal, a decimal literal, a
  // column or inside an aggregate.
  for (const char* sql :
       {"SELECT 1/0 FROM DUAL", "SELECT 1.5 / 0.0 FROM DUAL",
        "SELECT dblAmount / intLevel FROM ProjFinalFixed", "SELECT AVG(1 / intLevel) FROM ProjFinalFixed"})
    EXPECT_EQ(ErrorOf(sql), "ORA-01476: divisor is equal to zero") << sql;
  // A NULL dividend gives NULL, and Mod with divisor 0 returns the dividend; neither raises an
  // error.
  EXPECT_TRUE(One("SELECT NULL / 0 FROM DUAL").IsNull());
  EXPECT_EQ(One("SELECT Mod(5, 0) FROM DUAL").AsInt(), 5);

  // An overflowing literal reports its zero-based offset: SELECT and its blank take 7 characters,
  // so 1e99999 starts at 7. An overflow in computed arithmetic carries no position.
  EXPECT_EQ(ErrorOf("SELECT 1e99999 FROM DUAL"), "ORA-01426: numeric overflow at position 7");
  EXPECT_EQ(ErrorOf("SELECT 1e308 * 10 FROM DUAL"), "ORA-01426: numeric overflow");
  EXPECT_EQ(ErrorOf("SELECT 1e308 + 1e308 FROM DUAL"), "ORA-01426: numeric overflow");
  // Both updates throw, and the read below shows dblAmount still 0, so a failed UPDATE writes
  // nothing.
  EXPECT_THROW(db_->Execute("UPDATE ProjFinalFixed SET dblAmount = -1e99999"), sql::Error);
  EXPECT_THROW(db_->Execute("UPDATE ProjFinalFixed SET dblAmount = 1e300 * 1e300"), sql::Error);
  EXPECT_EQ(One("SELECT dblAmount FROM ProjFinalFixed").AsDouble(), 0.0);
  EXPECT_EQ(One("SELECT 1e-99999 FROM DUAL").AsDouble(), 0.0);  // below NUMBER's range: zero
  // Adding a number to the text 'x' fails with invalid number; it is not treated as zero.
  EXPECT_EQ(ErrorOf("SELECT strSetting + 1 FROM ProjFinalFixed"), "ORA-01722: invalid number");
}

}  // namespace
