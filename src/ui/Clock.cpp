#include "ui/Clock.h"

#include <chrono>

namespace ui::Clock {
namespace {
std::function<double()>& Source() {
  static std::function<double()> s;
  return s;
}
}  // namespace

double Now() {
  if (Source()) return Source()();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SetSource(std::function<double()> source) {
  Source() = std::move(source);
}

}  // namespace ui::Clock

namespace ui {

ManualClock::ManualClock(double start) : now_(start) {
  Clock::SetSource([this] { return now_; });
}
ManualClock::~ManualClock() {
  Clock::SetSource(nullptr);
}

}  // namespace ui
