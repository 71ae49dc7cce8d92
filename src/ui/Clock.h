// Clock: the time source of timers and of anything that measures time between user actions (the
// incremental search of grids). Tests replace it with a ManualClock.
#pragma once
#include <functional>

namespace ui::Clock {

// Seconds from an arbitrary start, never decreasing.
double Now();
// Replaces the source; an empty function restores the system clock.
void SetSource(std::function<double()> source);

}  // namespace ui::Clock

namespace ui {

// A clock that only moves when told to; installed for its lifetime.
class ManualClock {
 public:
  explicit ManualClock(double start = 0);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  void Advance(double seconds) { now_ += seconds; }
  double Now() const { return now_; }

 private:
  double now_;
};

}  // namespace ui
