#include "sql/SqlLexer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "sql/Error.h"

namespace sql::lex {
namespace {

enum : uint8_t { kIdStart = 1, kIdCont = 2, kDigit = 4, kSpace = 8, kHigh = 16, kOdd = 32 };

struct CharTable {
  uint8_t c[256] = {};
  constexpr CharTable() {
    for (int i = 0; i < 256; ++i) {
      bool alpha = (i >= 'A' && i <= 'Z') || (i >= 'a' && i <= 'z') || i >= 0x80;
      if (alpha) c[i] |= kIdStart | kIdCont;
      if (i >= 0x80) c[i] |= kHigh;
      if (i >= '0' && i <= '9') c[i] |= kDigit | kIdCont;
      if (i == '_') c[i] |= kIdCont;
      if (i == '$' || i == '#') c[i] |= kIdCont | kOdd;
      if (i == ' ' || i == '\t' || i == '\n' || i == '\r' || i == '\f' || i == '\v') c[i] |= kSpace;
    }
  }
};
constexpr CharTable kChars;

inline unsigned char Up(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

// The words the tokenizer classifies: parser keywords, function names and SQLite keywords.
struct Word {
  const char* name;
  uint8_t kw;
  uint8_t fn;
  uint8_t flags;
};

constexpr uint8_t R = kReserved, Q = kSqliteWord;

constexpr Word kWords[] = {
    // Parser keywords; R = never a name.
    {"SELECT", kSelect, 0, R | Q},
    {"DISTINCT", kDistinct, 0, R | Q},
    {"UNIQUE", kUnique, 0, R | Q},
    {"ALL", kAll, 0, R | Q},
    {"FROM", kFrom, 0, R | Q},
    {"WHERE", kWhere, 0, R | Q},
    {"GROUP", kGroup, 0, R | Q},
    {"BY", kBy, 0, R | Q},
    {"HAVING", kHaving, 0, R | Q},
    {"ORDER", kOrder, 0, R | Q},
    {"ASC", kAsc, 0, R | Q},
    {"DESC", kDesc, 0, R | Q},
    {"NULLS", kNulls, 0, Q},
    {"FIRST", kFirst, 0, Q},
    {"LAST", kLast, 0, Q},
    {"UNION", kUnion, 0, R | Q},
    {"MINUS", kMinus, 0, R},
    {"INTERSECT", kIntersect, 0, R | Q},
    {"EXCEPT", kExcept, 0, R | Q},
    {"AND", kAnd, 0, R | Q},
    {"OR", kOr, 0, R | Q},
    {"NOT", kNot, 0, R | Q},
    {"IN", kIn, 0, R | Q},
    {"IS", kIs, 0, R | Q},
    {"NULL", kNull, 0, R | Q},
    {"LIKE", kLike, 0, R | Q},
    {"ESCAPE", kEscape, 0, R | Q},
    {"BETWEEN", kBetween, 0, R | Q},
    {"EXISTS", kExists, 0, R | Q},
    {"CASE", kCase, 0, R | Q},
    {"WHEN", kWhen, 0, R | Q},
    {"THEN", kThen, 0, R | Q},
    {"ELSE", kElse, 0, R | Q},
    {"END", kEnd, 0, R | Q},
    {"AS", kAs, 0, R | Q},
    {"ON", kOn, 0, R | Q},
    {"JOIN", kJoin, 0, R | Q},
    {"INNER", kInner, 0, R | Q},
    {"LEFT", kLeft, 0, R | Q},
    {"RIGHT", kRight, 0, R | Q},
    {"FULL", kFull, 0, R | Q},
    {"OUTER", kOuter, 0, R | Q},
    {"CROSS", kCross, 0, R | Q},
    {"NATURAL", kNatural, 0, R | Q},
    {"USING", kUsing, 0, R | Q},
    {"INSERT", kInsert, 0, R | Q},
    {"INTO", kInto, 0, R | Q},
    {"VALUES", kValues, 0, R | Q},
    {"UPDATE", kUpdate, 0, R | Q},
    {"SET", kSet, 0, R | Q},
    {"DELETE", kDelete, 0, R | Q},
    {"CONNECT", kConnect, 0, R},
    {"START", kStart, 0, R},
    {"WITH", kWith, 0, R | Q},
    {"PRIOR", kPrior, 0, R},
    {"FOR", kFor, 0, R | Q},
    {"SYSDATE", kSysdate, 0, R},
    {"ROWNUM", kRownum, 0, R},
    {"ANY", kAny, 0, R},
    {"SOME", kSome, 0, R},
    {"LEVEL", kLevel, 0, R},
    // Functions.
    {"DECODE", 0, fDecode, 0},
    {"NVL", 0, fNvl, 0},
    {"NVL2", 0, fNvl2, 0},
    {"COALESCE", 0, fCoalesce, 0},
    {"CONCAT", 0, fConcat, 0},
    {"TO_CHAR", 0, fToChar, 0},
    {"TO_DATE", 0, fToDate, 0},
    {"TO_NUMBER", 0, fToNumber, 0},
    {"SUBSTR", 0, fSubstr, 0},
    {"LTRIM", 0, fLtrim, 0},
    {"RTRIM", 0, fRtrim, 0},
    {"TRIM", 0, fTrim, 0},
    {"LENGTH", 0, fLength, 0},
    {"INSTR", 0, fInstr, 0},
    {"SIGN", 0, fSign, 0},
    {"ROUND", 0, fRound, 0},
    {"TRUNC", 0, fTrunc, 0},
    {"MOD", 0, fMod, 0},
    {"REPLACE", 0, fReplace, Q},
    {"LPAD", 0, fLpad, 0},
    {"RPAD", 0, fRpad, 0},
    {"CHR", 0, fChr, 0},
    {"ADD_MONTHS", 0, fAddMonths, 0},
    {"LAST_DAY", 0, fLastDay, 0},
    {"UPPER", 0, fUpper, 0},
    {"LOWER", 0, fLower, 0},
    {"ABS", 0, fAbs, 0},
    {"GREATEST", 0, fGreatest, 0},
    {"LEAST", 0, fLeast, 0},
    {"COUNT", 0, fCount, 0},
    {"SUM", 0, fSum, 0},
    {"MIN", 0, fMin, 0},
    {"MAX", 0, fMax, 0},
    {"AVG", 0, fAvg, 0},
    // Other SQLite keywords: names that must be quoted for SQLite.
    {"ABORT", 0, 0, Q},
    {"ACTION", 0, 0, Q},
    {"ADD", 0, 0, Q},
    {"AFTER", 0, 0, Q},
    {"ALTER", 0, 0, Q},
    {"ALWAYS", 0, 0, Q},
    {"ANALYZE", 0, 0, Q},
    {"ATTACH", 0, 0, Q},
    {"AUTOINCREMENT", 0, 0, Q},
    {"BEFORE", 0, 0, Q},
    {"BEGIN", 0, 0, Q},
    {"CASCADE", 0, 0, Q},
    {"CAST", 0, 0, Q},
    {"CHECK", 0, 0, Q},
    {"COLLATE", 0, 0, Q},
    {"COLUMN", 0, 0, Q},
    {"COMMIT", 0, 0, Q},
    {"CONFLICT", 0, 0, Q},
    {"CONSTRAINT", 0, 0, Q},
    {"CREATE", 0, 0, Q},
    {"CURRENT", 0, 0, Q},
    {"CURRENT_DATE", 0, 0, Q},
    {"CURRENT_TIME", 0, 0, Q},
    {"CURRENT_TIMESTAMP", 0, 0, Q},
    {"DATABASE", 0, 0, Q},
    {"DEFAULT", 0, 0, Q},
    {"DEFERRABLE", 0, 0, Q},
    {"DEFERRED", 0, 0, Q},
    {"DETACH", 0, 0, Q},
    {"DO", 0, 0, Q},
    {"DROP", 0, 0, Q},
    {"EACH", 0, 0, Q},
    {"EXCLUDE", 0, 0, Q},
    {"EXCLUSIVE", 0, 0, Q},
    {"EXPLAIN", 0, 0, Q},
    {"FAIL", 0, 0, Q},
    {"FILTER", 0, 0, Q},
    {"FOLLOWING", 0, 0, Q},
    {"FOREIGN", 0, 0, Q},
    {"GENERATED", 0, 0, Q},
    {"GLOB", 0, 0, Q},
    {"GROUPS", 0, 0, Q},
    {"IF", 0, 0, Q},
    {"IGNORE", 0, 0, Q},
    {"IMMEDIATE", 0, 0, Q},
    {"INDEX", 0, 0, Q},
    {"INDEXED", 0, 0, Q},
    {"INITIALLY", 0, 0, Q},
    {"INSTEAD", 0, 0, Q},
    {"ISNULL", 0, 0, Q},
    {"KEY", 0, 0, Q},
    {"LIMIT", 0, 0, Q},
    {"MATCH", 0, 0, Q},
    {"MATERIALIZED", 0, 0, Q},
    {"NO", 0, 0, Q},
    {"NOTHING", 0, 0, Q},
    {"NOTNULL", 0, 0, Q},
    {"OF", 0, 0, Q},
    {"OFFSET", 0, 0, Q},
    {"OTHERS", 0, 0, Q},
    {"OVER", 0, 0, Q},
    {"PARTITION", 0, 0, Q},
    {"PLAN", 0, 0, Q},
    {"PRAGMA", 0, 0, Q},
    {"PRECEDING", 0, 0, Q},
    {"PRIMARY", 0, 0, Q},
    {"QUERY", 0, 0, Q},
    {"RAISE", 0, 0, Q},
    {"RANGE", 0, 0, Q},
    {"RECURSIVE", 0, 0, Q},
    {"REFERENCES", 0, 0, Q},
    {"REGEXP", 0, 0, Q},
    {"REINDEX", 0, 0, Q},
    {"RELEASE", 0, 0, Q},
    {"RENAME", 0, 0, Q},
    {"RESTRICT", 0, 0, Q},
    {"RETURNING", 0, 0, Q},
    {"ROLLBACK", 0, 0, Q},
    {"ROW", 0, 0, Q},
    {"ROWS", 0, 0, Q},
    {"SAVEPOINT", 0, 0, Q},
    {"TABLE", 0, 0, Q},
    {"TEMP", 0, 0, Q},
    {"TEMPORARY", 0, 0, Q},
    {"TIES", 0, 0, Q},
    {"TO", 0, 0, Q},
    {"TRANSACTION", 0, 0, Q},
    {"TRIGGER", 0, 0, Q},
    {"UNBOUNDED", 0, 0, Q},
    {"VACUUM", 0, 0, Q},
    {"VIEW", 0, 0, Q},
    {"VIRTUAL", 0, 0, Q},
    {"WINDOW", 0, 0, Q},
    {"WITHOUT", 0, 0, Q},
    {"ROWID", 0, 0, Q},
    {"OID", 0, 0, Q},
    {"_ROWID_", 0, 0, Q},
};

constexpr size_t kMaxWord = 17;
constexpr uint32_t kSlots = 1024;  // power of two, well above twice the number of words

// A cheap hash of a word, the same for any case: its length and three of its bytes with the case bit
// set (letters fold together; other bytes may collide, which the comparison sorts out).
inline uint32_t HashUpper(const unsigned char* p, size_t n) {
  uint32_t x = (uint32_t(p[0] | 0x20) << 16) ^ (uint32_t(p[n - 1] | 0x20) << 8) ^ uint32_t(p[n >> 1] | 0x20) ^
               (uint32_t(n) << 24);
  return (x * 2654435761u) >> 22;  // 10 bits: kSlots
}

struct WordTable {
  int16_t slot[kSlots];
  WordTable() {
    for (auto& s : slot) s = -1;
    for (size_t w = 0; w < sizeof kWords / sizeof kWords[0]; ++w) {
      const char* name = kWords[w].name;
      uint32_t h = HashUpper(reinterpret_cast<const unsigned char*>(name), std::strlen(name));
      while (slot[h] >= 0) h = (h + 1) & (kSlots - 1);
      slot[h] = static_cast<int16_t>(w);
    }
  }
};
const WordTable kTable;

inline void Classify(const char* p, size_t n, Token& t) {
  if (n > kMaxWord) return;
  auto up = reinterpret_cast<const unsigned char*>(p);
  uint32_t h = HashUpper(up, n);
  for (;;) {
    int w = kTable.slot[h];
    if (w < 0) return;
    const char* name = kWords[w].name;
    size_t i = 0;
    while (i < n && name[i] == static_cast<char>(Up(up[i]))) ++i;
    if (i == n && name[n] == 0) {
      t.kw = kWords[w].kw;
      t.fn = kWords[w].fn;
      t.flags |= kWords[w].flags;
      return;
    }
    h = (h + 1) & (kSlots - 1);
  }
}

// Out of line, so that the tokenizer's own frame stays small.
// The end of a name whose first byte is before j; acc collects the classes of its bytes (kHigh, kOdd).
inline size_t NameEnd(const char* s, size_t j, size_t n, uint8_t& acc) {
#ifdef __SSE2__
  // Sixteen bytes at a time: most names end within the first block, without a branch per byte.
  while (j + 16 <= n) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + j));
    __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
    __m128i letter = _mm_cmplt_epi8(_mm_sub_epi8(folded, _mm_set1_epi8(static_cast<char>('a' + 128))),
                                    _mm_set1_epi8(static_cast<char>(-128 + 26)));
    __m128i digit = _mm_cmplt_epi8(_mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>('0' + 128))),
                                   _mm_set1_epi8(static_cast<char>(-128 + 10)));
    __m128i odd = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('$')), _mm_cmpeq_epi8(v, _mm_set1_epi8('#')));
    __m128i name =
        _mm_or_si128(_mm_or_si128(letter, digit), _mm_or_si128(odd, _mm_cmpeq_epi8(v, _mm_set1_epi8('_'))));
    unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
    unsigned ok = static_cast<unsigned>(_mm_movemask_epi8(name)) | high;
    unsigned oddBits = static_cast<unsigned>(_mm_movemask_epi8(odd));
    unsigned stop = ~ok & 0xFFFFu;
    unsigned part = stop ? (1u << __builtin_ctz(stop)) - 1 : 0xFFFFu;
    if (high & part) acc |= kHigh;
    if (oddBits & part) acc |= kOdd;
    if (stop) return j + static_cast<size_t>(__builtin_ctz(stop));
    j += 16;
  }
#endif
  while (j < n) {
    uint8_t d = kChars.c[static_cast<unsigned char>(s[j])];
    if (!(d & kIdCont)) break;
    acc |= d;
    ++j;
  }
  return j;
}

[[noreturn]] __attribute__((noinline, cold)) void LexError(std::string_view s, size_t pos, const char* what) {
  throw Error(std::string(what) + " at position " + std::to_string(pos), std::string(s), {},
              static_cast<int>(pos));
}

[[noreturn]] __attribute__((noinline, cold)) void NumericOverflow(std::string_view s, size_t pos) {
  LexError(s, pos, "ORA-01426: numeric overflow");
}

[[noreturn]] __attribute__((noinline, cold)) void BadChar(std::string_view s, size_t pos) {
  unsigned char c = static_cast<unsigned char>(s[pos]);
  if (c < 0x20 || c == 0x7f) LexError(s, pos, "unexpected control character");
  std::string what = std::string("unexpected character '") + char(c) + "'";
  LexError(s, pos, what.c_str());
}

}  // namespace

bool EqualsUpper(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Up(static_cast<unsigned char>(word[i])) != static_cast<unsigned char>(upper[i])) return false;
  }
  return true;
}

inline __attribute__((always_inline)) void Lexer::Scan(Token& t) {
  const char* s = s_.data();
  const size_t n = s_.size();
  size_t i = i_;
  for (;;) {
    while (i < n && (kChars.c[static_cast<unsigned char>(s[i])] & kSpace)) ++i;
    if (i + 1 < n && s[i] == '-' && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (i + 1 < n && s[i] == '/' && s[i + 1] == '*') {
      size_t e = s_.find("*/", i + 2);
      if (e == std::string_view::npos) LexError(s_, i, "unterminated comment");
      i = e + 2;
      continue;
    }
    break;
  }
  t.kw = 0;
  t.fn = 0;
  t.flags = 0;
  t.lit = -1;
  t.pos = static_cast<uint32_t>(i);
  if (i >= n) {
    t.t = T::End;
    t.len = 0;
    i_ = i;
    return;
  }
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const uint8_t cc = kChars.c[c];
  size_t j = i + 1;
  if (cc & kIdStart) {
    uint8_t acc = cc;
    j = NameEnd(s, j, n, acc);
    t.t = T::Ident;
    t.flags = static_cast<uint8_t>(((acc & kHigh) ? kNonAscii : 0) | ((acc & kOdd) ? kOddChars : 0));
    if (classify_ && !(acc & kHigh)) Classify(s + i, j - i, t);
  } else if ((cc & kDigit) || (c == '.' && j < n && (kChars.c[static_cast<unsigned char>(s[j])] & kDigit) &&
                               prev_ != T::Ident && prev_ != T::QIdent && prev_ != T::RParen)) {
    j = i;
    while (j < n && (kChars.c[static_cast<unsigned char>(s[j])] & kDigit)) ++j;
    if (j < n && s[j] == '.') {
      t.flags = kPoint;
      ++j;
      while (j < n && (kChars.c[static_cast<unsigned char>(s[j])] & kDigit)) ++j;
    }
    if (j < n && (s[j] == 'e' || s[j] == 'E')) {
      size_t k = j + 1;
      if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
      if (k < n && (kChars.c[static_cast<unsigned char>(s[k])] & kDigit)) {
        while (k < n && (kChars.c[static_cast<unsigned char>(s[k])] & kDigit)) ++k;
        j = k;
        t.flags |= kExponent;
      }
    }
    t.t = T::Number;
    t.lit = lits_++;
  } else {
    switch (c) {
      case '\'': {
        for (;;) {
          const void* q = j < n ? std::memchr(s + j, '\'', n - j) : nullptr;
          if (!q) LexError(s_, i, "unterminated text literal");
          j = static_cast<const char*>(q) - s + 1;
          if (j < n && s[j] == '\'') {
            ++j;
            continue;
          }
          break;
        }
        t.t = j - i == 2 ? T::Empty : T::Text;
        t.lit = lits_++;
        break;
      }
      case '"': {
        for (;;) {
          const void* q = j < n ? std::memchr(s + j, '"', n - j) : nullptr;
          if (!q) LexError(s_, i, "unterminated quoted name");
          j = static_cast<const char*>(q) - s + 1;
          if (j < n && s[j] == '"') {
            ++j;
            continue;
          }
          break;
        }
        if (j - i == 2) LexError(s_, i, "empty quoted name");
        t.t = T::QIdent;
        break;
      }
      case '(': {
        size_t k = j;
        while (k < n && (kChars.c[static_cast<unsigned char>(s[k])] & kSpace)) ++k;
        if (k < n && s[k] == '+') {
          ++k;
          while (k < n && (kChars.c[static_cast<unsigned char>(s[k])] & kSpace)) ++k;
          if (k < n && s[k] == ')') {
            t.t = T::Outer;
            j = k + 1;
            break;
          }
        }
        t.t = T::LParen;
        break;
      }
      case ')':
        t.t = T::RParen;
        break;
      case ',':
        t.t = T::Comma;
        break;
      case '.':
        t.t = T::Dot;
        break;
      case '+':
        t.t = T::Plus;
        break;
      case '-':
        t.t = T::Minus;
        break;
      case '*':
        t.t = T::Star;
        break;
      case '/':
        t.t = T::Slash;
        break;
      case ';':
        t.t = T::Semi;
        break;
      case '=':
        t.t = T::Eq;
        break;
      case '|':
        if (j < n && s[j] == '|') {
          t.t = T::Concat;
          ++j;
        } else {
          BadChar(s_, i);
        }
        break;
      case '<':
        if (j < n && s[j] == '>')
          t.t = T::Ne, ++j;
        else if (j < n && s[j] == '=')
          t.t = T::Le, ++j;
        else
          t.t = T::Lt;
        break;
      case '>':
        if (j < n && s[j] == '=')
          t.t = T::Ge, ++j;
        else
          t.t = T::Gt;
        break;
      case '!':
      case '^':
        if (j < n && s[j] == '=') {
          t.t = T::Ne;
          ++j;
        } else {
          BadChar(s_, i);
        }
        break;
      default:
        BadChar(s_, i);
    }
  }
  t.len = static_cast<uint32_t>(j - i);
  prev_ = t.t;
  i_ = j;
}

void Lexer::Next(Token& t) {
  Scan(t);
}

int Tokenize(std::string_view sql, std::vector<Token>& out) {
  out.clear();
  Lexer lx(sql);
  for (;;) {
    out.emplace_back();
    lx.Scan(out.back());
    if (out.back().t == T::End) return lx.lits_;
  }
}

namespace {

// Copies a name to q with ASCII upper case turned to lower case, eight bytes at a time while the
// statement has eight bytes left to read; q may be written up to seven bytes past the name.
inline void CopyFolded(char* q, const char* p, size_t n, const char* textEnd) {
  constexpr uint64_t k01 = 0x0101010101010101ull, k80 = 0x8080808080808080ull;
  size_t i = 0;
  for (; i < n && p + i + 8 <= textEnd; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    uint64_t low7 = w & ~k80;
    uint64_t geA = low7 + (0x80 - 'A') * k01;      // high bit set where the byte >= 'A'
    uint64_t gtZ = low7 + (0x80 - 'Z' - 1) * k01;  // high bit set where the byte > 'Z'
    uint64_t upper = (geA ^ gtZ) & ~w & k80;       // ASCII bytes in A..Z
    w |= upper >> 2;
    std::memcpy(q + i, &w, 8);
  }
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    q[i] = static_cast<char>(static_cast<unsigned>(c - 'A') < 26u ? c | 0x20 : c);
  }
}

}  // namespace

void ShapeOf(std::string_view sql, std::string& key, std::vector<Value>& literals) {
  literals.clear();
  // Every token gives at most its own length plus a separator, and "(+)" or "<>" no more than its
  // text; the slack takes the overrun of the eight-byte copies.
  key.resize(2 * sql.size() + 16);
  char* q = key.data();
  const char* end = sql.data() + sql.size();
  Lexer lx(sql, false);
  Token t;
  for (;;) {
    lx.Scan(t);
    const char* p = sql.data() + t.pos;
    switch (t.t) {
      case T::End:
        key.resize(static_cast<size_t>(q - key.data()));
        return;
      case T::Ident:  // unquoted names do not depend on case
        CopyFolded(q, p, t.len, end);
        q += t.len;
        break;
      case T::Text:
        *q++ = '\x01';
        literals.push_back(LiteralValue(sql, t));
        break;
      case T::Number:  // integers and fractions translate differently (integer arithmetic stays native)
        literals.push_back(LiteralValue(sql, t));
        *q++ = literals.back().type() == Type::Integer ? '\x02' : '\x04';
        break;
      case T::Empty:
        *q++ = '\x03';
        literals.emplace_back();
        break;
      case T::Ne:
        *q++ = '<';
        *q++ = '>';
        break;
      case T::Outer:
        *q++ = '(';
        *q++ = '+';
        *q++ = ')';
        break;
      default:
        if (t.len <= 2) {
          q[0] = p[0];
          if (t.len == 2) q[1] = p[1];
        } else {
          std::memcpy(q, p, t.len);
        }
        q += t.len;
        break;
    }
    *q++ = ' ';
  }
}

bool IntegerLiteral(std::string_view sql, const Token& tok) {
  if (tok.t != T::Number) return false;
  if (tok.flags & kExponent) return LiteralValue(sql, tok).type() == Type::Integer;
  if (!(tok.flags & kPoint)) return tok.len <= 18 || LiteralValue(sql, tok).type() == Type::Integer;
  const char* const b = sql.data() + tok.pos;
  const char* p = b + tok.len;
  bool fraction = false;
  while (*--p != '.') fraction |= *p != '0';
  // Up to 15 digits a number with a fraction never reads as an integral double.
  if (fraction) return tok.len > 16 && LiteralValue(sql, tok).type() == Type::Integer;
  return p - b <= 18 || LiteralValue(sql, tok).type() == Type::Integer;
}

Value LiteralValue(std::string_view sql, const Token& tok) {
  std::string_view v = sql.substr(tok.pos, tok.len);
  if (tok.t == T::Empty) return Value();
  if (tok.t == T::Text) {
    v = v.substr(1, v.size() - 2);
    if (v.find('\'') == std::string_view::npos) return Value(v);
    std::string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      out += v[i];
      if (v[i] == '\'') ++i;  // '' stands for one quote
    }
    return Value(std::move(out));
  }
  // Number: integral values that fit are Integers ("5", "5.00"), all others Doubles.
  const char* b = v.data();
  const char* e = b + v.size();
  if (v.find_first_of("eE") == std::string_view::npos) {
    const char* dot = static_cast<const char*>(std::memchr(b, '.', v.size()));
    const char* ie = dot ? dot : e;
    bool fracZero = true;
    if (dot) {
      for (const char* p = dot + 1; p < e; ++p) fracZero &= *p == '0';
    }
    if (fracZero) {
      const char* p = b;
      while (p < ie && *p == '0') ++p;
      if (ie - p <= 18) {
        int64_t x = 0;
        for (; p < ie; ++p) x = x * 10 + (*p - '0');
        return Value(x);
      }
      if (ie - p == 19) {
        uint64_t x = 0;
        for (; p < ie; ++p) x = x * 10 + static_cast<uint64_t>(*p - '0');
        if (x <= static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<int64_t>(x));
      }
    }
  }
  double d = 0;
  if (std::from_chars(b, e, d).ec != std::errc()) d = std::strtod(std::string(v).c_str(), nullptr);
  if (std::isinf(d)) NumericOverflow(sql, tok.pos);  // Oracle's NUMBER ends near 1e126; doubles at 1.8e308
  if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0) return Value(static_cast<int64_t>(d));
  return Value(d);
}

}  // namespace sql::lex
