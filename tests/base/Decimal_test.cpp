#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace base;

TEST(RoundAmount, RoundsHalvesAwayFromZeroOnTheDecimalText) {
  struct Case {
    double value;
    int decimals;
    double result;
  } cases[] = {
      {1.005, 2, 1.01},
      {2.675, 2, 2.68},
      {1.015, 2, 1.02},
      {-1.005, 2, -1.01},
      {-2.675, 2, -2.68},
      {0.125, 2, 0.13},
      {0.124999, 2, 0.12},
      {1234.5, 0, 1235},
      {-0.5, 0, -1},
      {2.5, 0, 3},
      {1.0049999, 2, 1},
      {0.1 + 0.2, 2, 0.3},
      {99.995, 2, 100},
      {0, 2, 0},
      {5, 2, 5},
      {1e-9, 2, 0},
      {123456789.125, 2, 123456789.13},
      {1.23456, 4, 1.2346},
      {1250, -2, 1300},
      {-1249, -2, -1200},
      {0.05, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundAmount(c.value, c.decimals), c.result) << c.value << " " << c.decimals;
}

TEST(Decimal, ParsesAndPrintsExactly) {
  Decimal d;
  ASSERT_TRUE(Decimal::Parse(" -1,234.5000 ", d));
  EXPECT_EQ(d.Text(), "-1234.5");
  EXPECT_EQ(d.Fixed(2), "-1234.50");
  EXPECT_EQ(d.IntegerDigits(), "1234");
  EXPECT_EQ(d.FractionDigits(), "5");
  ASSERT_TRUE(Decimal::Parse("1.5E3", d));
  EXPECT_EQ(d.Text(), "1500");
  ASSERT_TRUE(Decimal::Parse(".5", d));
  EXPECT_EQ(d.Text(), "0.5");
  EXPECT_EQ(d.IntegerDigits(), "");
  ASSERT_TRUE(Decimal::Parse("5.", d));
  EXPECT_EQ(d.Text(), "5");
  ASSERT_TRUE(Decimal::Parse("\t-0.000\t", d));
  EXPECT_TRUE(d.IsZero());
  EXPECT_EQ(d.Fixed(2), "0.00");
  ASSERT_TRUE(Decimal::Parse("0.0012", d));
  EXPECT_EQ(d.FractionDigits(), "0012");
  EXPECT_EQ(d.Fixed(3), "0.001");
  EXPECT_EQ(Decimal::Of(1e-7).Text(), "0.0000001");
  EXPECT_EQ(Decimal::Of(0.1 + 0.2).Text(), "0.30000000000000004");
  EXPECT_EQ(Decimal::Of(-2.5e20).Text(), "-250000000000000000000");
  EXPECT_EQ(Decimal::Of(99.995).Fixed(2), "100.00");
  for (const char* bad : {"", " ", "-", ".", ",5", "1.2.3", "1e", "1-2", "abc", "12a", "1 2", "1e100001"})
    EXPECT_FALSE(Decimal::Parse(bad, d)) << bad;
}

TEST(Decimal, ConvertsToWholeNumbersAndDoubles) {
  std::int64_t v = 0;
  EXPECT_TRUE(Decimal::FromInt(-9223372036854775807LL - 1).ToInt64(v));
  EXPECT_EQ(v, -9223372036854775807LL - 1);
  EXPECT_FALSE(Decimal::Of(1e19).ToInt64(v));
  EXPECT_FALSE(Decimal::Of(1.5).ToInt64(v));
  EXPECT_EQ(Decimal::FromInt(120).Text(), "120");
  Decimal huge;
  ASSERT_TRUE(Decimal::Parse("1e400", huge));
  EXPECT_TRUE(std::isinf(huge.ToDouble()));
  ASSERT_TRUE(Decimal::Parse("1e-400", huge));
  EXPECT_EQ(huge.ToDouble(), 0.0);
}

TEST(Decimal, AmountsInUnitsOfTheLastPlace) {
  struct Case {
    double amount;
    int decimals;
    std::int64_t units;
  } cases[] = {
      {0.285, 2, 29}, {-0.285, 2, -29}, {1234.5, 2, 123450}, {0, 2, 0},
      {2.5, 0, 3},    {1.005, 2, 101},  {0.1 + 0.2, 2, 30},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUnits(c.amount, c.decimals), c.units) << c.amount;
}
