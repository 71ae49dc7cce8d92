// frmProjectItemList: the SQL of the list. The page queries are built from the host's list settings
// (columns, FROM text, stored filter) plus the page's own leading columns, show-all and organization
// conditions and the sort order; the context menu reads the current item's kind.
#include <string>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "facade/KpProjectClass.h"
#include "host/ListGrid.h"
#include "host/ListSet.h"
#include "items/frmProjectItemList.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"

namespace items {
namespace {

// The ID column and the mark column ahead of the list fields: list field k is column k + 1.
constexpr const char* kLeadingColumns[2] = {
    "Select BuildCost.lngBuildCostID As ID,' ' As \"停用\",",
    "Select ProjFinal.lngClassID2 As ID,Decode(nvl(Ltrim(ProjFinal.strFinalDate),'0'),'0',' ','√') As "
    "\"决算\" ,",
};
constexpr const char* kOrganizationColumns[2] = {" BuildCost.lngOrganizationID = ",
                                                 " ProjFinal.lngOrganizationID = "};
// Page 1 without show-all: only the items without a final-accounts date.
constexpr const char* kNotFinal = " ' '||Ltrim(ProjFinal.strFinalDate)=' ' ";

}  // namespace

void frmProjectItemList::LoadPage(int page) {
  host::ListGrid& grid = kit_.Grid();
  host::ListSet& set = grid.ListSet();
  std::string conditions, tables;
  set.QueryParts(conditions, tables);
  std::string fields = set.FieldList();
  tables += set.ExtraTables();
  conditions += set.ExtraConditions();
  // The sort column is list field k, the query's column k + 2.
  std::string order =
      " Order By " + std::to_string(grid.SortColumn() + 2) + (grid.SortOrder() == 2 ? " Desc " : " Asc ");
  if (base::IsBlank(fields) || base::IsBlank(tables)) return;

  if (page == 1 && !grid.ShowAll())
    conditions = base::IsBlank(conditions) ? std::string(kNotFinal) : conditions + " AND" + kNotFinal;
  std::string organization = kOrganizationColumns[page] + std::to_string(common::OrganizationID(m_));
  conditions = base::IsBlank(conditions) ? organization : conditions + " And " + organization;

  std::string countSql = " Select Count(*)  As Num " + tables + " Where " + conditions;
  // The FROM text begins with its word, so a blank keeps it apart from the last column.
  std::string listSql = kLeadingColumns[page] + fields + " " + tables + " WHERE " + conditions + order;
  sql::Connection& conn = common::Conn(m_);
  sql::Resultset count = conn.OpenResultset(countSql, sql::rdOpenStatic);
  sql::Resultset list = conn.OpenResultset(listSql, sql::rdOpenStatic);
  std::int32_t num = count.Eof() ? 0 : static_cast<std::int32_t>(count.Get("Num").AsInt());

  grid.SetPageRecordset(page, std::move(list));
  grid.SetPageRowCount(page, num);
  grid.PreparePage(page);
  cmdAgain.SetEnabled(num != 0);
}

bool frmProjectItemList::ReadItemKind(std::int32_t id, bool& leaf, int& projectType) {
  sql::Connection& conn = common::Conn(m_);
  const std::string item = std::to_string(id);
  sql::Resultset cls = conn.OpenResultset("SELECT Class2.lngClassID, Class2.blnIsDetail FROM Class2 " +
                                              std::string(" Where Class2.lngClassID= ") + item,
                                          sql::rdOpenStatic);
  leaf = !cls.Eof() && cls.Get("blnIsDetail").AsInt() == 1;
  sql::Resultset final = conn.OpenResultset(
      "SELECT ProjFinal.lngClassID2, ProjFinal.bytProjectType FROM ProjFinal" +
          std::string(" Where ProjFinal.lngOrganizationID = ") + std::to_string(common::OrganizationID(m_)) +
          " And ProjFinal.lngClassID2= " + item,
      sql::rdOpenStatic);
  if (final.Eof()) {
    projectType = 0;
    return false;
  }
  projectType = static_cast<int>(final.Get("bytProjectType").AsInt());
  return true;
}

void frmProjectItemList::ItemApportion(std::int32_t id) {
  if (id <= 0) return;
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinal.lngClassID2, ProjFinal.bytProjectType, Class2.blnIsDetail" +
          std::string(" FROM ProjFinal,Class2 Where ProjFinal.lngClassID2 = Class2.lngClassID") +
          " AND ProjFinal.lngClassID2 =" + std::to_string(id) +
          " And ProjFinal.lngOrganizationID = " + std::to_string(common::OrganizationID(m_)),
      sql::rdOpenStatic);
  if (rs.Eof() || rs.Get("blnIsDetail").AsInt() != 1) return;
  // Comprehensive-cost items apportion by expense type, the others by construction cost.
  if (rs.Get("bytProjectType").AsInt() == 4)
    m_.Self->frmProjExpenseApportion_ShowMe(id);
  else
    m_.Self->frmProjItemApportion_ShowMe(id);
}

}  // namespace items
