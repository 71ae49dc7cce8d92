#include "sql/SqlEmit.h"

#include <string>
#include <vector>

#include "sql/Error.h"

namespace sql::emit {
namespace {

using namespace std::string_view_literals;

using namespace ast;
using lex::T;

// Static types, from the schema's naming convention (str text, dtm date, dbl double, lng/int/byt/bln
// integer), literals and functions. Int is a number known to be an integer, Num one that may be either.
enum class Ty : uint8_t { Unknown, Null, Int, Num, Real, Text, Date };
inline bool IsNum(Ty t) {
  return t == Ty::Int || t == Ty::Num || t == Ty::Real;
}
// The type of a value that is one of several results (CASE, DECODE, NVL, GREATEST): the first known
// one, but an integer only when every result is one (a fraction in another branch must not reach
// integer arithmetic).
inline Ty Results(Ty acc, Ty t) {
  if (acc == Ty::Null) return t;
  if (t == Ty::Null || acc != Ty::Int || t == Ty::Int) return acc;
  return t == Ty::Real ? Ty::Real : Ty::Num;
}
// The type of a + b, a - b, a * b on numbers.
inline Ty ArithType(Ty a, Ty b) {
  if (a == Ty::Int && b == Ty::Int) return Ty::Int;
  return (a == Ty::Real || b == Ty::Real) ? Ty::Real : Ty::Num;
}

inline char Low(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

Ty ColumnType(std::string_view n) {
  if (n.size() < 4) return Ty::Unknown;
  char a = Low(n[0]), b = Low(n[1]), c = Low(n[2]);
  switch (a) {
    case 's':
      return (b == 't' && c == 'r') ? Ty::Text : Ty::Unknown;
    case 'd':
      if (b == 'b' && c == 'l') return Ty::Real;
      if (b == 't' && c == 'm') return Ty::Date;
      return Ty::Unknown;
    case 'l':
      return (b == 'n' && c == 'g') ? Ty::Int : Ty::Unknown;
    case 'i':
      return (b == 'n' && c == 't') ? Ty::Int : Ty::Unknown;
    case 'b':
      if (b == 'y' && c == 't') return Ty::Int;
      if (b == 'l' && c == 'n') return Ty::Int;
      return Ty::Unknown;
    default:
      return Ty::Unknown;
  }
}

// Output precedence levels; a child is parenthesized when its level is below what its place needs.
enum Prec : int { pOr = 1, pAnd = 2, pNot = 3, pCmp = 4, pAdd = 5, pMul = 6, pUnary = 7, pPrimary = 8 };

const char* FuncName(uint8_t fn) {
  switch (fn) {
    case lex::fToChar:
      return "ora_to_char(";
    case lex::fToDate:
      return "ora_to_date(";
    case lex::fToNumber:
      return "ora_to_number(";
    case lex::fSubstr:
      return "ora_substr(";
    case lex::fLtrim:
      return "ora_ltrim(";
    case lex::fRtrim:
      return "ora_rtrim(";
    case lex::fTrim:
      return "ora_trim(";
    case lex::fLength:
      return "ora_length(";
    case lex::fInstr:
      return "ora_instr(";
    case lex::fSign:
      return "ora_sign(";
    case lex::fRound:
      return "ora_round(";
    case lex::fTrunc:
      return "ora_trunc(";
    case lex::fMod:
      return "ora_mod(";
    case lex::fReplace:
      return "ora_replace(";
    case lex::fLpad:
      return "ora_lpad(";
    case lex::fRpad:
      return "ora_rpad(";
    case lex::fChr:
      return "ora_chr(";
    case lex::fAddMonths:
      return "ora_add_months(";
    case lex::fLastDay:
      return "ora_last_day(";
    case lex::fGreatest:
      return "ora_greatest(";
    case lex::fLeast:
      return "ora_least(";
    case lex::fConcat:
      return "ora_concat(";
    case lex::fUpper:
      return "upper(";
    case lex::fLower:
      return "lower(";
    case lex::fAbs:
      return "abs(";
    case lex::fCount:
      return "count(";
    case lex::fSum:
      return "sum(";
    case lex::fMin:
      return "min(";
    case lex::fMax:
      return "max(";
    case lex::fAvg:
      return "avg(";
    case lex::fCoalesce:
      return "coalesce(";
    default:
      return nullptr;
  }
}

class Emitter {
 public:
  Emitter(std::string_view sql, parse::Context& cx, Dialect d, Translation& out)
      : s_(sql), tk_(cx.tokens.data()), a_(cx.arena), sc_(cx.scratch), d_(d), out_(out), o_(out.text) {}

  void Statement(const ast::Statement& st, int literals) {
    o_.reserve(s_.size() + s_.size() / 2 + 64);
    out_.slots.reserve(literals);
    switch (st.kind) {
      case ast::Statement::Select:
        out_.kind = StatementKind::Select;
        Query(st.query, true);
        UpdatableTable(st.query);
        break;
      case ast::Statement::Insert:
        out_.kind = StatementKind::Insert;
        o_ += "INSERT INTO "sv;
        EmitName(st.table);
        if (!st.columns.empty()) {
          o_ += " ("sv;
          for (uint32_t i = 0; i < st.columns.size(); ++i) {
            if (i) o_ += ", "sv;
            EmitName(st.columns[i]);
          }
          o_ += ')';
        }
        if (st.query) {
          o_ += ' ';
          Query(st.query, false);
        } else {
          o_ += " VALUES ("sv;
          List(st.values);
          o_ += ')';
        }
        break;
      case ast::Statement::Update:
        out_.kind = StatementKind::Update;
        o_ += "UPDATE "sv;
        EmitName(st.table);
        if (!st.alias.empty()) {
          o_ += " AS "sv;
          EmitName(st.alias);
        }
        o_ += " SET "sv;
        for (uint32_t i = 0; i < st.sets.size(); ++i) {
          const SetItem* si = st.sets[i];
          // SQLite takes no qualifier on an assigned column; the qualifier must name the target.
          if (!si->qual.empty() && !SameName(si->qual, st.table) &&
              !(!st.alias.empty() && SameName(si->qual, st.alias))) {
            parse::Fail(s_, si->qual.pos, "the SET column must belong to the updated table");
          }
          if (i) o_ += ", "sv;
          EmitName(si->col);
          o_ += " = "sv;
          Ex(si->e, pAnd);
        }
        if (st.where) {
          o_ += " WHERE "sv;
          Ex(st.where, 0);
        }
        break;
      case ast::Statement::Delete:
        out_.kind = StatementKind::Delete;
        o_ += "DELETE FROM "sv;
        EmitName(st.table);
        if (!st.alias.empty()) {
          o_ += " AS "sv;
          EmitName(st.alias);
        }
        if (st.where) {
          o_ += " WHERE "sv;
          Ex(st.where, 0);
        }
        break;
    }
  }

 private:
  std::string_view s_;
  const lex::Token* tk_;
  Arena& a_;
  std::vector<void*>& sc_;
  Dialect d_;
  Translation& out_;
  std::string& o_;
  bool allowOuter_ = false;  // emitting a condition whose (+) has been dealt with
  bool inlineLits_ = false;  // emitting a select item whose text names its column
  int derivedNo_ = 0;

  bool Pg() const { return d_ == Dialect::PostgreSQL; }

  // ---- names and literals ----

  void EmitName(const Name& n) {
    if (n.quoted) {
      o_ += '"';
      o_ += n.text;
      o_ += '"';
      return;
    }
    if (n.flags & (lex::kNonAscii | lex::kOddChars)) {
      o_ += '"';
      o_ += n.text;
      o_ += '"';
      return;
    }
    if (n.flags & lex::kSqliteWord) {
      o_ += '"';
      if (Pg()) {
        for (char c : n.text) o_ += Low(c);
      } else {
        o_ += n.text;
      }
      o_ += '"';
      return;
    }
    o_ += n.text;
  }

  void Param(int lit) {
    out_.slots.push_back(lit);
    if (Pg()) {
      o_ += '$';
      o_ += std::to_string(out_.slots.size());
    } else {
      o_ += '?';
    }
  }

  void Literal(const LiteralExpr* e) {
    if (e->type == T::Empty) {
      o_ += "NULL"sv;
      return;
    }
    if (!inlineLits_) {
      Param(e->lit);
      return;
    }
    Inline(e);
  }

  // Writes the literal into the text and records it, so that a cached translation serves only
  // statements with the same value there.
  void Inline(const LiteralExpr* e) {
    lex::Token tok;
    tok.t = e->type;
    tok.pos = e->pos;
    tok.len = e->len;
    Value v = lex::LiteralValue(s_, tok);
    if (v.type() == Type::Integer)
      o_ += std::to_string(v.AsInt());
    else
      o_ += s_.substr(e->pos, e->len);
    out_.inlined.emplace_back(e->lit, std::move(v));
  }

  // ---- types ----

  Ty TypeOf(const Expr* e) {
    switch (e->k) {
      case EK::Column:
        return ColumnType(static_cast<const ColumnExpr*>(e)->col.text);
      case EK::Literal: {
        auto l = static_cast<const LiteralExpr*>(e);
        if (l->type == T::Number) return l->integral ? Ty::Int : Ty::Real;
        return l->type == T::Text ? Ty::Text : Ty::Null;
      }
      case EK::Null:
        return Ty::Null;
      case EK::Sysdate:
        return Ty::Date;
      case EK::Unary: {
        auto u = static_cast<const UnaryExpr*>(e);
        if (u->op == kNot) return Ty::Unknown;
        Ty t = TypeOf(u->a);
        return (t == Ty::Int || t == Ty::Real) ? t : Ty::Num;
      }
      case EK::Binary: {
        auto b = static_cast<const BinaryExpr*>(e);
        switch (b->op) {
          case kConcat:
            return Ty::Text;
          case kAdd:
          case kSub: {
            Ty x = TypeOf(b->a), y = TypeOf(b->b);
            if (x == Ty::Date && y == Ty::Date) return b->op == kSub ? Ty::Real : Ty::Unknown;
            if (x == Ty::Date || (y == Ty::Date && b->op == kAdd)) return Ty::Date;
            return ArithType(x, y);
          }
          case kMul:
            return ArithType(TypeOf(b->a), TypeOf(b->b));
          case kDiv:
            return Ty::Real;
          default:
            return Ty::Unknown;
        }
      }
      case EK::Subquery: {
        const Select* q = static_cast<const SubqueryExpr*>(e)->q;
        return (q->items.size() && q->items[0]->e) ? TypeOf(q->items[0]->e) : Ty::Unknown;
      }
      case EK::Case: {
        auto c = static_cast<const CaseExpr*>(e);
        Ty t = Ty::Null;
        for (uint32_t i = 1; i < c->whens.size(); i += 2) t = Results(t, TypeOf(c->whens[i]));
        return c->els ? Results(t, TypeOf(c->els)) : t;
      }
      case EK::Func:
        return FuncType(static_cast<const FuncExpr*>(e));
      default:
        return Ty::Unknown;
    }
  }

  Ty FuncType(const FuncExpr* f) {
    switch (f->fn) {
      case lex::fToChar:
      case lex::fSubstr:
      case lex::fLtrim:
      case lex::fRtrim:
      case lex::fTrim:
      case lex::fReplace:
      case lex::fLpad:
      case lex::fRpad:
      case lex::fChr:
      case lex::fUpper:
      case lex::fLower:
      case lex::fConcat:
        return Ty::Text;
      case lex::fToDate:
      case lex::fAddMonths:
      case lex::fLastDay:
        return Ty::Date;
      case lex::fLength:
      case lex::fInstr:
      case lex::fSign:
      case lex::fCount:
        return Ty::Int;
      case lex::fToNumber:
      case lex::fMod:
        return Ty::Num;
      case lex::fAbs:
      case lex::fSum: {
        Ty t = TypeOf(f->args[0]);
        return (t == Ty::Int || t == Ty::Real) ? t : Ty::Num;
      }
      case lex::fAvg:
        return Ty::Real;
      case lex::fRound:
      case lex::fTrunc: {
        Ty t = TypeOf(f->args[0]);
        return (t == Ty::Date || t == Ty::Int) ? t : Ty::Num;
      }
      case lex::fMin:
      case lex::fMax:
        return TypeOf(f->args[0]);
      case lex::fGreatest:
      case lex::fLeast: {
        Ty t = Ty::Null;
        for (const Expr* a : f->args) t = Results(t, TypeOf(a));
        return t;
      }
      case lex::fNvl:
      case lex::fCoalesce: {
        Ty t = Ty::Null;
        bool unknown = false;
        for (const Expr* a : f->args) {
          Ty x = TypeOf(a);
          if (x == Ty::Unknown)
            unknown = true;
          else
            t = Results(t, x);
        }
        if (t == Ty::Null) return Ty::Unknown;
        return (t == Ty::Int && unknown) ? Ty::Num : t;
      }
      case lex::fNvl2:
        return Results(TypeOf(f->args[1]), TypeOf(f->args[2]));
      case lex::fDecode: {
        Ty t = TypeOf(f->args[2]);
        if (t == Ty::Null) return Ty::Text;
        for (uint32_t i = 4; i < f->args.size(); i += 2) t = Results(t, TypeOf(f->args[i]));
        if (f->args.size() % 2 == 0) t = Results(t, TypeOf(f->args[f->args.size() - 1]));
        return t;
      }
      default:
        return Ty::Unknown;
    }
  }

  // ---- expressions ----

  int Level(const Expr* e) {
    switch (e->k) {
      case EK::Binary:
        switch (static_cast<const BinaryExpr*>(e)->op) {
          case kOr:
            return pOr;
          case kAnd:
            return pAnd;
          case kEq:
          case kNe:
          case kLt:
          case kGt:
          case kLe:
          case kGe:
            return pCmp;
          case kConcat:
            return pPrimary;
          case kAdd:
          case kSub:
            return DecimalOp(static_cast<const BinaryExpr*>(e)) ? pPrimary : pAdd;  // a function call
          case kMul:
          case kDiv:
            return DecimalOp(static_cast<const BinaryExpr*>(e)) ? pPrimary : pMul;
        }
        return pPrimary;
      case EK::Unary:
        return static_cast<const UnaryExpr*>(e)->op == kNot ? pNot : pUnary;
      case EK::IsNull:
      case EK::Between:
      case EK::Like:
      case EK::InList:
      case EK::InSelect:
        return pCmp;
      default:
        return pPrimary;
    }
  }

  // Emits e where an expression of at least level `need` may stand unparenthesized.
  void Ex(const Expr* e, int need) {
    bool paren = Level(e) < need;
    if (paren) o_ += '(';
    Raw(e);
    if (paren) o_ += ')';
  }

  // A number operand: a text is converted as Oracle converts it.
  void Num(const Expr* e, int need) {
    if (TypeOf(e) == Ty::Text) {
      o_ += "ora_to_number("sv;
      Ex(e, 0);
      o_ += ')';
    } else {
      Ex(e, need);
    }
  }

  // Operand of a comparison with an operand of type other.
  void CmpOperand(const Expr* e, Ty self, Ty other) {
    if (self == Ty::Text && IsNum(other)) {
      o_ += "ora_to_number("sv;
      Ex(e, 0);
      o_ += ')';
    } else {
      Ex(e, pAdd);
    }
  }

  void List(const Span<Expr*>& l) {
    for (uint32_t i = 0; i < l.size(); ++i) {
      if (i) o_ += ", "sv;
      Ex(l[i], 0);
    }
  }

  void Raw(const Expr* e) {
    switch (e->k) {
      case EK::Column: {
        auto c = static_cast<const ColumnExpr*>(e);
        if (c->outer && !allowOuter_) {
          parse::Fail(s_, c->outerPos,
                      "the outer-join operator (+) is allowed only in WHERE conditions joining tables");
        }
        if (!c->qual.empty()) {
          EmitName(c->qual);
          o_ += '.';
        }
        EmitName(c->col);
        return;
      }
      case EK::Literal:
        Literal(static_cast<const LiteralExpr*>(e));
        return;
      case EK::Null:
        o_ += "NULL"sv;
        return;
      case EK::Sysdate:
        o_ += Pg() ? "LOCALTIMESTAMP(0)" : "datetime('now','localtime')";
        return;
      case EK::Unary: {
        auto u = static_cast<const UnaryExpr*>(e);
        if (u->op == kNot) {
          o_ += "NOT ("sv;
          Ex(u->a, 0);
          o_ += ')';
        } else {
          if (u->op == kNeg) o_ += '-';
          Num(u->a, pPrimary);
        }
        return;
      }
      case EK::Binary:
        Binary(static_cast<const BinaryExpr*>(e));
        return;
      case EK::IsNull: {
        auto n = static_cast<const IsNullExpr*>(e);
        Ex(n->a, pAdd);
        o_ += n->neg ? " IS NOT NULL" : " IS NULL";
        return;
      }
      case EK::Between: {
        auto b = static_cast<const BetweenExpr*>(e);
        Ty ta = TypeOf(b->a), tl = TypeOf(b->lo), th = TypeOf(b->hi);
        bool wrapA = ta == Ty::Text && (IsNum(tl) || IsNum(th));
        if (wrapA) {
          o_ += "ora_to_number("sv;
          Ex(b->a, 0);
          o_ += ')';
        } else {
          Ex(b->a, pAdd);
        }
        o_ += b->neg ? " NOT BETWEEN " : " BETWEEN ";
        Ty as = wrapA ? Ty::Num : ta;
        CmpOperand(b->lo, tl, as);
        o_ += " AND "sv;
        CmpOperand(b->hi, th, as);
        return;
      }
      case EK::Like: {
        auto l = static_cast<const LikeExpr*>(e);
        Ex(l->a, pAdd);
        o_ += l->neg ? " NOT LIKE " : " LIKE ";
        Ex(l->pat, pAdd);
        if (l->esc) {
          o_ += " ESCAPE "sv;
          Ex(l->esc, pAdd);
        }
        return;
      }
      case EK::InList: {
        auto in = static_cast<const InListExpr*>(e);
        Ty ta = TypeOf(in->a);
        bool wrapA = false;
        if (ta == Ty::Text) {
          for (const Expr* x : in->items) wrapA |= IsNum(TypeOf(x));
        }
        if (wrapA) {
          o_ += "ora_to_number("sv;
          Ex(in->a, 0);
          o_ += ')';
        } else {
          Ex(in->a, pAdd);
        }
        o_ += in->neg ? " NOT IN (" : " IN (";
        Ty as = wrapA ? Ty::Num : ta;
        for (uint32_t i = 0; i < in->items.size(); ++i) {
          if (i) o_ += ", "sv;
          const Expr* x = in->items[i];
          Ty tx = TypeOf(x);
          if (tx == Ty::Text && IsNum(as)) {
            o_ += "ora_to_number("sv;
            Ex(x, 0);
            o_ += ')';
          } else {
            Ex(x, 0);
          }
        }
        o_ += ')';
        return;
      }
      case EK::InSelect: {
        auto in = static_cast<const InSelectExpr*>(e);
        Ty tq = (in->q->items.size() && in->q->items[0]->e) ? TypeOf(in->q->items[0]->e) : Ty::Unknown;
        CmpOperand(in->a, TypeOf(in->a), tq);
        o_ += in->neg ? " NOT IN (" : " IN (";
        Sub(in->q);
        o_ += ')';
        return;
      }
      case EK::Exists:
        o_ += "EXISTS ("sv;
        Sub(static_cast<const ExistsExpr*>(e)->q);
        o_ += ')';
        return;
      case EK::Subquery:
        o_ += '(';
        Sub(static_cast<const SubqueryExpr*>(e)->q);
        o_ += ')';
        return;
      case EK::Func:
        Func(static_cast<const FuncExpr*>(e));
        return;
      case EK::Case:
        Case(static_cast<const CaseExpr*>(e));
        return;
    }
  }

  void Sub(const Select* q) {
    bool saved = allowOuter_;
    allowOuter_ = false;
    Query(q, false);
    allowOuter_ = saved;
  }

  void Binary(const BinaryExpr* b) {
    switch (b->op) {
      case kOr:
        Ex(b->a, pOr);
        o_ += " OR "sv;
        Ex(b->b, pOr);
        return;
      case kAnd:
        Ex(b->a, pAnd);
        o_ += " AND "sv;
        Ex(b->b, pAnd);
        return;
      case kEq:
      case kNe:
      case kLt:
      case kGt:
      case kLe:
      case kGe: {
        static const char* const ops[] = {"", "", " = ", " <> ", " < ", " > ", " <= ", " >= "};
        Ty ta = TypeOf(b->a), tb = TypeOf(b->b);
        CmpOperand(b->a, ta, tb);
        o_ += ops[b->op];
        CmpOperand(b->b, tb, ta);
        return;
      }
      case kConcat:
        o_ += "ora_concat("sv;
        Ex(b->a, 0);
        o_ += ", "sv;
        Ex(b->b, 0);
        o_ += ')';
        return;
      case kAdd:
      case kSub: {
        Ty ta = TypeOf(b->a), tb = TypeOf(b->b);
        const char* op = b->op == kAdd ? " + " : " - ";
        if (ta == Ty::Date && tb == Ty::Date && b->op == kSub) {
          if (Pg()) {
            o_ += "(EXTRACT(EPOCH FROM (CAST("sv;
            Ex(b->a, 0);
            o_ += " AS timestamp) - CAST("sv;
            Ex(b->b, 0);
            o_ += " AS timestamp))) / 86400)"sv;
          } else {
            o_ += "(julianday("sv;
            Ex(b->a, 0);
            o_ += ") - julianday("sv;
            Ex(b->b, 0);
            o_ += "))"sv;
          }
          return;
        }
        const Expr* date = nullptr;
        const Expr* days = nullptr;
        if (ta == Ty::Date)
          date = b->a, days = b->b;
        else if (tb == Ty::Date && b->op == kAdd)
          date = b->b, days = b->a;
        if (date) {
          if (Pg()) {
            o_ += "(CAST("sv;
            Ex(date, 0);
            o_ += " AS timestamp)"sv;
            o_ += op;
            Num(days, pMul);
            o_ += " * INTERVAL '1 day')"sv;
          } else {
            o_ += "datetime(julianday("sv;
            Ex(date, 0);
            o_ += ')';
            o_ += op;
            Num(days, pMul);
            o_ += ')';
          }
          return;
        }
        if (DecimalCall(b, b->op == kAdd ? "ora_add("sv : "ora_sub("sv)) return;
        Num(b->a, pAdd);
        o_ += op;
        Num(b->b, pMul);
        return;
      }
      case kMul:
        if (DecimalCall(b, "ora_mul("sv)) return;
        Num(b->a, pMul);
        o_ += " * "sv;
        Num(b->b, pUnary);
        return;
      case kDiv: {
        // Oracle divides exactly: 7/2 is 3.5, and refuses to divide by zero.
        if (DecimalCall(b, "ora_div("sv)) return;
        if (TypeOf(b->a) == Ty::Real || TypeOf(b->b) == Ty::Real) {
          Num(b->a, pMul);
        } else {
          o_ += "CAST("sv;
          Num(b->a, 0);
          o_ += Pg() ? " AS numeric)" : " AS REAL)";
        }
        o_ += " / "sv;
        Num(b->b, pUnary);
        return;
      }
    }
  }

  // Arithmetic as Oracle's decimal NUMBER does it. SQLite computes in binary doubles (0.1 + 0.2 gives
  // 0.30000000000000004), so unless both operands are known integers the operation becomes a registered
  // function that computes in decimal (and converts a text operand as TO_NUMBER does). PostgreSQL's
  // numeric computes in decimal itself.
  bool DecimalOp(const BinaryExpr* b) {
    if (Pg() || b->op < kAdd) return false;
    if (b->op == kDiv) return true;
    Ty ta = TypeOf(b->a), tb = TypeOf(b->b);
    if (ta == Ty::Int && tb == Ty::Int) return false;
    return b->op == kMul || !(ta == Ty::Date || (tb == Ty::Date && b->op == kAdd));  // not date arithmetic
  }
  bool DecimalCall(const BinaryExpr* b, std::string_view fn) {
    if (!DecimalOp(b)) return false;
    o_ += fn;
    Ex(b->a, 0);
    o_ += ", "sv;
    Ex(b->b, 0);
    o_ += ')';
    return true;
  }

  // x IS y with NULL matching NULL (DECODE's comparison).
  void NullSafeEq(const Expr* x, bool wrapX, const Expr* y) {
    if (wrapX) {
      o_ += "ora_to_number("sv;
      Ex(x, 0);
      o_ += ')';
    } else {
      Ex(x, pAdd);
    }
    if (y->k == EK::Null || (y->k == EK::Literal && static_cast<const LiteralExpr*>(y)->type == T::Empty)) {
      o_ += " IS NULL"sv;
      return;
    }
    o_ += Pg() ? " IS NOT DISTINCT FROM " : " IS ";
    Ex(y, pAdd);
  }

  void Decode(const FuncExpr* f) {
    const Expr* x = f->args[0];
    // Oracle compares in the type of the first search value.
    Ty tx = TypeOf(x), ts = TypeOf(f->args[1]);
    bool wrapX = tx == Ty::Text && IsNum(ts);
    bool toText = IsNum(tx) && ts == Ty::Text;
    uint32_t n = f->args.size();
    bool simple = true;  // every search value a non-empty literal: CASE x WHEN ... (x written once)
    for (uint32_t i = 1; i + 1 < n; i += 2) {
      const Expr* s = f->args[i];
      simple &= s->k == EK::Literal && static_cast<const LiteralExpr*>(s)->type != T::Empty;
    }
    o_ += "CASE"sv;
    if (simple) {
      o_ += ' ';
      if (wrapX || toText) {
        o_ += wrapX ? "ora_to_number(" : "ora_to_char(";
        Ex(x, 0);
        o_ += ')';
      } else {
        Ex(x, pAdd);
      }
    }
    for (uint32_t i = 1; i + 1 < n; i += 2) {
      o_ += " WHEN "sv;
      if (simple) {
        Ex(f->args[i], pAdd);
      } else if (toText) {
        o_ += "ora_to_char("sv;
        Ex(x, 0);
        o_ += ')';
        o_ += Pg() ? " IS NOT DISTINCT FROM " : " IS ";
        Ex(f->args[i], pAdd);
      } else {
        NullSafeEq(x, wrapX, f->args[i]);
      }
      o_ += " THEN "sv;
      Ex(f->args[i + 1], 0);
    }
    if (n % 2 == 0) {
      o_ += " ELSE "sv;
      Ex(f->args[n - 1], 0);
    }
    o_ += " END"sv;
  }

  void Func(const FuncExpr* f) {
    switch (f->fn) {
      case lex::fDecode:
        Decode(f);
        return;
      case lex::fNvl:
        o_ += "coalesce("sv;
        List(f->args);
        o_ += ')';
        return;
      case lex::fCoalesce:
        if (f->args.size() == 1) {
          Ex(f->args[0], pPrimary);
          return;
        }
        break;
      case lex::fNvl2:
        o_ += "CASE WHEN "sv;
        Ex(f->args[0], pAdd);
        o_ += " IS NOT NULL THEN "sv;
        Ex(f->args[1], 0);
        o_ += " ELSE "sv;
        Ex(f->args[2], 0);
        o_ += " END"sv;
        return;
      case lex::fCount:
        if (f->star) {
          o_ += "count(*)"sv;
          return;
        }
        break;
      case lex::fSum:
      case lex::fAvg:
        // Sums of numbers that may have fractions are decimal, as the arithmetic is (DecimalCall).
        if (!Pg() && TypeOf(f->args[0]) != Ty::Int) {
          o_ += f->fn == lex::fSum ? "ora_sum("sv : "ora_avg("sv;
          if (f->distinct) o_ += "DISTINCT "sv;
          Ex(f->args[0], 0);
          o_ += ')';
          return;
        }
        [[fallthrough]];
      case lex::fAbs:
        // Oracle takes a text here as a number.
        o_ += FuncName(f->fn);
        if (f->distinct) o_ += "DISTINCT "sv;
        Num(f->args[0], 0);
        o_ += ')';
        return;
      default:
        break;
    }
    o_ += FuncName(f->fn);
    if (f->distinct) o_ += "DISTINCT "sv;
    List(f->args);
    o_ += ')';
  }

  void Case(const CaseExpr* c) {
    o_ += "CASE"sv;
    bool wrapOperand = false;
    Ty to = Ty::Unknown;
    if (c->operand) {
      to = TypeOf(c->operand);
      if (to == Ty::Text) {
        for (uint32_t i = 0; i < c->whens.size(); i += 2) wrapOperand |= IsNum(TypeOf(c->whens[i]));
      }
      o_ += ' ';
      if (wrapOperand) {
        o_ += "ora_to_number("sv;
        Ex(c->operand, 0);
        o_ += ')';
        to = Ty::Num;
      } else {
        Ex(c->operand, pAdd);
      }
    }
    for (uint32_t i = 0; i < c->whens.size(); i += 2) {
      o_ += " WHEN "sv;
      if (c->operand)
        CmpOperand(c->whens[i], TypeOf(c->whens[i]), to);
      else
        Ex(c->whens[i], 0);
      o_ += " THEN "sv;
      Ex(c->whens[i + 1], 0);
    }
    if (c->els) {
      o_ += " ELSE "sv;
      Ex(c->els, 0);
    }
    o_ += " END"sv;
  }

  // ---- queries ----

  void Query(const Select* head, bool top) {
    for (const Select* m = head; m; m = m->next) {
      Core(m, top && m == head);
      switch (m->op) {
        case SetOp::Union:
          o_ += " UNION "sv;
          break;
        case SetOp::UnionAll:
          o_ += " UNION ALL "sv;
          break;
        case SetOp::Minus:
          o_ += " EXCEPT "sv;
          break;
        case SetOp::Intersect:
          o_ += " INTERSECT "sv;
          break;
        case SetOp::None:
          break;
      }
    }
    if (!head->orderBy.empty()) {
      o_ += " ORDER BY "sv;
      for (uint32_t i = 0; i < head->orderBy.size(); ++i) {
        const OrderItem* oi = head->orderBy[i];
        if (i) o_ += ", "sv;
        if (oi->e->k == EK::Literal && static_cast<const LiteralExpr*>(oi->e)->type == T::Number) {
          Inline(static_cast<const LiteralExpr*>(oi->e));  // a column position
        } else {
          Ex(oi->e, 0);
        }
        if (oi->desc) o_ += " DESC"sv;
        // Oracle sorts NULLs as the largest value.
        if (oi->nulls == 1)
          o_ += " NULLS FIRST"sv;
        else if (oi->nulls == 2)
          o_ += " NULLS LAST"sv;
        else if (!Pg())
          o_ += oi->desc ? " NULLS FIRST" : " NULLS LAST";
      }
    }
  }

  static bool IsDual(const FromItem* f) {
    return f->kind == FromItem::Table && !f->table.quoted && lex::EqualsUpper(f->table.text, "DUAL");
  }

  void Core(const Select* q, bool nameItems) {
    o_ += q->distinct ? "SELECT DISTINCT " : "SELECT ";
    for (uint32_t i = 0; i < q->items.size(); ++i) {
      if (i) o_ += ", "sv;
      Item(q->items[i], nameItems);
    }
    if (nameItems) out_.itemsEnd = o_.size();
    From(q);
    if (!q->groupBy.empty()) {
      o_ += " GROUP BY "sv;
      List(q->groupBy);
    }
    if (q->having) {
      o_ += " HAVING "sv;
      Ex(q->having, 0);
    }
  }

  void Item(const SelectItem* it, bool nameItems) {
    if (!it->e) {
      if (!it->starQual.empty()) {
        EmitName(it->starQual);
        o_ += ".*"sv;
      } else {
        o_ += '*';
      }
      return;
    }
    bool named = nameItems && it->alias.empty() && it->e->k != EK::Column;
    bool saved = inlineLits_;
    inlineLits_ |= named;
    Ex(it->e, 0);
    inlineLits_ = saved;
    if (!it->alias.empty()) {
      o_ += " AS "sv;
      EmitName(it->alias);
    } else if (named) {
      // The column is named after the item's text, as Oracle names it.
      o_ += " AS \""sv;
      for (uint32_t k = it->tokBegin; k < it->tokEnd; ++k) {
        const lex::Token& t = tk_[k];
        if (k > it->tokBegin && Wordish(t.t) && Wordish(tk_[k - 1].t)) o_ += ' ';
        for (char c : s_.substr(t.pos, t.len)) {
          if (c == '"') o_ += '"';
          o_ += c;
        }
      }
      o_ += '"';
    }
  }
  static bool Wordish(T t) {
    return t == T::Ident || t == T::QIdent || t == T::Number || t == T::Text || t == T::Empty;
  }

  void FromItemOut(const FromItem* f) {
    switch (f->kind) {
      case FromItem::Table:
        EmitName(f->table);
        break;
      case FromItem::Derived: {
        o_ += '(';
        Sub(f->sub);
        o_ += ')';
        if (f->alias.empty() && Pg()) {
          o_ += " AS sub"sv;
          o_ += std::to_string(++derivedNo_);
        }
        break;
      }
      case FromItem::Join: {
        FromItemOut(f->left);
        if (f->natural) o_ += " NATURAL"sv;
        switch (f->jt) {
          case JoinType::Inner:
            o_ += " JOIN "sv;
            break;
          case JoinType::Left:
            o_ += " LEFT JOIN "sv;
            break;
          case JoinType::Right:
            o_ += " RIGHT JOIN "sv;
            break;
          case JoinType::Full:
            o_ += " FULL JOIN "sv;
            break;
          case JoinType::Cross:
            o_ += " CROSS JOIN "sv;
            break;
        }
        FromItemOut(f->right);
        if (f->on) {
          o_ += " ON "sv;
          bool saved = allowOuter_;
          allowOuter_ = false;
          Ex(f->on, 0);
          allowOuter_ = saved;
        } else if (!f->usingCols.empty()) {
          o_ += " USING ("sv;
          for (uint32_t i = 0; i < f->usingCols.size(); ++i) {
            if (i) o_ += ", "sv;
            EmitName(f->usingCols[i]);
          }
          o_ += ')';
        }
        return;
      }
    }
    if (!f->alias.empty()) {
      o_ += ' ';
      EmitName(f->alias);
    }
  }

  // ---- FROM and WHERE, with (+) outer joins turned into LEFT JOINs ----

  // Finds a (+) in e outside subqueries.
  static const ColumnExpr* FindOuter(const Expr* e) {
    switch (e->k) {
      case EK::Column: {
        auto c = static_cast<const ColumnExpr*>(e);
        return c->outer ? c : nullptr;
      }
      case EK::Unary:
        return FindOuter(static_cast<const UnaryExpr*>(e)->a);
      case EK::Binary: {
        auto b = static_cast<const BinaryExpr*>(e);
        if (auto c = FindOuter(b->a)) return c;
        return FindOuter(b->b);
      }
      case EK::IsNull:
        return FindOuter(static_cast<const IsNullExpr*>(e)->a);
      case EK::Between: {
        auto b = static_cast<const BetweenExpr*>(e);
        if (auto c = FindOuter(b->a)) return c;
        if (auto c = FindOuter(b->lo)) return c;
        return FindOuter(b->hi);
      }
      case EK::Like: {
        auto l = static_cast<const LikeExpr*>(e);
        if (auto c = FindOuter(l->a)) return c;
        if (auto c = FindOuter(l->pat)) return c;
        return l->esc ? FindOuter(l->esc) : nullptr;
      }
      case EK::InList: {
        auto in = static_cast<const InListExpr*>(e);
        if (auto c = FindOuter(in->a)) return c;
        for (const Expr* x : in->items) {
          if (auto c = FindOuter(x)) return c;
        }
        return nullptr;
      }
      case EK::InSelect:
        return FindOuter(static_cast<const InSelectExpr*>(e)->a);
      case EK::Func:
        for (const Expr* x : static_cast<const FuncExpr*>(e)->args) {
          if (auto c = FindOuter(x)) return c;
        }
        return nullptr;
      case EK::Case: {
        auto k = static_cast<const CaseExpr*>(e);
        if (k->operand) {
          if (auto c = FindOuter(k->operand)) return c;
        }
        for (const Expr* x : k->whens) {
          if (auto c = FindOuter(x)) return c;
        }
        return k->els ? FindOuter(k->els) : nullptr;
      }
      default:
        return nullptr;
    }
  }

  // The FROM item a qualifier names: by alias, else by the name of an unaliased table.
  static int Resolve(const Select* q, const Name& qual) {
    for (uint32_t i = 0; i < q->from.size(); ++i) {
      const FromItem* f = q->from[i];
      if (!f->alias.empty() && SameName(f->alias, qual)) return int(i);
    }
    for (uint32_t i = 0; i < q->from.size(); ++i) {
      const FromItem* f = q->from[i];
      if (f->alias.empty() && f->kind == FromItem::Table && SameName(f->table, qual)) return int(i);
    }
    return -1;
  }

  struct Scan {
    int target = -1;    // the outer-joined FROM item
    uint64_t deps = 0;  // FROM items the condition refers to
  };

  void ScanConjunct(const Select* q, const Expr* e, bool underOr, Scan& sc) {
    switch (e->k) {
      case EK::Column: {
        auto c = static_cast<const ColumnExpr*>(e);
        int idx = -1;
        if (!c->qual.empty()) {
          idx = Resolve(q, c->qual);
        } else if (c->outer) {
          int only = -1, count = 0;
          for (uint32_t i = 0; i < q->from.size(); ++i) {
            if (!IsDual(q->from[i])) only = int(i), ++count;
          }
          if (count == 1) idx = only;
        }
        if (c->outer) {
          if (underOr)
            parse::Fail(s_, c->outerPos, "the outer-join operator (+) is not allowed in an operand of OR");
          if (idx < 0)
            parse::Fail(s_, c->pos, "the outer-joined column does not name a table of the FROM list");
          if (sc.target >= 0 && sc.target != idx) {
            parse::Fail(s_, c->outerPos, "a condition may outer-join only one table");
          }
          sc.target = idx;
        } else if (idx >= 0) {
          sc.deps |= uint64_t(1) << idx;
        }
        return;
      }
      case EK::Unary:
        ScanConjunct(q, static_cast<const UnaryExpr*>(e)->a, underOr, sc);
        return;
      case EK::Binary: {
        auto b = static_cast<const BinaryExpr*>(e);
        bool o = underOr || b->op == kOr;
        ScanConjunct(q, b->a, o, sc);
        ScanConjunct(q, b->b, o, sc);
        return;
      }
      case EK::IsNull:
        ScanConjunct(q, static_cast<const IsNullExpr*>(e)->a, underOr, sc);
        return;
      case EK::Between: {
        auto b = static_cast<const BetweenExpr*>(e);
        ScanConjunct(q, b->a, underOr, sc);
        ScanConjunct(q, b->lo, underOr, sc);
        ScanConjunct(q, b->hi, underOr, sc);
        return;
      }
      case EK::Like: {
        auto l = static_cast<const LikeExpr*>(e);
        ScanConjunct(q, l->a, underOr, sc);
        ScanConjunct(q, l->pat, underOr, sc);
        if (l->esc) ScanConjunct(q, l->esc, underOr, sc);
        return;
      }
      case EK::InList: {
        auto in = static_cast<const InListExpr*>(e);
        ScanConjunct(q, in->a, underOr, sc);
        for (const Expr* x : in->items) ScanConjunct(q, x, underOr, sc);
        return;
      }
      case EK::InSelect:
        ScanConjunct(q, static_cast<const InSelectExpr*>(e)->a, underOr, sc);
        return;
      case EK::Func:
        for (const Expr* x : static_cast<const FuncExpr*>(e)->args) ScanConjunct(q, x, underOr, sc);
        return;
      case EK::Case: {
        auto k = static_cast<const CaseExpr*>(e);
        if (k->operand) ScanConjunct(q, k->operand, underOr, sc);
        for (const Expr* x : k->whens) ScanConjunct(q, x, underOr, sc);
        if (k->els) ScanConjunct(q, k->els, underOr, sc);
        return;
      }
      default:
        return;
    }
  }

  void Flatten(Expr* e) {
    if (e->k == EK::Binary && static_cast<BinaryExpr*>(e)->op == kAnd) {
      Flatten(static_cast<BinaryExpr*>(e)->a);
      Flatten(static_cast<BinaryExpr*>(e)->b);
    } else {
      sc_.push_back(e);
    }
  }

  void From(const Select* q) {
    const ColumnExpr* marker = q->where ? FindOuter(q->where) : nullptr;
    if (!marker) {
      bool first = true;
      for (const FromItem* f : q->from) {
        if (IsDual(f)) continue;
        o_ += first ? " FROM " : ", ";
        first = false;
        FromItemOut(f);
      }
      if (q->where) {
        o_ += " WHERE "sv;
        Ex(q->where, 0);
      }
      return;
    }
    const uint32_t n = q->from.size();
    if (n > 64) parse::Fail(s_, q->pos, "too many tables for outer joins");
    for (const FromItem* f : q->from) {
      if (f->kind == FromItem::Join) {
        parse::Fail(s_, marker->outerPos, "the outer-join operator (+) cannot be combined with JOIN clauses");
      }
    }
    // The conditions joined by AND, and where each goes: -1 WHERE, -2 WHERE with its (+) ignored, k the
    // ON of FROM item k.
    size_t mark = sc_.size();
    Flatten(q->where);
    Span<Expr*> conj;
    conj.n = static_cast<uint32_t>(sc_.size() - mark);
    conj.data = static_cast<Expr**>(a_.Alloc(sizeof(Expr*) * conj.n));
    for (uint32_t c = 0; c < conj.n; ++c) conj.data[c] = static_cast<Expr*>(sc_[mark + c]);
    sc_.resize(mark);
    int* target = static_cast<int*>(a_.Alloc(sizeof(int) * conj.n));
    for (uint32_t c = 0; c < conj.n; ++c) target[c] = -1;
    uint64_t deps[64] = {};
    uint64_t outer = 0;
    for (size_t c = 0; c < conj.size(); ++c) {
      Scan sc;
      ScanConjunct(q, conj[c], false, sc);
      if (sc.target < 0) continue;
      target[c] = sc.target;
      outer |= uint64_t(1) << sc.target;
      deps[sc.target] |= sc.deps & ~(uint64_t(1) << sc.target);
    }
    uint64_t all = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    if ((outer & all) == all) {
      // No table to join to: the first table without other references is read as an inner one.
      for (uint32_t i = 0; i < n; ++i) {
        if (deps[i] == 0) {
          outer &= ~(uint64_t(1) << i);
          for (size_t c = 0; c < conj.size(); ++c) {
            if (target[c] == int(i)) target[c] = -2;
          }
          break;
        }
      }
      if ((outer & all) == all)
        parse::Fail(s_, marker->outerPos, "two tables cannot be outer-joined to each other");
    }
    bool first = true;
    for (uint32_t i = 0; i < n; ++i) {
      if (outer & (uint64_t(1) << i)) continue;
      if (IsDual(q->from[i])) continue;
      // PostgreSQL binds JOIN tighter than a comma, so that an ON could not see the earlier tables.
      o_ += first ? " FROM " : Pg() ? " CROSS JOIN " : ", ";
      first = false;
      FromItemOut(q->from[i]);
    }
    // Outer tables in an order where each comes after the tables its conditions refer to.
    uint64_t placed = ~outer & all;
    uint64_t left = outer;
    if (first && left) o_ += " FROM (SELECT 'X' AS DUMMY) DUAL"sv;  // outer-joined to DUAL alone
    first = false;
    while (left) {
      int pick = -1;
      for (uint32_t i = 0; i < n; ++i) {
        uint64_t bit = uint64_t(1) << i;
        if ((left & bit) && (deps[i] & outer & ~placed) == 0) {
          pick = int(i);
          break;
        }
      }
      if (pick < 0) parse::Fail(s_, marker->outerPos, "two tables cannot be outer-joined to each other");
      o_ += " LEFT JOIN "sv;
      FromItemOut(q->from[pick]);
      o_ += " ON "sv;
      bool firstCond = true;
      allowOuter_ = true;
      for (size_t c = 0; c < conj.size(); ++c) {
        if (target[c] != pick) continue;
        if (!firstCond) o_ += " AND "sv;
        firstCond = false;
        Ex(conj[c], pAnd);
      }
      allowOuter_ = false;
      placed |= uint64_t(1) << pick;
      left &= ~(uint64_t(1) << pick);
    }
    bool firstCond = true;
    for (size_t c = 0; c < conj.size(); ++c) {
      if (target[c] >= 0) continue;
      o_ += firstCond ? " WHERE " : " AND ";
      firstCond = false;
      allowOuter_ = target[c] == -2;
      Ex(conj[c], pAnd);
      allowOuter_ = false;
    }
  }

  // A SELECT of plain columns (aliased or not) from one table can be an updatable result set.
  void UpdatableTable(const Select* q) {
    if (q->next || q->distinct || q->from.size() != 1 || !q->groupBy.empty() || q->having) return;
    const FromItem* f = q->from[0];
    if (f->kind != FromItem::Table || IsDual(f)) return;
    for (const SelectItem* it : q->items) {
      if (!it->e) {
        if (!it->starQual.empty() && !SameName(it->starQual, f->alias.empty() ? f->table : f->alias)) return;
        continue;
      }
      if (it->e->k != EK::Column) return;
      auto c = static_cast<const ColumnExpr*>(it->e);
      if (c->outer) return;
      if (!c->qual.empty() && !SameName(c->qual, f->alias.empty() ? f->table : f->alias)) return;
    }
    out_.table.assign(f->table.text);
  }
};

}  // namespace

void Emit(std::string_view sql, parse::Context& cx, const ast::Statement& st, Dialect dialect,
          Translation& out) {
  Emitter e(sql, cx, dialect, out);
  e.Statement(st, cx.literals);
}

}  // namespace sql::emit
