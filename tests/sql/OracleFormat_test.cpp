/*
 * Unit tests pin down the conversions in sql/OracleFormat.h: number masks for formatting and
 * reading, default number text, exact decimal rounding, truncation, modulo and comparison, and
 * date masks for parsing and formatting, with month arithmetic, truncation and rounding. Most
 * tests are tables of cases run through one loop, and each loop streams the inputs into the
 * failure message so that a broken row names itself. Failures are checked by their exact ORA-
 * message text, caught through ErrorOf, so rewording a message in sql::Error breaks these tests.
 * Date parses that leave fields out are given today's year and month as arguments, so no case
 * depends on the clock.
 */
#include "sql/OracleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sql/Error.h"
#include "support/ValueText.h"

namespace {

// The message of the sql::Error that `f` throws, or "" when it throws none.
template <typename F>
std::string ErrorOf(F f) {
  // Only sql::Error is caught. Any other exception escapes and fails the test rather than being
  // read as no error.
  try {
    f();
  } catch (const sql::Error& e) {
    return e.what();
  }
  // Reaching here means f returned normally. Tests that only care that something failed compare
  // against this empty string with EXPECT_NE.
  return "";
}

using support::Describe;

// Builds base::Date in year, month, day, hour, minute, second order. The time parts default to
// midnight so that day-only cases stay short.
base::Date Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return base::Date{y, mo, d, h, mi, s};
}

// When the mask has no S or MI, the sign takes an extra leading place. With S or MI the sign takes
// one place in the output, so S999 gives four characters and 999MI gives four, not five. The '#'
// overflow fill uses the same width as a normal result.
TEST(NumberMask, FormatsAsOracleDoes) {
  struct Case {
    double value;
    const char* mask;
    const char* text;
  } cases[] = {
      // One leading position for the sign: the result is one longer than the mask.
      {1234.5, "9,999,999,990.00", "         1,234.50"},
      {-1234.5, "9,999,999,990.00", "        -1,234.50"},
      {12345678.9, "9,999,999,990.00", "    12,345,678.90"},
      {1234567890123.45, "999,999,999,999,990.00", "   1,234,567,890,123.45"},
      {1234.5, "9,999,999,990.", "         1,235."},  // no decimals: the point stays
      {0, "990.00", "   0.00"},
      {0, "999.99", "    .00"},
      {0.5, "999.99", "    .50"},
      {-0.5, "990.00", "  -0.50"},
      {0, "999", "   0"},
      {0.4, "9999", "    0"},
      {123, "999", " 123"},
      {-123, "999", "-123"},
      {5, "0999", " 0005"},
      // Half away from zero on the decimal value as written, never on the binary double.
      {2.675, "990.00", "   2.68"},
      {1.005, "990.00", "   1.01"},
      {-2.675, "990.00", "  -2.68"},
      {0.285, "990.00", "   0.29"},
      {999.994, "990.00", " 999.99"},
      {0.1 + 0.2, "990.00", "   0.30"},
      {-0.001, "990.00", "   0.00"},  // rounds to zero, which has no sign
      // Too big for the mask: '#' over the whole width.
      {1234.5, "990.00", "#######"},
      {999.995, "990.00", "#######"},
      {1234, "999", "####"},
      {1e20, "9,999,999,990.00", "#################"},
      // FM: no padding; trailing zeros on '9' go, zeros on '0' stay.
      {1234.5, "FM9,999,999,990.00", "1,234.50"},
      {-1234.5, "fm9,999,990.00", "-1,234.50"},
      {1.5, "FM999.99", "1.5"},
      {1, "FM999.99", "1."},
      {0, "FM999.99", "0."},
      {0, "FM990.00", "0.00"},
      {0.5, ".99", " .50"},
      {0, "FM.99", "0."},
      {1.5, ".99", "####"},
      // Sign elements and the G/D spelling.
      {123, "S999", "+123"},
      {-5, "S999", "  -5"},
      {5, "999S", "  5+"},
      {-5, "999MI", "  5-"},
      {5, "999MI", "  5 "},
      {1234.5, "9G999D00", " 1,234.50"},
  };
  // A zero integer part prints a single 0 when the mask has no fraction, so 0.4 with 9999 gives "
  // 0". It is left blank when the mask has a fraction and only 9s before the point, so 0 with
  // 999.99 gives "    .00".
  for (const Case& c : cases)
    EXPECT_EQ(sql::ToCharNumber(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold. Passing it as base::Decimal and
// getting every digit back shows that the Decimal overload never goes through a double.
TEST(NumberMask, FormatsLargeIntegersExactly) {
  // A parsed NumberMask can be passed where the other tests pass the raw mask text.
  sql::NumberMask mask = sql::ParseNumberMask("9,999,999,999,999,999,990");
  EXPECT_EQ(sql::ToCharNumber(base::Decimal::FromInt(9007199254740993), mask), "     9,007,199,254,740,993");
  // Infinity counts as too big for any mask. It fills the three mask places plus the sign place
  // with '#'.
  EXPECT_EQ(sql::ToCharNumber(std::numeric_limits<double>::infinity(), "990"), "####");
}

TEST(NumberMask, RefusesWhatIsNoNumberMask) {
  sql::NumberMask m;
  // Each must be refused: empty or FM-only masks, date elements, two decimal points, a group
  // separator that leads or follows the point, and unknown characters such as X and $.
  for (const char* mask : {"", "FM", "YYYY-MM-DD", "DD", "MI", "9.9.9", ",999", "999.9,9", "99X", "$999"}) {
    EXPECT_FALSE(sql::TryParseNumberMask(mask, m)) << mask;
  }
  // Where TryParseNumberMask reports a bad mask by returning false, ParseNumberMask throws with
  // the invalid-format message.
  EXPECT_EQ(ErrorOf([] { sql::ParseNumberMask("abc"); }), "ORA-01481: invalid number format model");
}

// The default text has no leading zero before the point and no trailing zeros. It switches to
// exponent form only for extreme magnitudes: 1e21 is still written out in full, while 1e40 becomes
// 1.0E+40 with one decimal shown.
TEST(NumberText, IsOraclesDefaultText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {5, "5"},
      {-5, "-5"},
      {0.5, ".5"},
      {-0.5, "-.5"},
      {12.34, "12.34"},
      {100, "100"},
      {1234567890123.45, "1234567890123.45"},
      // A double is the shortest decimal that reads back as it: binary arithmetic done outside the
      // decimal functions shows (those give 0.3 and 1.21 in the first place).
      {0.3, ".3"},
      {0.1 + 0.2, ".30000000000000004"},
      {1.21, "1.21"},
      {1.1 * 1.1, "1.2100000000000002"},
      {1.0 / 3, ".3333333333333333"},
      {1e21, "1000000000000000000000"},
      {1e-5, ".00001"},
      {2.5e-7, ".00000025"},
      {1234567890123456.0, "1234567890123456"},
      {1e40, "1.0E+40"},
      {-1.5e-45, "-1.5E-45"},
      {std::numeric_limits<double>::infinity(), "Inf"},
      {std::nan(""), "Nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(sql::NumberToText(c.value), c.text) << c.value;
  // INT64_MIN is spelled as -9223372036854775807 - 1 because the literal 9223372036854775808 does
  // not fit int64_t before negation. The int64_t overload must print all 19 digits, which going
  // through a double would lose.
  EXPECT_EQ(sql::NumberToText(int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
}

// Each text must give the right kind as well as the right value. Integral results come back as
// int64_t and others as double, so "5." and "1e3" are integers while "1.10" is real. One past
// INT64_MAX falls back to double.
TEST(ToNumber, ReadsOracleNumberTexts) {
  struct Case {
    const char* text;
    sql::Value value;
  } cases[] = {
      {" 12 ", int64_t{12}},
      {"-0.5", -0.5},
      {".5", 0.5},
      {"5.", int64_t{5}},
      {"+3", int64_t{3}},
      {"007", int64_t{7}},
      {"1.10", 1.1},
      {"1e3", int64_t{1000}},
      {"1.5E-3", 0.0015},
      {"-0", int64_t{0}},
      {"9223372036854775807", int64_t{9223372036854775807}},
      {"9223372036854775808", 9223372036854775808.0},
      {"12345678901234567890", 12345678901234567890.0},
      {"\t42\n", int64_t{42}},
  };
  // Comparing the Describe texts checks the kind along with the value, as the "real 0" expectation
  // below shows.
  for (const Case& c : cases) EXPECT_EQ(Describe(sql::ToNumber(c.text)), Describe(c.value)) << c.text;

  EXPECT_TRUE(sql::ToNumber("").IsNull());
  EXPECT_TRUE(sql::ToNumber("   ").IsNull());  // Oracle reads blanks as NULL; empty texts are stored as " "
  // A blank text is NULL with a mask too.
  EXPECT_TRUE(sql::ToNumber(" ", sql::ParseNumberMask("999")).IsNull());
  // Without a mask, all of these are invalid: group separators, hex, inf and nan spellings, a lone
  // sign or point, an exponent without digits, inner blanks, a doubled sign and full-width digits.
  for (const char* bad :
       {"abc", "1,000", "1.2.3", ".", "-", "e5", "1e", "0x10", "1 2", "inf", "nan", "--1", "1e+", "１２"}) {
    EXPECT_EQ(ErrorOf([&] { sql::ToNumber(bad); }), "ORA-01722: invalid number") << bad;
  }
  // An exponent past the double range throws the overflow message. One below the range (the next
  // check) gives zero instead.
  EXPECT_EQ(ErrorOf([] { sql::ToNumber("1e400"); }), "ORA-01426: numeric overflow");
  EXPECT_EQ(Describe(sql::ToNumber("1e-400")), "real 0");  // below the range of a double
}

// With a mask the text must fit its places. Too many integer or fraction digits, a fraction where
// the mask has no point, a group separator the mask lacks, or a missing sign where S stands all
// give invalid number.
TEST(ToNumber, FollowsAMask) {
  struct Case {
    const char* text;
    const char* mask;
    sql::Value value;
  } cases[] = {
      {"1,234.50", "9,999.99", 1234.5}, {"-12", "99", int64_t{-12}}, {"12-", "99MI", int64_t{-12}},
      {"+7", "S9", int64_t{7}},         {" 0.25 ", "0.99", 0.25},    {"1234", "9G999", int64_t{1234}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(sql::ToNumber(c.text, sql::ParseNumberMask(c.mask))), Describe(c.value)) << c.text;
  // Each pair is the text first and the mask second.
  for (auto [text, mask] : {std::pair{"1234", "999"},
                            {"12.345", "99.99"},
                            {"1,234", "9999"},
                            {"abc", "999"},
                            {"1.5", "99"},
                            {"7", "S9"}}) {
    EXPECT_EQ(ErrorOf([&] { sql::ToNumber(text, sql::ParseNumberMask(mask)); }), "ORA-01722: invalid number")
        << text << " " << mask;
  }
}

// The expected results follow the decimal text of the double, not its binary value: 2.675 rounds
// up to 2.68 and 1.005 to 1.01. Negative places act left of the point, so 1250 at -2 rounds to
// 1300 and truncates to 1200. Places far beyond a double's range, 400 or -400, leave the value
// whole or make it zero.
TEST(Rounding, IsDecimalExactHalfAwayFromZero) {
  struct Case {
    double x;
    int places;
    double round, trunc;
  } cases[] = {
      {2.675, 2, 2.68, 2.67},    {1.005, 2, 1.01, 1.0},
      {-2.675, 2, -2.68, -2.67}, {0.5, 0, 1, 0},
      {-0.5, 0, -1, 0},          {2.5, 0, 3, 2},
      {4.35, 2, 4.35, 4.35},     {0.29, 1, 0.3, 0.2},
      {99.995, 2, 100, 99.99},   {1234.5678, -2, 1200, 1200},
      {1250, -2, 1300, 1200},    {-1250, -2, -1300, -1200},
      {0.1 + 0.2, 1, 0.3, 0.3},  {5e-324, 2, 0, 0},
      {1e300, 2, 1e300, 1e300},  {123.456, 400, 123.456, 123.456},
      {123.456, -400, 0, 0},
  };
  // Each row checks both functions, which differ only in that TruncNumber always moves toward
  // zero.
  for (const Case& c : cases) {
    EXPECT_EQ(sql::RoundNumber(c.x, c.places), c.round) << c.x << " " << c.places;
    EXPECT_EQ(sql::TruncNumber(c.x, c.places), c.trunc) << c.x << " " << c.places;
  }
  EXPECT_FALSE(std::signbit(sql::RoundNumber(-0.4, 0)));  // no negative zero
}

// The result keeps the dividend's sign (-7 mod 3 is -1, 7 mod -3 is 1). A zero divisor returns the
// dividend, and 5.5 mod 0.1 is exactly 0.
TEST(Decimal, ModIsExactAndTruncates) {
  struct Case {
    const char *a, *b, *mod;
  } cases[] = {
      {"7", "3", "1"},     {"-7", "3", "-1"},      {"7", "-3", "1"}, {"7", "0", "7"},
      {"5.5", "0.1", "0"}, {"10.25", "3", "1.25"}, {"0", "5", "0"},  {"-0.3", "0.2", "-.1"},
  };
  for (const Case& c : cases) {
    base::Decimal a, b, r;
    // ASSERT ends the whole test if a text fails to parse, so ModDecimal never runs on an unset
    // Decimal.
    ASSERT_TRUE(sql::ParseDecimal(c.a, a) && sql::ParseDecimal(c.b, b));
    ASSERT_TRUE(sql::ModDecimal(a, b, r)) << c.a << " " << c.b;
    // The result is compared as text, so -0.3 mod 0.2 must come out as exactly -.1.
    EXPECT_EQ(sql::NumberToText(r), c.mod) << c.a << " mod " << c.b;
  }
  base::Decimal huge, small, r;
  sql::ParseDecimal("1e30", huge);
  sql::ParseDecimal("0.0000001", small);
  EXPECT_FALSE(sql::ModDecimal(huge, small, r));  // left to fmod
}

TEST(Decimal, ComparesByValue) {
  auto cmp = [](const char* a, const char* b) {
    base::Decimal x, y;
    sql::ParseDecimal(a, x);
    sql::ParseDecimal(b, y);
    // The result is -1, 0 or 1 by numeric value: trailing zeros do not matter, and sign decides
    // before magnitude.
    return base::Compare(x, y);
  };
  EXPECT_EQ(cmp("1.5", "1.50"), 0);
  EXPECT_EQ(cmp("-2", "1"), -1);
  EXPECT_EQ(cmp("10", "9"), 1);
  EXPECT_EQ(cmp("-10", "-9"), -1);
  EXPECT_EQ(cmp("0", "-0.001"), 1);
  EXPECT_EQ(cmp("0.5", "0.49"), 1);
}

// Parsing is lenient. Elements are case-insensitive, numbers may have fewer digits, any
// punctuation matches any other or may be left out, and trailing time elements the input lacks
// become zero. HH and HH12 take AM, PM or the dotted forms in either case, quoted literals must
// match as written, and a four-digit year such as 0024 is kept as written.
TEST(DateMask, ParsesLikeOracle) {
  struct Case {
    const char* text;
    const char* mask;
    const char* date;
  } cases[] = {
      {"2024-01-05", "YYYY-MM-DD", "2024-01-05 00:00:00"},
      {"2024-1-5", "yyyy-mm-dd", "2024-01-05 00:00:00"},
      {"2024-01-05", "rrrr-mm-dd", "2024-01-05 00:00:00"},
      {"2024/01/05", "YYYY-MM-DD", "2024-01-05 00:00:00"},  // any punctuation matches
      {"20240105", "YYYYMMDD", "2024-01-05 00:00:00"},
      {"20240105", "YYYY-MM-DD", "2024-01-05 00:00:00"},  // punctuation left out
      {" 2024-01-05 ", "YYYY-MM-DD", "2024-01-05 00:00:00"},
      {"05.01.2024", "DD.MM.YYYY", "2024-01-05 00:00:00"},
      {"2024-02-29", "YYYY-MM-DD", "2024-02-29 00:00:00"},
      {"2024-01-05 13:45:10", "YYYY-MM-DD HH24:MI:SS", "2024-01-05 13:45:10"},
      {"2024-01-05", "YYYY-MM-DD HH24:MI:SS", "2024-01-05 00:00:00"},  // trailing time left out
      {"2024-01-05 9:5", "YYYY-MM-DD HH24:MI:SS", "2024-01-05 09:05:00"},
      {"2024-01-05 01:30:00 PM", "YYYY-MM-DD HH:MI:SS AM", "2024-01-05 13:30:00"},
      {"2024-01-05 12:00:00 am", "YYYY-MM-DD HH12:MI:SS PM", "2024-01-05 00:00:00"},
      {"2024-01-05 12:00:00 P.M.", "YYYY-MM-DD HH12:MI:SS AM", "2024-01-05 12:00:00"},
      {"2024年01月05日", "YYYY\"年\"MM\"月\"DD\"日\"", "2024-01-05 00:00:00"},
      {"0024-01-05", "YYYY-MM-DD", "0024-01-05 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(sql::ParseDate(c.text, c.mask), c.date) << c.text << " " << c.mask;
}

// RR picks the century nearest today. In 2024, 49 gives 2049 and 50 gives 1950; in 2060, 49 gives
// 2149 and 50 gives 2050. YY keeps today's century, so 99 in 2024 is 2099, and four digits
// override both. A missing year or month comes from today, and a missing day is 1.
TEST(DateMask, TakesTheCenturyAndMissingFieldsFromToday) {
  struct Case {
    const char* text;
    const char* mask;
    int year, month;  // today
    base::Date date;
  } cases[] = {
      {"24-01-05", "RR-MM-DD", 2024, 6, Date(2024, 1, 5)},
      {"49-01-05", "RR-MM-DD", 2024, 6, Date(2049, 1, 5)},
      {"50-01-05", "RR-MM-DD", 2024, 6, Date(1950, 1, 5)},
      {"99-01-05", "rrrr-mm-dd", 2024, 6, Date(1999, 1, 5)},
      {"49-01-05", "RR-MM-DD", 2060, 6, Date(2149, 1, 5)},
      {"50-01-05", "RR-MM-DD", 2060, 6, Date(2050, 1, 5)},
      {"05-01-05", "RR-MM-DD", 1999, 6, Date(2005, 1, 5)},
      {"99-01-05", "YY-MM-DD", 2024, 6, Date(2099, 1, 5)},
      {"2024-01-05", "YY-MM-DD", 2030, 6, Date(2024, 1, 5)},  // four digits read as the full year
      {"240105", "YYMMDD", 2030, 6, Date(2024, 1, 5)},
      {"2023", "YYYY", 2024, 7, Date(2023, 7, 1)},
      {"03-15", "MM-DD", 2024, 7, Date(2024, 3, 15)},
      {"10:20", "HH24:MI", 2024, 7, Date(2024, 7, 1, 10, 20)},
  };
  for (const Case& c : cases) {
    // Both sides go through DateTimeText, so a mismatch prints as two date texts.
    EXPECT_EQ(sql::DateTimeText(sql::ParseDate(c.text, sql::ParseDateMask(c.mask), c.year, c.month)),
              sql::DateTimeText(c.date))
        << c.text << " " << c.mask << " in " << c.year;
  }
}

// Each bad field has its own message. The cases cover leap years, HH limited to 1–12 while HH24
// allows 0–23, too-short and too-long input, year 0, a literal mismatch, AM/PM misspelt,
// unsupported elements such as MON or Q, and an unclosed quote.
TEST(DateMask, RefusesBadDatesWithOraclesMessages) {
  struct Case {
    const char* text;
    const char* mask;
    const char* error;
  } cases[] = {
      {"2023-02-29", "YYYY-MM-DD", "ORA-01839: date not valid for month specified"},
      {"2024-04-31", "YYYY-MM-DD", "ORA-01839: date not valid for month specified"},
      {"2024-13-01", "YYYY-MM-DD", "ORA-01843: not a valid month"},
      {"2024-00-01", "YYYY-MM-DD", "ORA-01843: not a valid month"},
      {"2024-01-32", "YYYY-MM-DD", "ORA-01847: day of month must be between 1 and last day of month"},
      {"2024-01-05 24:00:00", "YYYY-MM-DD HH24:MI:SS", "ORA-01850: hour must be between 0 and 23"},
      {"2024-01-05 13:00:00", "YYYY-MM-DD HH:MI:SS", "ORA-01849: hour must be between 1 and 12"},
      {"2024-01-05 10:60", "YYYY-MM-DD HH24:MI", "ORA-01851: minutes must be between 0 and 59"},
      {"2024-01-05 10:00:60", "YYYY-MM-DD HH24:MI:SS", "ORA-01852: seconds must be between 0 and 59"},
      {"abc", "YYYY-MM-DD", "ORA-01858: a non-numeric character was found where a numeric was expected"},
      {"2024-x1-01", "YYYY-MM-DD",
       "ORA-01858: a non-numeric character was found where a numeric was expected"},
      {"2024-01", "YYYY-MM-DD", "ORA-01840: input value not long enough for date format"},
      {"2024-01-05x", "YYYY-MM-DD",
       "ORA-01830: date format picture ends before converting entire input string"},
      {"2024-01-05 10:00", "YYYY-MM-DD",
       "ORA-01830: date format picture ends before converting entire input string"},
      {"0000-01-01", "YYYY-MM-DD", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
      {"2024x01", "YYYY\"年\"MM", "ORA-01861: literal does not match format string"},
      {"2024-01-05 10:00 XM", "YYYY-MM-DD HH:MI AM", "ORA-01855: AM/A.M. or PM/P.M. required"},
      {"2024-01-05", "YYYY-MON-DD", "ORA-01821: date format not recognized"},
      {"2024", "Q", "ORA-01821: date format not recognized"},
      {"2024", "YYYY\"", "ORA-01821: date format not recognized"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { sql::ParseDate(c.text, c.mask); }), c.error) << c.text << " " << c.mask;
  }
}

// Each number is padded to its element's width. FM toggles that padding, so in FMMM/FMDD the
// second FM turns padding back on and the day keeps its zero. YYY, YY and Y keep the last digits
// of the year, and AM/PM follows the mask's case.
TEST(DateMask, FormatsLikeOracle) {
  struct Case {
    const char* date;
    const char* mask;
    const char* text;
  } cases[] = {
      {"2024-01-05 13:05:09", "YYYY-MM-DD", "2024-01-05"},
      {"2024-01-05 13:05:09", "yyyy-mm-dd hh24:mi:ss", "2024-01-05 13:05:09"},
      {"2024-01-05 13:05:09", "YYYY/MM/DD", "2024/01/05"},
      {"2024-01-05 13:05:09", "YYYYMMDD", "20240105"},
      {"2024-01-05 13:05:09", "HH:MI AM", "01:05 PM"},
      {"2024-01-05 00:05:09", "HH12 am", "12 am"},
      {"2024-01-05 13:05:09", "YY RR RRRR YYY Y", "24 24 2024 024 4"},
      {"2024-01-05 13:05:09", "FMMM/DD", "1/5"},
      {"2024-01-05 13:05:09", "FMMM/FMDD", "1/05"},  // FM toggles
      {"2024-01-05 13:05:09", "YYYY\"年\"MM\"月\"DD\"日\"", "2024年01月05日"},
      {"2024-01-05", "HH24:MI:SS", "00:00:00"},
      {"0024-01-05", "YYYY", "0024"},
  };
  for (const Case& c : cases) EXPECT_EQ(sql::FormatDate(c.date, c.mask), c.text) << c.date << " " << c.mask;
}

// ReadDate takes the stored forms without a mask: date only, single-digit month and day, a space
// or T before the time, and seconds optional. An impossible day gives the same message as
// ParseDate, while a bare year or junk only has to fail, whatever the message.
TEST(ReadDate, ReadsTheStoredForms) {
  EXPECT_EQ(sql::ReadDate("2024-01-05"), Date(2024, 1, 5));
  EXPECT_EQ(sql::ReadDate("2024-1-5"), Date(2024, 1, 5));
  EXPECT_EQ(sql::ReadDate("2024-01-05 10:20:30"), Date(2024, 1, 5, 10, 20, 30));
  EXPECT_EQ(sql::ReadDate("2024-01-05T10:20:30"), Date(2024, 1, 5, 10, 20, 30));
  EXPECT_EQ(sql::ReadDate("2024-01-05 10:20"), Date(2024, 1, 5, 10, 20));
  EXPECT_EQ(ErrorOf([] { sql::ReadDate("2024-02-30"); }), "ORA-01839: date not valid for month specified");
  EXPECT_NE(ErrorOf([] { sql::ReadDate("2024"); }), "");
  EXPECT_NE(ErrorOf([] { sql::ReadDate("x"); }), "");
}

// A day past the end of the target month is clamped to its last day, and the time of day is kept.
// For example, 2023-01-31 plus 13 months is 2024-02-29, and 2024-03-31 minus one is 2024-02-29.
TEST(DateArithmetic, AddsMonthsAndFindsTheLastDay) {
  struct Case {
    base::Date from;
    int64_t months;
    base::Date to;
  } cases[] = {
      {Date(2024, 1, 31), 1, Date(2024, 2, 29)},
      {Date(2024, 2, 29), 1, Date(2024, 3, 31)},  // the last day stays the last day
      {Date(2024, 1, 15, 10, 20, 30), 1, Date(2024, 2, 15, 10, 20, 30)},
      {Date(2024, 3, 31), -1, Date(2024, 2, 29)},
      {Date(2023, 1, 31), 13, Date(2024, 2, 29)},
      {Date(2024, 1, 15), -13, Date(2022, 12, 15)},
      {Date(2024, 1, 15), 0, Date(2024, 1, 15)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sql::DateTimeText(sql::OracleAddMonths(c.from, c.months)), sql::DateTimeText(c.to));
  // Going past year 9999 must throw, and so must INT64_MIN months.
  EXPECT_NE(ErrorOf([] { sql::OracleAddMonths(Date(9999, 12, 1), 1); }), "");
  EXPECT_NE(ErrorOf([] { sql::OracleAddMonths(Date(2024, 1, 1), INT64_MIN); }), "");

  // Only the day changes, and the hour is kept, as the 13:00 case shows.
  EXPECT_EQ(sql::LastDay(Date(2023, 2, 10)), Date(2023, 2, 28));
  EXPECT_EQ(sql::LastDay(Date(2024, 2, 10)), Date(2024, 2, 29));
  EXPECT_EQ(sql::LastDay(Date(2024, 12, 5, 13)), Date(2024, 12, 31, 13));
}

// TruncDate cuts everything below the unit, and RoundDate rounds at its half. From 2024-05-17
// 13:45:50, DD goes to the 18th because it is past noon, MM goes to June because the 17th is past
// the middle of May, and YYYY stays in 2024 because May is before July.
TEST(DateArithmetic, TruncatesAndRoundsToAUnit) {
  const base::Date t = Date(2024, 5, 17, 13, 45, 50);
  struct Case {
    const char* unit;
    base::Date trunc, round;
  } cases[] = {
      {"DD", Date(2024, 5, 17), Date(2024, 5, 18)},
      {"mm", Date(2024, 5, 1), Date(2024, 6, 1)},
      {"YYYY", Date(2024, 1, 1), Date(2024, 1, 1)},
      {"HH24", Date(2024, 5, 17, 13), Date(2024, 5, 17, 14)},
      {"MI", Date(2024, 5, 17, 13, 45), Date(2024, 5, 17, 13, 46)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sql::DateTimeText(sql::TruncDate(t, c.unit)), sql::DateTimeText(c.trunc)) << c.unit;
    EXPECT_EQ(sql::DateTimeText(sql::RoundDate(t, c.unit)), sql::DateTimeText(c.round)) << c.unit;
  }
  // Without a unit, RoundDate rounds to the day. Noon on the year's last day therefore rounds into
  // the next year.
  EXPECT_EQ(sql::RoundDate(Date(2024, 12, 31, 12)), Date(2025, 1, 1));
  // July 1 is already the upper half of the year.
  EXPECT_EQ(sql::RoundDate(Date(2024, 7, 1), "YEAR"), Date(2025, 1, 1));
  // With MM the 15th still rounds down, even at 23:00.
  EXPECT_EQ(sql::RoundDate(Date(2024, 5, 15, 23), "MM"), Date(2024, 5, 1));
  // Q is not a supported unit and gives the same message as an unrecognized date mask.
  EXPECT_EQ(ErrorOf([] { sql::TruncDate(Date(2024, 1, 1), "Q"); }), "ORA-01821: date format not recognized");
}

}  // namespace
