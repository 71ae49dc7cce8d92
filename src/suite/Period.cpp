#include "suite/Period.h"

#include <algorithm>

#include "base/Date.h"
#include "base/Text.h"
#include "sql/Connection.h"

namespace suite {

using base::AddDays;
using base::AddMonths;
using base::DateText;
using base::DaysInMonth;

Period::Period(std::vector<AccountingPeriod> calendar, std::string loginDate)
    : calendar_(std::move(calendar)), login_(std::move(loginDate)) {
  std::sort(calendar_.begin(), calendar_.end(),
            [](const AccountingPeriod& a, const AccountingPeriod& b) { return a.First < b.First; });
  current_ = PeriodOfDate(login_);
}

std::vector<AccountingPeriod> Period::LoadCalendar(sql::Connection& conn) {
  std::vector<AccountingPeriod> out;
  sql::Resultset rs = conn.OpenResultset(
      "SELECT intYear, intPeriod, strStartDate, strEndDate FROM Period ORDER BY strStartDate");
  for (; !rs.Eof(); rs.MoveNext()) {
    AccountingPeriod p;
    p.Year = static_cast<int>(rs.Get(0).AsInt());
    p.Period = static_cast<int>(rs.Get(1).AsInt());
    p.First = base::TrimSpace(rs.Get(2).AsText()).substr(0, 10);
    p.Last = base::TrimSpace(rs.Get(3).AsText()).substr(0, 10);
    out.push_back(std::move(p));
  }
  return out;
}

std::string Period::StartDate() {
  return calendar_.empty() ? std::string() : calendar_.front().First;
}

std::string Period::EndDate() {
  return calendar_.empty() ? std::string() : calendar_.back().Last;
}

std::string Period::YearStartDate() {
  return YearDates(current_.Year).First;
}

host::DateRange Period::PeriodDates(int year, int period) {
  for (const AccountingPeriod& p : calendar_) {
    if (p.Year == year && p.Period == period) return {p.First, p.Last};
  }
  return {};
}

host::YearPeriod Period::PeriodOfDate(std::string_view date) {
  auto d = base::ParseDateText(date);
  if (!d) return {};
  std::string text = DateText(*d);
  for (const AccountingPeriod& p : calendar_) {
    if (p.First <= text && text <= p.Last) return {p.Year, p.Period};
  }
  return {};
}

host::DateRange Period::YearDates(int year) const {
  host::DateRange r;
  for (const AccountingPeriod& p : calendar_) {
    if (p.Year != year) continue;
    if (r.First.empty() || p.First < r.First) r.First = p.First;
    if (r.Last.empty() || p.Last > r.Last) r.Last = p.Last;
  }
  if (r.First.empty()) r = {DateText({year, 1, 1}), DateText({year, 12, 31})};
  return r;
}

host::DateRange Period::DateRangeOf(std::string_view rangeName) {
  auto parsed = base::ParseDateText(login_);
  if (!parsed) return {};
  const base::Date today = *parsed;
  const std::string name(rangeName);
  auto range = [](const base::Date& a, const base::Date& b) {
    return host::DateRange{DateText(a), DateText(b)};
  };
  const base::Date monday = AddDays(today, -((base::Weekday(today) + 5) % 7));  // Sunday is 1
  const base::Date monthFirst{today.year, today.month, 1};
  const base::Date monthLast{today.year, today.month, DaysInMonth(today.year, today.month)};
  const int quarterFirstMonth = (today.month - 1) / 3 * 3 + 1;
  const base::Date quarterFirst{today.year, quarterFirstMonth, 1};
  const base::Date quarterLast = AddDays(AddMonths(quarterFirst, 3), -1);

  if (name == "所有") return {StartDate(), EndDate()};
  if (name == "今天") return range(today, today);
  if (name == "本周") return range(monday, AddDays(monday, 6));
  if (name == "本周至今日") return range(monday, today);
  if (name == "本期" || name == "本期至今日") {
    host::DateRange p = PeriodDates(current_.Year, current_.Period);
    if (p.First.empty()) return {};
    if (name == "本期至今日") p.Last = login_;
    return p;
  }
  if (name == "本月") return range(monthFirst, monthLast);
  if (name == "本月上旬") return range(monthFirst, {today.year, today.month, 10});
  if (name == "本月中旬") return range({today.year, today.month, 11}, {today.year, today.month, 20});
  if (name == "本月下旬") return range({today.year, today.month, 21}, monthLast);
  if (name == "本月至今日") return range(monthFirst, today);
  if (name == "本季度") return range(quarterFirst, quarterLast);
  if (name == "本季至今日") return range(quarterFirst, today);
  if (name == "本年") return YearDates(current_.Year ? current_.Year : today.year);
  if (name == "本年至今日") {
    host::DateRange y = YearDates(current_.Year ? current_.Year : today.year);
    return {y.First, login_};
  }
  if (name == "上周") return range(AddDays(monday, -7), AddDays(monday, -1));
  if (name == "上期") {
    for (size_t i = 1; i < calendar_.size(); ++i) {
      if (calendar_[i].Year == current_.Year && calendar_[i].Period == current_.Period)
        return {calendar_[i - 1].First, calendar_[i - 1].Last};
    }
    return {};
  }
  if (name == "上月") {
    base::Date first = AddMonths(monthFirst, -1);
    return range(first, {first.year, first.month, DaysInMonth(first.year, first.month)});
  }
  if (name == "上季度") {
    base::Date first = AddMonths(quarterFirst, -3);
    return range(first, AddDays(quarterFirst, -1));
  }
  if (name == "去年") return YearDates((current_.Year ? current_.Year : today.year) - 1);
  if (name == "去年初至去年今日") {
    host::DateRange y = YearDates((current_.Year ? current_.Year : today.year) - 1);
    return {y.First, DateText(AddMonths(today, -12))};
  }
  return {};
}

}  // namespace suite
