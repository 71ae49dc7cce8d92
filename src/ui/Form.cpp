#include "ui/Form.h"

#include <algorithm>
#include <cctype>

#include "ui/CommandButton.h"
#include "ui/Menu.h"
#include "ui/Services.h"

namespace ui {
namespace {

std::vector<Form*>& LoadedForms() {
  static std::vector<Form*> v;
  return v;
}
std::vector<Form*>& ZList() {
  static std::vector<Form*> v;
  return v;
}
Form* gActiveForm = nullptr;

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void Remove(std::vector<Form*>& v, Form* f) {
  std::erase(v, f);
}

}  // namespace

const std::vector<Form*>& Forms() {
  return LoadedForms();
}
Form* ActiveForm() {
  return gActiveForm;
}
const std::vector<Form*>& ZOrderOfForms() {
  return ZList();
}

Form::Form(std::string name) : Control(nullptr, std::move(name)) {
  visible_ = false;
  width_ = 6000;
  height_ = 4500;
}

Form::~Form() {
  Remove(LoadedForms(), this);
  Remove(ZList(), this);
  if (gActiveForm == this) gActiveForm = nullptr;
  for (Control* c : controls_) c->owner_ = nullptr;  // controls outliving their form (should not happen)
}

void Form::Register(Control* c) {
  c->tabIndex_ = static_cast<int>(controls_.size());
  controls_.push_back(c);
  Changed();
}

void Form::Unregister(Control* c) {
  std::erase(controls_, c);
  if (activeControl_ == c) activeControl_ = nullptr;
  for (Control* other : controls_)
    if (other->container_ == c) {
      other->container_ = nullptr;
      other->Changed();
    }
  Changed();
}

void Form::SetActiveControl(Control* c) {
  if (c == activeControl_) return;
  Control* old = activeControl_;
  activeControl_ = c;
  if (old) old->Changed();
  if (c) c->Changed();
  if (old) {
    old->FocusChanged(false);
    old->LostFocus();
  }
  if (c && activeControl_ == c) {
    c->FocusChanged(true);
    if (activeControl_ == c) c->GotFocus();
  }
}

void Form::CheckActiveControl() {
  if (activeControl_ && !activeControl_->CanFocus()) {
    Control* old = activeControl_;
    activeControl_ = nullptr;
    old->Changed();
    old->FocusChanged(false);
    old->LostFocus();
  }
}

Control* Form::FindControl(std::string_view name, int index) const {
  Control* best = nullptr;
  for (Control* c : controls_) {
    if (!SameName(c->Name(), name)) continue;
    if (index >= 0) {
      if (c->Index() == index) return c;
    } else if (c->Index() < 0) {
      return c;
    } else if (!best || c->Index() < best->Index()) {
      best = c;
    }
  }
  return best;
}

Control* Form::NextTabControl(Control* from, bool forward) const {
  std::vector<Control*> order;
  for (Control* c : controls_)
    if ((c == from) || (c->TabStop() && c->CanFocus())) order.push_back(c);
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  if (order.empty()) return nullptr;
  auto it = std::find(order.begin(), order.end(), from);
  const int n = static_cast<int>(order.size());
  int start = it == order.end() ? (forward ? -1 : n) : static_cast<int>(it - order.begin());
  for (int step = 1; step <= n; ++step) {
    int i = ((start + (forward ? step : -step)) % n + n) % n;
    Control* c = order[i];
    if (c != from) return c;
  }
  return nullptr;
}

CommandButton* Form::DefaultButton() const {
  for (Control* c : controls_)
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b->Default() && b->IsShown() && b->IsEnabled())
      return b;
  return nullptr;
}

CommandButton* Form::CancelButton() const {
  for (Control* c : controls_)
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b->Cancel() && b->IsShown() && b->IsEnabled())
      return b;
  return nullptr;
}

int Form::ScaleWidth() const {
  return windowState_ == vbMinimized ? 0 : std::max(0, Width() - chromeW_);
}
int Form::ScaleHeight() const {
  return windowState_ == vbMinimized ? 0 : std::max(0, Height() - chromeH_);
}

void Form::GeometryChanged(bool resized) {
  if (resized && loaded_) Resize();
}

void Form::SetWindowState(int state) {
  if (state == windowState_) return;
  windowState_ = state;
  Changed();
  if (loaded_) Resize();
}

void Form::LoadForm() {
  if (loaded_) return;
  loaded_ = true;
  LoadedForms().push_back(this);
  Changed();
  Load();
}

bool Form::UnloadForm(int mode) {
  if (!loaded_) return true;
  if (unloading_) return false;  // asked again by an Unload or QueryUnload handler
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(unloading_);
  bool cancel = false;
  QueryUnload(cancel, mode);
  if (cancel) return false;
  Unload(cancel);
  if (cancel) return false;
  Hide();
  loaded_ = false;
  Remove(LoadedForms(), this);
  activeControl_ = nullptr;
  Changed();
  return true;
}

void Form::Show(int modal, Form* owner) {
  if (modal == vbModal) return ShowModal(owner);
  LoadForm();
  if (!loaded_) return;  // the Load handler unloaded it
  if (owner) ownerForm_ = owner;
  if (!shown_) {
    shown_ = true;
    visible_ = true;
    ZList().push_back(this);
    Changed();
    Resize();
    if (!shown_) return;  // hidden again by a handler
  }
  ZOrder(0);
}

void Form::ShowModal(Form* owner) {
  LoadForm();
  if (!loaded_) return;
  Form* previous = gActiveForm;
  ownerForm_ = owner;
  struct ModalFlag {
    Form& f;
    explicit ModalFlag(Form& form) : f(form) { f.modal_ = true; }
    ~ModalFlag() { f.modal_ = false; }
  } flag(*this);
  Show(vbModeless, owner);
  if (shown_) Modal().RunModal(*this);
  if (previous && previous != this && previous->shown_ &&
      std::find(LoadedForms().begin(), LoadedForms().end(), previous) != LoadedForms().end())
    previous->MakeActive();
}

void Form::Hide() {
  if (!shown_) return;
  shown_ = false;
  visible_ = false;
  Remove(ZList(), this);
  Changed();
  if (gActiveForm == this) Deactivated();
}

void Form::Deactivated() {
  gActiveForm = nullptr;
  Deactivate();
}

void Form::SetVisible(bool v) {
  if (v)
    Show();
  else
    Hide();
}

void Form::MakeActive() {
  if (gActiveForm == this || !shown_) return;
  Form* old = gActiveForm;
  gActiveForm = this;
  if (old) old->Changed();
  Changed();
  if (old) old->Deactivate();
  if (gActiveForm == this) Activate();
}

bool Form::IsActive() const {
  return gActiveForm == this;
}

void Form::ZOrder(int position) {
  if (!shown_) return;
  auto& z = ZList();
  Remove(z, this);
  Changed();
  if (position == 0) {
    z.push_back(this);
    MakeActive();
  } else {
    z.insert(z.begin(), this);
  }
}

Menu* Form::PopupMenu(Menu& menu, int x, int y) {
  Menu* chosen = Menus().PopupMenu(*this, menu, x, y);
  if (chosen) chosen->Choose();
  return chosen;
}

}  // namespace ui
