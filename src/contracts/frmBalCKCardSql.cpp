// The approved-amount balance check's statements: the remembered account and range, the funds recorded and
// the ledger credit.
#include <optional>
#include <string>

#include "base/Date.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "contracts/frmBalCKCard.h"
#include "host/BaseService.h"
#include "host/Period.h"
#include "sql/Connection.h"

namespace items {
namespace {

std::string SettingWhere(const char* key, std::int32_t org) {
  return std::string(" WHERE lngModuleID=16 AND strSection") + "='所有的工程' AND strKey='" + key +
         "' And lngOrganizationID = " + std::to_string(org);
}

// The day before a date, "yyyy-mm-dd"; the text itself when it is no date.
std::string DayBefore(const std::string& date) {
  std::optional<base::Date> d = base::ParseDate(date);
  return d ? base::DateText(base::AddDays(*d, -1)) : date;
}

// A sum read from its first column; null counts as 0.
double SumOf(sql::Connection& conn, const std::string& sql) {
  sql::Resultset rs = conn.OpenResultset(sql, sql::rdOpenStatic);
  if (rs.Eof() || rs.Get(0).IsNull()) return 0;
  return rs.Get(0).AsDouble();
}

}  // namespace

// The account of the chosen project, or the one remembered for all projects; 0 when missing or null.
std::int32_t frmBalCKCard::StoredAccount() {
  const std::int32_t org = common::OrganizationID(m_);
  const std::string sql = AllProjects()
                              ? "SELECT strSetting lngAcnID FROM Setting" + SettingWhere("拨入资金科目", org)
                              : "SELECT lngFundAccountID lngAcnID FROM Project WHERE lngProjectID=" +
                                    std::to_string(ProjectIDChosen());
  sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
  if (rs.Eof() || rs.Get(0).IsNull()) return 0;
  return static_cast<std::int32_t>(common::ToNumber(rs.Get(0).AsText()));
}

std::string frmBalCKCard::StoredRange() {
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT strSetting FROM Setting WHERE lngModuleID=16 " +
          std::string(" AND strSection='所有的工程' AND strKey='检查日期' And lngOrganizationID = ") +
          std::to_string(common::OrganizationID(m_)),
      sql::rdOpenStatic);
  if (rs.Eof() || rs.Get(0).IsNull()) return {};
  return rs.Get(0).AsText();
}

// The funds allocated in as recorded: of the project and every project below it, or of all projects of
// the organization.
double frmBalCKCard::FundsRecorded(const std::string& from, const std::string& to) {
  const std::string org = std::to_string(common::OrganizationID(m_));
  const std::string f = common::SqlText(from), t = common::SqlText(to);
  std::string sql;
  if (AllProjects()) {
    sql =
        "SELECT SUM(ProjectFundIn.dblAmount) dblCredit FROM ProjectFundIn,Project WHERE  "
        "ProjectFundIn.lngProjectID=Project.lngProjectID AND ProjectFundIn.strDate>='" +
        f + "' AND ProjectFundIn.strDate<='" + t + "' And Project.lngOrganizationID = " + org;
  } else {
    const std::string c = common::SqlText(ProjectCodeChosen());
    sql = "SELECT SUM(ProjectFundIn.dblAmount) dblCredit FROM ProjectFundIn,Project " +
          std::string("WHERE ProjectFundIn.lngProjectID=Project.lngProjectID AND ProjectFundIn.strDate>='") +
          f + "' AND ProjectFundIn.strDate<='" + t + "' " + " AND (Project.strProjectCode='" + c +
          "' OR Project.strProjectCode Like '" + c + "-%') " + " And Project.lngOrganizationID = " + org;
  }
  return SumOf(common::Conn(m_), sql);
}

// The credit booked on the window's account; over all dates the opening balances count too (the rows of
// the day before the year and before the books).
double frmBalCKCard::LedgerCredit(const std::string& from, const std::string& to, bool allDates) {
  const std::string f = common::SqlText(from), t = common::SqlText(to);
  std::string sql = "SELECT SUM(dblUnPostedCredit+dblPostedCredit) dblCredit FROM " +
                    std::string("AccountDaily WHERE lngSourceOrganizationID = ") +
                    std::to_string(common::OrganizationID(m_)) +
                    " And lngAccountID=" + std::to_string(accountID_);
  if (allDates) {
    host::Period& period = m_.clsBase->Period();
    sql += " AND ((strDate>='" + f + "' AND strDate<='" + t + "') Or strDate ='" +
           common::SqlText(DayBefore(period.YearStartDate())) + "' " + "Or strDate = '" +
           common::SqlText(DayBefore(period.StartDate())) + "')";
  } else {
    sql += " AND strDate>='" + f + "' AND strDate<='" + t + "'";
  }
  return SumOf(common::Conn(m_), sql);
}

// The window's account: the project's own, or the one for all projects (its Setting row is made when
// missing).
void frmBalCKCard::RememberAccount() {
  const std::string account = std::to_string(accountID_);
  const std::int32_t org = common::OrganizationID(m_);
  host::BaseService& base = *m_.clsBase;
  if (!AllProjects()) {
    base.ExecuteSql("UPDATE Project SET lngFundAccountID=" + account +
                    " WHERE lngProjectID=" + std::to_string(ProjectIDChosen()));
    return;
  }
  if (!base.ExecuteSql("INSERT INTO Setting(lngModuleID,strSection,strKey,strSetting,strTypeName,"
                       "lngOrganizationID) VALUES(16," +
                       std::string("'所有的工程','拨入资金科目',") + account + ",'Long'," +
                       std::to_string(org) + ")"))
    base.ExecuteSql("UPDATE Setting SET strSetting=" + account + SettingWhere("拨入资金科目", org));
}

void frmBalCKCard::RememberRange() {
  const std::string range = common::SqlText(RangeSetting());
  const std::int32_t org = common::OrganizationID(m_);
  host::BaseService& base = *m_.clsBase;
  if (!base.ExecuteSql("INSERT INTO Setting(lngModuleID,strSection,strKey,strSetting,strTypeName,"
                       "lngOrganizationID) VALUES(16," +
                       std::string("'所有的工程','检查日期','") + range + "','String'," +
                       std::to_string(org) + ")"))
    base.ExecuteSql("UPDATE Setting SET strSetting='" + range + "'" + SettingWhere("检查日期", org));
}

}  // namespace items
