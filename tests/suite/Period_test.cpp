// The accounting calendar: period dates, the period of a date and every named date range.
#include "suite/Period.h"

#include <gtest/gtest.h>

#include <string>

#include "SuiteFixture.h"
#include "base/Date.h"
#include "suite/BaseService.h"

namespace suitetest {
namespace {

std::vector<suite::AccountingPeriod> Months(int year) {
  std::vector<suite::AccountingPeriod> out;
  for (int m = 1; m <= 12; ++m)
    out.push_back(
        {year, m, base::DateText({year, m, 1}), base::DateText({year, m, base::DaysInMonth(year, m)})});
  return out;
}

TEST(Period, DatesOfTheBooksAndOfPeriods) {
  suite::Period p(Months(2024), "2024-06-15");
  EXPECT_EQ(p.StartDate(), "2024-01-01");
  EXPECT_EQ(p.EndDate(), "2024-12-31");
  EXPECT_EQ(p.YearStartDate(), "2024-01-01");
  EXPECT_EQ(p.CurrentYear(), 2024);
  EXPECT_EQ(p.CurrentPeriod(), 6);
  EXPECT_EQ(p.PeriodDates(2024, 2), (host::DateRange{"2024-02-01", "2024-02-29"}));
  EXPECT_EQ(p.PeriodDates(2023, 2), (host::DateRange{}));
  EXPECT_EQ(p.PeriodOfDate("2024-03-31"), (host::YearPeriod{2024, 3}));
  EXPECT_EQ(p.PeriodOfDate("2024-04-01 10:20:00"), (host::YearPeriod{2024, 4}));
  EXPECT_EQ(p.PeriodOfDate("2023-12-31"), (host::YearPeriod{}));
  EXPECT_EQ(p.PeriodOfDate("not a date"), (host::YearPeriod{}));
}

TEST(Period, AccountingYearsNeedNotStartInJanuary) {
  std::vector<suite::AccountingPeriod> cal;
  for (int i = 0; i < 12; ++i) {  // year 2024 runs from 2023-10-01 to 2024-09-30
    base::Date first = base::AddMonths({2023, 10, 1}, i);
    cal.push_back({2024, i + 1, base::DateText(first),
                   base::DateText({first.year, first.month, base::DaysInMonth(first.year, first.month)})});
  }
  suite::Period p(cal, "2024-02-10");
  EXPECT_EQ(p.CurrentPeriod(), 5);
  EXPECT_EQ(p.YearStartDate(), "2023-10-01");
  EXPECT_EQ(p.DateRangeOf("本年"), (host::DateRange{"2023-10-01", "2024-09-30"}));
  EXPECT_EQ(p.DateRangeOf("上期"), (host::DateRange{"2024-01-01", "2024-01-31"}));
}

TEST(Period, EveryNamedRange) {
  std::vector<suite::AccountingPeriod> cal = Months(2023);
  for (auto& p : Months(2024)) cal.push_back(p);
  suite::Period p(cal, "2024-06-15");  // a Saturday
  struct Case {
    const char* name;
    const char* first;
    const char* last;
  } cases[] = {
      {"所有", "2023-01-01", "2024-12-31"},
      {"今天", "2024-06-15", "2024-06-15"},
      {"本周", "2024-06-10", "2024-06-16"},
      {"本周至今日", "2024-06-10", "2024-06-15"},
      {"本期", "2024-06-01", "2024-06-30"},
      {"本期至今日", "2024-06-01", "2024-06-15"},
      {"本月", "2024-06-01", "2024-06-30"},
      {"本月上旬", "2024-06-01", "2024-06-10"},
      {"本月中旬", "2024-06-11", "2024-06-20"},
      {"本月下旬", "2024-06-21", "2024-06-30"},
      {"本月至今日", "2024-06-01", "2024-06-15"},
      {"本季度", "2024-04-01", "2024-06-30"},
      {"本季至今日", "2024-04-01", "2024-06-15"},
      {"本年", "2024-01-01", "2024-12-31"},
      {"本年至今日", "2024-01-01", "2024-06-15"},
      {"上周", "2024-06-03", "2024-06-09"},
      {"上期", "2024-05-01", "2024-05-31"},
      {"上月", "2024-05-01", "2024-05-31"},
      {"上季度", "2024-01-01", "2024-03-31"},
      {"去年", "2023-01-01", "2023-12-31"},
      {"去年初至去年今日", "2023-01-01", "2023-06-15"},
      {"自定义", "", ""},
      {"明年", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p.DateRangeOf(c.name), (host::DateRange{c.first, c.last})) << c.name;
  }
}

TEST(Period, RangesAtTheEdgesOfTheCalendar) {
  suite::Period first(Months(2024), "2024-01-10");
  EXPECT_EQ(first.DateRangeOf("上期"), (host::DateRange{}));  // the first period of the books
  EXPECT_EQ(first.DateRangeOf("上月"), (host::DateRange{"2023-12-01", "2023-12-31"}));
  EXPECT_EQ(first.DateRangeOf("上季度"), (host::DateRange{"2023-10-01", "2023-12-31"}));
  EXPECT_EQ(first.DateRangeOf("去年"),
            (host::DateRange{"2023-01-01", "2023-12-31"}));  // no periods: calendar
  suite::Period leap(Months(2024), "2024-02-29");
  EXPECT_EQ(leap.DateRangeOf("去年初至去年今日"), (host::DateRange{"2023-01-01", "2023-02-28"}));
  EXPECT_EQ(leap.DateRangeOf("本周"), (host::DateRange{"2024-02-26", "2024-03-03"}));
  suite::Period sunday(Months(2024), "2024-03-31");
  EXPECT_EQ(sunday.DateRangeOf("本周"), (host::DateRange{"2024-03-25", "2024-03-31"}));
}

using PeriodOfSession = SuiteTest;

TEST_F(PeriodOfSession, TheSessionReadsTheCalendarOfTheDatabase) {
  host::Period& p = session->Base().Period();
  EXPECT_EQ(p.StartDate(), "2024-01-01");
  EXPECT_EQ(p.EndDate(), "2024-12-31");
  EXPECT_EQ(p.CurrentPeriod(), 6);
  EXPECT_EQ(p.DateRangeOf("本期"), (host::DateRange{"2024-06-01", "2024-06-30"}));
}

}  // namespace
}  // namespace suitetest
