// Recursive-descent parser of the Oracle dialect into the syntax tree of SqlAst.h.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sql/SqlAst.h"
#include "sql/SqlLexer.h"

namespace sql::parse {

// Per-thread working storage, reused from statement to statement.
struct Context {
  ast::Arena arena;
  std::vector<lex::Token> tokens;  // the statement's tokens, ending with End
  int literals = 0;                // how many of them are literals
  std::vector<void*> scratch;      // list building
};

// Tokenizes and parses one statement. The tree lives in cx.arena until the next call.
// Throws Error naming the 0-based byte position of what it cannot read.
ast::Statement* Parse(std::string_view sql, Context& cx);

// Throws the translator's Error for the statement at a byte position.
[[noreturn]] void Fail(std::string_view sql, uint32_t pos, const std::string& message);

}  // namespace sql::parse
