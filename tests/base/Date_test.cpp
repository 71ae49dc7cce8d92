#include "base/Date.h"

#include <gtest/gtest.h>

using namespace base;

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

TEST(Dates, ReadsTheStoredFormOnly) {
  struct Case {
    const char* text;
    bool ok;
    Date date;
  } cases[] = {
      {"2024-03-05", true, {2024, 3, 5}},
      {"2024-03-05 08:00:00", true, {2024, 3, 5}},
      {"2024-03-05T08:00", true, {2024, 3, 5}},
      {"0001-01-01", true, {1, 1, 1}},
      {"2024-3-5", false, {}},
      {"2024/03/05", false, {}},
      {"20240305", false, {}},
      {" 2024-03-05", false, {}},
      {"2024-03-05x", false, {}},
      {"2023-02-29", false, {}},
  };
  for (const Case& c : cases) {
    auto d = ParseDateText(c.text);
    EXPECT_EQ(d.has_value(), c.ok) << c.text;
    if (d && c.ok) {
      EXPECT_EQ(*d, c.date) << c.text;
    }
  }
  EXPECT_TRUE(IsDateText("2024-02-29"));
  EXPECT_FALSE(IsDateText("2024-02-29 10:00"));
  EXPECT_FALSE(IsDateText("2023-02-29"));
}

TEST(Dates, ArithmeticKeepsTheTimeOfDay) {
  const Date t{2024, 1, 31, 13, 45, 50};
  EXPECT_EQ(AddMonths(t, 1), (Date{2024, 2, 29, 13, 45, 50}));
  EXPECT_EQ(AddDays(t, 1), (Date{2024, 2, 1, 13, 45, 50}));
  EXPECT_EQ(DaysBetween(Date{2024, 1, 1, 23}, Date{2024, 1, 2, 1}), 1);
  EXPECT_EQ(Weekday(Date{1899, 12, 30}), 7);  // day 0 was a Saturday
  EXPECT_EQ(Weekday(Date{1, 1, 1}), 2);       // the proleptic calendar's first day was a Monday
}

TEST(Dates, FormatsWithVbPatterns) {
  const Date d{2024, 3, 5};
  EXPECT_EQ(FormatDate(d, "yyyy-mm-dd"), "2024-03-05");
  EXPECT_EQ(FormatDate(d, "YYYY年M月D日"), "2024年3月5日");
  EXPECT_EQ(FormatDate(d, "yy.m.d"), "24.3.5");
  EXPECT_EQ(DateText(Date{33, 1, 2}), "0033-01-02");
}
