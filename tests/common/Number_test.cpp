#include "common/Number.h"

#include <gtest/gtest.h>

using namespace common;

TEST(IsNumberText, AmountsBeingTypedWithTwoDecimalsAndNegatives) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"", true},       {"-", true},   {"0.", true},     {"-12.5", true}, {"12.34", true},
      {"0", true},      {"0.5", true}, {".5", true},     {"-0.5", true},  {"1.234", false},
      {"1.2.3", false}, {"05", false}, {"00", false},    {"1-2", false},  {"--1", false},
      {"-1-", false},   {"1a", false}, {"1,234", false}, {" 1", false},   {"+1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text, 2, false), c.ok) << c.text;
}

TEST(IsNumberText, PositiveOnlyAndWholeNumbers) {
  EXPECT_FALSE(IsNumberText("-", 2, true));
  EXPECT_FALSE(IsNumberText("-1", 2, true));
  EXPECT_TRUE(IsNumberText("12.5", 2, true));
  EXPECT_FALSE(IsNumberText("1.", 0, false));
  EXPECT_TRUE(IsNumberText("120", 0, false));
  EXPECT_TRUE(IsNumberText("1.234", 3, false));
}

TEST(ToNumber, AcceptsSeparatorsAndGivesZeroForAnythingElse) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1,234.50", 1234.5}, {" 12 ", 12}, {"-0.5", -0.5}, {"1.5e2", 150}, {"", 0},
      {"abc", 0},           {"12abc", 0}, {"1.2.3", 0},   {"+7", 7},      {"0.1", 0.1},
  };
  for (const Case& c : cases) EXPECT_EQ(ToNumber(c.text), c.value) << c.text;
}

TEST(Val, ReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12}, {"1,234", 1}, {" 1 2 3", 123}, {"-3.5kg", -3.5},
      {"abc", 0},    {"", 0},      {"2e3x", 2000},  {"2ex", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.value) << c.text;
}

TEST(ParseNumber, LeavesTheValueAloneOnFailure) {
  double v = 42;
  EXPECT_FALSE(ParseNumber("x", v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(ParseNumber("1,000,000.25", v));
  EXPECT_EQ(v, 1000000.25);
  EXPECT_TRUE(IsNumeric("-1"));
  EXPECT_FALSE(IsNumeric(""));
}
