#include "grid/MemoryListSet.h"

#include <utility>

namespace grid {

void MemoryListSet::MoveField(int field, int neighbour) {
  if (!Valid(field) || !Valid(neighbour) || (field - neighbour != 1 && neighbour - field != 1)) return;
  std::swap(At(field), At(neighbour));
}

MemoryListSet::Field& MemoryListSet::Define(int field) {
  if (field < 1) field = 1;
  if (field > FieldCount()) fields_.resize(field);
  return At(field);
}

}  // namespace grid
