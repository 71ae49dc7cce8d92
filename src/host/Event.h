// An event a host object raises: handlers are connected with Connect and called in connection order.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace host {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns a key for Disconnect.
  int Connect(Handler handler) {
    handlers_.emplace_back(++lastKey_, std::move(handler));
    return lastKey_;
  }
  void Disconnect(int key) {
    std::erase_if(handlers_, [key](const auto& h) { return h.first == key; });
  }
  void DisconnectAll() { handlers_.clear(); }
  bool Connected() const { return !handlers_.empty(); }

  // Raises the event. A handler may connect or disconnect handlers while it runs.
  void operator()(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy) h.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastKey_ = 0;
};

}  // namespace host
