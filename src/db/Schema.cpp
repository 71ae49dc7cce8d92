/*
 * Creates the suite schema in an empty SQLite database and checks that an opened database carries
 * it. CreateSchema runs every statement from SchemaStatements, records kSchemaVersion in the
 * version table and seeds the list definitions, all in one transaction. It opens and commits that
 * transaction itself only when the caller has none open. CheckSchema and CheckReadableSchema share
 * CheckVersion. CheckVersion reads the table names from sqlite_master, requires exactly one
 * integer version, and lists the missing tables the found version should have.
 */
#include "db/Schema.h"

#include <set>
#include <string>

#include "db/ListDefinitions.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"

namespace db {
namespace {

std::string Name(sql::Connection& conn) {
  // A connection with an empty path gets "the database" in its messages instead.
  return conn.Path().empty() ? std::string("the database") : conn.Path();
}

std::string Lower(std::string s) {
  for (char& c : s) {
    // Only ASCII letters are folded, which is enough to compare sqlite_master names with the
    // catalogue's without regard to case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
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
  // sqlite_master also lists indexes, views and triggers, so any such object makes the database
  // count as not empty.
  if (ObjectCount(conn) != 0) {
    throw sql::Error(Name(conn) +
                     ": the database is not empty; the suite schema is created only in a new one");
  }
  // When the caller already holds a transaction, the work joins it and the caller decides whether
  // to commit or roll back.
  bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  try {
    for (const std::string& statement : SchemaStatements()) conn.ExecuteNative(statement);
    conn.ExecuteNative(std::string("INSERT INTO ") + kVersionTable + " (intVersion) VALUES (" +
                       std::to_string(kSchemaVersion) + ")");
    SeedListDefinitions(conn);
    if (own) conn.CommitTrans();
  } catch (...) {
    // The InTransaction check skips the rollback when the failure has already ended the
    // transaction.
    if (own && conn.InTransaction()) conn.RollbackTrans();
    throw;
  }
}

namespace {

// The checks of CheckSchema; with upgradable, the earlier readable versions pass too. Returns the version.
int CheckVersion(sql::Connection& conn, bool upgradable) {
  const std::string name = Name(conn);
  auto refuse = [&](const std::string& why) {
    throw sql::Error(name + ": not a database of this suite (" + why + ")");
  };
  // The tables the database holds.
  std::set<std::string> present;
  try {
    sql::Resultset rs = conn.OpenResultset("SELECT name, type FROM sqlite_master");
    for (; !rs.Eof(); rs.MoveNext()) {
      // Only rows of type table count, so a view or index named like a suite table does not stand
      // in for it.
      if (rs.Get(1).AsText() == "table") present.insert(Lower(rs.Get(0).AsText()));
    }
  } catch (const sql::Error& e) {
    // When sqlite_master cannot be read, the file is refused as not a suite database, and the
    // engine's reason is kept.
    refuse(e.what());
  }
  if (!present.count(Lower(kVersionTable))) refuse(std::string("no table ") + kVersionTable);

  // Exactly one version, an integer stored as such and equal to this build's (or the upgradable one).
  sql::Resultset rs = conn.OpenResultset(std::string("SELECT intVersion FROM ") + kVersionTable);
  if (rs.RowCount() == 0) refuse("no schema version");
  if (rs.RowCount() > 1) refuse(std::to_string(rs.RowCount()) + " schema versions");
  const sql::Value version = rs.Get(0);
  if (version.type() != sql::Type::Integer) {
    std::string shown = version.IsNull() ? std::string("NULL") : "'" + version.AsText() + "'";
    for (char& c : shown) {
      // Control characters become '?' so that stored text with a newline still gives a one-line
      // message.
      if (static_cast<unsigned char>(c) < ' ') c = '?';
    }
    throw sql::Error(name + ": the schema version " + shown +
                     " is not a whole number; this program reads version " + std::to_string(kSchemaVersion));
  }
  const int64_t found = version.AsInt();
  // With kUpgradableSchemaVersion 1 and kSchemaVersion 3, found values 1 and 2 are earlier; 0 and
  // 4 are not.
  const bool earlier = found >= kUpgradableSchemaVersion && found < kSchemaVersion;
  if (found != kSchemaVersion && !(upgradable && earlier)) {
    throw sql::Error(name + ": schema version " + std::to_string(found) + ", this program reads version " +
                     std::to_string(kSchemaVersion) + (earlier ? " (kp upgrade upgrades the file)" : ""));
  }

  // Every table of the suite that the version has.
  std::string missing;
  int count = 0;
  for (const Table& t : Tables()) {
    // Tables added after the found version are excused: at version 2, FinalAudit (since 3) need
    // not exist.
    if (present.count(Lower(t.name)) || t.since > found) continue;
    if (++count <= 3) missing += (missing.empty() ? "" : ", ") + t.name;
  }
  // Five missing tables read as "A, B, C and 2 more".
  if (count > 3) missing += " and " + std::to_string(count - 3) + " more";
  if (count)
    refuse((count == 1 ? "the table " : "the tables ") + missing + (count == 1 ? " is" : " are") +
           " missing");
  return static_cast<int>(found);
}

}  // namespace

void CheckSchema(sql::Connection& conn) {
  CheckVersion(conn, false);
}

int CheckReadableSchema(sql::Connection& conn) {
  return CheckVersion(conn, true);
}

}  // namespace db
