// Database files of schema version 1, made for the upgrade tests from a database of this version: the same
// statements with a key of one integer column declared INTEGER (so that it is the table's rowid, as
// version 1 had it), every row copied, and version 1 recorded.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "SqliteDb.h"

namespace dbtest {

// The statement as version 1 wrote it.
inline std::string Version1Statement(std::string statement) {
  const std::string from = " INT NOT NULL PRIMARY KEY", to = " INTEGER NOT NULL PRIMARY KEY";
  for (size_t p = 0; (p = statement.find(from, p)) != std::string::npos; p += to.size())
    statement.replace(p, from.size(), to);
  return statement;
}

// Writes at `to` (which must not exist) a version-1 copy of the database at `from`: its tables, indexes
// and triggers (the triggers made after the rows are in), its rows, in write-ahead-log mode as the suite
// makes its files.
inline void WriteVersion1File(const std::string& from, const std::string& to) {
  if (std::filesystem::exists(to)) throw std::runtime_error(to + " exists");
  std::vector<std::string> tables, others, triggers;
  {
    SqliteDb source(from);
    for (const std::string& row :
         source.Rows("SELECT type || '|' || name FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid")) {
      const std::string type = row.substr(0, row.find('|')), name = row.substr(row.find('|') + 1);
      const std::string sql =
          source.Value("SELECT sql FROM sqlite_master WHERE type = '" + type + "' AND name = '" + name + "'");
      if (type == "table") tables.push_back(name);
      (type == "trigger" ? triggers : others).push_back(Version1Statement(sql));
    }
  }
  SqliteDb target(to);
  target.Exec("PRAGMA journal_mode=WAL");
  target.Exec("ATTACH DATABASE '" + from + "' AS source");
  target.Exec("BEGIN");
  for (const std::string& s : others) target.Exec(s);
  for (const std::string& t : tables) target.Exec("INSERT INTO main." + t + " SELECT * FROM source." + t);
  target.Exec("UPDATE KpSchema SET intVersion = 1");
  for (const std::string& s : triggers) target.Exec(s);
  target.Exec("COMMIT");
  target.Exec("DETACH DATABASE source");
}

}  // namespace dbtest
