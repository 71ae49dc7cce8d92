/*
 * Shows one form model as a Qt widget, either a top-level window or the content of an MDI sub
 * window, and owns a ControlView for each control, keyed by handle. Sync hides the window when the
 * model is gone or not shown. Otherwise it rebuilds the control views and the window's caption,
 * colour, size, position and state whenever the form's content revision moves, and then moves the
 * keyboard focus to the model's active control. The user's window changes (move, resize, minimise
 * or maximise, close, activation) and input on the bare form go back into the model, followed by a
 * sync of all views. applying_ marks changes the view makes itself so that these handlers ignore
 * them.
 */
#include "desktop/FormView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <set>

#include "desktop/ControlView.h"
#include "desktop/KeyMap.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "ui/Form.h"
#include "ui/Input.h"

namespace desktop {

FormView::FormView(ui::Form& form, Renderer& renderer, bool mdi)
    : QWidget(nullptr), renderer_(renderer), handle_(form.hWnd()) {
  setObjectName(Q(form.Name()));
  // The same property name ControlView uses, so a walk up from a control's widget can find the
  // form.
  setProperty("kpHandle", static_cast<int>(handle_));
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  setFont(UiFont());
  if (mdi && renderer.MdiArea()) {
    sub_ = renderer.MdiArea()->addSubWindow(this);
    // The sub window must outlive a close; Close is ignored in HandleWindowEvent and the model
    // decides.
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    // A sub window's window events reach HandleWindowEvent through eventFilter, while a top-level
    // window gets them in event().
    sub_->installEventFilter(this);
    // Hidden until the first Sync shows it.
    sub_->hide();
  } else {
    // A modal form becomes a dialog with a title, system menu and close button only, because
    // CustomizeWindowHint drops the default buttons.
    const Qt::WindowFlags flags = form.IsModal() ? (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                    Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint)
                                                 : Qt::Window;
    if (QWidget* main = renderer.MainWindow())
      setParent(main, flags);
    else
      setWindowFlags(flags);
  }
}

FormView::~FormView() {
  // The views are destroyed in the body, while this widget is whole, because their destructors
  // reparent contained widgets onto it.
  controls_.clear();
}

ui::Form* FormView::Model() const {
  return dynamic_cast<ui::Form*>(ui::FindHandle(handle_));
}

QWidget* FormView::Frame() const {
  // The widget that acts as the window: the MDI sub window, or this widget when the form is
  // top-level.
  return sub_ ? static_cast<QWidget*>(sub_.data()) : const_cast<FormView*>(this);
}

ControlView* FormView::ViewOf(ui::Handle control) const {
  auto it = controls_.find(control);
  return it == controls_.end() ? nullptr : it->second.get();
}

QWidget* FormView::WidgetOf(ui::Handle control) const {
  // The form's own handle maps to this widget, so stacking and focus can name the form like a
  // control.
  if (control == handle_) return const_cast<FormView*>(this);
  ControlView* v = ViewOf(control);
  return v ? v->Widget() : nullptr;
}

QWidget* FormView::AreaOf(ui::Control* container) const {
  if (container)
    if (ControlView* v = ViewOf(container->hWnd()))
      if (QWidget* area = v->ChildArea()) return area;
  // Falls back to the form widget when there is no container, no view for it, or a view without a
  // child area.
  return const_cast<FormView*>(this);
}

QPoint FormView::OriginOf(ui::Control* container) const {
  if (container)
    if (ControlView* v = ViewOf(container->hWnd()); v && v->ChildArea()) return v->ChildOrigin();
  return {};
}

void FormView::HideWindow() {
  // Lists shown outside the window go first; applying_ then keeps the events the hide produces
  // from being taken as user actions.
  for (auto& [h, v] : controls_)
    if (v) v->WindowHidden();
  QWidget* frame = Frame();
  if (!frame->isHidden()) {
    applying_ = true;
    frame->hide();
    applying_ = false;
  }
}

void FormView::Dispose() {
  HideWindow();
  controls_.clear();
  if (sub_) {
    sub_->removeEventFilter(this);
    // addSubWindow made this widget the sub window's content, so deleting the sub window also
    // takes this widget.
    sub_->deleteLater();
  } else {
    deleteLater();
  }
}

void FormView::Sync(bool shown) {
  ui::Form* f = Model();
  if (!f || !shown) {
    HideWindow();
    return;
  }
  // Changes made while syncing (the model learning where the window opened) make the next sync.
  const uint64_t content = f->ContentRevision();
  // A hidden frame forces the full pass, so showing the window again always rebuilds it; focus is
  // synced on every call.
  if (!synced_ || content != appliedContent_ || Frame()->isHidden()) {
    synced_ = true;
    appliedContent_ = content;
    SyncControls(*f);
    SyncWindow(*f, shown);
  }
  SyncFocus();
}

void FormView::SyncWindow(ui::Form& f, bool shown) {
  // Covers the whole method, so the Move, Resize and state events these writes cause are not fed
  // back into the model.
  applying_ = true;
  QWidget* frame = Frame();
  const QString caption = Q(f.Caption());
  if (frame->windowTitle() != caption) frame->setWindowTitle(caption);
  const QColor back = ToQColor(f.BackColor());
  if (palette().color(QPalette::Window) != back) {
    QPalette p = palette();
    p.setColor(QPalette::Window, back);
    setPalette(p);
  }
  // The hourglass is the only form pointer set here; any other value clears the form's cursor.
  if (f.MousePointer() == ui::vbHourglass)
    setCursor(Qt::WaitCursor);
  else if (testAttribute(Qt::WA_SetCursor))
    unsetCursor();
  // Modality is set only on a top-level window while it is hidden, since Qt applies a modality
  // change when the window is shown.
  if (!sub_ && frame->isHidden()) setWindowModality(f.IsModal() ? Qt::ApplicationModal : Qt::NonModal);

  // Size: the client area is the form's scale size.
  const QSize client(PxX(f.ScaleWidth()), PxY(f.ScaleHeight()));
  const int state = f.WindowState();
  // The size is written only in the normal state, only when it differs from the last one applied
  // and only when it is positive.
  if (state == ui::vbNormal && client != appliedClient_ && client.width() > 0 && client.height() > 0) {
    appliedClient_ = client;
    if (sub_) {
      resize(client);
      // In MDI this widget is sized first, then the sub window grows around it to fit its frame
      // and title bar.
      sub_->resize(sub_->sizeHint());
    } else {
      resize(client);
    }
  }
  // Position: a form placed at 0, 0 opens centred over its owner (or the screen) the first time.
  QPoint pos(PxX(f.Left()), PxY(f.Top()));
  if (!placed_) {
    placed_ = true;
    if (!sub_ && f.Left() == 0 && f.Top() == 0) {
      QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
      // The owner window's rectangle, else the primary screen's free area, else a fixed 1024 by
      // 768 area.
      QRect area = over ? over->geometry()
                        : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                             : QRect(0, 0, 1024, 768));
      // Area (0, 0, 1024, 768) has centre (511, 383); a 400 by 300 client gives (311, 233). The
      // clamps keep a client larger than the area from starting above or left of it.
      pos = area.center() - QPoint(client.width() / 2, client.height() / 2);
      pos.setX(std::max(pos.x(), area.left()));
      pos.setY(std::max(pos.y(), area.top()));
      f.Move(TwipsX(pos.x()), TwipsY(pos.y()));  // the model learns where the window is
    }
    // An impossible last position, so the move below always runs the first time.
    appliedPos_ = QPoint(-1, -1);
  }
  if (state == ui::vbNormal && pos != appliedPos_) {
    appliedPos_ = pos;
    frame->move(pos);
  }
  if (shown && frame->isHidden()) {
    frame->show();
    if (sub_) sub_->widget()->show();
  }
  // The state is written only when it changes; return to normal is asked only of a frame that is
  // maximised or minimised.
  if (state != appliedState_) {
    appliedState_ = state;
    if (state == ui::vbMaximized)
      frame->showMaximized();
    else if (state == ui::vbMinimized)
      frame->showMinimized();
    else if (frame->isMaximized() || frame->isMinimized())
      frame->showNormal();
  }
  applying_ = false;
}

void FormView::SyncControls(ui::Form& f) {
  const std::vector<ui::Control*>& list = f.Controls();
  std::set<ui::Handle> present;
  for (ui::Control* c : list) present.insert(c->hWnd());
  for (auto it = controls_.begin(); it != controls_.end();)
    it = present.count(it->first) ? std::next(it) : controls_.erase(it);
  for (ui::Control* c : list)
    if (!controls_.count(c->hWnd())) controls_[c->hWnd()] = MakeControlView(*this, *c);
  std::vector<ui::Handle> order;
  order.reserve(list.size());
  for (ui::Control* c : list) {
    ControlView* v = controls_[c->hWnd()].get();
    // Controls without a widget are skipped and left out of the stacking order.
    if (!v) continue;
    v->Sync(*c);
    order.push_back(c->hWnd());
  }
  if (order != stacking_) {
    stacking_ = order;
    // Raising in list order leaves later controls on top: for [A, B], B ends above A.
    for (ui::Handle h : order)
      if (QWidget* w = WidgetOf(h)) w->raise();
  }
}

void FormView::SyncFocus() {
  ui::Form* f = Model();
  if (!f) return;
  // A child window while another one is active leaves the keyboard alone: taking it would activate it.
  if (sub_ && sub_->mdiArea() && sub_->mdiArea()->activeSubWindow() && sub_->mdiArea()->activeSubWindow() != sub_)
    return;
  QWidget* target = this;
  if (ui::Control* a = f->ActiveControl())
    if (QWidget* w = WidgetOf(a->hWnd()); w && w->isVisible()) target = w;
  if (QWidget* proxy = target->focusProxy()) target = proxy;
  if (target->window()->focusWidget() != target || !target->hasFocus()) {
    // In an inactive window setFocus only records the focus widget for activation, so it is called
    // there just when that record differs.
    if (target->window()->isActiveWindow() || target->window()->focusWidget() != target)
      target->setFocus(Qt::OtherFocusReason);
  }
}

void FormView::UserResized() {
  // A maximised window's size goes to the model too (it may arrive after the state change).
  ui::Form* f = Model();
  // The view's own resizes and a minimised window are not reported; s equal to appliedClient_ is
  // the echo of a size SyncWindow wrote.
  if (!f || applying_ || f->WindowState() == ui::vbMinimized) return;
  const QSize s = size();
  if (s == appliedClient_ || s.isEmpty()) return;
  appliedClient_ = s;
  // The model stores the outer size: client twips plus the form's chrome.
  f->Move(f->Left(), f->Top(), TwipsX(s.width()) + f->ChromeWidth(), TwipsY(s.height()) + f->ChromeHeight());
  renderer_.SyncAll();
}

void FormView::UserMoved() {
  ui::Form* f = Model();
  // Positions of maximised or minimised windows are not stored as the form's position.
  if (!f || applying_ || f->WindowState() != ui::vbNormal) return;
  const QPoint p = Frame()->pos();
  if (p == appliedPos_) return;
  appliedPos_ = p;
  f->Move(TwipsX(p.x()), TwipsY(p.y()));
}

void FormView::UserStateChanged() {
  ui::Form* f = Model();
  if (!f || applying_) return;
  QWidget* frame = Frame();
  // Minimised takes precedence when the frame reports both.
  const int state = frame->isMinimized() ? ui::vbMinimized : frame->isMaximized() ? ui::vbMaximized : ui::vbNormal;
  if (state == appliedState_) return;
  appliedState_ = state;
  f->SetWindowState(state);
  // A maximised window's client size goes to the model as the form's size.
  if (state == ui::vbMaximized) {
    const QSize s = size();
    f->Move(f->Left(), f->Top(), TwipsX(s.width()) + f->ChromeWidth(), TwipsY(s.height()) + f->ChromeHeight());
  }
  renderer_.SyncAll();
}

bool FormView::HandleWindowEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::Close: {
      // Ignored so Qt neither closes nor hides the window; the model handles the close box and a
      // later sync hides the window if it unloaded.
      e->ignore();
      if (applying_) return true;
      if (ui::Form* f = Model()) {
        ui::Input::CloseBox(*f);
        renderer_.SyncAll();
      }
      return true;
    }
    case QEvent::Move:
      UserMoved();
      return false;
    case QEvent::WindowStateChange:
      UserStateChanged();
      return false;
    case QEvent::WindowActivate:
      // Activation of MDI children is not reported from here.
      if (!sub_)
        if (ui::Form* f = Model(); f && !f->IsActive()) {
          f->MakeActive();
          renderer_.SyncAll();
        }
      return false;
    default:
      return false;
  }
}

bool FormView::eventFilter(QObject* watched, QEvent* e) {
  // Only the sub window's own events are handled; a true result (Close) swallows them.
  if (watched == sub_ && HandleWindowEvent(e)) return true;
  return QWidget::eventFilter(watched, e);
}

bool FormView::event(QEvent* e) {
  ui::Form* f = Model();
  switch (e->type()) {
    case QEvent::Resize:
      // The base handles the resize first, so size() is already the new one.
      QWidget::event(e);
      UserResized();
      return true;
    case QEvent::KeyPress:
      if (f) {
        // Keys on the bare form go to its active control, or to the form when none has the focus.
        SendKeyEvent(*f, *static_cast<QKeyEvent*>(e));
        renderer_.SyncAll();
      }
      return true;
    case QEvent::KeyRelease:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (!f) return true;
      // A button-less move without a MouseMove handler skips the model and the sync.
      if (e->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton && !f->MouseMove.Connected()) return true;
      const QPoint p = me->position().toPoint();
      // The form's coordinates are its widget pixels converted to twips directly, with no client
      // origin.
      const int x = TwipsX(p.x()), y = TwipsY(p.y()), shift = VbShiftOf(me->modifiers());
      if (e->type() == QEvent::MouseButtonPress)
        ui::Input::MouseDown(*f, VbButtonOf(me->button()), shift, x, y);
      else if (e->type() == QEvent::MouseButtonRelease)
        ui::Input::MouseUp(*f, VbButtonOf(me->button()), shift, x, y);
      else if (e->type() == QEvent::MouseButtonDblClick)
        ui::Input::DblClick(*f, VbButtonOf(me->button()), shift, x, y);
      else
        ui::Input::MouseMove(*f, VbButtonsOf(me->buttons()), shift, x, y);
      renderer_.SyncAll();
      return true;
    }
    case QEvent::ContextMenu:
      return true;
    default:
      break;
  }
  // A top-level window gets its window events here; for a sub window they arrive through
  // eventFilter instead.
  if (!sub_ && HandleWindowEvent(e)) return true;
  return QWidget::event(e);
}

}  // namespace desktop
