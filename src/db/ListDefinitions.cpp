#include "db/ListDefinitions.h"

#include "sql/Connection.h"

namespace db {
namespace {

// Projects and their contracts as one list: a project row, then (in code order) its contract rows,
// whose code and name are empty and whose sort keys are the project's followed by the contract number,
// so that they stay under their project. Contract rows carry their project's inactive flag and
// organization.
constexpr const char* kProjectNameFrom =
    "From (Select Project.lngProjectID, Project.lngOrganizationID As lngOrganizationId, "
    "Project.blnIsInActive, Project.blnIsDetail, Project.strProjectCode, Project.strProjectName, "
    "Project.strUnit, 0 As lngOrderID, '' As strOrderCode, '' As strOrderName, '' As strCustomerName, "
    "0 As blnIsClosed, Project.strProjectCode As strProjectCodeSort, "
    "Project.strProjectName As strProjectNameSort From Project "
    "Union All "
    "Select Project.lngProjectID, Project.lngOrganizationID, Project.blnIsInActive, Null, '', '', '', "
    "ProjectOrder.lngOrderID, ProjectOrder.strOrderCode, ProjectOrder.strOrderName, "
    "Customer.strCustomerName, ProjectOrder.blnIsClosed, "
    "Project.strProjectCode || ' ' || ProjectOrder.strOrderCode, "
    "Project.strProjectName || ' ' || ProjectOrder.strOrderCode "
    "From ProjectOrder, Project, Customer "
    "Where ProjectOrder.lngProjectID = Project.lngProjectID "
    "And ProjectOrder.lngCustomerID = Customer.lngCustomerID(+)) ProjectName";

std::vector<ViewDefinition> Make() {
  using F = ViewFieldDefinition;
  std::vector<ViewDefinition> views;
  views.push_back({1261,
                   "建设成本项目列表",
                   "From BuildCost",
                   "",
                   1,
                   {
                       F{126101, "项目编号", "BuildCost.strBuildCostCode", "STRING", 30, 0, 0, 1600, true, 1},
                       F{126102, "项目名称", "BuildCost.strBuildCostName", "STRING", 60, 0, 0, 3000, true},
                       F{126103, "末级", "Decode(BuildCost.blnIsDetail,1,'√','')", "STRING", 2, 0, 0, 500},
                       F{126104, "已停用", "BuildCost.blnIsInActive", "BOOLEAN", 1, 0, 0, 700},
                       F{126105, "级次", "BuildCost.intLevel", "INTEGER", 4, 0, 0, 600, false, 0, false},
                   }});
  views.push_back(
      {1262,
       "工程决算项目列表",
       "From ProjFinal,Class2",
       "ProjFinal.lngClassID2 = Class2.lngClassID",
       1,
       {
           F{126201, "项目编号", "Class2.strClassCode", "STRING", 30, 0, 0, 1600, true, 1},
           F{126202, "项目名称", "Class2.strClassName", "STRING", 60, 0, 0, 3000, true},
           F{126203, "项目类型",
             "Decode(ProjFinal.bytProjectType,1,'总工程',2,'单项工程',3,'资产',4,'综合费用','')", "STRING", 8,
             0, 0, 1000, true},
           F{126204, "末级", "Decode(Class2.blnIsDetail,1,'√','')", "STRING", 2, 0, 0, 500},
           F{126205, "决算日期", "ProjFinal.strFinalDate", "STRING", 10, 0, 0, 1100, true},
           F{126206, "账面金额", "ProjFinal.dblAmount", "DOUBLE", 16, 2, 5, 1600},
           F{126207, "财务费用", "ProjFinal.dblAppoAmount", "DOUBLE", 16, 2, 5, 1500, false, 0, false},
           F{126208, "建设单位管理费", "ProjFinal.dblAppoBuildAmount", "DOUBLE", 16, 2, 5, 1500, false, 0,
             false},
           F{126209, "备注", "ProjFinal.strNote", "STRING", 60, 0, 0, 2000, false, 0, false},
           F{126210, "级次", "Class2.intLevel", "INTEGER", 4, 0, 0, 600, false, 0, false},
       }});
  views.push_back(
      {1196,
       "在建工程合同列表",
       kProjectNameFrom,
       "ProjectName.lngProjectID > 0",
       1,
       {
           F{119601, "在建工程编号", "ProjectName.strProjectCode", "STRING", 40, 0, 0, 1800, true, 1},
           F{119602, "在建工程名称", "ProjectName.strProjectName", "STRING", 60, 0, 0, 2800, true},
           F{119603, "合同号", "ProjectName.strOrderCode", "STRING", 30, 0, 0, 1600, true},
           F{119604, "合同名称", "ProjectName.strOrderName", "STRING", 60, 0, 0, 2800, true},
           F{119605, "合同单位", "ProjectName.strCustomerName", "STRING", 60, 0, 0, 2400, true},
           F{119606, "计量单位", "ProjectName.strUnit", "STRING", 10, 0, 0, 900},
           F{119607, "末级", "Decode(ProjectName.blnIsDetail,1,'√','')", "STRING", 2, 0, 0, 500},
           F{119608, "合同关闭", "Decode(ProjectName.blnIsClosed,1,'√','')", "STRING", 2, 0, 0, 800, false, 0,
             false},
       }});
  // Shared by the project and item lists: the date their period conditions name. None of these lists
  // has dated rows, so the condition is kept without narrowing them.
  views.push_back(
      {0, "", "", "", 0, {F{kPeriodDateField, "日期", "", "DATE", 10, 0, 0, 1100, false, 0, false}}});
  return views;
}

std::string Q(const std::string& s) {
  std::string out = "'";
  for (char c : s.empty() ? std::string(" ") : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string N(long long v) {
  return std::to_string(v);
}

}  // namespace

const std::vector<ViewDefinition>& ListDefinitions() {
  static const std::vector<ViewDefinition> views = Make();
  return views;
}

void SeedListDefinitions(sql::Connection& conn) {
  for (const ViewDefinition& v : ListDefinitions()) {
    if (v.id != 0) {
      conn.ExecuteNative(
          "INSERT INTO View1 (lngViewID, strViewName, strFromText, strExtraTables, strCondition, "
          "strExtraConditions, strGroupBy, intFrozenCount) VALUES (" +
          N(v.id) + ", " + Q(v.name) + ", " + Q(v.fromText) + ", ' ', " + Q(v.condition) + ", ' ', ' ', " +
          N(v.frozenCount) + ")");
    }
    int order = 0;
    for (const ViewFieldDefinition& f : v.fields) {
      conn.ExecuteNative(
          "INSERT INTO ViewField (lngViewFieldID, lngViewID, strViewFieldDesc, strFieldName, strFieldType, "
          "intFieldSize, bytDecimals, bytDataKind, intWidth, blnIsSortable, bytSortOrder, intOrder, "
          "blnIsVisible) VALUES (" +
          N(f.id) + ", " + N(v.id) + ", " + Q(f.description) + ", " + Q(f.expression) + ", " + Q(f.type) +
          ", " + N(f.size) + ", " + N(f.decimals) + ", " + N(f.dataKind) + ", " + N(f.width) + ", " +
          N(f.sortable ? 1 : 0) + ", " + N(f.sortOrder) + ", " + N(++order) + ", " + N(f.visible ? 1 : 0) +
          ")");
    }
  }
}

}  // namespace db
