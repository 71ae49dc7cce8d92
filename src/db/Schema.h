// The suite schema: every table the module and the reference host use, created in one step, and the
// check that a database is one of this suite at the version this build reads.
#pragma once

namespace sql {
class Connection;
}

namespace db {

// The version this build creates and accepts. Version 2: a key of one integer column is no longer the
// table's rowid, so that it refuses NULL. Version 3: the table FinalAudit (the audit trail of the final
// accounts).
constexpr int kSchemaVersion = 3;

// The earliest version this build still reads as it is and upgrades (UpgradeSchema); every version from
// it up to kSchemaVersion is readable. Version 1 keyed a table of one integer key column by the rowid;
// versions 1 and 2 lack the tables added later (Table::since), which reading them does without.
constexpr int kUpgradableSchemaVersion = 1;

// Creates every table and index (db::Tables()) and records kSchemaVersion, in one transaction. Only an
// empty SQLite database is accepted: a database that already holds tables, the suite's or any other, is
// refused with sql::Error and left as it was.
void CreateSchema(sql::Connection& conn);

// Throws sql::Error with a clear message when the database is not a suite database of this version: no
// version table (or no database at all), not exactly one version, a version that is not an integer stored
// as one, another version, or a table of the suite missing. Reads only.
void CheckSchema(sql::Connection& conn);

// CheckSchema that also accepts the versions from kUpgradableSchemaVersion on, whose data this build reads
// as it is (the tables a version predates need not be there). Returns the version found. Reads only.
int CheckReadableSchema(sql::Connection& conn);

// Brings a database of an earlier readable version to kSchemaVersion, all or nothing, in one transaction
// of its own (the connection must have none open): the tables added since its version are created, every
// other suite table whose definition differs from this build's is rebuilt under its definition with its
// rows, indexes and triggers, then the version is recorded. Foreign keys are not enforced during the rebuild and are checked before the commit. On any
// failure everything is rolled back and sql::Error says why; the database stays at its old version.
// Returns true when it upgraded, false when the database already was at kSchemaVersion (looked at inside
// the transaction, so that two programs upgrading at once upgrade once). A database neither version is
// refused as CheckSchema refuses it.
bool UpgradeSchema(sql::Connection& conn);

}  // namespace db
