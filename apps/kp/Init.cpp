// kp init: a new suite database one can log in to straight away: organization 1, operator 001 系统管理员
// with every right and no password, the monthly periods of the year, and the host's amount decimals.
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "base/Date.h"
#include "base/Text.h"
#include "db/Schema.h"
#include "db/SuiteDatabase.h"
#include "sql/Connection.h"
#include "suite/HostSettings.h"

namespace kp {

const char* const kInitUsage =
    "  kp init DB [--organization NAME] [--year Y] [--decimals N]\n"
    "                              create a suite database with organization 1 (default 本单位), operator "
    "001\n"
    "                              (every right, no password), the periods of the year (default this one)\n"
    "                              and N decimals for amounts (default 2)\n";

namespace {

// Every right number the module and the host's cards ask for.
std::vector<int> EveryRight() {
  // Grants 10–25 (16 rights), 496, 507, and 1600–1615 (16 rights), 34 in all. The second range
  // covers the check (1611), final (1613) and cancel (1615) commands' rights.
  std::vector<int> rights;
  for (int r = 10; r <= 25; ++r) rights.push_back(r);
  rights.push_back(496);
  rights.push_back(507);
  for (int r = 1600; r <= 1615; ++r) rights.push_back(r);
  return rights;
}

// Like Whole in the audit command, but within an inclusive range: "--decimals 7" is refused with
// "from 0 to 6", and "12a" is refused because end stops before the text's end.
int Number(const std::string& option, const std::string& text, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
    throw std::runtime_error(option + " wants a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi) + ", not '" + text + "'");
  return v;
}

}  // namespace

int Init(const std::vector<std::string>& args) {
  const std::string usage = "usage: kp init DB [--organization NAME] [--year Y] [--decimals N]";
  std::string path, organization = "本单位";
  // Without --year, the periods are those of today's year.
  int year = base::Today().year, decimals = 2;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The three value options share the missing-value check. Each if below then tests its own
    // name, so only one of them applies.
    if (a == "--organization" || a == "--year" || a == "--decimals") {
      if (i + 1 >= args.size()) throw std::runtime_error(a + " wants a value");
      const std::string& v = args[++i];
      if (a == "--organization") {
        // Trimming before the check refuses a name that is all blanks.
        organization = base::TrimSpace(v);
        if (organization.empty()) throw std::runtime_error("--organization wants a name");
      }
      if (a == "--year") year = Number(a, v, 1901, 9998);
      if (a == "--decimals") decimals = Number(a, v, 0, 6);
    } else if (a.rfind("--", 0) == 0) {
      throw std::runtime_error("unknown option " + a + " (" + usage.substr(7) + ")");
    } else if (path.empty()) {
      path = a;
    } else {
      throw std::runtime_error(usage);
    }
  }
  if (path.empty()) throw std::runtime_error(usage);
  // Every insert runs in one transaction, so the organization, operator, rights, periods and
  // amount decimals are committed together at the end.
  db::CreateSuiteDatabase(path, [&](sql::Connection& conn) {
    conn.BeginTrans();
    conn.Execute(
        "INSERT INTO Organization (lngOrganizationID, strOrganizationCode, strOrganizationName, lngParentID, "
        "intLevel, blnIsDetail, blnIsInActive) VALUES (1, '01', " +
        base::Quote(organization) + ", 0, 1, 1, 0)");
    conn.Execute(
        "INSERT INTO Operator (lngOperatorID, strOperatorCode, strOperatorName, strPasswordHash, "
        "blnIsInActive) "
        "VALUES (1, '001', '系统管理员', ' ', 0)");
    // Each right is its own row for operator 1, the operator inserted just above.
    for (int right : EveryRight())
      conn.Execute("INSERT INTO OperatorRight (lngOperatorID, lngRightID) VALUES (1, " +
                   std::to_string(right) + ")");
    // Builds one period per month, from day 1 to DaysInMonth. In a leap year, month 2 ends on day
    // 29; otherwise it ends on day 28.
    for (int m = 1; m <= 12; ++m) {
      const base::Date first{year, m, 1}, last{year, m, base::DaysInMonth(year, m)};
      conn.Execute("INSERT INTO Period (intYear, intPeriod, strStartDate, strEndDate) VALUES (" +
                   std::to_string(year) + ", " + std::to_string(m) + ", '" + base::DateText(first) + "', '" +
                   base::DateText(last) + "')");
    }
    // The decimals are stored as text under the host's amount-decimals key.
    suite::WriteHostSetting(conn, suite::kAmountDecimalsKey, std::to_string(decimals), 0);
    conn.CommitTrans();
  });
  // Printed only after the database was created without an exception, with the schema version the
  // new database was made at.
  std::printf(
      "%s: created a suite database (schema version %d): organization 1 %s, operator 001 系统管理员, "
      "the periods of %d, %d decimals for amounts\n",
      path.c_str(), db::kSchemaVersion, organization.c_str(), year, decimals);
  return 0;
}

}  // namespace kp
