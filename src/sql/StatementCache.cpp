#include "sql/StatementCache.h"

namespace sql::sqlite {
namespace {

bool InlinedAgree(const Translation& t, const Shape& shape) {
  for (const auto& [index, value] : t.inlined) {
    if (index < 0 || static_cast<size_t>(index) >= shape.literals.size() ||
        !(shape.literals[index] == value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

CachedStatement* StatementCache::Find(const Shape& shape) {
  auto it = index_.find(std::string_view(shape.key));
  if (it == index_.end()) return nullptr;
  Entry& e = *it->second;
  if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
  for (size_t i = 0; i < e.variants.size(); ++i) {
    if (InlinedAgree(e.variants[i]->translation, shape)) {
      if (i != 0) std::swap(e.variants[0], e.variants[i]);
      return e.variants[0].get();
    }
  }
  return nullptr;
}

CachedStatement* StatementCache::Insert(const Shape& shape, std::unique_ptr<CachedStatement> statement) {
  CachedStatement* result = statement.get();
  auto it = index_.find(std::string_view(shape.key));
  if (it != index_.end()) {
    Entry& e = *it->second;
    if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
    e.variants.insert(e.variants.begin(), std::move(statement));
    if (e.variants.size() > kVariantsPerShape) e.variants.pop_back();
    return result;
  }
  lru_.emplace_front();
  Entry& e = lru_.front();
  e.key = shape.key;
  e.variants.push_back(std::move(statement));
  index_.emplace(std::string_view(e.key), lru_.begin());
  while (lru_.size() > capacity_) {
    index_.erase(std::string_view(lru_.back().key));
    lru_.pop_back();  // finalizes its statements
  }
  return result;
}

void StatementCache::Clear() {
  index_.clear();
  lru_.clear();
}

}  // namespace sql::sqlite
