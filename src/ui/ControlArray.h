// ControlArray<T>: a control array whose elements are loaded and unloaded at run time (Load ctl(i) /
// Unload ctl(i)), for controls a window or engine creates as it needs them (labels of a totals row).
// Elements created at construction exist from the start and cannot be unloaded.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace ui {

class Form;

template <class T>
class ControlArray {
 public:
  ControlArray(Form* owner, std::string name, int count = 0)
      : owner_(owner), name_(std::move(name)), fixed_(count) {
    for (int i = 0; i < count; ++i) items_[i] = std::make_unique<T>(owner_, name_, i);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  T& operator[](int index) const {
    auto it = items_.find(index);
    if (it == items_.end()) throw std::out_of_range(name_ + "(" + std::to_string(index) + ") is not loaded");
    return *it->second;
  }
  bool Exists(int index) const { return items_.count(index) != 0; }
  T& Load(int index) {
    if (index < 0 || Exists(index))
      throw std::invalid_argument(name_ + "(" + std::to_string(index) + ") exists");
    auto& p = items_[index] = std::make_unique<T>(owner_, name_, index);
    return *p;
  }
  bool Unload(int index) { return index >= fixed_ && items_.erase(index) != 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  template <class F>
  void ForEach(F f) const {
    for (auto& [i, p] : items_) f(i, *p);
  }

 private:
  Form* owner_;
  std::string name_;
  int fixed_;
  std::map<int, std::unique_ptr<T>> items_;
};

}  // namespace ui
