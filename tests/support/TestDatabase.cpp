#include "support/TestDatabase.h"

#include <string>
#include <utility>

#include "db/ListDefinitions.h"
#include "db/Schema.h"
#include "sql/Resultset.h"

namespace support {

const std::vector<std::int32_t>& EveryRight() {
  static const std::vector<std::int32_t> rights = [] {
    std::vector<std::int32_t> r;
    for (std::int32_t id = 10; id <= 25; ++id) r.push_back(id);
    r.push_back(496);
    r.push_back(507);
    for (std::int32_t id = 1600; id <= 1615; ++id) r.push_back(id);
    return r;
  }();
  return rights;
}

void SeedTestHost(sql::Connection& conn) {
  auto count = [&](const std::string& sql) { return conn.OpenResultset(sql).Get(0).AsInt(); };
  if (count("SELECT COUNT(*) FROM Organization WHERE lngOrganizationID = 1") == 0)
    conn.Execute(
        "INSERT INTO Organization (lngOrganizationID, strOrganizationCode, strOrganizationName, lngParentID, "
        "intLevel, blnIsDetail, blnIsInActive) VALUES (1, '01', '测试单位', 0, 1, 1, 0)");
  if (count("SELECT COUNT(*) FROM Operator WHERE lngOperatorID = 1") == 0) {
    conn.Execute(
        "INSERT INTO Operator (lngOperatorID, strOperatorCode, strOperatorName, strPasswordHash, "
        "blnIsInActive) "
        "VALUES (1, '001', '测试员', ' ', 0)");
    for (std::int32_t right : EveryRight())
      conn.Execute("INSERT INTO OperatorRight (lngOperatorID, lngRightID) VALUES (1, " +
                   std::to_string(right) + ")");
  }
  if (count("SELECT COUNT(*) FROM Period") == 0) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
      const std::string month = (m < 10 ? "2024-0" : "2024-") + std::to_string(m);
      conn.Execute("INSERT INTO Period (intYear, intPeriod, strStartDate, strEndDate) VALUES (2024, " +
                   std::to_string(m) + ", '" + month + "-01', '" + month + "-" + std::to_string(days[m - 1]) +
                   "')");
    }
  }
  // The host's own settings (module 1, section 系统) for all organizations.
  for (auto [key, value] : {std::pair<const char*, const char*>{"系统标题", "会计核算系统"},
                            {"金额小数位", "2"},
                            {"数量小数位", "4"}}) {
    if (count(std::string("SELECT COUNT(*) FROM Setting WHERE lngModuleID = 1 AND strSection = '系统' AND "
                          "strKey = '") +
              key + "' AND lngOrganizationID = 0") == 0)
      conn.Execute(
          std::string("INSERT INTO Setting (lngModuleID, strSection, strKey, strSetting, strTypeName, "
                      "lngOrganizationID) VALUES (1, '系统', '") +
          key + "', '" + value + "', 'String', 0)");
  }
}

std::unique_ptr<sql::Connection> NewTestDatabase() {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  SeedTestHost(*conn);
  return conn;
}

void DefineList(sql::Connection& conn, const db::ViewDefinition& view) {
  auto q = [](const std::string& s) {  // a blank for empty, as the host stores texts
    std::string out = "'";
    for (char c : s.empty() ? std::string(" ") : s) out += c == '\'' ? "''" : std::string(1, c);
    return out + "'";
  };
  auto n = [](long long v) { return std::to_string(v); };
  const std::string id = n(view.id);
  conn.Execute("DELETE FROM ListField WHERE lngListID IN (SELECT lngListID FROM List WHERE lngViewID = " + id +
               ")");
  conn.Execute("DELETE FROM List WHERE lngViewID = " + id);
  conn.Execute("DELETE FROM ViewField WHERE lngViewID = " + id);
  conn.Execute("DELETE FROM View1 WHERE lngViewID = " + id);
  conn.Execute(
      "INSERT INTO View1 (lngViewID, strViewName, strFromText, strExtraTables, strCondition, "
      "strExtraConditions, strGroupBy, intFrozenCount) VALUES (" +
      id + ", " + q(view.name) + ", " + q(view.fromText) + ", " + q(view.extraTables) + ", " + q(view.condition) +
      ", ' ', " + q(view.groupBy) + ", " + n(view.frozenCount) + ")");
  int order = 0;
  for (const db::ViewFieldDefinition& f : view.fields)
    conn.Execute(
        "INSERT INTO ViewField (lngViewFieldID, lngViewID, strViewFieldDesc, strFieldName, strFieldType, "
        "intFieldSize, bytDecimals, bytDataKind, intWidth, blnIsSortable, bytSortOrder, intOrder, "
        "blnIsVisible) VALUES (" +
        n(f.id) + ", " + id + ", " + q(f.description) + ", " + q(f.expression) + ", " + q(f.type) + ", " +
        n(f.size) + ", " + n(f.decimals) + ", " + n(f.dataKind) + ", " + n(f.width) + ", " +
        n(f.sortable ? 1 : 0) + ", " + n(f.sortOrder) + ", " + n(++order) + ", " + n(f.visible ? 1 : 0) + ")");
}

}  // namespace support
