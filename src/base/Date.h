// Dates: one date type, read from and written as the "YYYY-MM-DD" text in which the suite stores and
// passes dates, and the calendar arithmetic on it. Weekdays count as the automation runtime counts them:
// 1 Sunday .. 7 Saturday.
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace base {

struct Date {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;  // the time of day, where a caller keeps one
  auto operator<=>(const Date&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// Two readings. ParseDate reads a date as a user types it, year first: "2024-03-05", "2024-3-5",
// "2024/03/05", "2024.3.5", "20240305", blanks before it, optionally a blank and a time, which is
// ignored; years from 100. ParseDateText reads only the stored form "YYYY-MM-DD", optionally followed by
// a blank or 'T' and anything (a time); years from 1. Both give nothing for an impossible day (2023-02-29).
std::optional<Date> ParseDate(std::string_view text);
bool IsDate(std::string_view text);
std::optional<Date> ParseDateText(std::string_view text);
bool IsDateText(std::string_view text);  // exactly "YYYY-MM-DD", a possible day

std::string DateText(const Date& date);  // "YYYY-MM-DD"
// The date of text written "YYYY-MM-DD" (by ParseDate); the text unchanged when it is no date.
std::string NormalDate(std::string_view text);

// Date formats: yyyy (year), yy (two-digit year), mm or MM (month, two digits), m or M (month),
// dd (day, two digits), d (day); the letters in either case; other characters are copied.
std::string FormatDate(const Date& date, std::string_view pattern);

// Day numbers as the automation date counts them: 1899-12-30 is day 0.
long DaySerial(const Date& date);
Date FromDaySerial(long serial);
Date AddDays(const Date& date, long days);           // the time of day is kept
Date AddMonths(const Date& date, int months);        // the day is cut to the month's last day
long DaysBetween(const Date& from, const Date& to);  // to - from, in whole days
int Weekday(const Date& date);                       // 1 Sunday .. 7 Saturday

Date Today();  // the system's local date

}  // namespace base
