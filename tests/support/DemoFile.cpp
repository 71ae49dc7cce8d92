#include "support/DemoFile.h"

#include "db/Demo.h"
#include "db/Schema.h"
#include "sql/Connection.h"

namespace support {

void CreateDemoFile(const std::string& path) {
  auto conn = sql::Connection::OpenSQLite(path, true);
  db::CreateSchema(*conn);
  db::CreateDemo(*conn);
}

}  // namespace support
