#include "ui/Control.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "ui/Form.h"

namespace ui {
namespace {

std::unordered_map<Handle, Control*>& Handles() {
  static std::unordered_map<Handle, Control*> map;
  return map;
}
Handle NewHandle() {
  static Handle next = 0x10000;
  next += 4;
  return next;
}
Control* gDragSource = nullptr;

struct ChangeNotices {
  std::function<void()> listener;
  bool noted = false;  // a change came since the listener last took the notices
  uint64_t count = 0;
};
ChangeNotices& Notices() {
  static auto* n = new ChangeNotices;  // never destroyed: controls may go after static destruction began
  return *n;
}

}  // namespace

void SetChangeListener(std::function<void()> listener) {
  Notices().listener = std::move(listener);
  Notices().noted = false;
}

void NoteChange() {
  ChangeNotices& n = Notices();
  ++n.count;
  if (n.noted) return;
  n.noted = true;
  if (n.listener) n.listener();
}

bool TakeChanges() {
  return std::exchange(Notices().noted, false);
}

uint64_t ChangeCount() {
  return Notices().count;
}

void Control::Changed() {
  ++revision_;
  if (Form* f = Parent()) ++f->contentRevision_;
  NoteChange();
}

Control* FindHandle(Handle hwnd) {
  auto it = Handles().find(hwnd);
  return it == Handles().end() ? nullptr : it->second;
}

Control::Control(Form* owner, std::string name, int index)
    : owner_(owner), name_(std::move(name)), index_(index), hwnd_(NewHandle()) {
  Handles()[hwnd_] = this;
  if (owner_) owner_->Register(this);
}

Control::~Control() {
  Handles().erase(hwnd_);
  if (gDragSource == this) gDragSource = nullptr;
  if (owner_) owner_->Unregister(this);
  NoteChange();
}

void Control::SetContainer(Control* container) {
  if (container == this) return;
  if (container != container_) {
    container_ = container;
    Changed();
  }
  if (Form* f = Parent()) f->CheckActiveControl();
}

void Control::Move(int left, int top, int width, int height) {
  if (width < 0) width = width_;
  if (height < 0) height = height_;
  bool moved = left != left_ || top != top_;
  bool resized = width != width_ || height != height_;
  if (!moved && !resized) return;
  left_ = left, top_ = top, width_ = width, height_ = height;
  Changed();
  GeometryChanged(resized);
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Changed();
  if (!v)
    if (Form* f = Parent()) f->CheckActiveControl();
}

void Control::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Changed();
  if (!v)
    if (Form* f = Parent()) f->CheckActiveControl();
}

void Control::SetTabIndex(int v) {
  Form* f = Parent();
  if (!f || f == this) {
    tabIndex_ = v;
    return;
  }
  std::vector<Control*> order(f->Controls().begin(), f->Controls().end());
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->tabIndex_ < b->tabIndex_; });
  std::erase(order, this);
  order.insert(order.begin() + std::clamp<int>(v, 0, static_cast<int>(order.size())), this);
  for (size_t i = 0; i < order.size(); ++i) order[i]->tabIndex_ = static_cast<int>(i);
}

void Control::ZOrder(int position) {
  Form* f = Parent();
  if (!f || f == this) return;
  auto& v = f->controls_;
  std::erase(v, this);
  if (position == 0)
    v.push_back(this);
  else
    v.insert(v.begin(), this);
  Changed();
}

bool Control::IsShown() const {
  for (const Control* c = this; c; c = c->container_) {
    if (!c->visible_) return false;
    if (c->container_ && !c->container_->ChildShown(*c)) return false;
  }
  return true;
}

bool Control::IsEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

bool Control::CanFocus() const {
  return TakesFocus() && IsShown() && IsEnabled();
}

bool Control::SetFocus() {
  Form* f = Parent();
  if (!f || !CanFocus()) return false;
  f->SetActiveControl(this);
  return true;
}

bool Control::HasFocus() const {
  Form* f = Parent();
  return f && f->ActiveControl() == this;
}

void Control::Drag(int action) {
  Control* before = gDragSource;
  if (action == vbBeginDrag)
    gDragSource = this;
  else if (gDragSource == this)
    gDragSource = nullptr;
  if (gDragSource != before) Changed();  // the pointer shows the drag
}

bool Control::Dragging() const {
  return gDragSource == this;
}
Control* Control::DragSource() {
  return gDragSource;
}

int Control::AddInputFilter(InputFilter filter) {
  filters_.emplace_back(++lastFilterId_, std::move(filter));
  return lastFilterId_;
}

void Control::RemoveInputFilter(int id) {
  std::erase_if(filters_, [id](auto& f) { return f.first == id; });
}

bool Control::RunInputFilters(InputMessage& m) {
  if (filters_.empty()) return true;
  // A copy: a filter may add or remove filters while it runs.
  auto filters = filters_;
  for (auto it = filters.rbegin(); it != filters.rend(); ++it)
    if (!it->second(m)) return false;
  return true;
}

}  // namespace ui
