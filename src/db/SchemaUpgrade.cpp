// The upgrade of a database of the earlier schema version: tables whose definition changed are rebuilt
// the way SQLite changes a table (a new table under a temporary name, the rows copied, the old table
// dropped, the new one renamed, its indexes and triggers made again), all in one transaction.
#include <set>
#include <string>
#include <vector>

#include "db/Schema.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"

namespace db {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// The statements that create the table and its indexes in this build's schema: the table first.
std::vector<std::string> StatementsOf(const Table& t) {
  std::vector<std::string> out;
  const std::string table = "CREATE TABLE " + t.name + " (";
  const std::string index = " ON " + t.name + " (";
  for (const std::string& s : SchemaStatements()) {
    if (s.rfind(table, 0) == 0 || (s.rfind("CREATE INDEX ", 0) == 0 && s.find(index) != std::string::npos))
      out.push_back(s);
  }
  return out;
}

// The definition of a table after its name: what stays the same when the table is renamed (the engine
// then writes the new name in quotes).
std::string Body(const std::string& createTable) {
  size_t open = createTable.find('(');
  return open == std::string::npos ? createTable : createTable.substr(open);
}

struct SchemaObject {
  std::string type;  // "index" or "trigger"
  std::string name;
  std::string sql;
};

// The indexes and triggers of a table that were created by a statement (not those the engine makes for
// a key).
std::vector<SchemaObject> ObjectsOf(sql::Connection& conn, const std::string& table) {
  std::vector<SchemaObject> out;
  sql::Resultset rs = conn.OpenResultset(
      "SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND lower(tbl_name) = " +
      Quoted(Lower(table)) + " AND sql IS NOT NULL ORDER BY type, name");
  for (; !rs.Eof(); rs.MoveNext())
    out.push_back({rs.Get(0).AsText(), rs.Get(1).AsText(), rs.Get(2).AsText()});
  return out;
}

std::string StoredDefinition(sql::Connection& conn, const std::string& table) {
  sql::Resultset rs = conn.OpenResultset(
      "SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = " + Quoted(Lower(table)));
  return rs.Eof() ? std::string() : rs.Get(0).AsText();
}

bool Exists(sql::Connection& conn, const std::string& name) {
  sql::Resultset rs = conn.OpenResultset("SELECT COUNT(*) AS n FROM sqlite_master WHERE lower(name) = " +
                                         Quoted(Lower(name)));
  return !rs.Eof() && rs.Get(0).AsInt() > 0;
}

// Rebuilds one table under this build's definition, keeping every row, index and trigger.
void Rebuild(sql::Connection& conn, const Table& t) {
  // The rows are copied column by column: the stored table must have the catalogue's columns.
  std::string columns;
  {
    sql::Resultset rs = conn.OpenResultset("SELECT * FROM " + t.name + " WHERE 1 = 0");
    bool same = rs.ColumnCount() == static_cast<int>(t.columns.size());
    for (int i = 0; same && i < rs.ColumnCount(); ++i)
      same = Lower(rs.ColumnName(i)) == Lower(t.columns[i].name);
    if (!same) throw sql::Error("the table " + t.name + " has other columns than this program's");
  }
  for (const Column& c : t.columns) columns += (columns.empty() ? "" : ", ") + c.name;

  const std::vector<SchemaObject> kept = ObjectsOf(conn, t.name);
  const std::vector<std::string> statements = StatementsOf(t);
  const std::string temp = "KpUpgrade_" + t.name;
  std::string create = statements.front();
  create.replace(0, ("CREATE TABLE " + t.name).size(), "CREATE TABLE " + temp);
  conn.ExecuteNative(create);
  conn.ExecuteNative("INSERT INTO " + temp + " (" + columns + ") SELECT " + columns + " FROM " + t.name);
  conn.ExecuteNative("DROP TABLE " + t.name);
  conn.ExecuteNative("ALTER TABLE " + temp + " RENAME TO " + t.name);
  // The table's own indexes and triggers as they were, then any index of this build's it lacked.
  std::set<std::string> made;
  for (const SchemaObject& o : kept) {
    conn.ExecuteNative(o.sql);
    made.insert(Lower(o.name));
  }
  for (size_t i = 1; i < statements.size(); ++i) {
    const std::string& s = statements[i];
    const std::string name = s.substr(13, s.find(' ', 13) - 13);  // "CREATE INDEX name ON ..."
    if (!made.count(Lower(name)) && !Exists(conn, name)) conn.ExecuteNative(s);
  }
}

// A per-connection engine switch.
bool PragmaOn(sql::Connection& conn, const std::string& pragma) {
  sql::Resultset rs = conn.OpenResultset("SELECT " + pragma + " FROM pragma_" + pragma);
  return !rs.Eof() && rs.Get(0).AsInt() != 0;
}

}  // namespace

bool UpgradeSchema(sql::Connection& conn) {
  const std::string name = conn.Path().empty() ? std::string("the database") : conn.Path();
  if (conn.InTransaction()) {
    throw sql::Error(name + ": cannot upgrade the schema inside an open transaction");
  }
  // Foreign keys must not act while a table is dropped and made again (they are checked as a whole
  // before the commit); the rename must not rewrite views and triggers of other tables that name it.
  // Both switches can change only outside a transaction; they are set back as they were in the end.
  const bool foreignKeys = PragmaOn(conn, "foreign_keys");
  const bool legacyAlter = PragmaOn(conn, "legacy_alter_table");
  auto restore = [&] {
    try {
      conn.ExecuteNative(std::string("PRAGMA foreign_keys = ") + (foreignKeys ? "ON" : "OFF"));
      conn.ExecuteNative(std::string("PRAGMA legacy_alter_table = ") + (legacyAlter ? "ON" : "OFF"));
    } catch (const sql::Error&) {
    }
  };
  bool upgraded = false;
  int version = kUpgradableSchemaVersion;
  bool refused = false;  // a database of neither version is refused in CheckSchema's words
  try {
    conn.ExecuteNative("PRAGMA foreign_keys = OFF");
    conn.ExecuteNative("PRAGMA legacy_alter_table = ON");
    conn.BeginTrans();  // the write lock: another program upgrading meanwhile has finished
    try {
      version = CheckReadableSchema(conn);
    } catch (const sql::Error&) {
      refused = true;
      throw;
    }
    if (version != kSchemaVersion) {
      for (const Table& t : Tables()) {
        const std::string stored = StoredDefinition(conn, t.name);
        if (stored.empty() && t.since > version) {
          // A table this version lacks: made with its indexes.
          for (const std::string& s : StatementsOf(t)) conn.ExecuteNative(s);
        } else if (Body(stored) != Body(StatementsOf(t).front())) {
          Rebuild(conn, t);
        }
      }
      // An index this build added to a table the version already had as it is.
      for (const Table& t : Tables()) {
        const std::vector<std::string> statements = StatementsOf(t);
        for (size_t i = 1; i < statements.size(); ++i) {
          const std::string& s = statements[i];
          const std::string name = s.substr(13, s.find(' ', 13) - 13);  // "CREATE INDEX name ON ..."
          if (!Exists(conn, name)) conn.ExecuteNative(s);
        }
      }
      {
        sql::Resultset rs = conn.OpenResultset("SELECT COUNT(*) AS n FROM pragma_foreign_key_check");
        const int64_t violations = rs.Eof() ? 0 : rs.Get(0).AsInt();
        if (violations) {
          throw sql::Error(std::to_string(violations) + (violations == 1 ? " row breaks" : " rows break") +
                           " a foreign key");
        }
      }
      conn.ExecuteNative(std::string("UPDATE ") + kVersionTable +
                         " SET intVersion = " + std::to_string(kSchemaVersion));
      CheckSchema(conn);
      upgraded = true;
    }
    conn.CommitTrans();
  } catch (const std::exception& e) {
    if (conn.InTransaction()) {
      try {
        conn.RollbackTrans();
      } catch (const sql::Error&) {
      }
    }
    restore();
    if (refused) throw;
    std::string message = e.what();
    if (message.rfind(name + ": ", 0) == 0) message.erase(0, name.size() + 2);
    throw sql::Error(name + ": cannot upgrade from schema version " + std::to_string(version) + " to " + std::to_string(kSchemaVersion) +
                     " (" + message + "); nothing was changed");
  }
  restore();
  return upgraded;
}

}  // namespace db
