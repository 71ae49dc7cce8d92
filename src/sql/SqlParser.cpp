#include "sql/SqlParser.h"

#include <string>

#include "sql/Error.h"

namespace sql {
namespace ast {

void Arena::Grow(size_t n) {
  // Move on to the next kept block that fits, or add a block.
  while (!blocks_.empty() && block_ + 1 < blocks_.size()) {
    Use(block_ + 1);
    if (static_cast<size_t>(end_ - p_) >= n) return;
  }
  size_t size = n > kBlock ? n : kBlock;
  blocks_.push_back(Block{std::make_unique<char[]>(size), size});
  Use(blocks_.size() - 1);
}

void Arena::Use(size_t b) {
  block_ = b;
  p_ = blocks_[b].data.get();
  end_ = p_ + blocks_[b].size;
}

bool SameName(const Name& a, const Name& b) {
  if (a.quoted || b.quoted) {
    if (a.quoted && b.quoted) return a.text == b.text;
    // A quoted name equals an unquoted one when it is written in upper case (Oracle folds unquoted
    // names to upper case); non-ASCII names have no case.
    const Name& q = a.quoted ? a : b;
    const Name& u = a.quoted ? b : a;
    return lex::EqualsUpper(u.text, q.text);
  }
  if (a.text.size() != b.text.size()) return false;
  for (size_t i = 0; i < a.text.size(); ++i) {
    unsigned char x = a.text[i], y = b.text[i];
    if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
  }
  return true;
}

}  // namespace ast

namespace parse {

using namespace ast;
using lex::T;
using lex::Token;

void Fail(std::string_view sql, uint32_t pos, const std::string& message) {
  throw Error("cannot translate the statement: " + message + " at position " + std::to_string(pos),
              std::string(sql), {}, static_cast<int>(pos));
}

namespace {

struct Arity {
  uint8_t min, max;
};

// Argument counts of the known functions.
Arity ArityOf(uint8_t fn) {
  switch (fn) {
    case lex::fDecode:
      return {3, 255};
    case lex::fNvl:
    case lex::fConcat:
    case lex::fMod:
    case lex::fAddMonths:
      return {2, 2};
    case lex::fNvl2:
      return {3, 3};
    case lex::fCoalesce:
    case lex::fGreatest:
    case lex::fLeast:
      return {1, 255};
    case lex::fToChar:
    case lex::fToDate:
    case lex::fToNumber:
    case lex::fLtrim:
    case lex::fRtrim:
    case lex::fRound:
    case lex::fTrunc:
      return {1, 2};
    case lex::fSubstr:
    case lex::fReplace:
    case lex::fLpad:
    case lex::fRpad:
      return {2, 3};
    case lex::fInstr:
      return {2, 4};
    default:
      return {1, 1};  // TRIM, LENGTH, SIGN, CHR, LAST_DAY, UPPER, LOWER, ABS and the aggregates
  }
}

class Parser {
 public:
  Parser(std::string_view s, Context& cx) : s_(s), tk_(cx.tokens.data()), a_(cx.arena), sc_(cx.scratch) {}

  Statement* ParseStatement() {
    Statement* st = a_.New<Statement>();
    if (IsKw(lex::kSelect) || Cur().t == T::LParen) {
      st->kind = Statement::Select;
      st->query = ParseQuery();
    } else if (AcceptKw(lex::kInsert)) {
      st->kind = Statement::Insert;
      ExpectKw(lex::kInto, "INTO");
      st->table = ParseTableName();
      if (Cur().t == T::LParen && !(Peek().t == T::Ident && Peek().kw == lex::kSelect) &&
          Peek().t != T::LParen) {
        Advance();
        size_t mark = sc_.size();
        do {
          Name* n = a_.New<Name>();
          *n = ParseName("a column name");
          sc_.push_back(n);
        } while (Accept(T::Comma));
        Expect(T::RParen, "')'");
        st->columns = FinishNames(mark);
      }
      if (AcceptKw(lex::kValues)) {
        Expect(T::LParen, "'('");
        size_t mark = sc_.size();
        do sc_.push_back(ParseExpr());
        while (Accept(T::Comma));
        Expect(T::RParen, "')'");
        st->values = Finish<Expr*>(mark);
      } else if (IsKw(lex::kSelect) || Cur().t == T::LParen) {
        st->query = ParseQuery();
      } else {
        Unexpected("VALUES or SELECT");
      }
    } else if (AcceptKw(lex::kUpdate)) {
      st->kind = Statement::Update;
      st->table = ParseTableName();
      if (!IsKw(lex::kSet)) st->alias = ParseAlias();
      ExpectKw(lex::kSet, "SET");
      size_t mark = sc_.size();
      do {
        SetItem* si = a_.New<SetItem>();
        if (Cur().t == T::LParen) Fail(s_, Cur().pos, "a SET of a column list is not supported");
        si->col = ParseName("a column name");
        if (Accept(T::Dot)) {
          si->qual = si->col;
          si->col = ParseName("a column name");
        }
        Expect(T::Eq, "'='");
        si->e = ParseExpr();
        sc_.push_back(si);
      } while (Accept(T::Comma));
      st->sets = Finish<SetItem*>(mark);
      if (AcceptKw(lex::kWhere)) st->where = ParseExpr();
    } else if (AcceptKw(lex::kDelete)) {
      st->kind = Statement::Delete;
      AcceptKw(lex::kFrom);
      st->table = ParseTableName();
      if (!IsKw(lex::kWhere) && Cur().t != T::End && Cur().t != T::Semi) st->alias = ParseAlias();
      if (AcceptKw(lex::kWhere)) st->where = ParseExpr();
    } else if (IsKw(lex::kWith)) {
      Fail(s_, Cur().pos, "WITH is not supported");
    } else {
      Unexpected("SELECT, INSERT, UPDATE or DELETE");
    }
    Accept(T::Semi);
    if (Cur().t != T::End) Unexpected("the end of the statement");
    return st;
  }

 private:
  std::string_view s_;
  const Token* tk_;
  size_t i_ = 0;
  Arena& a_;
  std::vector<void*>& sc_;

  const Token& Cur() const { return tk_[i_]; }
  const Token& Peek(size_t k = 1) const {
    size_t j = i_;
    while (k-- > 0 && tk_[j].t != T::End) ++j;
    return tk_[j];
  }
  void Advance() {
    if (tk_[i_].t != T::End) ++i_;
  }
  bool IsKw(uint8_t kw) const { return Cur().t == T::Ident && Cur().kw == kw; }
  bool AcceptKw(uint8_t kw) {
    if (!IsKw(kw)) return false;
    Advance();
    return true;
  }
  void ExpectKw(uint8_t kw, const char* what) {
    if (!AcceptKw(kw)) Unexpected(what);
  }
  bool Accept(T t) {
    if (Cur().t != t) return false;
    Advance();
    return true;
  }
  void Expect(T t, const char* what) {
    if (!Accept(t)) Unexpected(what);
  }

  [[noreturn]] void Unexpected(const char* expected) {
    const Token& t = Cur();
    if (t.t == T::End) Fail(s_, t.pos, std::string("expected ") + expected + " but the statement ends");
    std::string_view text = s_.substr(t.pos, t.len > 40 ? 40 : t.len);
    Fail(s_, t.pos, std::string("expected ") + expected + " but found '" + std::string(text) + "'");
  }

  template <class P>
  Span<P> Finish(size_t mark) {
    Span<P> sp;
    sp.n = static_cast<uint32_t>(sc_.size() - mark);
    sp.data = static_cast<P*>(a_.Alloc(sizeof(P) * (sp.n ? sp.n : 1)));
    for (uint32_t k = 0; k < sp.n; ++k) sp.data[k] = static_cast<P>(sc_[mark + k]);
    sc_.resize(mark);
    return sp;
  }
  Span<Name> FinishNames(size_t mark) {
    Span<Name> sp;
    sp.n = static_cast<uint32_t>(sc_.size() - mark);
    sp.data = static_cast<Name*>(a_.Alloc(sizeof(Name) * (sp.n ? sp.n : 1)));
    for (uint32_t k = 0; k < sp.n; ++k) new (&sp.data[k]) Name(*static_cast<Name*>(sc_[mark + k]));
    sc_.resize(mark);
    return sp;
  }

  Name MakeName(const Token& t) {
    Name n;
    n.pos = t.pos;
    n.flags = t.flags;
    if (t.t == T::QIdent) {
      n.quoted = true;
      n.text = s_.substr(t.pos + 1, t.len - 2);
    } else {
      n.text = s_.substr(t.pos, t.len);
    }
    return n;
  }
  bool AtName() const {
    const Token& t = Cur();
    return t.t == T::QIdent || (t.t == T::Ident && !(t.flags & lex::kReserved));
  }
  Name ParseName(const char* what) {
    if (!AtName()) Unexpected(what);
    Name n = MakeName(Cur());
    Advance();
    return n;
  }
  Name ParseTableName() {
    Name n = ParseName("a table name");
    if (Cur().t == T::Dot) Fail(s_, Cur().pos, "names qualified by a schema are not supported");
    return n;
  }
  // [AS] alias, where the alias is optional.
  Name ParseAlias() {
    if (AcceptKw(lex::kAs)) return ParseName("an alias");
    if (AtName()) return ParseName("an alias");
    return Name{};
  }

  // ---- queries ----

  Select* ParseQuery() {
    Nest nest(*this);
    size_t mark = sc_.size();
    sc_.push_back(ParseQueryTerm());
    size_t ops = 0;
    SetOp opsBuf[64];
    for (;;) {
      SetOp op;
      if (AcceptKw(lex::kUnion))
        op = AcceptKw(lex::kAll) ? SetOp::UnionAll : SetOp::Union;
      else if (AcceptKw(lex::kMinus) || AcceptKw(lex::kExcept))
        op = SetOp::Minus;
      else if (AcceptKw(lex::kIntersect))
        op = SetOp::Intersect;
      else
        break;
      if (ops == 64) Fail(s_, Cur().pos, "too many set operations");
      opsBuf[ops++] = op;
      sc_.push_back(ParseQueryTerm());
    }
    Span<Select*> terms = Finish<Select*>(mark);
    Select* head = terms[0];
    if (terms.size() > 1) {
      for (uint32_t k = 0; k < terms.size(); ++k) {
        // A parenthesized member (or one that is itself compound) becomes SELECT * FROM (member).
        if (terms[k]->parenthesized || terms[k]->next || !terms[k]->orderBy.empty())
          terms[k] = Wrap(terms[k]);
      }
      head = terms[0];
      for (uint32_t k = 0; k + 1 < terms.size(); ++k) {
        terms[k]->op = opsBuf[k];
        terms[k]->next = terms[k + 1];
      }
    }
    if (AcceptKw(lex::kOrder)) {
      ExpectKw(lex::kBy, "BY");
      if (!head->orderBy.empty()) head = Wrap(head);
      size_t m = sc_.size();
      do {
        OrderItem* oi = a_.New<OrderItem>();
        oi->e = ParseExpr();
        if (AcceptKw(lex::kDesc))
          oi->desc = true;
        else
          AcceptKw(lex::kAsc);
        if (AcceptKw(lex::kNulls)) {
          if (AcceptKw(lex::kFirst))
            oi->nulls = 1;
          else if (AcceptKw(lex::kLast))
            oi->nulls = 2;
          else
            Unexpected("FIRST or LAST");
        }
        sc_.push_back(oi);
      } while (Accept(T::Comma));
      head->orderBy = Finish<OrderItem*>(m);
    }
    if (IsKw(lex::kFor)) Fail(s_, Cur().pos, "FOR UPDATE is not supported");
    return head;
  }

  Select* Wrap(Select* inner) {
    inner->parenthesized = false;
    Select* w = a_.New<Select>();
    w->pos = inner->pos;
    SelectItem* star = a_.New<SelectItem>();
    size_t mark = sc_.size();
    sc_.push_back(star);
    w->items = Finish<SelectItem*>(mark);
    FromItem* f = a_.New<FromItem>();
    f->kind = FromItem::Derived;
    f->sub = inner;
    f->pos = inner->pos;
    sc_.push_back(f);
    w->from = Finish<FromItem*>(mark);
    return w;
  }

  Select* ParseQueryTerm() {
    if (Cur().t == T::LParen) {
      Advance();
      Select* q = ParseQuery();
      Expect(T::RParen, "')'");
      q->parenthesized = true;
      return q;
    }
    return ParseSelectCore();
  }

  Select* ParseSelectCore() {
    Select* q = a_.New<Select>();
    q->pos = Cur().pos;
    ExpectKw(lex::kSelect, "SELECT");
    if (AcceptKw(lex::kDistinct) || AcceptKw(lex::kUnique))
      q->distinct = true;
    else
      AcceptKw(lex::kAll);
    size_t mark = sc_.size();
    do sc_.push_back(ParseSelectItem());
    while (Accept(T::Comma));
    q->items = Finish<SelectItem*>(mark);
    if (AcceptKw(lex::kFrom)) {
      do sc_.push_back(ParseFromItem());
      while (Accept(T::Comma));
      q->from = Finish<FromItem*>(mark);
    }
    if (AcceptKw(lex::kWhere)) q->where = ParseExpr();
    if (IsKw(lex::kConnect) || IsKw(lex::kStart)) Fail(s_, Cur().pos, "CONNECT BY is not supported");
    for (int round = 0; round < 2; ++round) {  // Oracle accepts HAVING before GROUP BY as well
      if (q->groupBy.empty() && IsKw(lex::kGroup)) {
        Advance();
        ExpectKw(lex::kBy, "BY");
        do sc_.push_back(ParseExpr());
        while (Accept(T::Comma));
        q->groupBy = Finish<Expr*>(mark);
      }
      if (!q->having && AcceptKw(lex::kHaving)) q->having = ParseExpr();
    }
    return q;
  }

  SelectItem* ParseSelectItem() {
    SelectItem* it = a_.New<SelectItem>();
    it->tokBegin = static_cast<uint32_t>(i_);
    if (Accept(T::Star)) {
      it->tokEnd = static_cast<uint32_t>(i_);
      return it;
    }
    if ((Cur().t == T::Ident || Cur().t == T::QIdent) && Peek().t == T::Dot && Peek(2).t == T::Star) {
      it->starQual = ParseName("a table name");
      Advance();
      Advance();
      it->tokEnd = static_cast<uint32_t>(i_);
      return it;
    }
    it->e = ParseExpr();
    it->tokEnd = static_cast<uint32_t>(i_);
    it->alias = ParseAlias();
    return it;
  }

  FromItem* ParseFromItem() {
    FromItem* left = ParseFromPrimary();
    for (;;) {
      uint32_t pos = Cur().pos;
      bool natural = AcceptKw(lex::kNatural);
      JoinType jt;
      if (AcceptKw(lex::kJoin)) {
        jt = JoinType::Inner;
      } else if (AcceptKw(lex::kInner)) {
        jt = JoinType::Inner;
        ExpectKw(lex::kJoin, "JOIN");
      } else if (IsKw(lex::kLeft) || IsKw(lex::kRight) || IsKw(lex::kFull)) {
        jt = IsKw(lex::kLeft) ? JoinType::Left : IsKw(lex::kRight) ? JoinType::Right : JoinType::Full;
        Advance();
        AcceptKw(lex::kOuter);
        ExpectKw(lex::kJoin, "JOIN");
      } else if (AcceptKw(lex::kCross)) {
        jt = JoinType::Cross;
        ExpectKw(lex::kJoin, "JOIN");
      } else {
        if (natural) Unexpected("JOIN");
        break;
      }
      FromItem* j = a_.New<FromItem>();
      j->kind = FromItem::Join;
      j->pos = pos;
      j->jt = jt;
      j->natural = natural;
      j->left = left;
      j->right = ParseFromPrimary();
      if (jt != JoinType::Cross && !natural) {
        if (AcceptKw(lex::kOn)) {
          j->on = ParseExpr();
        } else if (AcceptKw(lex::kUsing)) {
          Expect(T::LParen, "'('");
          size_t mark = sc_.size();
          do {
            Name* n = a_.New<Name>();
            *n = ParseName("a column name");
            sc_.push_back(n);
          } while (Accept(T::Comma));
          Expect(T::RParen, "')'");
          j->usingCols = FinishNames(mark);
        } else {
          Unexpected("ON or USING");
        }
      }
      left = j;
    }
    return left;
  }

  FromItem* ParseFromPrimary() {
    FromItem* f = a_.New<FromItem>();
    f->pos = Cur().pos;
    if (Accept(T::LParen)) {
      if (!IsKw(lex::kSelect) && Cur().t != T::LParen)
        Fail(s_, Cur().pos, "joins in parentheses are not supported");
      f->kind = FromItem::Derived;
      f->sub = ParseQuery();
      f->sub->parenthesized = false;
      Expect(T::RParen, "')'");
    } else {
      f->table = ParseTableName();
    }
    f->alias = ParseAlias();
    return f;
  }

  // ---- expressions ----

  template <class N>
  N* Node(EK k, uint32_t pos) {
    N* n = a_.New<N>();
    n->k = k;
    n->pos = pos;
    return n;
  }

  // Nesting (parentheses, function arguments, subqueries) is limited, so that no statement can exhaust
  // the stack of the recursive parser or emitter.
  struct Nest {
    Parser& p;
    explicit Nest(Parser& parser) : p(parser) {
      if (++p.depth_ > kMaxDepth) Fail(p.s_, p.Cur().pos, "the statement is nested too deeply");
    }
    ~Nest() { --p.depth_; }
  };
  static constexpr int kMaxDepth = 200;
  static constexpr int kMaxChain = 4000;  // operands of one chain of binary operators
  int depth_ = 0;

  void Chain(int& n) {
    if (++n > kMaxChain) Fail(s_, Cur().pos, "the expression is too long");
  }

  Expr* ParseExpr() {
    Nest nest(*this);
    int n = 0;
    Expr* a = ParseAnd();
    while (IsKw(lex::kOr)) {
      Chain(n);
      Advance();
      a = Binary(kOr, a, ParseAnd());
    }
    return a;
  }
  Expr* ParseAnd() {
    int n = 0;
    Expr* a = ParseNot();
    while (IsKw(lex::kAnd)) {
      Chain(n);
      Advance();
      a = Binary(kAnd, a, ParseNot());
    }
    return a;
  }
  Expr* ParseNot() {
    if (IsKw(lex::kNot)) {
      Nest nest(*this);
      UnaryExpr* u = Node<UnaryExpr>(EK::Unary, Cur().pos);
      Advance();
      u->op = kNot;
      u->a = ParseNot();
      return u;
    }
    return ParseCompare();
  }
  Expr* Binary(BinOp op, Expr* a, Expr* b) {
    BinaryExpr* e = Node<BinaryExpr>(EK::Binary, a->pos);
    e->op = op;
    e->a = a;
    e->b = b;
    return e;
  }

  Expr* ParseCompare() {
    if (IsKw(lex::kExists)) {
      ExistsExpr* e = Node<ExistsExpr>(EK::Exists, Cur().pos);
      Advance();
      Expect(T::LParen, "'('");
      e->q = ParseQuery();
      Expect(T::RParen, "')'");
      return e;
    }
    Expr* a = ParseAdditive();
    BinOp op;
    switch (Cur().t) {
      case T::Eq:
        op = kEq;
        break;
      case T::Ne:
        op = kNe;
        break;
      case T::Lt:
        op = kLt;
        break;
      case T::Gt:
        op = kGt;
        break;
      case T::Le:
        op = kLe;
        break;
      case T::Ge:
        op = kGe;
        break;
      default:
        return ParsePredicateTail(a);
    }
    Advance();
    if (IsKw(lex::kAny) || IsKw(lex::kSome) || IsKw(lex::kAll)) {
      Fail(s_, Cur().pos, "comparisons with ANY, SOME or ALL are not supported");
    }
    return Binary(op, a, ParseAdditive());
  }

  Expr* ParsePredicateTail(Expr* a) {
    if (IsKw(lex::kIs)) {
      IsNullExpr* e = Node<IsNullExpr>(EK::IsNull, a->pos);
      Advance();
      e->neg = AcceptKw(lex::kNot);
      ExpectKw(lex::kNull, "NULL");
      e->a = a;
      return e;
    }
    bool neg = false;
    if (IsKw(lex::kNot) && Peek().t == T::Ident &&
        (Peek().kw == lex::kBetween || Peek().kw == lex::kLike || Peek().kw == lex::kIn)) {
      Advance();
      neg = true;
    }
    if (AcceptKw(lex::kBetween)) {
      BetweenExpr* e = Node<BetweenExpr>(EK::Between, a->pos);
      e->neg = neg;
      e->a = a;
      e->lo = ParseAdditive();
      ExpectKw(lex::kAnd, "AND");
      e->hi = ParseAdditive();
      return e;
    }
    if (AcceptKw(lex::kLike)) {
      LikeExpr* e = Node<LikeExpr>(EK::Like, a->pos);
      e->neg = neg;
      e->a = a;
      e->pat = ParseAdditive();
      if (AcceptKw(lex::kEscape)) e->esc = ParseAdditive();
      return e;
    }
    if (AcceptKw(lex::kIn)) {
      Expect(T::LParen, "'('");
      if (IsKw(lex::kSelect)) {
        InSelectExpr* e = Node<InSelectExpr>(EK::InSelect, a->pos);
        e->neg = neg;
        e->a = a;
        e->q = ParseQuery();
        Expect(T::RParen, "')'");
        return e;
      }
      InListExpr* e = Node<InListExpr>(EK::InList, a->pos);
      e->neg = neg;
      e->a = a;
      size_t mark = sc_.size();
      do sc_.push_back(ParseExpr());
      while (Accept(T::Comma));
      Expect(T::RParen, "')'");
      e->items = Finish<Expr*>(mark);
      return e;
    }
    return a;
  }

  Expr* ParseAdditive() {
    int n = 0;
    Expr* a = ParseMul();
    for (;;) {
      Chain(n);
      BinOp op;
      if (Cur().t == T::Plus)
        op = kAdd;
      else if (Cur().t == T::Minus)
        op = kSub;
      else if (Cur().t == T::Concat)
        op = kConcat;
      else
        return a;
      Advance();
      a = Binary(op, a, ParseMul());
    }
  }
  Expr* ParseMul() {
    int n = 0;
    Expr* a = ParseUnary();
    for (;;) {
      Chain(n);
      BinOp op;
      if (Cur().t == T::Star)
        op = kMul;
      else if (Cur().t == T::Slash)
        op = kDiv;
      else
        return a;
      Advance();
      a = Binary(op, a, ParseUnary());
    }
  }
  Expr* ParseUnary() {
    if (Cur().t == T::Minus || Cur().t == T::Plus) {
      Nest nest(*this);
      UnaryExpr* u = Node<UnaryExpr>(EK::Unary, Cur().pos);
      u->op = Cur().t == T::Minus ? kNeg : kPos;
      Advance();
      u->a = ParseUnary();
      return u;
    }
    return ParsePrimary();
  }

  Expr* ParsePrimary() {
    const Token& t = Cur();
    switch (t.t) {
      case T::Text:
      case T::Number:
      case T::Empty: {
        LiteralExpr* e = Node<LiteralExpr>(EK::Literal, t.pos);
        e->lit = t.lit;
        e->type = t.t;
        e->len = t.len;
        if (t.t == T::Number) e->integral = lex::IntegerLiteral(s_, t);
        Advance();
        return e;
      }
      case T::LParen: {
        uint32_t pos = t.pos;
        Advance();
        if (IsKw(lex::kSelect)) {
          SubqueryExpr* e = Node<SubqueryExpr>(EK::Subquery, pos);
          e->q = ParseQuery();
          Expect(T::RParen, "')'");
          return e;
        }
        Expr* e = ParseExpr();
        if (Cur().t == T::Comma) Fail(s_, Cur().pos, "lists of values in parentheses are not supported here");
        Expect(T::RParen, "')'");
        return e;
      }
      case T::QIdent:
        return ParseColumn();
      case T::Ident:
        break;
      default:
        Unexpected("an expression");
    }
    switch (t.kw) {
      case lex::kNull: {
        Expr* e = Node<Expr>(EK::Null, t.pos);
        Advance();
        return e;
      }
      case lex::kCase:
        return ParseCase();
      case lex::kSysdate: {
        Expr* e = Node<Expr>(EK::Sysdate, t.pos);
        Advance();
        return e;
      }
      case lex::kRownum:
      case lex::kLevel:
      case lex::kPrior:
        Fail(s_, t.pos, std::string(s_.substr(t.pos, t.len)) + " is not supported");
      default:
        break;
    }
    if (t.flags & lex::kReserved) Unexpected("an expression");
    if (Peek().t == T::LParen) return ParseFunc();
    return ParseColumn();
  }

  Expr* ParseColumn() {
    ColumnExpr* c = Node<ColumnExpr>(EK::Column, Cur().pos);
    c->col = ParseName("a column name");
    if (Cur().t == T::Dot) {
      Advance();
      c->qual = c->col;
      c->col = ParseName("a column name");
      if (Cur().t == T::Dot) Fail(s_, Cur().pos, "names qualified by a schema are not supported");
    }
    if (Cur().t == T::Outer) {
      c->outer = true;
      c->outerPos = Cur().pos;
      Advance();
    }
    return c;
  }

  Expr* ParseFunc() {
    const Token& t = Cur();
    if (t.fn == lex::fNone) {
      Fail(s_, t.pos, "unknown function " + std::string(s_.substr(t.pos, t.len)));
    }
    FuncExpr* f = Node<FuncExpr>(EK::Func, t.pos);
    f->fn = t.fn;
    f->name = MakeName(t);
    Advance();
    Advance();  // (
    bool aggregate = f->fn >= lex::fCount;
    if (f->fn == lex::fCount && Cur().t == T::Star) {
      Advance();
      f->star = true;
      Expect(T::RParen, "')'");
      return f;
    }
    if (aggregate) {
      if (AcceptKw(lex::kDistinct) || AcceptKw(lex::kUnique))
        f->distinct = true;
      else
        AcceptKw(lex::kAll);
    }
    size_t mark = sc_.size();
    if (Cur().t != T::RParen) {
      do sc_.push_back(ParseExpr());
      while (Accept(T::Comma));
    }
    Expect(T::RParen, "')'");
    f->args = Finish<Expr*>(mark);
    const Arity ar = ArityOf(f->fn);
    if (f->args.size() < ar.min || f->args.size() > ar.max) {
      Fail(s_, f->pos, "wrong number of arguments to " + std::string(f->name.text));
    }
    return f;
  }

  Expr* ParseCase() {
    CaseExpr* c = Node<CaseExpr>(EK::Case, Cur().pos);
    Advance();
    if (!IsKw(lex::kWhen)) c->operand = ParseExpr();
    size_t mark = sc_.size();
    while (AcceptKw(lex::kWhen)) {
      sc_.push_back(ParseExpr());
      ExpectKw(lex::kThen, "THEN");
      sc_.push_back(ParseExpr());
    }
    if (sc_.size() == mark) Unexpected("WHEN");
    c->whens = Finish<Expr*>(mark);
    if (AcceptKw(lex::kElse)) c->els = ParseExpr();
    ExpectKw(lex::kEnd, "END");
    return c;
  }
};

}  // namespace

Statement* Parse(std::string_view sql, Context& cx) {
  cx.arena.Reset();
  cx.scratch.clear();
  cx.literals = lex::Tokenize(sql, cx.tokens);
  Parser p(sql, cx);
  return p.ParseStatement();
}

}  // namespace parse
}  // namespace sql
