#include "sql/OracleFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/Date.h"
#include "sql/DecimalMath.h"
#include "sql/Error.h"
#include "sql/OracleFormat.h"

namespace sql {
namespace {

// ---- Arguments and results ----------------------------------------------------------------------------

// An argument's text as Oracle sees it: a number in Oracle's default text, a text as it is.
struct Text {
  std::string_view view;
  std::string own;
  Text() = default;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
};

// False for NULL and for '' (Oracle's empty text is NULL).
bool GetText(sqlite3_value* v, Text& t) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
      t.own = NumberToText(static_cast<int64_t>(sqlite3_value_int64(v)));
      t.view = t.own;
      return true;
    case SQLITE_FLOAT:
      t.own = NumberToText(sqlite3_value_double(v));
      t.view = t.own;
      return true;
    default: {
      const unsigned char* p = sqlite3_value_text(v);
      int n = sqlite3_value_bytes(v);
      if (p == nullptr || n <= 0) return false;
      t.view = std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
      return true;
    }
  }
}

// A text to be read as a date: false also for a text of blanks only, which Oracle converts to NULL (the
// suite stores an empty text as one blank).
bool GetDateText(sqlite3_value* v, Text& t) {
  return GetText(v, t) && t.view.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

bool IsNumberType(sqlite3_value* v) {
  int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A number argument: INTEGER, REAL, or a text that holds a number (throws ORA-01722 otherwise). False for
// NULL, '' and blanks.
bool GetNumber(sqlite3_value* v, Value& out) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
      out = Value(static_cast<int64_t>(sqlite3_value_int64(v)));
      return true;
    case SQLITE_FLOAT:
      out = Value(sqlite3_value_double(v));
      return true;
    default: {
      Text t;
      if (!GetText(v, t)) return false;
      out = ToNumber(t.view);
      return !out.IsNull();
    }
  }
}

// A whole-number argument (positions, lengths, places): a fraction is cut off, as Oracle does.
bool GetInt(sqlite3_value* v, int64_t& out) {
  Value n;
  if (!GetNumber(v, n)) return false;
  if (n.type() == Type::Integer) {
    out = n.AsInt();
  } else {
    double d = std::trunc(n.AsDouble());
    if (std::isnan(d)) d = 0;
    out = d >= 9.2e18 ? INT64_MAX : (d <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(d));
  }
  return true;
}

base::Decimal DecimalOf(const Value& n) {
  return n.type() == Type::Integer ? base::Decimal::FromInt(n.AsInt()) : base::Decimal::Of(n.AsDouble());
}

int Clamp(int64_t v, int lo, int hi) {
  return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

void ResultText(sqlite3_context* ctx, std::string_view s) {
  if (s.empty())
    sqlite3_result_null(ctx);
  else
    sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void ResultNumber(sqlite3_context* ctx, const Value& v) {
  if (v.type() == Type::Integer)
    sqlite3_result_int64(ctx, v.AsInt());
  else if (v.type() == Type::Double)
    sqlite3_result_double(ctx, v.AsDouble());
  else
    sqlite3_result_null(ctx);
}

// Oracle's longest VARCHAR2 in SQL. Text results are refused beyond it, before they are built, so a short
// RPAD or REPLACE cannot make the process allocate gigabytes.
constexpr size_t kMaxText = 4000;

[[noreturn]] void TooLong(const char* what) {
  throw Error(std::string("ORA-01489: result of ") + what + " is too long (more than " +
              std::to_string(kMaxText) + " bytes)");
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

// Turns the exceptions of a function into SQL errors with their message.
template <Function F>
void Guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  try {
    F(ctx, argc, argv);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// A mask parsed once per statement: SQLite keeps it with the constant argument it came from.
template <typename Mask, typename Parse>
const Mask& CachedMask(sqlite3_context* ctx, int arg, std::string_view text, std::unique_ptr<Mask>& fresh,
                       Parse parse) {
  if (auto* cached = static_cast<Mask*>(sqlite3_get_auxdata(ctx, arg))) return *cached;
  fresh = std::make_unique<Mask>(parse(text));
  return *fresh;
}

template <typename Mask>
void KeepMask(sqlite3_context* ctx, int arg, std::unique_ptr<Mask>& fresh) {
  if (fresh) sqlite3_set_auxdata(ctx, arg, fresh.release(), [](void* p) { delete static_cast<Mask*>(p); });
}

// ---- UTF-8 characters ---------------------------------------------------------------------------------

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(c);
  return n;
}

// The byte offset of character `index` (0-based) counting from byte `from`; s.size() past the end.
size_t ByteOfChar(std::string_view s, size_t index, size_t from = 0) {
  for (size_t i = from; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    if (index == 0) return i;
    --index;
  }
  return s.size();
}

size_t NextChar(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && IsContinuation(s[i])) ++i;
  return i;
}

size_t PreviousChar(std::string_view s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(s[i])) --i;
  return i;
}

// The characters of a trim set.
class CharSet {
 public:
  explicit CharSet(std::string_view set) {
    for (size_t i = 0; i < set.size();) {
      size_t next = NextChar(set, i);
      if (next - i == 1 && static_cast<unsigned char>(set[i]) < 0x80)
        ascii_[static_cast<unsigned char>(set[i])] = true;
      else
        wide_.push_back(set.substr(i, next - i));
      i = next;
    }
  }
  bool Has(std::string_view ch) const {
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80)
      return ascii_[static_cast<unsigned char>(ch[0])];
    return std::find(wide_.begin(), wide_.end(), ch) != wide_.end();
  }

 private:
  bool ascii_[128] = {};
  std::vector<std::string_view> wide_;
};

std::string_view Trim(std::string_view s, const CharSet& set, bool left, bool right) {
  size_t b = 0, e = s.size();
  if (left) {
    while (b < e) {
      size_t next = NextChar(s, b);
      if (!set.Has(s.substr(b, next - b))) break;
      b = next;
    }
  }
  if (right) {
    while (e > b) {
      size_t previous = std::max(PreviousChar(s, e), b);
      if (!set.Has(s.substr(previous, e - previous))) break;
      e = previous;
    }
  }
  return s.substr(b, e - b);
}

// ---- The functions ------------------------------------------------------------------------------------

// a || b: NULL counts as ''.
void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  std::string out;
  for (int i = 0; i < argc; ++i) {
    Text t;
    if (!GetText(argv[i], t)) continue;
    if (out.size() + t.view.size() > kMaxText) TooLong("string concatenation");
    out += t.view;
  }
  ResultText(ctx, out);
}

// A TO_CHAR mask: a number mask, or else a date mask.
struct CharMask {
  bool number = false;
  NumberMask numberMask;
  DateMask dateMask;
};

CharMask ParseCharMask(std::string_view text) {
  CharMask m;
  m.number = TryParseNumberMask(text, m.numberMask);
  if (!m.number) m.dateMask = ParseDateMask(text);
  return m;
}

void ToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Text x;
  if (argc == 1) {
    if (GetText(argv[0], x))
      ResultText(ctx, x.view);
    else
      sqlite3_result_null(ctx);
    return;
  }
  Text maskText;
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !GetText(argv[1], maskText)) {
    sqlite3_result_null(ctx);
    return;
  }
  std::unique_ptr<CharMask> fresh;
  const CharMask& mask = CachedMask(ctx, 1, maskText.view, fresh, ParseCharMask);
  if (mask.number) {
    Value n;
    if (!GetNumber(argv[0], n)) {
      sqlite3_result_null(ctx);
    } else if (n.type() == Type::Double && !std::isfinite(n.AsDouble())) {
      ResultText(ctx, std::string(static_cast<size_t>(mask.numberMask.hashWidth), '#'));
    } else {
      ResultText(ctx, ToCharNumber(DecimalOf(n), mask.numberMask));
    }
  } else {
    if (IsNumberType(argv[0])) throw Error("ORA-01481: invalid number format model");
    if (GetDateText(argv[0], x))
      ResultText(ctx, FormatDate(ReadDate(x.view), mask.dateMask));
    else
      sqlite3_result_null(ctx);
  }
  KeepMask(ctx, 1, fresh);
}

// The suite's own date form "YYYY-MM-DD" read under the mask 'YYYY-MM-DD' (any letter case) without the
// general parser or the mask cache, whose look-up walks the cached data of every call site of the
// statement: reports compare thousands of dates in as many columns. False for anything else (other
// masks, blanks, an invalid date), which goes the general way.
bool IsDayMask(std::string_view mask) {
  static constexpr std::string_view kMask = "YYYY-MM-DD";
  if (mask.size() != kMask.size()) return false;
  for (size_t i = 0; i < mask.size(); ++i)
    if ((mask[i] >= 'a' && mask[i] <= 'z' ? mask[i] - 'a' + 'A' : mask[i]) != kMask[i]) return false;
  return true;
}
bool FastDayText(std::string_view x, char (&out)[20]) {
  if (x.size() != 10 || x[4] != '-' || x[7] != '-') return false;
  int digits[8], k = 0;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (x[i] < '0' || x[i] > '9') return false;
    digits[k++] = x[i] - '0';
  }
  const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  const int month = digits[4] * 10 + digits[5], day = digits[6] * 10 + digits[7];
  if (year < 1 || day < 1 || day > base::DaysInMonth(year, month)) return false;
  x.copy(out, 10);
  std::string_view(" 00:00:00").copy(out + 10, 9);
  out[19] = 0;
  return true;
}

void ToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Text x, maskText;
  if (!GetDateText(argv[0], x) || (argc == 2 && !GetText(argv[1], maskText))) {
    sqlite3_result_null(ctx);
    return;
  }
  if (char day[20]; argc == 2 && IsDayMask(maskText.view) && FastDayText(x.view, day)) {
    sqlite3_result_text(ctx, day, 19, SQLITE_TRANSIENT);
    return;
  }
  if (argc == 1) {
    ResultText(ctx, DateTimeText(ReadDate(x.view)));
    return;
  }
  std::unique_ptr<DateMask> fresh;
  const DateMask& mask = CachedMask(ctx, 1, maskText.view, fresh, ParseDateMask);
  ResultText(ctx, DateTimeText(ParseDate(x.view, mask)));
  KeepMask(ctx, 1, fresh);
}

void ToNumberFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Text maskText;
  if (argc == 2 && !GetText(argv[1], maskText)) {
    sqlite3_result_null(ctx);
    return;
  }
  if (argc == 1 || IsNumberType(argv[0])) {
    Value n;
    if (GetNumber(argv[0], n))
      ResultNumber(ctx, n);
    else
      sqlite3_result_null(ctx);
    return;
  }
  Text x;
  if (!GetText(argv[0], x)) {
    sqlite3_result_null(ctx);
    return;
  }
  std::unique_ptr<NumberMask> fresh;
  const NumberMask& mask = CachedMask(ctx, 1, maskText.view, fresh, ParseNumberMask);
  ResultNumber(ctx, ToNumber(x.view, mask));
  KeepMask(ctx, 1, fresh);
}

// SUBSTR(s, pos [, len]) in characters.
void Substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Text s;
  int64_t pos = 0, len = 0;
  if (!GetText(argv[0], s) || !GetInt(argv[1], pos) || (argc == 3 && !GetInt(argv[2], len)) ||
      (argc == 3 && len < 1)) {
    sqlite3_result_null(ctx);
    return;
  }
  const int64_t count = static_cast<int64_t>(CharCount(s.view));
  int64_t start;  // 0-based character index
  if (pos == 0) pos = 1;
  if (pos > 0) {
    if (pos > count) return sqlite3_result_null(ctx);
    start = pos - 1;
  } else {
    if (-pos > count) return sqlite3_result_null(ctx);
    start = count + pos;
  }
  const int64_t take = argc == 3 ? std::min(len, count - start) : count - start;
  const size_t b = ByteOfChar(s.view, static_cast<size_t>(start));
  const size_t e = ByteOfChar(s.view, static_cast<size_t>(take), b);
  ResultText(ctx, s.view.substr(b, e - b));
}

void TrimWith(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
  Text s, set;
  if (!GetText(argv[0], s) || (argc == 2 && !GetText(argv[1], set))) {
    sqlite3_result_null(ctx);
    return;
  }
  ResultText(ctx, Trim(s.view, CharSet(argc == 2 ? set.view : std::string_view(" ")), left, right));
}

void Ltrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  TrimWith(ctx, argc, argv, true, false);
}
void Rtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  TrimWith(ctx, argc, argv, false, true);
}

// TRIM(s) and TRIM(c FROM s) given as ora_trim(s, c): c is one character.
void TrimBoth(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc == 2) {
    Text c;
    if (GetText(argv[1], c) && CharCount(c.view) != 1)
      throw Error("ORA-30001: trim set should have only one character");
  }
  TrimWith(ctx, argc, argv, true, true);
}

void Length(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Text s;
  if (GetText(argv[0], s))
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(CharCount(s.view)));
  else
    sqlite3_result_null(ctx);
}

// INSTR(s, sub [, pos [, occurrence]]): the character position of the match, 0 when there is none; a
// negative pos searches backward from that many characters before the end.
void Instr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Text s, sub;
  int64_t pos = 1, occurrence = 1;
  if (!GetText(argv[0], s) || !GetText(argv[1], sub) || (argc >= 3 && !GetInt(argv[2], pos)) ||
      (argc >= 4 && !GetInt(argv[3], occurrence))) {
    sqlite3_result_null(ctx);
    return;
  }
  if (occurrence < 1) throw Error("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
  const std::string_view h = s.view, n = sub.view;
  const int64_t count = static_cast<int64_t>(CharCount(h));
  size_t found = std::string_view::npos;
  if (pos > 0 && pos <= count) {
    size_t from = ByteOfChar(h, static_cast<size_t>(pos - 1));
    for (;;) {
      found = h.find(n, from);
      if (found == std::string_view::npos || --occurrence == 0) break;
      from = found + 1;
    }
  } else if (pos < 0 && -pos <= count) {
    size_t from = ByteOfChar(h, static_cast<size_t>(count + pos));
    for (;;) {
      found = h.rfind(n, from);
      if (found == std::string_view::npos || --occurrence == 0) break;
      if (found == 0) {
        found = std::string_view::npos;
        break;
      }
      from = found - 1;
    }
  }
  sqlite3_result_int64(ctx, found == std::string_view::npos
                                ? 0
                                : static_cast<sqlite3_int64>(CharCount(h.substr(0, found)) + 1));
}

void Sign(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Value n;
  if (!GetNumber(argv[0], n)) return sqlite3_result_null(ctx);
  if (n.type() == Type::Integer) {
    int64_t v = n.AsInt();
    sqlite3_result_int(ctx, (v > 0) - (v < 0));
  } else {
    double v = n.AsDouble();
    sqlite3_result_int(ctx, (v > 0) - (v < 0));
  }
}

// ROUND and TRUNC of a number (decimal-exact) or of a date text (to the day, or to the unit given).
void RoundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc == 2 && sqlite3_value_type(argv[1]) == SQLITE_NULL))
    return sqlite3_result_null(ctx);
  Value n;
  if (!IsNumberType(argv[0])) {
    Text x;
    if (!GetDateText(argv[0], x)) return sqlite3_result_null(ctx);
    base::Decimal d;
    if (!ParseDecimal(x.view, d)) {  // a date
      base::Date date;
      try {
        date = ReadDate(x.view);
      } catch (const Error&) {
        throw Error("ORA-01722: invalid number");
      }
      Text unit;
      if (argc == 2 && !GetText(argv[1], unit)) return sqlite3_result_null(ctx);
      std::string_view u = argc == 2 ? unit.view : std::string_view("DD");
      ResultText(ctx, DateTimeText(round ? RoundDate(date, u) : TruncDate(date, u)));
      return;
    }
    n = NumberValue(d);
  } else {
    GetNumber(argv[0], n);
  }
  int64_t places = 0;
  if (argc == 2 && !GetInt(argv[1], places)) return sqlite3_result_null(ctx);
  const int p = Clamp(places, -1000, 1000);
  if (n.type() == Type::Integer) {
    if (p >= 0) return sqlite3_result_int64(ctx, n.AsInt());
    base::Decimal d = base::Decimal::FromInt(n.AsInt());
    ResultNumber(ctx, NumberValue(round ? d.Rounded(p) : d.Truncated(p)));
  } else {
    double x = n.AsDouble();
    sqlite3_result_double(ctx, round ? RoundNumber(x, p) : TruncNumber(x, p));
  }
}

void Round(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  RoundOrTrunc(ctx, argc, argv, true);
}
void Trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  RoundOrTrunc(ctx, argc, argv, false);
}

// MOD(a, b) = a - b * TRUNC(a / b); MOD(a, 0) = a.
void Mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Value a, b;
  if (!GetNumber(argv[0], a) || !GetNumber(argv[1], b)) return sqlite3_result_null(ctx);
  if (a.type() == Type::Integer && b.type() == Type::Integer) {
    int64_t x = a.AsInt(), y = b.AsInt();
    sqlite3_result_int64(ctx, y == 0 ? x : (y == -1 ? 0 : x % y));
    return;
  }
  double x = a.AsDouble(), y = b.AsDouble();
  if (!std::isfinite(x) || !std::isfinite(y)) return sqlite3_result_null(ctx);
  base::Decimal r;
  if (ModDecimal(DecimalOf(a), DecimalOf(b), r))
    sqlite3_result_double(ctx, r.ToDouble());
  else
    sqlite3_result_double(ctx, y == 0 ? x : std::fmod(x, y));
}

// REPLACE(s, from [, to]): a NULL `from` leaves s, a NULL `to` removes.
void Replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Text s, from, to;
  if (!GetText(argv[0], s)) return sqlite3_result_null(ctx);
  if (!GetText(argv[1], from)) return ResultText(ctx, s.view);
  if (argc == 3) GetText(argv[2], to);
  std::string out;
  size_t i = 0;
  for (size_t f; (f = s.view.find(from.view, i)) != std::string_view::npos; i = f + from.view.size()) {
    if (out.size() + (f - i) + to.view.size() > kMaxText) TooLong("REPLACE");
    out.append(s.view, i, f - i);
    out += to.view;
  }
  if (out.size() + (s.view.size() - i) > kMaxText) TooLong("REPLACE");
  out.append(s.view, i);
  ResultText(ctx, out);
}

// LPAD/RPAD(s, n [, pad]) to n characters; a longer s is cut to its first n.
void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
  Text s, pad;
  int64_t n = 0;
  if (!GetText(argv[0], s) || !GetInt(argv[1], n) || (argc == 3 && !GetText(argv[2], pad)) || n < 1)
    return sqlite3_result_null(ctx);
  const char* name = left ? "LPAD" : "RPAD";
  if (n > static_cast<int64_t>(kMaxText)) TooLong(name);  // every character takes at least one byte
  const std::string_view p = argc == 3 ? pad.view : std::string_view(" ");
  const size_t length = CharCount(s.view);
  if (static_cast<int64_t>(length) >= n)
    return ResultText(ctx, s.view.substr(0, ByteOfChar(s.view, static_cast<size_t>(n))));
  const size_t missing = static_cast<size_t>(n) - length;
  const size_t padChars = CharCount(p);
  const size_t bytes =
      s.view.size() + (missing / padChars) * p.size() + ByteOfChar(p, missing % padChars);  // wide pads
  if (bytes > kMaxText) TooLong(name);
  std::string fill;
  for (size_t k = missing / padChars; k > 0; --k) fill += p;
  fill.append(p, 0, ByteOfChar(p, missing % padChars));
  ResultText(ctx, left ? fill + std::string(s.view) : std::string(s.view) + fill);
}

void Lpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Pad(ctx, argc, argv, true);
}
void Rpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Pad(ctx, argc, argv, false);
}

// CHR(n): codes below 256 as that character (ASCII, then Latin-1); a larger n as the bytes of one UTF-8
// character (CHR(14989485) = '中'), as Oracle does on a UTF-8 database. NULL for anything else.
void Chr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  int64_t n = 0;
  if (!GetInt(argv[0], n) || n < 0 || n > 0xFFFFFFFFLL) return sqlite3_result_null(ctx);
  std::string out;
  if (n < 0x80) {
    out += static_cast<char>(n);
  } else if (n < 0x100) {
    out += static_cast<char>(0xC0 | (n >> 6));
    out += static_cast<char>(0x80 | (n & 0x3F));
  } else {
    for (int shift = 24; shift >= 0; shift -= 8)
      if (n >> shift || !out.empty()) out += static_cast<char>((n >> shift) & 0xFF);
    const unsigned char lead = static_cast<unsigned char>(out[0]);
    const size_t expected = lead >= 0xF0 && lead < 0xF5   ? 4
                            : lead >= 0xE0                ? 3
                            : lead >= 0xC2 && lead < 0xE0 ? 2
                                                          : 0;
    bool valid = expected == out.size();
    for (size_t i = 1; i < out.size() && valid; ++i) valid = IsContinuation(out[i]);
    if (!valid) return sqlite3_result_null(ctx);
  }
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void AddMonthsFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Text d;
  int64_t n = 0;
  if (!GetDateText(argv[0], d) || !GetInt(argv[1], n)) return sqlite3_result_null(ctx);
  ResultText(ctx, DateTimeText(OracleAddMonths(ReadDate(d.view), n)));
}

void LastDayFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Text d;
  if (!GetDateText(argv[0], d)) return sqlite3_result_null(ctx);
  ResultText(ctx, DateTimeText(LastDay(ReadDate(d.view))));
}

int CompareNumbers(const Value& a, const Value& b) {
  if (a.type() == Type::Integer && b.type() == Type::Integer)
    return (a.AsInt() > b.AsInt()) - (a.AsInt() < b.AsInt());
  double x = a.AsDouble(), y = b.AsDouble();
  return (x > y) - (x < y);
}

// GREATEST/LEAST: NULL when any argument is NULL; the first argument decides whether numbers or texts
// are compared.
void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, int want) {
  if (argc == 0) throw Error("ORA-00938: not enough arguments for function");
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (IsNumberType(argv[0])) {
    Value best, v;
    for (int i = 0; i < argc; ++i) {
      if (!GetNumber(argv[i], v)) return sqlite3_result_null(ctx);
      if (i == 0 || CompareNumbers(v, best) * want > 0) best = v;
    }
    ResultNumber(ctx, best);
    return;
  }
  std::string best;
  for (int i = 0; i < argc; ++i) {
    Text t;
    if (!GetText(argv[i], t)) return sqlite3_result_null(ctx);
    int c = t.view.compare(best);
    if (i == 0 || (c > 0 ? 1 : (c < 0 ? -1 : 0)) * want > 0) best.assign(t.view);
  }
  ResultText(ctx, best);
}

void Greatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Extreme(ctx, argc, argv, 1);
}
void Least(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Extreme(ctx, argc, argv, -1);
}

// ---- Decimal arithmetic -------------------------------------------------------------------------------
// The translator writes +, -, *, / and SUM/AVG on numbers that may have fractions as these functions,
// which compute as Oracle's NUMBER does: on the decimals the operands stand for, exactly (division to
// more digits than a double holds), giving the nearest double. Integers on both sides give an integer.

constexpr const char* kOverflow = "ORA-01426: numeric overflow";

// A number operand: an integer, or a double standing for its shortest decimal.
struct Operand {
  bool isInt = false;
  int64_t i = 0;
  double d = 0;
  dec::Dec Decimal() const { return isInt ? dec::OfInt(i) : dec::OfDouble(d); }
  double Approx() const { return isInt ? static_cast<double>(i) : d; }
};

// False for NULL (and for '' and blanks, which TO_NUMBER reads as NULL); a text is read as TO_NUMBER
// reads it. Infinities (which Oracle's NUMBER cannot hold) are refused as an overflow.
inline bool GetOperand(sqlite3_value* v, Operand& o) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      o.isInt = true;
      o.i = sqlite3_value_int64(v);
      return true;
    case SQLITE_FLOAT:
      o.isInt = false;
      o.d = sqlite3_value_double(v);
      break;
    case SQLITE_NULL:
      return false;
    default: {
      Value n;
      if (!GetNumber(v, n)) return false;
      o.isInt = n.type() == Type::Integer;
      if (o.isInt) {
        o.i = n.AsInt();
        return true;
      }
      o.d = n.AsDouble();
      break;
    }
  }
  if (!std::isfinite(o.d)) throw Error(kOverflow);
  return true;
}

void ResultDouble(sqlite3_context* ctx, double v) {
  if (!std::isfinite(v)) throw Error(kOverflow);
  sqlite3_result_double(ctx, v);
}

enum class Op { Add, Sub, Mul };

template <Op op>
void Arith(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Operand a, b;
  if (!GetOperand(argv[0], a) || !GetOperand(argv[1], b)) return sqlite3_result_null(ctx);
  if (a.isInt && b.isInt) {
    int64_t r;
    bool overflow = op == Op::Add   ? __builtin_add_overflow(a.i, b.i, &r)
                    : op == Op::Sub ? __builtin_sub_overflow(a.i, b.i, &r)
                                    : __builtin_mul_overflow(a.i, b.i, &r);
    if (!overflow) return sqlite3_result_int64(ctx, r);
  }
  const dec::Dec x = a.Decimal(), y = b.Decimal();
  dec::Dec r;
  if (op == Op::Mul ? dec::Mul(x, y, r) : dec::Add(x, op == Op::Sub ? dec::Neg(y) : y, r))
    return ResultDouble(ctx, dec::ToDouble(r));
  // Beyond 38 digits (operands some hundred powers of ten apart): the double computation is as close.
  const long double p = a.Approx(), q = b.Approx();
  ResultDouble(ctx, static_cast<double>(op == Op::Add ? p + q : op == Op::Sub ? p - q : p * q));
}

void Divide(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Operand a, b;
  if (!GetOperand(argv[0], a) || !GetOperand(argv[1], b)) return sqlite3_result_null(ctx);
  if (b.isInt ? b.i == 0 : b.d == 0) throw Error("ORA-01476: divisor is equal to zero");
  ResultDouble(ctx, dec::Div(a.Decimal(), b.Decimal()));
}

// SUM and AVG: the exact decimal sum; past 38 digits a compensated double sum. Kept in SQLite's
// aggregate memory, which is only 8-byte aligned: the 128-bit mantissa is held in two halves.
struct SumState {
  uint64_t lo, hi;
  double approx, compensation;
  int64_t count;
  int32_t scale;
  bool inexact;
  bool fraction;  // some operand was not an integer

  dec::Int128 Mantissa() const {
    return static_cast<dec::Int128>((static_cast<unsigned __int128>(hi) << 64) | lo);
  }
  void SetMantissa(dec::Int128 m) {
    lo = static_cast<uint64_t>(m);
    hi = static_cast<uint64_t>(static_cast<unsigned __int128>(m) >> 64);
  }
  void AddApprox(double x) {  // Neumaier
    double t = approx + x;
    compensation += std::fabs(approx) >= std::fabs(x) ? (approx - t) + x : (x - t) + approx;
    approx = t;
  }
};

void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Operand o;
  if (!GetOperand(argv[0], o)) return;
  auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));  // zeroed
  if (st == nullptr) return sqlite3_result_error_nomem(ctx);
  ++st->count;
  st->fraction |= !o.isInt;
  if (!st->inexact) {
    const dec::Dec sum{st->Mantissa(), st->scale};
    dec::Dec r;
    if (dec::Add(sum, o.Decimal(), r)) {
      st->SetMantissa(r.m);
      st->scale = r.scale;
      return;
    }
    st->inexact = true;
    st->approx = dec::ToDouble(sum);
  }
  st->AddApprox(o.Approx());
}

void SumFinal(sqlite3_context* ctx) {
  auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
  if (st == nullptr || st->count == 0) return sqlite3_result_null(ctx);
  if (st->inexact) return ResultDouble(ctx, st->approx + st->compensation);
  const dec::Int128 m = st->Mantissa();
  if (!st->fraction && st->scale == 0 && m >= INT64_MIN && m <= INT64_MAX)
    return sqlite3_result_int64(ctx, static_cast<int64_t>(m));
  ResultDouble(ctx, dec::ToDouble(dec::Dec{m, st->scale}));
}

void AvgFinal(sqlite3_context* ctx) {
  auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
  if (st == nullptr || st->count == 0) return sqlite3_result_null(ctx);
  if (st->inexact) return ResultDouble(ctx, (st->approx + st->compensation) / static_cast<double>(st->count));
  ResultDouble(ctx, dec::Div(dec::Dec{st->Mantissa(), st->scale}, dec::OfInt(st->count)));
}

using Final = void (*)(sqlite3_context*);

template <Final F>
void GuardedFinal(sqlite3_context* ctx) {
  try {
    F(ctx);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

struct Definition {
  const char* name;
  int args;
  Function function;
  bool deterministic;
};

// ora_to_date reads two-digit years and missing year or month from today's date, so it is not
// deterministic; everything else is.
const Definition kFunctions[] = {
    {"ora_concat", 2, Guarded<Concat>, true},
    {"ora_concat", -1, Guarded<Concat>, true},
    {"ora_to_char", 1, Guarded<ToChar>, true},
    {"ora_to_char", 2, Guarded<ToChar>, true},
    {"ora_to_date", 1, Guarded<ToDate>, false},
    {"ora_to_date", 2, Guarded<ToDate>, false},
    {"ora_to_number", 1, Guarded<ToNumberFn>, true},
    {"ora_to_number", 2, Guarded<ToNumberFn>, true},
    {"ora_substr", 2, Guarded<Substr>, true},
    {"ora_substr", 3, Guarded<Substr>, true},
    {"ora_ltrim", 1, Guarded<Ltrim>, true},
    {"ora_ltrim", 2, Guarded<Ltrim>, true},
    {"ora_rtrim", 1, Guarded<Rtrim>, true},
    {"ora_rtrim", 2, Guarded<Rtrim>, true},
    {"ora_trim", 1, Guarded<TrimBoth>, true},
    {"ora_trim", 2, Guarded<TrimBoth>, true},
    {"ora_length", 1, Guarded<Length>, true},
    {"ora_instr", 2, Guarded<Instr>, true},
    {"ora_instr", 3, Guarded<Instr>, true},
    {"ora_instr", 4, Guarded<Instr>, true},
    {"ora_sign", 1, Guarded<Sign>, true},
    {"ora_round", 1, Guarded<Round>, true},
    {"ora_round", 2, Guarded<Round>, true},
    {"ora_trunc", 1, Guarded<Trunc>, true},
    {"ora_trunc", 2, Guarded<Trunc>, true},
    {"ora_mod", 2, Guarded<Mod>, true},
    {"ora_replace", 2, Guarded<Replace>, true},
    {"ora_replace", 3, Guarded<Replace>, true},
    {"ora_lpad", 2, Guarded<Lpad>, true},
    {"ora_lpad", 3, Guarded<Lpad>, true},
    {"ora_rpad", 2, Guarded<Rpad>, true},
    {"ora_rpad", 3, Guarded<Rpad>, true},
    {"ora_chr", 1, Guarded<Chr>, true},
    {"ora_add_months", 2, Guarded<AddMonthsFn>, true},
    {"ora_last_day", 1, Guarded<LastDayFn>, true},
    {"ora_greatest", -1, Guarded<Greatest>, true},
    {"ora_least", -1, Guarded<Least>, true},
    {"ora_add", 2, Guarded<Arith<Op::Add>>, true},
    {"ora_sub", 2, Guarded<Arith<Op::Sub>>, true},
    {"ora_mul", 2, Guarded<Arith<Op::Mul>>, true},
    {"ora_div", 2, Guarded<Divide>, true},
};

struct Aggregate {
  const char* name;
  Function step;
  Final final;
};

const Aggregate kAggregates[] = {
    {"ora_sum", Guarded<SumStep>, GuardedFinal<SumFinal>},
    {"ora_avg", Guarded<SumStep>, GuardedFinal<AvgFinal>},
};

}  // namespace

void RegisterOracleFunctions(sqlite3* db) {
  for (const Definition& f : kFunctions) {
    int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    int rc =
        sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
      throw Error(std::string("cannot register SQL function ") + f.name + ": " + sqlite3_errmsg(db));
  }
  for (const Aggregate& a : kAggregates) {
    int rc = sqlite3_create_function_v2(db, a.name, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC,
                                        nullptr, nullptr, a.step, a.final, nullptr);
    if (rc != SQLITE_OK)
      throw Error(std::string("cannot register SQL function ") + a.name + ": " + sqlite3_errmsg(db));
  }
}

}  // namespace sql
