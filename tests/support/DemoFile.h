// A demo suite database in a file, for tests that log in as the host does.
#pragma once
#include <string>

#include "db/Demo.h"
#include "db/Schema.h"
#include "sql/Connection.h"

namespace support {

inline void CreateDemoFile(const std::string& path) {
  auto conn = sql::Connection::OpenSQLite(path, true);
  db::CreateSchema(*conn);
  db::CreateDemo(*conn);
}

}  // namespace support
