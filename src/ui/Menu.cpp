#include "ui/Menu.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Menu::Menu(Form* owner, std::string name, Menu* parent) : Menu(owner, std::move(name), -1, parent) {}

Menu::Menu(Form* owner, std::string name, int index, Menu* parent) : Control(owner, std::move(name), index) {
  Attach(parent, nullptr);
}

Menu::~Menu() {
  if (parent_) std::erase(parent_->items_, this);
  for (Menu* m : items_) m->parent_ = nullptr;
}

void Menu::Attach(Menu* parent, Menu* after) {
  if (parent_) std::erase(parent_->items_, this);
  parent_ = parent;
  Changed();
  if (!parent) return;
  auto& v = parent->items_;
  auto it = after ? std::find(v.begin(), v.end(), after) : v.end();
  v.insert(it == v.end() ? v.end() : it + 1, this);
}

std::string Menu::PlainCaption() const {
  std::string out;
  for (size_t i = 0; i < caption_.size(); ++i) {
    if (caption_[i] == '&') {
      if (i + 1 < caption_.size() && caption_[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += caption_[i];
  }
  return out;
}

bool Menu::IsAvailable() const {
  // A top menu may be hidden: pop-up menus are.
  for (const Menu* m = this; m; m = m->parent_)
    if (!m->Enabled() || (!m->Visible() && m->parent_)) return false;
  return true;
}

bool Menu::Choose() {
  if (!IsAvailable() || IsSeparator()) return false;
  Click();
  return true;
}

void Menu::CopyFrom(const Menu& source) {
  SetCaption(source.caption_);
  SetChecked(source.checked_);
  SetEnabled(source.Enabled());
  SetVisible(source.Visible());
  SetTag(source.Tag());
}

Menu* Menu::FindItem(std::string_view caption) const {
  for (Menu* m : items_) {
    if (m->caption_ == caption || m->PlainCaption() == caption) return m;
    if (Menu* found = m->FindItem(caption)) return found;
  }
  return nullptr;
}

MenuArray::MenuArray(Form* owner, std::string name, Menu* parent, int count)
    : owner_(owner), name_(std::move(name)), parent_(parent), fixedCount_(count) {
  for (int i = 0; i < count; ++i) Create(i);
}

Menu& MenuArray::Create(int index) {
  auto m = std::make_unique<Menu>(owner_, name_, index, nullptr);
  Menu* after = nullptr;
  for (auto& [i, item] : items_)
    if (i < index) after = item.get();
  if (!after && !items_.empty() && parent_) {
    // Below the lowest element: placed just before it.
    auto& v = parent_->items_;
    m->parent_ = parent_;
    v.insert(std::find(v.begin(), v.end(), items_.begin()->second.get()), m.get());
    m->Changed();
  } else {
    m->Attach(parent_, after);
  }
  m->Click.Connect([this, index] { Click(index); });
  Menu& ref = *m;
  items_[index] = std::move(m);
  return ref;
}

Menu& MenuArray::operator[](int index) const {
  auto it = items_.find(index);
  if (it == items_.end())
    throw std::out_of_range("menu " + name_ + "(" + std::to_string(index) + ") is not loaded");
  return *it->second;
}

Menu& MenuArray::Load(int index) {
  if (index < 0 || Exists(index))
    throw std::invalid_argument("menu " + name_ + "(" + std::to_string(index) + ") is already loaded");
  Menu& m = Create(index);
  if (items_.size() > 1) {
    const Menu& lowest = *items_.begin()->second;
    if (&lowest != &m) {
      m.SetCaption(lowest.caption_);
      m.SetChecked(lowest.checked_);
      m.SetEnabled(lowest.Enabled());
      m.SetVisible(lowest.Visible());
    }
  }
  return m;
}

bool MenuArray::Unload(int index) {
  if (index < fixedCount_) return false;
  return items_.erase(index) != 0;
}

void MenuArray::UnloadAbove(int index) {
  for (auto it = items_.upper_bound(index); it != items_.end();)
    it = it->first < fixedCount_ ? std::next(it) : items_.erase(it);
}

int MenuArray::LBound() const {
  return items_.empty() ? 0 : items_.begin()->first;
}
int MenuArray::UBound() const {
  return items_.empty() ? -1 : items_.rbegin()->first;
}

}  // namespace ui
