// The suite schema: every table the module and the reference host use, created in one step, and the
// check that a database is one of this suite at the version this build reads.
#pragma once

namespace sql {
class Connection;
}

namespace db {

// The version this build creates and accepts. Version 2: a key of one integer column is no longer the
// table's rowid, so that it refuses NULL.
constexpr int kSchemaVersion = 2;

// Creates every table and index (db::Tables()) and records kSchemaVersion, in one transaction. Only an
// empty SQLite database is accepted: a database that already holds tables, the suite's or any other, is
// refused with sql::Error and left as it was.
void CreateSchema(sql::Connection& conn);

// Throws sql::Error with a clear message when the database is not a suite database of this version: no
// version table (or no database at all), not exactly one version, a version that is not an integer stored
// as one, another version, or a table of the suite missing. Reads only.
void CheckSchema(sql::Connection& conn);

}  // namespace db
