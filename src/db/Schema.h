// The suite schema: every table the module and the reference host use, created in one step.
#pragma once
#include <string>

namespace sql {
class Connection;
}

namespace db {

// The version this build creates and accepts.
constexpr int kSchemaVersion = 1;

// Creates every table and index in an empty database.
void CreateSchema(sql::Connection& conn);

// Throws sql::Error with a clear message when the database is not a suite database of kSchemaVersion.
void CheckSchema(sql::Connection& conn);

}  // namespace db
