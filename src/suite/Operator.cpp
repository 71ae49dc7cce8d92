#include "suite/Operator.h"

#include <exception>
#include <vector>

#include "base/Text.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "suite/Password.h"
#include "suite/SqlText.h"

namespace suite {

bool CheckOperatorPassword(sql::Connection& conn, std::int32_t operatorID, std::string_view password,
                           std::string_view stored) {
  if (!CheckPassword(password, stored)) return false;
  if (PasswordNeedsRehash(stored)) {
    try {
      conn.Execute("UPDATE Operator SET strPasswordHash = " + base::Quote(HashPassword(password)) +
                   " WHERE lngOperatorID = " + std::to_string(operatorID));
    } catch (const std::exception&) {
      // The login stands; the old hash is rewritten at a later login.
    }
  }
  return true;
}

std::string KeyColumnOf(std::string_view tableName) {
  if (const db::Table* t = db::FindTable(tableName)) {
    if (t->primaryKey.size() == 1 && t->primaryKey[0].rfind("lng", 0) == 0) return t->primaryKey[0];
    std::string guess = "lng" + t->name + "ID";
    if (t->Find(guess)) return t->Find(guess)->name;
  }
  // Tables whose ID column is not their key in the catalogue.
  if (base::EqualNoCase(tableName, "RatifyField")) return "lngFieldID";
  if (base::EqualNoCase(tableName, "RatifyDetail")) return "lngRatifyDetailID";
  return "lng" + std::string(tableName) + "ID";
}

std::string Operator::DataRightCondition(std::string_view tableName) {
  std::string table = base::TrimSpace(tableName);
  if (!IsIdentifier(table)) return {};
  if (const db::Table* t = db::FindTable(table)) table = t->name;
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT strTableName, lngDataID FROM OperatorDataRight WHERE lngOperatorID = " + std::to_string(id_) +
      " ORDER BY lngDataID");
  std::vector<std::int32_t> ids;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (base::EqualNoCase(base::TrimSpace(rs.Get(0).AsText()), table))
      ids.push_back(static_cast<std::int32_t>(rs.Get(1).AsInt()));
  }
  if (ids.empty()) return {};
  return table + "." + KeyColumnOf(table) + " In " + IdList(ids);
}

}  // namespace suite
