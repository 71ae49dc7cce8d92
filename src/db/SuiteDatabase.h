// Opening and creating suite database files. Every suite database file is opened here and nowhere else,
// so that no second descriptor is ever opened on a file the engine holds (closing one would drop the
// engine's locks on it, and two programs would then overwrite each other's writes).
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace sql {
class Connection;
}

namespace db {

enum class Access {
  Read,   // reading only: creates no file beside the database, works in a read-only folder
  Write,  // reading and writing
};

// Opens an existing suite database. Refuses, with an sql::Error of one line that names the file and says
// what is wrong: a missing file, a folder, a file that is not an SQLite database or not one of this suite
// or of another schema version (nothing is created beside such a file), and for Write a file, folder or
// file system that is read-only. A database of an earlier readable version (from kUpgradableSchemaVersion
// on) is read as it is for Read and upgraded (UpgradeSchema, all or nothing) for Write. The version table is protected on the connection
// returned.
std::unique_ptr<sql::Connection> OpenSuiteDatabase(const std::string& path, Access access);

// Opens the database for writing, which upgrades a database of an earlier version, and closes it. True
// when it was upgraded (fromVersion, when given, receives the version it had), false when it already was
// at kSchemaVersion; refuses as OpenSuiteDatabase.
bool UpgradeSuiteDatabase(const std::string& path, int* fromVersion = nullptr);

// Creates a new suite database at path: the schema, then fill (when given) in the same connection. The
// database is built under a temporary name beside path and put in place only when complete and on disk:
// the write-ahead log copied into the file and emptied, the file and its folder synced; any failure
// removes what was made and throws sql::Error with the reason. Refuses an existing path and a -wal, -shm
// or -journal file left beside the name by an earlier database. Temporary files left by a creation
// whose process has died are removed first.
void CreateSuiteDatabase(const std::string& path, const std::function<void(sql::Connection&)>& fill = {});

}  // namespace db
