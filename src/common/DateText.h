// Dates. The module stores and passes dates as "YYYY-MM-DD" text; these helpers read, check, format
// and count with them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Date {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  auto operator<=>(const Date&) const = default;
};

// Reads a date written year first: "2024-03-05", "2024-3-5", "2024/03/05", "2024.3.5", "20240305",
// optionally followed by a blank and a time, which is ignored. Nothing for any other text or an
// impossible day (2023-02-29).
std::optional<Date> ParseDate(std::string_view text);
bool IsDate(std::string_view text);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

std::string DateText(const Date& date);  // "YYYY-MM-DD"
// The date of text written "YYYY-MM-DD"; the text unchanged when it is no date.
std::string NormalDate(std::string_view text);

// Date formats: yyyy (year), yy (two-digit year), mm or MM (month, two digits), m or M (month),
// dd (day, two digits), d (day); the letters in either case; other characters are copied.
std::string FormatDate(const Date& date, std::string_view pattern);

// Day numbers as the automation date counts them: 1899-12-30 is day 0.
long DaySerial(const Date& date);
Date FromDaySerial(long serial);
Date AddDays(const Date& date, long days);
Date AddMonths(const Date& date, int months);        // the day is cut to the month's last day
long DaysBetween(const Date& from, const Date& to);  // to - from
int Weekday(const Date& date);                       // 1 Sunday .. 7 Saturday

Date Today();  // the system's local date

}  // namespace common
