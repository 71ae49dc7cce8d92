// Timer: raises Tick every Interval milliseconds while Enabled and Interval > 0. The desktop drives
// timers with its own clock (calling Fire); headless code calls TimerPump::Pump, which fires the timers
// that are due by ui::Clock.
#pragma once
#include <optional>

#include "ui/Control.h"

namespace ui {

class Timer : public Control {
 public:
  Timer(Form* owner, std::string name, int index = -1);
  ~Timer() override;
  std::string_view TypeName() const override { return "Timer"; }

  bool Enabled() const { return Control::Enabled(); }
  void SetEnabled(bool v) override;  // restarts the interval
  int Interval() const { return interval_; }
  void SetInterval(int ms);  // restarts the interval
  // Raises Tick now when the timer runs, and starts the next interval.
  void Fire();
  // When the timer is next due (Clock seconds).
  double DueAt() const { return due_; }

  Event<> Tick;  // the VB Timer event

 protected:
  bool TakesFocus() const override { return false; }

 private:
  void Restart();
  int interval_ = 0;
  double due_ = 0;
};

namespace TimerPump {
// Fires every running timer that is due; a timer overdue by several intervals fires once.
// Returns the number of Tick events raised.
int Pump();
// When the next running timer is due (Clock seconds); nothing when no timer runs. A renderer's clock
// sleeps until then.
std::optional<double> NextDue();
}  // namespace TimerPump

}  // namespace ui
