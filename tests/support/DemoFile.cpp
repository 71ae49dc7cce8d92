/*
 * Creates a suite database file at path and fills it through CreateDemo, called with no options.
 */
#include "support/DemoFile.h"

#include "db/Demo.h"
#include "db/SuiteDatabase.h"
#include "sql/Connection.h"

namespace support {

void CreateDemoFile(const std::string& path) {
  db::CreateSuiteDatabase(path, [](sql::Connection& conn) { db::CreateDemo(conn); });
}

}  // namespace support
