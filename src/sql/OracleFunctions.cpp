// Placeholder: the full set of functions replaces this.
#include "sql/OracleFunctions.h"

namespace sql {
void RegisterOracleFunctions(sqlite3*) {}
}  // namespace sql
