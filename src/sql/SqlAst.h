// Syntax tree of one Oracle-dialect statement. Nodes live in an Arena that is reused from statement to
// statement, so they hold only views into the statement text, pointers and spans (no destructors).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "sql/SqlLexer.h"

namespace sql::ast {

// Bump allocator in blocks; Reset keeps the blocks for the next statement.
class Arena {
 public:
  void* Alloc(size_t n) {
    n = (n + 7) & ~size_t(7);
    if (static_cast<size_t>(end_ - p_) < n) Grow(n);
    void* r = p_;
    p_ += n;
    return r;
  }
  template <class T>
  T* New() {
    return new (Alloc(sizeof(T))) T();
  }
  void Reset() {
    block_ = 0;
    p_ = end_ = nullptr;
    if (!blocks_.empty()) Use(0);
  }

 private:
  static constexpr size_t kBlock = 32 * 1024;
  void Grow(size_t n);
  void Use(size_t b);
  struct Block {
    std::unique_ptr<char[]> data;
    size_t size;
  };
  std::vector<Block> blocks_;
  size_t block_ = 0;
  char* p_ = nullptr;
  char* end_ = nullptr;
};

template <class T>
struct Span {
  T* data = nullptr;
  uint32_t n = 0;
  T* begin() const { return data; }
  T* end() const { return data + n; }
  uint32_t size() const { return n; }
  bool empty() const { return n == 0; }
  T& operator[](size_t i) const { return data[i]; }
};

// A name as written: for a quoted name, text is what stands between the quotes.
struct Name {
  std::string_view text;
  uint32_t pos = 0;
  bool quoted = false;
  uint8_t flags = 0;  // lex::TokenFlag
  bool empty() const { return text.empty(); }
};

// Case-insensitive for unquoted names, exact for quoted ones (as Oracle compares them).
bool SameName(const Name& a, const Name& b);

enum class EK : uint8_t {
  Column,
  Literal,
  Null,
  Sysdate,
  Unary,
  Binary,
  IsNull,
  Between,
  Like,
  InList,
  InSelect,
  Exists,
  Subquery,
  Func,
  Case,
};

enum BinOp : uint8_t { kOr, kAnd, kEq, kNe, kLt, kGt, kLe, kGe, kConcat, kAdd, kSub, kMul, kDiv };
enum UnOp : uint8_t { kNeg, kPos, kNot };

struct Select;

struct Expr {
  EK k;
  uint8_t op = 0;
  bool neg = false;  // NOT BETWEEN, NOT LIKE, NOT IN, IS NOT NULL
  uint32_t pos = 0;  // first byte in the statement
};

struct ColumnExpr : Expr {
  Name qual;  // table or alias; empty when unqualified
  Name col;
  bool outer = false;  // followed by (+)
  uint32_t outerPos = 0;
};
struct LiteralExpr : Expr {
  int lit = -1;           // literal number in the statement
  lex::T type{};          // Text, Number or Empty
  uint32_t len = 0;       // length in the statement text
  bool integral = false;  // a Number whose value is an Integer (the shape tells them apart)
};
struct UnaryExpr : Expr {
  Expr* a = nullptr;
};
struct BinaryExpr : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
};
struct IsNullExpr : Expr {
  Expr* a = nullptr;
};
struct BetweenExpr : Expr {
  Expr* a = nullptr;
  Expr* lo = nullptr;
  Expr* hi = nullptr;
};
struct LikeExpr : Expr {
  Expr* a = nullptr;
  Expr* pat = nullptr;
  Expr* esc = nullptr;
};
struct InListExpr : Expr {
  Expr* a = nullptr;
  Span<Expr*> items;
};
struct InSelectExpr : Expr {
  Expr* a = nullptr;
  Select* q = nullptr;
};
struct ExistsExpr : Expr {
  Select* q = nullptr;
};
struct SubqueryExpr : Expr {
  Select* q = nullptr;
};
struct FuncExpr : Expr {
  uint8_t fn = 0;  // lex::Fn
  Name name;
  Span<Expr*> args;
  bool distinct = false;
  bool star = false;  // COUNT(*)
};
struct CaseExpr : Expr {
  Expr* operand = nullptr;  // simple CASE
  Span<Expr*> whens;        // condition (or value), result, condition, result, ...
  Expr* els = nullptr;
};

struct SelectItem {
  Expr* e = nullptr;  // nullptr for * and t.*
  Name starQual;      // t of t.*
  Name alias;
  uint32_t tokBegin = 0, tokEnd = 0;  // the item's tokens, for its column name
};

enum class JoinType : uint8_t { Inner, Left, Right, Full, Cross };

struct FromItem {
  enum Kind : uint8_t { Table, Derived, Join } kind = Table;
  Name table;
  Select* sub = nullptr;
  Name alias;
  uint32_t pos = 0;
  // Join
  JoinType jt = JoinType::Inner;
  bool natural = false;
  FromItem* left = nullptr;
  FromItem* right = nullptr;
  Expr* on = nullptr;
  Span<Name> usingCols;
};

struct OrderItem {
  Expr* e = nullptr;
  bool desc = false;
  uint8_t nulls = 0;  // 0 as the engine's default, 1 NULLS FIRST, 2 NULLS LAST
};

enum class SetOp : uint8_t { None, Union, UnionAll, Minus, Intersect };

struct Select {
  bool distinct = false;
  bool parenthesized = false;  // written as (SELECT ...) inside a compound
  uint32_t pos = 0;
  Span<SelectItem*> items;
  Span<FromItem*> from;
  Expr* where = nullptr;
  Span<Expr*> groupBy;
  Expr* having = nullptr;
  SetOp op = SetOp::None;  // how `next` is combined with this one
  Select* next = nullptr;
  Span<OrderItem*> orderBy;  // on the first member of a compound only
};

struct SetItem {
  Name qual;
  Name col;
  Expr* e = nullptr;
};

struct Statement {
  enum Kind : uint8_t { Select, Insert, Update, Delete } kind = Select;
  ast::Select* query = nullptr;  // SELECT, or the source of INSERT ... SELECT
  Name table;                    // INSERT, UPDATE, DELETE target
  Name alias;                    // UPDATE, DELETE target alias
  Span<Name> columns;            // INSERT column list
  Span<Expr*> values;            // INSERT ... VALUES
  Span<SetItem*> sets;           // UPDATE
  Expr* where = nullptr;         // UPDATE, DELETE
};

}  // namespace sql::ast
