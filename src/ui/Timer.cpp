#include "ui/Timer.h"

#include <algorithm>
#include <vector>

#include "ui/Clock.h"

namespace ui {
namespace {
std::vector<Timer*>& AllTimers() {
  static std::vector<Timer*> v;
  return v;
}
}  // namespace

Timer::Timer(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
  AllTimers().push_back(this);
  Restart();
}

Timer::~Timer() {
  std::erase(AllTimers(), this);
}

void Timer::SetEnabled(bool v) {
  Control::SetEnabled(v);
  Restart();
}

void Timer::SetInterval(int ms) {
  interval_ = std::max(0, ms);
  Restart();
  Changed();  // a renderer's clock learns of the new due time
}

void Timer::Restart() {
  due_ = Clock::Now() + interval_ / 1000.0;
}

void Timer::Fire() {
  if (!Enabled() || interval_ <= 0) return;
  Restart();
  Tick();
}

std::optional<double> TimerPump::NextDue() {
  std::optional<double> next;
  for (Timer* t : AllTimers())
    if (t->Enabled() && t->Interval() > 0 && (!next || t->DueAt() < *next)) next = t->DueAt();
  return next;
}

int TimerPump::Pump() {
  const double now = Clock::Now();
  std::vector<Timer*> due;
  for (Timer* t : AllTimers())
    if (t->Enabled() && t->Interval() > 0 && t->DueAt() <= now) due.push_back(t);
  int fired = 0;
  for (Timer* t : due) {
    // A Tick handler may have stopped or destroyed a later timer.
    if (std::find(AllTimers().begin(), AllTimers().end(), t) == AllTimers().end()) continue;
    if (!t->Enabled() || t->DueAt() > now) continue;
    t->Fire();
    ++fired;
  }
  return fired;
}

}  // namespace ui
