// ui::Event: the signal object every control event is made of.
#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

// A multicast event. Handlers run in the order they were connected; a handler that takes its arguments
// by reference can change them (a key code, a cancel flag) and later handlers and the raiser see the change.
// Handlers may connect or disconnect handlers while the event is being raised: a handler connected then
// first runs at the next raise, a disconnected one does not run again.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for Disconnect (never 0).
  int Connect(Handler handler) {
    Slot s{++lastId_, std::move(handler)};
    if (depth_ > 0)
      pending_.push_back(std::move(s));
    else
      slots_.push_back(std::move(s));
    return lastId_;
  }
  void Disconnect(int id) {
    for (auto* list : {&slots_, &pending_})
      for (auto& s : *list)
        if (s.id == id) s.id = 0, dirty_ = true;
    Compact();
  }
  void DisconnectAll() {
    for (auto& s : slots_) s.id = 0;
    pending_.clear();
    dirty_ = true;
    Compact();
  }
  bool Connected() const {
    for (auto& s : slots_)
      if (s.id) return true;
    for (auto& s : pending_)
      if (s.id) return true;
    return false;
  }

  // Raises the event.
  void operator()(Args... args) {
    struct Depth {
      Event& e;
      explicit Depth(Event& ev) : e(ev) { ++e.depth_; }
      ~Depth() {
        if (--e.depth_ == 0) e.Compact();
      }
    } guard(*this);
    const std::size_t n = slots_.size();  // slots_ does not grow while depth_ > 0
    for (std::size_t i = 0; i < n; ++i)
      if (slots_[i].id) slots_[i].fn(args...);
  }

 private:
  struct Slot {
    int id;
    Handler fn;
  };
  void Compact() {
    if (depth_ > 0) return;
    if (dirty_) {
      std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
      dirty_ = false;
    }
    if (!pending_.empty()) {
      for (auto& s : pending_)
        if (s.id) slots_.push_back(std::move(s));
      pending_.clear();
    }
  }
  std::vector<Slot> slots_;
  std::vector<Slot> pending_;
  int lastId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace ui
