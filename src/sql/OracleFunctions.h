// Oracle's SQL functions for SQLite: the translator turns Oracle constructs into calls of these (ora_concat
// for ||, ora_to_char, ora_substr, ora_add for + ...), so that translated statements give what they gave on
// Oracle: decimal arithmetic and rounding, characters counted in UTF-8, Oracle's empty text as NULL, text
// results bounded at 4000 bytes, Oracle's messages.
#pragma once

struct sqlite3;

namespace sql {

// Registers every ora_* function on the connection. Throws Error when SQLite refuses one.
void RegisterOracleFunctions(sqlite3* db);

}  // namespace sql
