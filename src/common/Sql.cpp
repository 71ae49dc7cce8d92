#include "common/Sql.h"

#include "base/Date.h"
#include "common/ModuleState.h"
#include "host/BaseService.h"
#include "host/Organization.h"
#include "host/Period.h"
#include "sql/Connection.h"

namespace common {

std::string SqlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

std::string OrganizationFilter(const Module& m) {
  host::Organization& org = m.clsBase->Organization();
  std::int32_t id = org.OrganizationID();
  if (org.IsLeafOrganization()) return "= " + std::to_string(id);
  return "In " + org.OrganizationIDList(id);
}

std::string OrgMergedTable(const Module& m, std::string_view table) {
  return OrgMergedTable(table, m.clsBase->Organization().OrganizationID());
}

std::string OrgMergedTable(std::string_view t, std::int32_t organizationID) {
  const std::string o = std::to_string(organizationID);
  const std::string T(t);
  return " (Select fm.*," + o + " As lngOrganizationID From " + T + " fm Where Not Exists " + "\n" +
         " (Select 1 From " + T + "Ex ex Where ex.lng" + T + "ID = fm.lng" + T +
         "ID And ex.lngOrganizationID = " + o + ") " + "\n" + " Union Select * From " + T +
         "Ex ex Where ex.lngOrganizationID = " + o + ") " + T;
}

std::string PeriodConditionSql(std::int32_t listID, std::int32_t viewFieldID, const host::DateRange& period) {
  return "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) VALUES(" +
         std::to_string(listID) + "," + std::to_string(viewFieldID) + ",'日期',4, To_Date('" +
         base::NormalDate(period.First) + "','rrrr-mm-dd'),To_Date('" + base::NormalDate(period.Last) +
         "','rrrr-mm-dd'))";
}

bool AddPeriodCondition(const Module& m, std::int32_t listID, std::int32_t viewFieldID) {
  host::Period& period = m.clsBase->Period();
  host::DateRange dates = period.PeriodDates(period.CurrentYear(), period.CurrentPeriod());
  return m.clsBase->ExecuteSql(PeriodConditionSql(listID, viewFieldID, dates));
}

bool RunInTransaction(sql::Connection& conn, const std::function<void()>& writes) {
  bool began = false;
  try {
    conn.BeginTrans();
    began = true;
    writes();
    conn.CommitTrans();
    return true;
  } catch (const std::exception&) {
    if (began && conn.InTransaction()) {
      try {
        conn.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    return false;
  }
}

}  // namespace common
