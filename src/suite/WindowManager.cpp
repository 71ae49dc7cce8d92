#include "suite/WindowManager.h"

#include <algorithm>
#include <string>

#include "ui/Form.h"

namespace suite {
namespace {

bool IsLoaded(const ui::Form* form) {
  const auto& forms = ui::Forms();
  return std::find(forms.begin(), forms.end(), form) != forms.end();
}

}  // namespace

std::shared_ptr<host::MainControl> WindowManager::RegisterChild(ui::Form& window) {
  // A window that closed without unregistering leaves its entry behind: drop such entries first.
  std::erase_if(children_, [](const Child& c) { return !IsLoaded(c.form); });
  for (const Child& c : children_) {
    if (c.form == &window) return c.control;
  }
  children_.push_back({&window, std::make_shared<host::MainControl>()});
  auto control = children_.back().control;
  Registered(&window);
  return control;
}

void WindowManager::UnregisterChild(ui::Form& window) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.form == &window; });
  if (it == children_.end()) return;
  children_.erase(it);
  Unregistered(&window);
}

std::shared_ptr<host::MainControl> WindowManager::ControlOf(const ui::Form* window) const {
  if (!window || !IsLoaded(window)) return nullptr;
  for (const Child& c : children_) {
    if (c.form == window) return c.control;
  }
  return nullptr;
}

std::vector<ui::Form*> WindowManager::Children() const {
  std::vector<ui::Form*> out;
  for (const Child& c : children_) {
    if (IsLoaded(c.form)) out.push_back(c.form);
  }
  return out;
}

ui::Form* WindowManager::FindChild(host::WindowHandle handle) const {
  for (ui::Form* f : Children()) {
    if (f->hWnd() == handle) return f;
  }
  return nullptr;
}

void WindowManager::NotifyChange(std::string_view kind) {
  for (const Child& c : children_) {
    if (!IsLoaded(c.form)) continue;
    const auto& notices = c.control->ChangeNotices();
    if (std::find(notices.begin(), notices.end(), kind) == notices.end())
      c.control->AddNotice(std::string(kind));
  }
}

}  // namespace suite
