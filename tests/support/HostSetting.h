// The settings of the test host as a test writes them (`host.State.AmountDecimals = 3`): each one is
// bound to where the reference host keeps it, so reading asks the host and assigning changes the host
// (a Setting row, the organization tree, a new login, the operator's rights).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace support {

template <class T>
class HostSetting {
 public:
  HostSetting() = default;
  HostSetting(const HostSetting&) = delete;
  HostSetting& operator=(const HostSetting&) = delete;

  void Bind(std::function<T()> get, std::function<void(const T&)> set) {
    get_ = std::move(get);
    set_ = std::move(set);
  }
  HostSetting& operator=(const T& value) {
    if (!set_) throw std::logic_error("this setting of the test host cannot be changed");
    set_(value);
    return *this;
  }
  T Get() const { return get_(); }
  operator T() const { return get_(); }

  friend bool operator==(const HostSetting& a, const T& b) { return a.get_() == b; }
  friend std::ostream& operator<<(std::ostream& os, const HostSetting& s) { return os << s.get_(); }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
};

// A set of right numbers; every change is handed on (the host rewrites the operator's rights).
class RightSet {
 public:
  RightSet() = default;
  RightSet(const RightSet&) = delete;
  RightSet& operator=(const RightSet&) = delete;

  void Bind(std::function<void()> changed) { changed_ = std::move(changed); }
  RightSet& operator=(std::set<std::int32_t> rights);
  void insert(std::int32_t right);
  void erase(std::int32_t right);
  void clear();
  std::size_t count(std::int32_t right) const { return rights_.count(right); }
  bool empty() const { return rights_.empty(); }
  const std::set<std::int32_t>& Rights() const { return rights_; }

 private:
  void Changed();
  std::set<std::int32_t> rights_;
  std::function<void()> changed_;
};

// The next ID NewID gives for a table: `State.NextIDs["Ratify"] = 40`.
class NextIDTable {
 public:
  using Getter = std::function<std::int32_t(const std::string&)>;
  using Setter = std::function<void(const std::string&, std::int32_t)>;

  class Entry {
   public:
    Entry(const NextIDTable& table, std::string name) : table_(table), name_(std::move(name)) {}
    Entry& operator=(std::int32_t next);
    operator std::int32_t() const;

   private:
    const NextIDTable& table_;
    std::string name_;
  };

  NextIDTable() = default;
  NextIDTable(const NextIDTable&) = delete;
  NextIDTable& operator=(const NextIDTable&) = delete;

  void Bind(Getter get, Setter set);
  Entry operator[](std::string table) const { return Entry(*this, std::move(table)); }

 private:
  Getter get_;
  Setter set_;
};

}  // namespace support
