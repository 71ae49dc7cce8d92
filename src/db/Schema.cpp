#include "db/Schema.h"

namespace db {
void CreateSchema(sql::Connection&) {}
void CheckSchema(sql::Connection&) {}
}  // namespace db
