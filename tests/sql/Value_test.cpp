#include <gtest/gtest.h>

#include "sql/Value.h"

TEST(Value, NumbersPrintInTheirShortestExactForm) {
  struct Case { double d; const char* text; } cases[] = {
      {0, "0"}, {5, "5"}, {-0.5, "-0.5"}, {12.34, "12.34"}, {0.1 + 0.2, "0.30000000000000004"},
      {1234567890123.45, "1234567890123.45"}, {1e-7, "1e-07"}};
  for (auto& c : cases) EXPECT_EQ(sql::FormatNumber(c.d), c.text) << c.d;
}

TEST(Value, NullIsDistinctFromEmptyText) {
  EXPECT_TRUE(sql::Value().IsNull());
  EXPECT_FALSE(sql::Value("").IsNull());
  EXPECT_NE(sql::Value(), sql::Value(""));
}
