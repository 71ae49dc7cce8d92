#include "desktop/Renderer.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <set>

#include "desktop/FormView.h"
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
  connect(&timer_, &QTimer::timeout, this, &Renderer::Tick);
  timer_.start(40);
}

Renderer::~Renderer() {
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

void Renderer::SetInterval(int ms) {
  if (ms <= 0)
    timer_.stop();
  else
    timer_.start(ms);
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
  if (paused_) return;
  ui::TimerPump::Pump();
  SyncAll();
}

void Renderer::SyncAll() {
  if (syncing_) return;
  syncing_ = true;
  ++syncCount_;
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
      if (v) v->Dispose();
      it = views_.erase(it);
      continue;
    }
    if (!shownSet.count(it->first)) v->Sync(false);
    ++it;
  }
  for (ui::Form* f : shown)
    if (shownSet.count(f->hWnd()))
      if (FormView* v = ViewOf(f->hWnd())) v->Sync(true);
  SyncActivation();
  SyncCursor();
  for (auto& m : modal_)
    if (!shownSet.count(m.form)) m.loop->exit();
  syncing_ = false;
  Q_EMIT Synced();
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
