// The accounting period and the business dates (clsBase.Period). Dates are "YYYY-MM-DD" text.
#pragma once
#include <string>
#include <string_view>

#include "host/Types.h"

namespace host {

class Period {
 public:
  virtual ~Period() = default;

  virtual std::string LoginDate() = 0;      // the business date of the session
  virtual std::string StartDate() = 0;      // first date of the books
  virtual std::string EndDate() = 0;        // last date of the books
  virtual std::string YearStartDate() = 0;  // first date of the current year

  virtual int CurrentYear() = 0;
  virtual int CurrentPeriod() = 0;

  virtual DateRange PeriodDates(int year, int period) = 0;  // first and last date of a period
  virtual YearPeriod PeriodOfDate(std::string_view date) = 0;
  // The dates of a named range ("本期", "本月", "上季度", ...); empty texts for an unknown name.
  virtual DateRange DateRangeOf(std::string_view rangeName) = 0;
};

}  // namespace host
