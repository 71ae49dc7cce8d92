#include "common/Format.h"

#include <gtest/gtest.h>

#include "sql/Value.h"

using namespace common;

TEST(Format, NumberPatternsTheWindowsUse) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {1234.5, "#,###,0.00", "1,234.50"},
      {1234567.891, "#,###,0.00", "1,234,567.89"},
      {0, "#,###,0.00", "0.00"},
      {0.5, "#,###,0.00", "0.50"},
      {-1234.5, "#,###,0.00", "-1,234.50"},
      {999.995, "#,###,0.00", "1,000.00"},
      {1234.5, "#,#0.00", "1,234.50"},
      {123, "#,#0.00", "123.00"},
      {1234.5678, "#,#0.0000", "1,234.5678"},
      {12.5, "#,#0.", "13."},  // a bare point stays
      {1234, "#,###,0", "1,234"},
      {1234.5, "#0.00", "1234.50"},  // no separators
      {-0.004, "#0.00", "0.00"},     // no minus sign on a value that rounds to zero
      {-0.005, "#0.00", "-0.01"},
      {12.5, "#0.", "13."},
      {12.5, "#0", "13"},
      {-12.5, "#0", "-13"},
      {0.4, "#0", "0"},
      {7, "0000", "0007"},
      {12345, "0000", "12345"},
      {1234.5, "##,##0.00", "1,234.50"},
      {12345678.9, "#,###,##0.000", "12,345,678.900"},
      {0, "#", ""},
      {0.25, "#.##", ".25"},
      {1.5, "#.##", "1.5"},
      {2, "#.##", "2."},
      {1e20, "#0.00", "100000000000000000000.00"},
      {0.1 + 0.2, "#0.00", "0.30"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(Format, WholeNumbers) {
  EXPECT_EQ(Format(0, "#0.00"), "0.00");
  EXPECT_EQ(Format(7, "0000"), "0007");
  EXPECT_EQ(Format(int64_t{1234567}, "#,###,0"), "1,234,567");
}

TEST(Format, SectionsAndLiterals) {
  EXPECT_EQ(Format(-5.0, "#0.00;(#0.00)"), "(5.00)");
  EXPECT_EQ(Format(5.0, "#0.00;(#0.00)"), "5.00");
  EXPECT_EQ(Format(0.0, "#0.00;(#0.00);零"), "零");
  EXPECT_EQ(Format(12.0, "#0元"), "12元");
  EXPECT_EQ(Format(0.125, "0.0%"), "12.5%");
  EXPECT_EQ(Format(12.0, "\\#0"), "#12");
  EXPECT_EQ(Format(1234.0, ""), "1234");
}

TEST(Format, TextIsFormattedExactlyWhenItIsANumberAndKeptOtherwise) {
  EXPECT_EQ(Format("1234.5", "#,###,0.00"), "1,234.50");
  EXPECT_EQ(Format("1,234.5", "#0.00"), "1234.50");
  EXPECT_EQ(Format(" 2.675 ", "#0.00"), "2.68");
  EXPECT_EQ(Format("12345678901234567.125", "#0.00"), "12345678901234567.13");  // beyond a double's digits
  EXPECT_EQ(Format("abc", "#0.00"), "abc");
  EXPECT_EQ(Format("", "#0.00"), "");
}

TEST(Format, Dates) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* result;
  } cases[] = {
      {"2024-3-5", "yyyy-MM-dd", "2024-03-05"},
      {"2024/03/05", "YYYY-MM-DD", "2024-03-05"},
      {"2024.3.5 10:20:30", "yyyy-mm-dd", "2024-03-05"},
      {"20240305", "yyyy-MM-dd", "2024-03-05"},
      {"2024-03-05", "yy年m月d日", "24年3月5日"},
      {"2024-02-30", "yyyy-MM-dd", "2024-02-30"},  // no date: unchanged
      {"", "yyyy-MM-dd", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.text, c.pattern), c.result) << c.text;
}

TEST(Format, DatabaseValues) {
  EXPECT_EQ(Format(sql::Value(), "#0.00"), "");
  EXPECT_EQ(Format(sql::Value(int64_t{1234}), "#,#0.00"), "1,234.00");
  EXPECT_EQ(Format(sql::Value(1.005), "#0.00"), "1.01");
  EXPECT_EQ(Format(sql::Value("2024-1-2"), "yyyy-MM-dd"), "2024-01-02");
}

TEST(Format, AmountFormatHasTwoDecimalsWhenTheHostSaysNone) {
  EXPECT_EQ(AmountFormat(2), "#0.00");
  EXPECT_EQ(AmountFormat(3), "#0.000");
  EXPECT_EQ(AmountFormat(0), "#0.00");
}

TEST(FormatAmount, ShowsSeparatorsAndHidesZero) {
  struct Case {
    const char* text;
    int decimals;
    const char* result;
  } cases[] = {
      {"1234.5", 2, "1,234.50"},
      {"1234", 2, "1,234.00"},
      {"1,234", 2, "1,234.00"},
      {"0.00", 2, ""},
      {"0", 2, ""},
      {"", 2, ""},
      {"   ", 2, ""},
      {"-1234.567", 2, "-1,234.57"},
      {"2.675", 2, "2.68"},
      {"0.004", 2, ""},  // rounds to zero: blank
      {"abc", 2, ""},    // no number: blank, not an error
      {"12abc.5", 2, ""},
      {"12.9", 0, "12"},    // cut, not rounded
      {"1234", 0, "1234"},  // no separators with 0 decimals
      {"0", 0, ""},
      {"0.5", 0, "0"},
      {"1234.5", 3, "1,234.500"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatAmount(c.text, c.decimals), c.result) << c.text << " " << c.decimals;
}
