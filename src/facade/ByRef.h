// ByRef<T>: a by-reference parameter of _ProjectClass. It writes through to the caller's variable, or,
// when the caller passes a value (a literal, an omitted optional argument), to a value of its own.
// Part of the module's public interface.
#pragma once
#include <utility>

namespace facade {

template <class T>
class ByRef {
 public:
  ByRef(T& target) : p_(&target) {}
  ByRef(T&& value) : own_(std::move(value)), p_(&own_) {}
  // Bound to one place for its whole life: neither copied nor moved.
  ByRef(const ByRef&) = delete;
  ByRef& operator=(const ByRef&) = delete;

  T& operator*() const { return *p_; }
  T* operator->() const { return p_; }

 private:
  T own_{};
  T* p_;
};

}  // namespace facade
