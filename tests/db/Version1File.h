// Database files of earlier schema versions, made for the upgrade tests from a database of this version:
// the same statements less the tables added after that version (with their indexes), for version 1 with
// a key of one integer column declared INTEGER (so that it is the table's rowid, as version 1 had it),
// every row copied, and the version recorded.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SqliteDb.h"
#include "db/Tables.h"

namespace dbtest {

// The statement as version 1 wrote it.
inline std::string Version1Statement(std::string statement) {
  const std::string from = " INT NOT NULL PRIMARY KEY", to = " INTEGER NOT NULL PRIMARY KEY";
  for (size_t p = 0; (p = statement.find(from, p)) != std::string::npos; p += to.size())
    statement.replace(p, from.size(), to);
  return statement;
}

// Writes at `to` (which must not exist) a copy of the database at `from` as the given earlier version had
// it: its tables, indexes and triggers (the triggers made after the rows are in), its rows, in
// write-ahead-log mode as the suite makes its files.
inline void WriteVersionFile(const std::string& from, const std::string& to, int version) {
  if (std::filesystem::exists(to)) throw std::runtime_error(to + " exists");
  std::set<std::string> later;  // the suite's tables added after the version
  for (const db::Table& t : db::Tables())
    if (t.since > version) later.insert(t.name);
  std::vector<std::string> tables, others, triggers;
  {
    SqliteDb source(from);
    for (const std::string& row : source.Rows("SELECT type || '|' || tbl_name || '|' || name FROM "
                                              "sqlite_master WHERE sql IS NOT NULL ORDER BY rowid")) {
      const size_t bar1 = row.find('|'), bar2 = row.find('|', bar1 + 1);
      const std::string type = row.substr(0, bar1), table = row.substr(bar1 + 1, bar2 - bar1 - 1),
                        name = row.substr(bar2 + 1);
      if (later.count(table)) continue;
      std::string sql =
          source.Value("SELECT sql FROM sqlite_master WHERE type = '" + type + "' AND name = '" + name + "'");
      if (version == 1) sql = Version1Statement(sql);
      if (type == "table") tables.push_back(name);
      (type == "trigger" ? triggers : others).push_back(sql);
    }
  }
  SqliteDb target(to);
  target.Exec("PRAGMA journal_mode=WAL");
  target.Exec("ATTACH DATABASE '" + from + "' AS source");
  target.Exec("BEGIN");
  for (const std::string& s : others) target.Exec(s);
  for (const std::string& t : tables) target.Exec("INSERT INTO main." + t + " SELECT * FROM source." + t);
  target.Exec("UPDATE KpSchema SET intVersion = " + std::to_string(version));
  for (const std::string& s : triggers) target.Exec(s);
  target.Exec("COMMIT");
  target.Exec("DETACH DATABASE source");
}

inline void WriteVersion1File(const std::string& from, const std::string& to) {
  WriteVersionFile(from, to, 1);
}

}  // namespace dbtest
