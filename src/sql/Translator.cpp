// The translator's entry points: the shape of a statement (tokens only) and its full translation
// (tokenizer, parser, emitter).
#include "sql/Translator.h"

#include "sql/SqlEmit.h"
#include "sql/SqlLexer.h"
#include "sql/SqlParser.h"

namespace sql {

void ScanShape(std::string_view sql, Shape& out) {
  lex::ShapeOf(sql, out.key, out.literals);
}

Translation Translate(std::string_view sql, Dialect dialect) {
  thread_local parse::Context cx;
  const ast::Statement* st = parse::Parse(sql, cx);
  Translation t;
  emit::Emit(sql, cx, *st, dialect, t);
  return t;
}

}  // namespace sql
