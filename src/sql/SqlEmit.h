// Writes a parsed Oracle-dialect statement in an engine's dialect: outer joins written with (+) become
// LEFT JOINs, Oracle functions become the engine's or the registered ora_* functions, literals become
// parameters. See Translator.h for what the Translation holds.
#pragma once
#include <string_view>

#include "sql/SqlParser.h"
#include "sql/Translator.h"

namespace sql::emit {

void Emit(std::string_view sql, parse::Context& cx, const ast::Statement& st, Dialect dialect,
          Translation& out);

}  // namespace sql::emit
