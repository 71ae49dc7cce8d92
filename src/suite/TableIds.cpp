#include "suite/TableIds.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Text.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"
#include "suite/Operator.h"
#include "suite/Query.h"
#include "suite/SqlText.h"

namespace suite {
namespace {

// The table's key column when the table and the column exist in the schema, else empty.
std::string KnownKey(const std::string& table) {
  const db::Table* t = db::FindTable(table);
  if (!t) return {};
  const db::Column* c = t->Find(KeyColumnOf(t->name));
  return c ? c->name : std::string();
}

std::int64_t Draw(sql::Connection& conn, const std::string& table) {
  const std::string key = KnownKey(table);
  const std::string largest = key.empty() ? std::string() : "SELECT NVL(MAX(" + key + "), 0) FROM " + table;
  const std::string where = " WHERE strTableName = " + base::Quote(table);
  auto last = FirstValue(conn, "SELECT lngLastID FROM TableID" + where);
  std::int64_t next = last ? last->AsInt() : 0;
  if (!largest.empty()) next = std::max(next, FirstInt(conn, largest));
  ++next;
  if (next > std::numeric_limits<std::int32_t>::max())
    throw sql::Error("the IDs of " + table + " are used up");
  if (last) {
    conn.Execute("UPDATE TableID SET lngLastID = " + std::to_string(next) + where);
  } else {
    conn.Execute("INSERT INTO TableID (strTableName, lngLastID) VALUES (" + base::Quote(table) + ", " +
                 std::to_string(next) + ")");
  }
  return next;
}

}  // namespace

bool NextTableID(sql::Connection& conn, std::string_view tableName, std::int32_t& id) {
  std::string table = base::TrimSpace(tableName);
  if (!IsIdentifier(table)) return false;
  if (const db::Table* t = db::FindTable(table)) table = t->name;
  const bool own = !conn.InTransaction();
  try {
    if (own) conn.BeginTrans();
    std::int64_t next = Draw(conn, table);
    if (own) conn.CommitTrans();
    id = static_cast<std::int32_t>(next);
    return true;
  } catch (const std::exception&) {
    if (own && conn.InTransaction()) {
      try {
        conn.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    return false;
  }
}

}  // namespace suite
