// Tokenizer of the Oracle dialect, shared by ScanShape and the parser so that both number the literals
// of a statement the same way. Whitespace and comments are skipped; a '-' is always an operator token,
// so number literals are unsigned; "(+)" (blanks allowed inside) is one token.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sql/Value.h"

namespace sql::lex {

enum class T : uint8_t {
  End,
  Ident,   // unquoted name or keyword
  QIdent,  // "quoted name"; pos/len cover the quotes
  Text,    // 'text' (not empty)
  Number,  // unsigned number literal
  Empty,   // '' : Oracle's NULL
  Comma,
  Dot,
  LParen,
  RParen,
  Outer,  // (+)
  Plus,
  Minus,
  Star,
  Slash,
  Concat,  // ||
  Eq,
  Ne,  // <> != ^=
  Lt,
  Gt,
  Le,
  Ge,
  Semi,
};

// Keywords the parser knows (kw of an Ident token; 0 = an ordinary name).
enum Kw : uint8_t {
  kNone = 0,
  kSelect,
  kDistinct,
  kUnique,
  kAll,
  kFrom,
  kWhere,
  kGroup,
  kBy,
  kHaving,
  kOrder,
  kAsc,
  kDesc,
  kNulls,
  kFirst,
  kLast,
  kUnion,
  kMinus,
  kIntersect,
  kExcept,
  kAnd,
  kOr,
  kNot,
  kIn,
  kIs,
  kNull,
  kLike,
  kEscape,
  kBetween,
  kExists,
  kCase,
  kWhen,
  kThen,
  kElse,
  kEnd,
  kAs,
  kOn,
  kJoin,
  kInner,
  kLeft,
  kRight,
  kFull,
  kOuter,
  kCross,
  kNatural,
  kUsing,
  kInsert,
  kInto,
  kValues,
  kUpdate,
  kSet,
  kDelete,
  kConnect,
  kStart,
  kWith,
  kPrior,
  kFor,
  kSysdate,
  kRownum,
  kAny,
  kSome,
  kLevel,
  kCount_
};

// Functions the translator knows (looked up only for a name followed by '(').
enum Fn : uint8_t {
  fNone = 0,
  fDecode,
  fNvl,
  fNvl2,
  fCoalesce,
  fConcat,
  fToChar,
  fToDate,
  fToNumber,
  fSubstr,
  fLtrim,
  fRtrim,
  fTrim,
  fLength,
  fInstr,
  fSign,
  fRound,
  fTrunc,
  fMod,
  fReplace,
  fLpad,
  fRpad,
  fChr,
  fAddMonths,
  fLastDay,
  fUpper,
  fLower,
  fAbs,
  fGreatest,
  fLeast,
  fCount,
  fSum,
  fMin,
  fMax,
  fAvg,
};

enum TokenFlag : uint8_t {
  kNonAscii = 1,    // name holds bytes >= 0x80
  kOddChars = 2,    // name holds '$' or '#'
  kSqliteWord = 4,  // name is an SQLite keyword: quote it when used as a name
  kReserved = 8,    // keyword that can never be a name or an alias
  kPoint = 16,      // number with a decimal point
  kExponent = 32,   // number with an exponent
};

struct Token {
  T t = T::End;
  uint8_t kw = 0;
  uint8_t fn = 0;
  uint8_t flags = 0;
  uint32_t pos = 0;
  uint32_t len = 0;
  int32_t lit = -1;  // literal number in text order (Text, Number, Empty)
};

class Lexer {
 public:
  // classify: look up keywords and function names (the parser needs them, the shape does not).
  explicit Lexer(std::string_view s, bool classify = true) : s_(s), classify_(classify) {}
  // Reads the next token into tok; End at the end. Throws Error on a lexical error.
  void Next(Token& tok);

 private:
  friend int Tokenize(std::string_view, std::vector<Token>&);
  friend void ShapeOf(std::string_view, std::string&, std::vector<Value>&);
  void Scan(Token& tok);

  std::string_view s_;
  size_t i_ = 0;
  int lits_ = 0;
  T prev_ = T::End;
  bool classify_;
};

// All tokens of a statement, ending with End; returns the number of literals. Throws Error on a
// lexical error.
int Tokenize(std::string_view sql, std::vector<Token>& out);

// The shape of a statement (see sql::ScanShape): tokens without layout, literals replaced by a marker of
// their kind (text, integer, other number, '') and given in text order.
void ShapeOf(std::string_view sql, std::string& key, std::vector<Value>& literals);

// The value of a literal token: '' -> NULL, text unescaped, integral numbers that fit -> Integer. Throws
// "ORA-01426: numeric overflow" for a number beyond the range of doubles (1e99999).
Value LiteralValue(std::string_view sql, const Token& tok);

// Whether a literal token's value is an Integer (as LiteralValue gives it), mostly without reading it.
bool IntegerLiteral(std::string_view sql, const Token& tok);

// Case-insensitive comparison of an ASCII word with an upper-case constant.
bool EqualsUpper(std::string_view word, std::string_view upper);

}  // namespace sql::lex
