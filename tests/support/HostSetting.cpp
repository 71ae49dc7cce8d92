/*
 * RightSet mutations update the set and then hand the change on; NextIDTable entries read and
 * write through their table's bound getter and setter, keyed by table name.
 */
#include "support/HostSetting.h"

namespace support {

RightSet& RightSet::operator=(std::set<std::int32_t> rights) {
  rights_ = std::move(rights);
  Changed();
  return *this;
}

void RightSet::insert(std::int32_t right) {
  rights_.insert(right);
  Changed();
}

void RightSet::erase(std::int32_t right) {
  rights_.erase(right);
  Changed();
}

void RightSet::clear() {
  rights_.clear();
  Changed();
}

// Runs even when insert or erase changed nothing; with no callback bound, it does nothing.
void RightSet::Changed() {
  if (changed_) changed_();
}

NextIDTable::Entry& NextIDTable::Entry::operator=(std::int32_t next) {
  table_.set_(name_, next);
  return *this;
}

NextIDTable::Entry::operator std::int32_t() const { return table_.get_(name_); }

void NextIDTable::Bind(Getter get, Setter set) {
  get_ = std::move(get);
  set_ = std::move(set);
}

}  // namespace support
