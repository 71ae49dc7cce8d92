/*
 * Keeps the Qt widget of one control model in line with the model and sends the user's input on
 * that widget into the model. Each widget carries its control's handle as a dynamic property. The
 * model is found again from that handle on every use. Sync places and styles the widget, but skips
 * the work when a key built from the revisions of everything it reads is unchanged. eventFilter
 * catches keys, input-method text, mouse and wheel events on the widget and its watched inner
 * widgets and hands them to ui::Input. It then marks the view for a forced resync and asks the
 * renderer to sync all views.
 */
#include "desktop/ControlView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "desktop/FormView.h"
#include "desktop/KeyMap.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Keys.h"

namespace desktop {
namespace {

// The property name under which widgets store their handle; FormView sets the same name on the
// form widget, so a walk up the widget tree can end at the form.
constexpr const char* kHandleProperty = "kpHandle";

// Unlisted pointer values fall back to the arrow; Sync deals with vbDefault separately by
// unsetting the cursor instead.
Qt::CursorShape CursorOf(int pointer) {
  switch (pointer) {
    case ui::vbCrosshair:
      return Qt::CrossCursor;
    case ui::vbIbeam:
      return Qt::IBeamCursor;
    case ui::vbSizeWE:
      return Qt::SizeHorCursor;
    case ui::vbHourglass:
      return Qt::WaitCursor;
    case ui::vbNoDrop:
      return Qt::ForbiddenCursor;
    case ui::vbCustom:
      return Qt::DragMoveCursor;  // the host's pictures are drag cursors
    default:
      return Qt::ArrowCursor;
  }
}

// The control whose widget is at a global point (walking up to the widget that carries a handle).
ui::Control* ControlAt(QPoint global, QWidget** widgetOut) {
  // widgetAt gives the innermost widget, and inner widgets (an edit field inside a combo box)
  // carry no handle, so the loop climbs parents; a handle whose control is gone is passed over. On
  // nullptr, *widgetOut is left untouched.
  for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
    QVariant h = w->property(kHandleProperty);
    if (h.isValid()) {
      if (ui::Control* c = ui::FindHandle(h.toInt())) {
        *widgetOut = w;
        return c;
      }
    }
  }
  return nullptr;
}

}  // namespace

// Only the handle is kept; there is no widget until a kind's constructor calls SetWidget.
ControlView::ControlView(FormView& form, ui::Control& c) : form_(form), handle_(c.hWnd()) {}

ControlView::~ControlView() {
  if (widget_) {
    // Contained controls' widgets live on: hand them back to the form before this widget goes.
    for (QObject* child : widget_->findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w && w->property(kHandleProperty).isValid()) {
        w->hide();
        w->setParent(&form_);
      }
    }
    // The filter goes before deleteLater so events still queued for the dying widget do not reach
    // this destroyed view.
    widget_->removeEventFilter(this);
    widget_->hide();
    widget_->deleteLater();
  }
}

ui::Control* ControlView::Model() const {
  return ui::FindHandle(handle_);
}

void ControlView::SetWidget(QWidget* w) {
  // widget_ is a QPointer, so it turns null if Qt deletes the widget first, and Sync then returns
  // early.
  widget_ = w;
  w->setProperty(kHandleProperty, static_cast<int>(handle_));
  w->setFocusPolicy(Qt::NoFocus);  // the model decides who has the focus
  // Mouse tracking lets button-less moves reach the filter; the blocked context menu keeps right
  // clicks as plain mouse events.
  w->setMouseTracking(true);
  w->setContextMenuPolicy(Qt::PreventContextMenu);
  w->installEventFilter(this);
}

void ControlView::Watch(QObject* inner) {
  if (auto* w = qobject_cast<QWidget*>(inner)) {
    w->setFocusPolicy(Qt::NoFocus);
    w->setMouseTracking(true);
    w->setContextMenuPolicy(Qt::PreventContextMenu);
  }
  inner->installEventFilter(this);
}

QRect ControlView::Placement(const ui::Control& c) const {
  // Negative sizes clamp to 0, giving an empty rectangle, which Sync treats as hidden.
  return PxRect(c.Left(), c.Top(), std::max(0, c.Width()), std::max(0, c.Height()));
}

QPoint ControlView::ClientTwips(QPoint px) const {
  // The border offset is removed before converting: origin (2, 2) and pixel (12, 7) give the twips
  // of (10, 5).
  const QPoint o = ClientOrigin();
  return {TwipsX(px.x() - o.x()), TwipsY(px.y() - o.y())};
}

uint64_t ControlView::Key(const ui::Control& c) const {
  // The revisions of everything the view reads: the control, its containers (visibility, tab pages,
  // origins) and its form (its position, for drop-down lists), mixed so that no two states meet.
  uint64_t h = 0;
  // Each value is xored in, multiplied and folded with the shifted old hash, so the order of the
  // mixed values matters.
  const auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull + (h >> 29); };
  for (const ui::Control* k = &c; k; k = k->Container()) {
    // Handles are mixed as well as revisions, so moving the control into another container changes
    // the key even when no revision moved.
    mix(static_cast<uint64_t>(k->hWnd()));
    mix(k->Revision());
  }
  if (const ui::Form* f = c.Parent()) mix(f->Revision());
  mix(StateKey(c));
  return h;
}

void ControlView::Sync(ui::Control& c) {
  if (!widget_) return;
  QWidget* area = form_.AreaOf(c.Container());
  const uint64_t key = Key(c);
  // A skip needs a completed sync that Touch has not cleared, the same key and an unchanged area.
  if (synced_ && key == appliedKey_ && widget_->parentWidget() == area) return;
  synced_ = true;
  appliedKey_ = key;
  // Set before any write, so a kind's signal handlers can tell these changes from user input.
  syncing_ = true;
  if (widget_->parentWidget() != area) {
    widget_->setParent(area);
    widget_->installEventFilter(this);
  }
  // A control with no container is placed on the form widget with a zero origin (AreaOf and
  // OriginOf fall back to the form).
  const QRect r = Placement(c).translated(form_.OriginOf(c.Container()));
  if (widget_->geometry() != r) widget_->setGeometry(r);
  // WA_Disabled equal to Enabled() means the two disagree; writing only on a mismatch avoids
  // needless repaints and change events.
  if (widget_->testAttribute(Qt::WA_Disabled) == c.Enabled()) widget_->setEnabled(c.Enabled());
  const QFont font = FontOf(c);
  if (widget_->font() != font) widget_->setFont(font);
  const QString tip = Q(c.ToolTipText());
  if (widget_->toolTip() != tip) widget_->setToolTip(tip);
  const Qt::CursorShape cursor = CursorOf(c.MousePointer());
  if (c.MousePointer() == ui::vbDefault) {
    if (widget_->testAttribute(Qt::WA_SetCursor)) widget_->unsetCursor();
  } else if (widget_->cursor().shape() != cursor || !widget_->testAttribute(Qt::WA_SetCursor)) {
    widget_->setCursor(cursor);
  }
  // The kind's state is written before the visibility step.
  SyncState(c);
  // A control with zero width or height is hidden even when the model shows it.
  const bool shown = c.IsShown() && !r.isEmpty();
  if (widget_->isHidden() == shown) widget_->setVisible(shown);
  syncing_ = false;
}

void ControlView::RouteKey(ui::Control& c, QKeyEvent& e) {
  SendKeyEvent(c, e);
}

void SendKeyEvent(ui::Control& c, const QKeyEvent& e) {
  // The target is the form's active control when there is one; otherwise it is c, which is the
  // form itself when called from FormView.
  const KeyStroke s = StrokeOf(e);
  ui::Form* f = c.Parent();
  ui::Control* target = f && f->ActiveControl() ? f->ActiveControl() : &c;
  if (s.kind == KeyStroke::Key) {
    ui::Input::PressKey(*target, s.key, s.shift);
  } else if (s.kind == KeyStroke::Char) {
    // Every character of the text (a key may make more than one).
    for (char32_t ch : e.text().toUcs4())
      if (ch >= 32) ui::Input::TypeChar(*target, static_cast<int>(ch));
  }
}

void ControlView::RouteChar(ui::Control& c, int ch) {
  // The same target choice as SendKeyEvent, used for text committed by an input method.
  ui::Form* f = c.Parent();
  ui::Control* target = f && f->ActiveControl() ? f->ActiveControl() : &c;
  ui::Input::TypeChar(*target, ch);
}

bool ControlView::RouteMouse(ui::Control& c, QObject* watched, QMouseEvent& e) {
  auto* from = qobject_cast<QWidget*>(watched);
  QPoint p = e.position().toPoint();
  // Events from an inner widget are mapped into the view widget's coordinates before anything
  // else.
  if (from && from != widget_) p = from->mapTo(widget_.data(), p);
  const int shift = VbShiftOf(e.modifiers());
  // While a control is dragged the pointer's control gets the moves (DragOver) and the drop.
  if (ui::Control::DragSource() && (e.type() == QEvent::MouseMove || e.type() == QEvent::MouseButtonRelease)) {
    QWidget* under = nullptr;
    ui::Control* target = ControlAt(e.globalPosition().toPoint(), &under);
    if (!target) target = &c, under = widget_;
    QPoint local = under->mapFromGlobal(e.globalPosition().toPoint());
    QPoint t{TwipsX(local.x()), TwipsY(local.y())};
    if (e.type() == QEvent::MouseMove)
      ui::Input::MouseMove(*target, VbButtonsOf(e.buttons()), shift, t.x(), t.y());
    else
      ui::Input::MouseUp(*target, VbButtonOf(e.button()), shift, t.x(), t.y());
    return true;
  }
  const QPoint t = ClientTwips(p);
  switch (e.type()) {
    case QEvent::MouseButtonPress:
      ui::Input::MouseDown(c, VbButtonOf(e.button()), shift, t.x(), t.y());
      break;
    case QEvent::MouseMove:
      ui::Input::MouseMove(c, VbButtonsOf(e.buttons()), shift, t.x(), t.y());
      break;
    case QEvent::MouseButtonRelease: {
      // A button released away from a push, check or option button does not click it.
      const std::string_view kind = c.TypeName();
      const bool clicker = kind == "CommandButton" || kind == "CheckBox" || kind == "OptionButton";
      // A release outside the widget's rectangle sends no MouseUp at all for these kinds, so no
      // click follows.
      if (clicker && !widget_->rect().contains(p)) break;
      ui::Input::MouseUp(c, VbButtonOf(e.button()), shift, t.x(), t.y());
      break;
    }
    case QEvent::MouseButtonDblClick:
      ui::Input::DblClick(c, VbButtonOf(e.button()), shift, t.x(), t.y());
      break;
    default:
      // Other mouse types are not routed; eventFilter ignores this result.
      return false;
  }
  return true;
}

bool ControlView::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      break;
    default:
      return QObject::eventFilter(watched, e);
  }
  // The event the view re-sends itself (the input-method pre-edit) goes through to the widget
  // untouched.
  if (passing_) return false;
  ui::Control* c = Model();
  if (!c) return true;  // the control is gone: the widget is about to go too
  // Model handlers run below can destroy this view; the guard turns null then, and every later
  // step checks it before touching members.
  QPointer<ControlView> self(this);
  bool pass = false;
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(e);
      // A key the kind handles itself (such as clipboard keys) is not routed further.
      if (!SpecialKey(*c, *ke)) RouteKey(*c, *ke);
      break;
    }
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
      return true;
    case QEvent::InputMethod: {
      // Committed text is typed into the model; the pre-edit text is left to the widget to show.
      auto* im = static_cast<QInputMethodEvent*>(e);
      const QString commit = im->commitString();
      // A pre-edit-only event goes straight to the widget, with no routing and no sync.
      if (commit.isEmpty()) return false;
      for (char32_t ch : commit.toUcs4()) {
        // Each character can unload the control, so the model is looked up again before each one.
        if (!self || !(c = Model())) break;
        RouteChar(*c, static_cast<int>(ch));
      }
      if (self && watched) {
        // The widget gets the pre-edit and attributes without the commit, so it shows the
        // composition but never inserts the committed text itself.
        QInputMethodEvent rest(im->preeditString(), im->attributes());
        passing_ = true;
        QCoreApplication::sendEvent(watched, &rest);
        if (self) passing_ = false;
      }
      break;
    }
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      QPoint p = we->position().toPoint();
      if (auto* from = qobject_cast<QWidget*>(watched); from && from != widget_) p = from->mapTo(widget_.data(), p);
      const QPoint t = ClientTwips(p);
      // Only the vertical delta counts; a purely horizontal scroll routes nothing but still syncs.
      const int delta = we->angleDelta().y();
      if (delta) ui::Input::Wheel(*c, delta, VbShiftOf(we->modifiers()), t.x(), t.y());
      break;
    }
    default: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (e->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton && !ui::Control::DragSource() &&
          !c->MouseMove.Connected() && !c->HasInputFilters() && c->TypeName() != "FlexGrid") {
        pass = PassMouse(e->type());  // nobody listens: skip the pipeline (and the sync)
        return !pass;
      }
      RouteMouse(*c, watched, *me);
      if (self && (c = Model())) AfterMouse(*c, *me);
      // Whether the Qt widget also gets the event is asked only if the view survived the routing.
      pass = self && PassMouse(e->type());
      break;
    }
  }
  // The user acted on the widget, so its next Sync runs even when the model refused the change and
  // no revision moved.
  if (self) Touch();
  if (Renderer* r = Renderer::Instance()) r->SyncAll();
  // True swallows the event, so the Qt widget sees it only when PassMouse allowed it.
  return !pass;
}

}  // namespace desktop
