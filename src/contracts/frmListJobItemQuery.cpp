// frmListJobItem: the SQL of the list. The list query is built from the host's list settings of list 1196
// (columns, FROM text, stored filter) plus the window's leading columns, the show-all and organization
// conditions and the sort key, which keeps every contract row under its project. Also here: the reads
// behind the row kind and the menus, and the writes of the inactive flag.
#include <stdexcept>
#include <string>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "common/TextRoutines.h"
#include "contracts/frmListJobItem.h"
#include "host/BaseService.h"
#include "host/ListGrid.h"
#include "host/ListSet.h"
#include "host/ListView.h"
#include "host/Operator.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"

namespace items {
namespace {

// The leading columns: the project ID and the inactive mark; list field j is column j + 1.
constexpr const char* kLeadingColumns =
    "Select ProjectName.lngProjectID As id,decode(ProjectName.blnIsInActive,1,'√','') As \"停用\",";
constexpr const char* kActiveOnly = " ProjectName.blnIsInActive=0";
// The project name's caption sorts by the name key; every other column by the code key. Both keys put
// contract rows right under their project.
constexpr const char* kNameCaption = "在建工程名称";
constexpr const char* kNameSort = "ProjectName.strProjectNameSort";
constexpr const char* kCodeSort = "ProjectName.strProjectCodeSort";
// The view fields whose captions tell the row kind and the contract.
constexpr const char* kCodeField = "在建工程编号";
constexpr const char* kContractField = "合同号";

// The current row's text in the result column of this caption; blank when the list does not show it.
std::string ColumnText(const sql::Resultset& rs, const std::string& caption) {
  int col = rs.ColumnIndex(caption);
  return col < 0 ? std::string() : rs.Get(col).AsText();
}

}  // namespace

// Errors are ignored statement by statement: a failing query leaves an empty list.
void frmListJobItem::LoadPage() {
  host::ListGrid& grid = kit_.Grid();
  host::ListSet& set = grid.ListSet();
  std::string conditions, tables, fields, order;
  bool ok = true;
  StepByStep({
      [&] {
        ok = false;
        set.QueryParts(conditions, tables);
        fields = set.FieldList();
        tables += set.ExtraTables();
        conditions += set.ExtraConditions();
        ok = true;
      },
  });
  if (!ok || base::IsBlank(fields) || base::IsBlank(tables)) return;

  StepByStep({
      [&] {
        const int sortField = grid.SortColumn();
        const bool byName =
            sortField >= 1 && sortField <= set.FieldCount() && set.FieldCaption(sortField) == kNameCaption;
        order = std::string(byName ? kNameSort : kCodeSort) + (grid.SortOrder() == 2 ? " Desc " : " Asc ");
      },
      [&] {
        if (!grid.ShowAll())
          conditions =
              base::IsBlank(conditions) ? std::string(kActiveOnly) : conditions + " and " + kActiveOnly;
      },
      [&] {
        // The view supplies a condition of its own; were it and the filter both empty, the organization
        // would be the first condition and goes without its " And ".
        std::string organization = "ProjectName.lngOrganizationId " + common::OrganizationFilter(m_);
        conditions = base::IsBlank(conditions) ? " " + organization : conditions + " And " + organization;
      },
  });
  const std::string where = base::IsBlank(conditions) ? std::string() : conditions;
  const std::string countSql =
      " Select count(*)  As Num " + tables + (where.empty() ? std::string() : " Where " + where);
  // The FROM text begins with its word, so a blank keeps it apart from the last column.
  const std::string listSql = kLeadingColumns + fields + " " + tables +
                              (where.empty() ? std::string() : " where " + where) + " ORDER BY " + order;

  sql::Connection& conn = common::Conn(m_);
  sql::Resultset list;
  std::int32_t num = 0;
  bool counted = false;
  StepByStep({
      [&] { list = conn.OpenResultset(listSql, sql::rdOpenStatic); },
      [&] {
        sql::Resultset count = conn.OpenResultset(countSql, sql::rdOpenStatic);
        if (!count.Eof()) {
          num = static_cast<std::int32_t>(count.Get("Num").AsInt());
          counted = true;
        }
        count.Close();
      },
      [&] { grid.SetPageRecordset(0, std::move(list)); },
      [&] {
        if (counted) grid.SetPageRowCount(0, num);
      },
      [&] { grid.PreparePage(0); },
      [&] { cmdAgain.SetEnabled(num != 0); },
  });
}

std::string frmListJobItem::UserColumnCaption(const std::string& description) {
  std::string caption;
  Guarded([&] {
    sql::Resultset rs = common::Conn(m_).OpenResultset(
        "SELECT View1.lngViewID, ViewField.lngViewFieldID, ViewField.strViewFieldDesc," +
            std::string(" ListField.strListFieldDesc, List.lngOperatorID ") +
            " FROM ViewField, List, ListField,View1 " + " WHERE List.lngListID = ListField.lngListID" +
            " AND ViewField.lngViewFieldID = ListField.lngViewFieldID " +
            " AND ViewField.lngViewID = View1.lngViewID " +
            " AND ViewField.lngViewFieldID=ListField.lngViewFieldID " +
            " AND List.lngOperatorID = " + std::to_string(common::OperatorID(m_)) +
            " AND ViewField.strViewFieldDesc ='" + common::SqlText(description) + "'" +
            " AND View1.lngViewID = " + std::to_string(kit_.Grid().ListSet().ListNumber()),
        sql::rdOpenStatic);
    if (!rs.Eof()) caption = base::TrimSpace(rs.Get("strListFieldDesc").AsText());
  });
  return caption.empty() ? description : caption;
}

frmListJobItem::CurrentRow frmListJobItem::ReadRow() {
  CurrentRow row;
  if (!Ready() || !kit_.RowIsCurrent()) return row;
  row.projectID = kit_.CurrentID();
  row.current = true;
  sql::Resultset& rs = *kit_.PageResultset();
  row.inactive = !base::IsBlank(rs.Get(1).AsText());
  row.code = ColumnText(rs, UserColumnCaption(kCodeField));
  row.projectRow = !base::IsBlank(row.code);
  if (!row.projectRow) {
    row.code.clear();
    row.contract = ColumnText(rs, UserColumnCaption(kContractField));
  }
  return row;
}

bool frmListJobItem::IsDetailProject(std::int32_t projectID) {
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "Select blnIsDetail  From Project where blnIsDetail=1 and lngProjectID=" + std::to_string(projectID),
      sql::rdOpenStatic);
  return !rs.Eof();
}

std::int32_t frmListJobItem::OrderID(const CurrentRow& row) {
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "Select lngOrderID as ID from ProjectOrder where ProjectOrder.lngProjectID=" +
          std::to_string(row.projectID) + " and ProjectOrder.strOrderCode='" + common::SqlText(row.contract) +
          "'",
      sql::rdOpenStatic);
  return rs.Eof() ? 0 : static_cast<std::int32_t>(rs.Get("ID").AsInt());
}

std::string frmListJobItem::GetNewProjectName() {
  std::string text;
  if (!Ready()) return text;
  Guarded([&] {
    if (kit_.Records() == 0) return;
    sql::Resultset rs = common::Conn(m_).OpenResultset(
        "Select strProjectCode as strcode ,strProjectName as strName from Project where lngProjectID=" +
            std::to_string(kit_.CurrentID()),
        sql::rdOpenStatic);
    if (!rs.Eof()) text = rs.Get("strCode").AsText() + " " + rs.Get("strName").AsText();
  });
  return text;
}

bool frmListJobItem::HasInactiveBelow(const std::string& code) {
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "select blnIsInActive from Project where blnIsInActive=1 and strProjectCode like '" +
          common::SqlText(code) + "-%'",
      sql::rdOpenStatic);
  return !rs.Eof();
}

// The project and every project below it become inactive.
bool frmListJobItem::SetInActive(const std::string& code) {
  const std::string c = common::SqlText(code);
  return m_.clsBase->ExecuteSql("UPDATE Project SET blnIsInActive = " + std::string("1") +
                                " WHERE strProjectCode = '" + c + "' Or strProjectCode like '" + c + "-%'");
}

// The project and all its ancestors become active, so that an active project never sits under an
// inactive one; with `descendants` every project below it too. The two statements of that case run in one
// transaction: a failing second one takes the first back.
bool frmListJobItem::ClearInActive(const std::string& code, bool descendants) {
  const std::string c = common::SqlText(code);
  std::string ancestors =
      "UPDATE Project SET blnIsInActive = " + std::string("0") + " WHERE strProjectCode  in  ('" + c;
  for (std::string parent = common::CodeParent(code, "-"); !parent.empty();
       parent = common::CodeParent(parent, "-"))
    ancestors += "','" + common::SqlText(parent);
  ancestors += "')";
  if (!descendants) return m_.clsBase->ExecuteSql(ancestors);

  const std::string below = "UPDATE Project SET blnIsInActive = " + std::string("0") +
                            " WHERE strProjectCode='" + c + "' Or strProjectCode like '" + c + "-%'";
  return common::RunInTransaction(common::Conn(m_), [&] {
    if (!m_.clsBase->ExecuteSql(below) || !m_.clsBase->ExecuteSql(ancestors))
      throw std::runtime_error("the inactive flag was not cleared");
  });
}

}  // namespace items
