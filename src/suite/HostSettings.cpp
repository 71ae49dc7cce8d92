#include "suite/HostSettings.h"

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/SqlText.h"

namespace suite {
namespace {

std::string Where(std::string_view key) {
  return " WHERE lngModuleID = " + std::to_string(kHostModuleID) +
         " AND strSection = " + base::Quote(kHostSection) + " AND strKey = " + base::Quote(key);
}

}  // namespace

std::optional<std::string> ReadHostSetting(sql::Connection& conn, std::string_view key,
                                           std::int32_t organizationID) {
  sql::Resultset rs = conn.OpenResultset("SELECT strSetting, lngOrganizationID FROM Setting" + Where(key) +
                                         " AND lngOrganizationID In (0, " + std::to_string(organizationID) +
                                         ") ORDER BY lngOrganizationID DESC");
  for (; !rs.Eof(); rs.MoveNext()) {
    std::string v = base::TrimSpace(rs.Get(0).AsText());
    if (!v.empty()) return v;
  }
  return std::nullopt;
}

void WriteHostSetting(sql::Connection& conn, std::string_view key, std::string_view value,
                      std::int32_t organizationID) {
  const std::string org = std::to_string(organizationID);
  conn.Execute("DELETE FROM Setting" + Where(key) + " AND lngOrganizationID = " + org);
  conn.Execute(
      "INSERT INTO Setting (lngModuleID, strSection, strKey, strSetting, strTypeName, lngOrganizationID) "
      "VALUES (" +
      std::to_string(kHostModuleID) + ", " + base::Quote(kHostSection) + ", " + base::Quote(key) + ", " +
      QuoteStored(value) + ", 'String', " + org + ")");
}

}  // namespace suite
