#include "db/Schema.h"

#include <string>

#include "db/ListDefinitions.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"

namespace db {
namespace {

std::string Name(sql::Connection& conn) {
  return conn.Path().empty() ? std::string("the database") : conn.Path();
}

// Number of tables, indexes and views in an SQLite database.
int64_t ObjectCount(sql::Connection& conn) {
  sql::Resultset rs = conn.OpenResultset("SELECT COUNT(*) AS n FROM sqlite_master");
  return rs.Eof() ? 0 : rs.Get(0).AsInt();
}

}  // namespace

void CreateSchema(sql::Connection& conn) {
  if (conn.Dialect() != sql::Dialect::SQLite) {
    throw sql::Error(Name(conn) + ": the suite schema can only be created in an SQLite database");
  }
  if (ObjectCount(conn) != 0) {
    throw sql::Error(Name(conn) +
                     ": the database is not empty; the suite schema is created only in a new one");
  }
  bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  try {
    for (const std::string& statement : SchemaStatements()) conn.ExecuteNative(statement);
    conn.ExecuteNative(std::string("INSERT INTO ") + kVersionTable + " (intVersion) VALUES (" +
                       std::to_string(kSchemaVersion) + ")");
    SeedListDefinitions(conn);
    if (own) conn.CommitTrans();
  } catch (...) {
    if (own && conn.InTransaction()) conn.RollbackTrans();
    throw;
  }
}

void CheckSchema(sql::Connection& conn) {
  int64_t version = 0;
  int rows = 0;
  try {
    sql::Resultset rs = conn.OpenResultset(std::string("SELECT intVersion FROM ") + kVersionTable);
    rows = rs.RowCount();
    if (rows > 0) version = rs.Get(0).AsInt();
  } catch (const sql::Error& e) {
    throw sql::Error(Name(conn) + ": not a database of this suite (" + e.what() + ")");
  }
  if (rows != 1) throw sql::Error(Name(conn) + ": not a database of this suite (no schema version)");
  if (version != kSchemaVersion) {
    throw sql::Error(Name(conn) + ": schema version " + std::to_string(version) +
                     ", this program reads version " + std::to_string(kSchemaVersion));
  }
}

}  // namespace db
