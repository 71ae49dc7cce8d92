// The Oracle-dialect translator. The module writes its statements in Oracle's dialect with literals
// concatenated into the text; the translator turns one statement into the engine's dialect with every
// lifted literal replaced by a parameter, so statements that differ only in literal values share one
// translation and one prepared statement (the "shape").
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sql/Value.h"

namespace sql {

enum class Dialect { SQLite, PostgreSQL };
enum class StatementKind { Select, Insert, Update, Delete };

// The lexical shape of a statement: its tokens with every literal replaced by a marker (whitespace,
// comments and the case of keywords and unquoted names do not matter), and the literals in text order.
// A text literal '' is Oracle's NULL and is given as a NULL value; a number literal is an Integer when it
// is integral and fits, otherwise a Double, and the two kinds have different markers (arithmetic on
// integers is translated differently). A number beyond the range of doubles is an Error.
struct Shape {
  std::string key;
  std::vector<Value> literals;
};

// Tokenizes only; the fast path in front of the cache. Throws Error (with the position) on a lexical
// error such as an unterminated quote.
void ScanShape(std::string_view sql, Shape& out);

struct Translation {
  StatementKind kind = StatementKind::Select;
  // The statement in the engine's dialect; parameters are '?' for SQLite and $1, $2, ... for PostgreSQL.
  std::string text;
  // Parameter i of `text` takes literal slots[i] of the statement's Shape (a literal may be used twice
  // or moved, e.g. when a (+) condition moves into an ON clause).
  std::vector<int> slots;
  // Literals written into `text` instead of being lifted (ORDER BY 2): their index in the Shape and the
  // value. A cached translation serves another statement of the same shape only when these agree.
  std::vector<std::pair<int, Value>> inlined;
  // For a SELECT of plain columns from one table (no join, grouping, DISTINCT or UNION): that table's
  // name as written, so the result set can be updatable. Empty otherwise.
  std::string table;
  // With `table`: the byte offset in `text` just after the select list, where a column can be added
  // without moving the others (an ORDER BY position still names the column it named).
  size_t itemsEnd = 0;
};

// Translates one Oracle-dialect statement. Throws Error naming the position for a statement it cannot
// read; never returns a statement that means something else.
Translation Translate(std::string_view sql, Dialect dialect = Dialect::SQLite);

}  // namespace sql
