// clsBase.Period of the reference host: the calendar of accounting periods (table Period) and the
// session's business date. Every date is "YYYY-MM-DD" text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/Period.h"

namespace sql {
class Connection;
}

namespace suite {

struct AccountingPeriod {
  int Year = 0;
  int Period = 0;
  std::string First, Last;
};

class Period : public host::Period {
 public:
  // calendar: the periods in date order; loginDate must lie in one of them (the Session checks).
  Period(std::vector<AccountingPeriod> calendar, std::string loginDate);
  // The Period table in date order.
  static std::vector<AccountingPeriod> LoadCalendar(sql::Connection& conn);

  std::string LoginDate() override { return login_; }
  std::string StartDate() override;
  std::string EndDate() override;
  std::string YearStartDate() override;
  int CurrentYear() override { return current_.Year; }
  int CurrentPeriod() override { return current_.Period; }
  host::DateRange PeriodDates(int year, int period) override;
  // {0, 0} for a date outside the books.
  host::YearPeriod PeriodOfDate(std::string_view date) override;
  // Every range name of the date-range lists: 所有, 今天, 本周, 本周至今日, 本期, 本期至今日, 本月, 本月上旬,
  // 本月中旬, 本月下旬, 本月至今日, 本季度, 本季至今日, 本年, 本年至今日, 上周, 上期, 上月, 上季度, 去年,
  // 去年初至去年今日. Empty texts for 自定义 and any other name, and for 上期 in the first period.
  host::DateRange DateRangeOf(std::string_view rangeName) override;

  const std::vector<AccountingPeriod>& Calendar() const { return calendar_; }

 private:
  // The first and last date of an accounting year: its periods, or the calendar year without any.
  host::DateRange YearDates(int year) const;
  std::vector<AccountingPeriod> calendar_;
  std::string login_;
  host::YearPeriod current_;
};

}  // namespace suite
