#include "desktop/Views.h"

#include "desktop/ControlView.h"
#include "ui/Menu.h"
#include "ui/Timer.h"

namespace desktop {

std::unique_ptr<ControlView> MakeControlView(FormView& form, ui::Control& c) {
  // Menus show in menu bars and pop-ups, timers run on the renderer's clock: neither has a widget.
  if (dynamic_cast<ui::Menu*>(&c) || dynamic_cast<ui::Timer*>(&c)) return nullptr;
  if (auto v = MakeTextView(form, c)) return v;
  if (auto v = MakeListView(form, c)) return v;
  if (auto v = MakeGridView(form, c)) return v;
  if (auto v = MakePictureView(form, c)) return v;
  return MakeBasicView(form, c);
}

}  // namespace desktop
