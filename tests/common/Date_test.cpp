#include <gtest/gtest.h>

#include "common/DateText.h"

using namespace common;

TEST(Dates, ReadsYearFirstDatesAndRefusesImpossibleOnes) {
  struct Case {
    const char* text;
    bool ok;
    Date date;
  } cases[] = {
      {"2024-03-05", true, {2024, 3, 5}},
      {"2024-3-5", true, {2024, 3, 5}},
      {"2024/12/31", true, {2024, 12, 31}},
      {"20240229", true, {2024, 2, 29}},
      {" 2024-01-01 08:00:00", true, {2024, 1, 1}},
      {"2023-02-29", false, {}},
      {"2024-13-01", false, {}},
      {"2024-3/5", false, {}},
      {"24-03-05", false, {}},
      {"", false, {}},
      {"本期", false, {}},
      {"2024-03-05x", false, {}},
  };
  for (const Case& c : cases) {
    auto d = ParseDate(c.text);
    EXPECT_EQ(d.has_value(), c.ok) << c.text;
    if (d && c.ok) {
      EXPECT_EQ(*d, c.date) << c.text;
    }
  }
  EXPECT_EQ(NormalDate("2024-3-5"), "2024-03-05");
  EXPECT_EQ(NormalDate(" "), " ");
}

TEST(Dates, CountsDays) {
  Date d{2024, 2, 28};
  EXPECT_EQ(AddDays(d, 1), (Date{2024, 2, 29}));
  EXPECT_EQ(AddDays(d, 2), (Date{2024, 3, 1}));
  EXPECT_EQ(DaysBetween(Date{2023, 12, 31}, Date{2024, 12, 31}), 366);
  EXPECT_EQ(DaySerial(Date{1899, 12, 30}), 0);
  EXPECT_EQ(DaySerial(Date{2000, 1, 1}), 36526);
  EXPECT_EQ(FromDaySerial(36526), (Date{2000, 1, 1}));
  EXPECT_EQ(Weekday(Date{2024, 3, 10}), 1);  // a Sunday
  EXPECT_EQ(Weekday(Date{2024, 3, 16}), 7);
  EXPECT_EQ(AddMonths(Date{2024, 1, 31}, 1), (Date{2024, 2, 29}));
  EXPECT_EQ(AddMonths(Date{2024, 1, 15}, -1), (Date{2023, 12, 15}));
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
}
