#include "ui/TabControl.h"

#include "ui/Form.h"
#include "ui/Keys.h"

namespace ui {
namespace {
const std::string kEmpty;
}

TabControl::TabControl(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
  tabs_.resize(3);
}

void TabControl::SetTabs(int n) {
  if ((n < 1 ? 1 : n) == Tabs()) return;
  tabs_.resize(n < 1 ? 1 : n);
  Changed();
  if (tab_ >= Tabs()) SetTab(Tabs() - 1);
}

void TabControl::SetTab(int tab) {
  if (tab < 0 || tab >= Tabs() || tab == tab_) return;
  int previous = tab_;
  tab_ = tab;
  Changed();
  if (Form* f = Parent()) f->CheckActiveControl();
  Click(previous);
}

const std::string& TabControl::TabCaption(int tab) const {
  return tab >= 0 && tab < Tabs() ? tabs_[tab].caption : kEmpty;
}
void TabControl::SetTabCaption(int tab, std::string caption) {
  if (tab >= 0 && tab < Tabs()) Assign(tabs_[tab].caption, std::move(caption));
}
bool TabControl::TabEnabled(int tab) const {
  return tab >= 0 && tab < Tabs() && tabs_[tab].enabled;
}
void TabControl::SetTabEnabled(int tab, bool v) {
  if (tab >= 0 && tab < Tabs()) Assign(tabs_[tab].enabled, v);
}
bool TabControl::TabVisible(int tab) const {
  return tab >= 0 && tab < Tabs() && tabs_[tab].visible;
}
void TabControl::SetTabVisible(int tab, bool v) {
  if (tab >= 0 && tab < Tabs()) Assign(tabs_[tab].visible, v);
}

void TabControl::SetControlPage(Control& control, int page) {
  control.SetContainer(this);
  pages_[&control] = page;
  control.Changed();
  if (Form* f = Parent()) f->CheckActiveControl();
}

int TabControl::ControlPage(const Control& control) const {
  auto it = pages_.find(&control);
  return it == pages_.end() ? -1 : it->second;
}

bool TabControl::ChildShown(const Control& child) const {
  int page = ControlPage(child);
  return page < 0 || page == tab_;
}

bool TabControl::ClickTab(int tab) {
  if (!IsShown() || !IsEnabled() || !TabEnabled(tab) || !TabVisible(tab)) return false;
  SetTab(tab);
  return true;
}

void TabControl::DefaultKeyDown(int keyCode, int shift) {
  int step = 0;
  if (keyCode == vbKeyLeft) step = -1;
  if (keyCode == vbKeyRight || (keyCode == vbKeyTab && (shift & vbCtrlMask))) step = 1;
  if (!step) return;
  for (int t = tab_ + step; t >= 0 && t < Tabs(); t += step)
    if (ClickTab(t)) return;
}

}  // namespace ui
