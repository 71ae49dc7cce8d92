// Calendar arithmetic on "YYYY-MM-DD" texts, the form in which the suite stores and passes dates.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace suite {

struct Ymd {
  int year = 0, month = 0, day = 0;
  bool operator==(const Ymd&) const = default;
};

// Reads "YYYY-MM-DD" (a time after a blank is ignored); nullopt for anything else or an impossible date.
std::optional<Ymd> ParseDate(std::string_view text);
std::string DateText(const Ymd& d);
bool IsDateText(std::string_view text);

int DaysInMonth(int year, int month);
// Days since 1970-01-01 and back.
long DayNumber(const Ymd& d);
Ymd FromDayNumber(long days);
Ymd AddDays(const Ymd& d, long days);
// 1 = Monday ... 7 = Sunday.
int Weekday(const Ymd& d);
// The same day n months later (or earlier), the day cut to the month's length (02-29 -> 02-28).
Ymd AddMonths(const Ymd& d, int months);

}  // namespace suite
