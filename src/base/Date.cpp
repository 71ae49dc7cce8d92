/*
 * Reads date text at two strictnesses, writes dates as stored text or to a pattern, and does
 * calendar arithmetic through day serials computed with std::chrono. Both readers end in Possible,
 * which rejects days the month lacks. AddDays, DaysBetween and Weekday go through DaySerial, so
 * month lengths and leap years come from the chrono calendar.
 */
#include "base/Date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace base {

namespace {

// Reads up to maxDigits digits from i and leaves i after them; with no digit at i it returns false
// and leaves out alone, so callers compare i afterward to check how many digits were read.
bool ReadInt(std::string_view s, std::size_t& i, int maxDigits, int& out) {
  std::size_t start = i;
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits)
    v = v * 10 + (s[i++] - '0');
  if (i == start) return false;
  out = v;
  return true;
}

std::string Pad(int v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, v);
  return buf;
}

bool Possible(const Date& d, int minYear) {
  return d.year >= minYear && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

}  // namespace

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<Date> ParseDate(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::nullopt;
  text = text.substr(b);
  // The first blank after the date splits off a time part; its characters are checked, but its
  // values never reach the Date.
  std::size_t blank = text.find(' ');
  std::string_view time = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  if (blank != std::string_view::npos) {
    text = text.substr(0, blank);
    // A time part must look like one: digits and colons (and an optional fraction).
    if (time.find_first_not_of("0123456789:. ") != std::string_view::npos) return std::nullopt;
  }
  Date d;
  std::size_t i = 0;
  // Eight bare digits are read as YYYYMMDD, so "20240305" gives 2024, 3, 5. Otherwise the year
  // needs exactly four digits and one separator that must repeat before the day, so "2024-3/5"
  // fails.
  if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    ReadInt(text, i, 4, d.year);
    ReadInt(text, i, 2, d.month);
    ReadInt(text, i, 2, d.day);
  } else {
    if (!ReadInt(text, i, 4, d.year) || i != 4) return std::nullopt;
    if (i >= text.size()) return std::nullopt;
    char sep = text[i];
    if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
    ++i;
    if (!ReadInt(text, i, 2, d.month) || i >= text.size() || text[i] != sep) return std::nullopt;
    ++i;
    if (!ReadInt(text, i, 2, d.day) || i != text.size()) return std::nullopt;
  }
  if (!Possible(d, 100)) return std::nullopt;
  return d;
}

bool IsDate(std::string_view text) {
  return ParseDate(text).has_value();
}

std::optional<Date> ParseDateText(std::string_view text) {
  if (text.size() < 10) return std::nullopt;
  // Past ten characters only a blank or 'T' may follow, and nothing after it is read.
  if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  Date d;
  if (!digits(0, 4, d.year) || text[4] != '-' || !digits(5, 2, d.month) || text[7] != '-' ||
      !digits(8, 2, d.day))
    return std::nullopt;
  if (!Possible(d, 1)) return std::nullopt;
  return d;
}

bool IsDateText(std::string_view text) {
  return text.size() == 10 && ParseDateText(text).has_value();
}

std::string DateText(const Date& d) {
  return Pad(d.year, 4) + "-" + Pad(d.month, 2) + "-" + Pad(d.day, 2);
}

std::string NormalDate(std::string_view text) {
  auto d = ParseDate(text);
  return d ? DateText(*d) : std::string(text);
}

std::string FormatDate(const Date& d, std::string_view pattern) {
  std::string out;
  std::size_t i = 0;
  auto run = [&](char lower) {
    std::size_t n = 0;
    while (i + n < pattern.size() && (pattern[i + n] | 0x20) == lower) ++n;
    return n;
  };
  while (i < pattern.size()) {
    char c = static_cast<char>(pattern[i] | 0x20);
    std::size_t n;
    // A lone y is no year code and is copied; three or more print four digits. Example:
    // "yyyy-M-dd" on 2024-03-05 gives "2024-3-05".
    if (c == 'y' && (n = run('y')) >= 2) {
      out += n >= 3 ? Pad(d.year, 4) : Pad(d.year % 100, 2);
      i += n;
    } else if (c == 'm') {
      n = run('m');
      out += n >= 2 ? Pad(d.month, 2) : std::to_string(d.month);
      i += n;
    } else if (c == 'd') {
      n = run('d');
      out += n >= 2 ? Pad(d.day, 2) : std::to_string(d.day);
      i += n;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

long DaySerial(const Date& d) {
  using namespace std::chrono;
  sys_days day = year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)},
                                std::chrono::day{static_cast<unsigned>(d.day)}};
  // With day 0 at 1899-12-30, 1900-01-01 is day 2 and earlier dates count negative.
  sys_days base = year_month_day{year{1899}, month{12}, std::chrono::day{30}};
  return static_cast<long>((day - base).count());
}

Date FromDaySerial(long serial) {
  using namespace std::chrono;
  sys_days base = year_month_day{year{1899}, month{12}, day{30}};
  year_month_day ymd{base + days{serial}};
  return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

Date AddDays(const Date& date, long days) {
  // FromDaySerial yields a zero time of day, so the input's time is copied back.
  Date d = FromDaySerial(DaySerial(date) + days);
  d.hour = date.hour;
  d.minute = date.minute;
  d.second = date.second;
  return d;
}

Date AddMonths(const Date& date, int months) {
  // Counting months from year 0 lets one division carry whole years: 2024-01-31 plus 1 gives
  // 24289, year 2024, month 2, and day 31 is cut to 29.
  int total = date.year * 12 + (date.month - 1) + months;
  Date d = date;
  d.year = total / 12;
  d.month = total % 12 + 1;
  if (d.day > DaysInMonth(d.year, d.month)) d.day = DaysInMonth(d.year, d.month);
  return d;
}

long DaysBetween(const Date& from, const Date& to) {
  return DaySerial(to) - DaySerial(from);
}

int Weekday(const Date& date) {
  // Day 0 (1899-12-30) was a Saturday.
  long s = DaySerial(date);
  // Adding 7 lifts a negative remainder and adding 6 maps day 0 to 6, so the +1 gives 7, Saturday;
  // day -1 gives 6, Friday.
  return static_cast<int>(((s % 7) + 7 + 6) % 7) + 1;
}

Date Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r is the POSIX reentrant form; only the date is taken, and the time fields stay
  // zero.
  localtime_r(&t, &tm);
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace base
