#include "desktop/Renderer.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cmath>
#include <set>

#include "desktop/FormView.h"
#include "ui/Clock.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Screen.h"
#include "ui/Timer.h"

namespace desktop {
namespace {
Renderer* gInstance = nullptr;
}

Renderer::Renderer(QObject* parent) : QObject(parent) {
  gInstance = this;
  clock_.setSingleShot(true);
  clock_.setTimerType(Qt::PreciseTimer);
  connect(&clock_, &QTimer::timeout, this, &Renderer::Tick);
  ui::TakeChanges();
  ui::SetChangeListener([this] { Noticed(); });
}

Renderer::~Renderer() {
  if (gInstance == this) ui::SetChangeListener(nullptr);
  for (auto& m : modal_) m.loop->exit();
  for (auto& [h, v] : views_)
    if (v) {
      QWidget* frame = v->Frame();
      frame->hide();
      delete frame;
    }
  if (hourglass_) QApplication::restoreOverrideCursor();
  if (gInstance == this) gInstance = nullptr;
}

Renderer* Renderer::Instance() {
  return gInstance;
}

void Renderer::SetAutoSync(bool on) {
  autoSync_ = on;
  if (!on) {
    clock_.stop();
    return;
  }
  if (pending_) ScheduleSync();
  ArmClock();
}

void Renderer::SetPaused(bool paused) {
  paused_ = paused;
  if (paused_) return;
  if (pending_) ScheduleSync();
  ArmClock();
}

void Renderer::Noticed() {
  pending_ = true;
  ScheduleSync();
}

void Renderer::ScheduleSync() {
  if (scheduled_ || !autoSync_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    // A sync that ran since (after input, or by hand) took the notices already.
    if (pending_ && autoSync_ && !paused_) SyncAll();
  });
}

void Renderer::ArmClock() {
  if (!autoSync_ || paused_) return;
  const std::optional<double> due = ui::TimerPump::NextDue();
  if (!due) {
    clock_.stop();
    return;
  }
  const double ms = std::ceil((*due - ui::Clock::Now()) * 1000.0);
  clock_.start(static_cast<int>(std::clamp(ms, 0.0, 24.0 * 3600 * 1000)));
}

void Renderer::SetMdiArea(QMdiArea* area) {
  mdi_ = area;
  if (!area) return;
  connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (!sub) return;
    auto* v = qobject_cast<FormView*>(sub->widget());
    if (!v) return;
    ui::Form* f = v->Model();
    if (!f) return;
    if (f->IsActive()) {
      // The user came back to the window that was active: it sees no activation of its own.
      if (!activating_ && !syncing_) Q_EMIT ChildReactivated();
      return;
    }
    f->MakeActive();
    lastActive_ = f->hWnd();
    SyncAll();
  });
}

void Renderer::SetMdiPolicy(std::function<bool(const ui::Form&)> isMdiChild) {
  mdiPolicy_ = std::move(isMdiChild);
}

bool Renderer::WantsMdi(const ui::Form& form) const {
  if (!mdi_ || form.IsModal()) return false;
  return mdiPolicy_ ? mdiPolicy_(form) : true;
}

void Renderer::Exclude(const ui::Form& form) {
  excluded_.insert(form.hWnd());
}

FormView* Renderer::ViewOf(ui::Handle form) const {
  auto it = views_.find(form);
  return it == views_.end() ? nullptr : it->second.data();
}

FormView* Renderer::ViewOf(const ui::Form& form) const {
  return ViewOf(form.hWnd());
}

QWidget* Renderer::WidgetOf(const ui::Control& c) const {
  ui::Form* f = c.Parent();
  FormView* v = f ? ViewOf(f->hWnd()) : nullptr;
  return v ? v->WidgetOf(c.hWnd()) : nullptr;
}

QWidget* Renderer::WindowOf(ui::Handle h) const {
  ui::Control* c = ui::FindHandle(h);
  ui::Form* f = c ? c->Parent() : nullptr;
  if (!f) return nullptr;
  if (excluded_.count(f->hWnd())) return main_ ? main_->window() : nullptr;
  FormView* v = ViewOf(f->hWnd());
  return v ? v->Frame()->window() : nullptr;
}

void Renderer::SetGridOverlay(const ui::FlexGrid& grid, OverlayProvider provider) {
  overlays_[grid.hWnd()] = std::move(provider);
}

void Renderer::ClearGridOverlay(const ui::FlexGrid& grid) {
  overlays_.erase(grid.hWnd());
}

std::vector<OverlayLine> Renderer::GridOverlay(ui::Handle grid) const {
  auto it = overlays_.find(grid);
  if (it == overlays_.end() || !it->second) return {};
  return it->second();
}

void Renderer::Tick() {
  if (paused_ || !autoSync_) return;
  ui::TimerPump::Pump();
  SyncAll();
}

void Renderer::SyncAll() {
  if (syncing_) return;
  syncing_ = true;
  ++syncCount_;
  ui::TakeChanges();
  pending_ = false;
  // A window that had the keyboard focus went away: a child window, or a top-level one.
  bool childLeft = false, windowLeft = false;
  const auto leaving = [&](FormView& v) {
    if (!HoldsFocus(v)) return;
    (v.IsMdiChild() ? childLeft : windowLeft) = true;
  };
  // Views for the shown forms; a form that changes between MDI child and top-level gets a new one.
  const std::vector<ui::Form*> shown = ui::ZOrderOfForms();
  std::set<ui::Handle> shownSet;
  for (ui::Form* f : shown) {
    const ui::Handle h = f->hWnd();
    if (excluded_.count(h)) continue;
    shownSet.insert(h);
    FormView* v = ViewOf(h);
    const bool mdi = WantsMdi(*f);
    if (v && v->IsMdiChild() != mdi && v->Frame()->isHidden()) {
      leaving(*v);
      v->Dispose();
      v = nullptr;
    }
    if (!v) views_[h] = new FormView(*f, *this, mdi);
  }
  // Views of forms that went away go; views of hidden forms hide.
  for (auto it = views_.begin(); it != views_.end();) {
    FormView* v = it->second.data();
    ui::Form* f = v ? v->Model() : nullptr;
    if (!v || !f || !f->IsLoaded()) {
      if (v) {
        leaving(*v);
        v->Dispose();
      }
      it = views_.erase(it);
      continue;
    }
    if (!shownSet.count(it->first)) {
      if (!v->Frame()->isHidden()) leaving(*v);
      v->Sync(false);
    }
    ++it;
  }
  for (ui::Form* f : shown)
    if (shownSet.count(f->hWnd()))
      if (FormView* v = ViewOf(f->hWnd())) v->Sync(true);
  SyncActivation();
  if (childLeft || windowLeft) PassFocus(childLeft);
  SyncCursor();
  for (auto& m : modal_)
    if (!shownSet.count(m.form)) m.loop->exit();
  syncing_ = false;
  ArmClock();
  Q_EMIT Synced();
}

bool Renderer::HoldsFocus(FormView& v) const {
  // Only while the program is the one the user works in: another program keeps its focus.
  QWidget* frame = v.Frame();
  if (!frame->isActiveWindow()) return false;
  if (!v.IsMdiChild()) return true;
  QWidget* focus = QApplication::focusWidget();
  return (mdi_ && mdi_->activeSubWindow() == frame) || (focus && frame->isAncestorOf(focus));
}

void Renderer::PassFocus(bool childLeft) {
  // As in any MDI application. A child window that closed hands the focus (and the activation) to the
  // top child window left, or to the main window; a top-level window (a dialog) hands the keyboard focus
  // back to the window of the active form or the main window, whose forms the program activates itself.
  FormView* next = nullptr;
  if (ui::Form* active = ui::ActiveForm())
    if (FormView* v = ViewOf(active->hWnd()); v && !v->Frame()->isHidden()) next = v;
  if (!next && childLeft) {
    const std::vector<ui::Form*>& z = ui::ZOrderOfForms();
    for (auto it = z.rbegin(); it != z.rend() && !next; ++it)
      if (FormView* v = ViewOf((*it)->hWnd()); v && v->IsMdiChild() && !v->Frame()->isHidden()) next = v;
  }
  if (!next && mdi_)
    if (QMdiSubWindow* sub = mdi_->activeSubWindow(); sub && !sub->isHidden())
      next = qobject_cast<FormView*>(sub->widget());
  QWidget* window = next ? next->Frame()->window() : main_ ? main_->window() : nullptr;
  if (!window) return;
  if (!window->isActiveWindow()) window->activateWindow();
  if (next && next->IsMdiChild()) {
    auto* sub = qobject_cast<QMdiSubWindow*>(next->Frame());
    if (sub && mdi_->activeSubWindow() != sub) mdi_->setActiveSubWindow(sub);  // subWindowActivated: MakeActive
    if (ui::Form* f = next->Model(); f && childLeft && !f->IsActive()) {
      f->MakeActive();
      lastActive_ = f->hWnd();
    }
  }
  // The keyboard stays only with a widget still to be seen (the window going away may hold it yet).
  const auto keeps = [window] {
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == window && f->isVisible();
  };
  if (next) next->SyncFocus();
  if (!keeps()) window->setFocus(Qt::OtherFocusReason);
}

void Renderer::SyncActivation() {
  ui::Form* active = ui::ActiveForm();
  const ui::Handle h = active ? active->hWnd() : 0;
  if (h == lastActive_) return;
  lastActive_ = h;
  FormView* v = h ? ViewOf(h) : nullptr;
  if (!v) return;
  if (v->IsMdiChild()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(v->Frame()); sub && mdi_ && mdi_->activeSubWindow() != sub) {
      activating_ = true;
      mdi_->setActiveSubWindow(sub);
      activating_ = false;
      v->SyncFocus();
    }
  } else if (!v->isActiveWindow()) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) v->raise();
    v->activateWindow();
  }
}

void Renderer::SyncCursor() {
  // The application-wide pointer: the hourglass of long work, or the drag cursor while a control is dragged.
  Qt::CursorShape want = Qt::ArrowCursor;
  bool any = false;
  if (ui::Screen::MousePointer() == ui::vbHourglass)
    want = Qt::WaitCursor, any = true;
  else if (ui::Control::DragSource())
    want = Qt::DragMoveCursor, any = true;
  if (any && !hourglass_) {
    QApplication::setOverrideCursor(want);
    hourglass_ = true;
  } else if (any && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() != want) {
    QApplication::changeOverrideCursor(want);
  } else if (!any && hourglass_) {
    QApplication::restoreOverrideCursor();
    hourglass_ = false;
  }
}

void Renderer::RunModal(ui::Form& form) {
  const ui::Handle h = form.hWnd();
  SyncAll();
  FormView* v = ViewOf(h);
  if (!v) return;
  const auto stillShown = [h] {
    for (ui::Form* f : ui::ZOrderOfForms())
      if (f->hWnd() == h) return true;
    return false;
  };
  if (!stillShown()) return;
  QEventLoop loop;
  modal_.push_back({h, &loop});
  loop.exec(QEventLoop::DialogExec);
  for (auto it = modal_.begin(); it != modal_.end(); ++it)
    if (it->loop == &loop) {
      modal_.erase(it);
      break;
    }
  SyncAll();
}

}  // namespace desktop
