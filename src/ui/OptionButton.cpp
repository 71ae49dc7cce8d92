#include "ui/OptionButton.h"

#include "ui/Form.h"

namespace ui {

void OptionButton::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  Changed();
  if (!v) return;
  if (Form* f = Parent())
    for (Control* c : f->Controls())
      if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->Container() == Container() && o->value_) {
        o->value_ = false;
        o->Changed();
      }
  Click();
}

}  // namespace ui
