// A demo suite database in a file, for tests that log in as the host does.
#pragma once
#include <string>

#include "db/Demo.h"
#include "db/SuiteDatabase.h"
#include "sql/Connection.h"

namespace support {

inline void CreateDemoFile(const std::string& path) {
  db::CreateSuiteDatabase(path, [](sql::Connection& conn) { db::CreateDemo(conn); });
}

}  // namespace support
