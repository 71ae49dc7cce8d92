// A fresh in-memory suite database for a test.
#pragma once
#include <memory>

#include "db/Schema.h"
#include "sql/Connection.h"

namespace support {

inline std::unique_ptr<sql::Connection> NewTestDatabase() {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  return conn;
}

}  // namespace support
