// Internal to the SQL layer: the per-connection cache of translated and prepared statements, keyed by
// the statement's shape (its text with the literals taken out). Bounded; the least recently used shape
// is dropped first and its statements finalized.
#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sql/SqliteEngine.h"
#include "sql/Translator.h"
#include "sql/UpdatePlan.h"

namespace sql::sqlite {

struct CachedStatement {
  Translation translation;
  StmtPtr stmt;
  // For a SELECT from one table: that table, and column 0 of stmt is its hidden rowid.
  std::shared_ptr<const TablePlan> plan;
};

class StatementCache {
 public:
  static constexpr size_t kDefaultCapacity = 512;
  // Statements of one shape whose inlined literals differ (ORDER BY 2, ORDER BY 3) are kept side by side,
  // up to this many.
  static constexpr size_t kVariantsPerShape = 8;

  explicit StatementCache(size_t capacity = kDefaultCapacity) : capacity_(capacity ? capacity : 1) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The statement cached for this shape whose inlined literals equal the shape's, or null. A hit
  // becomes the most recently used.
  CachedStatement* Find(const Shape& shape);
  // Adds a statement for this shape (after Find missed); may drop the least recently used shape.
  CachedStatement* Insert(const Shape& shape, std::unique_ptr<CachedStatement> statement);

  size_t Size() const { return lru_.size(); }
  void Clear();

 private:
  struct Entry {
    std::string key;
    std::vector<std::unique_ptr<CachedStatement>> variants;  // most recently used first
  };
  std::list<Entry> lru_;  // most recently used first; nodes never move, so keys may be viewed
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
  size_t capacity_;
};

}  // namespace sql::sqlite
