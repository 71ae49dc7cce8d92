// The Oracle functions the translated statements call on SQLite (ora_concat, ora_to_char, ...).
#pragma once

struct sqlite3;

namespace sql {

void RegisterOracleFunctions(sqlite3* db);

}  // namespace sql
