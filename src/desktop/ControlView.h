// ControlView: the widget of one control model, and the route of the user's input on it into the model.
//
// Each kind of control has its view (Views.h makes them). The base class places the widget (geometry from
// twips, container, visibility, enabled state, font, tool tip, mouse pointer) and filters every input
// event of the widget and its inner widgets: keys, typed characters (also from input methods), mouse
// buttons, moves, double clicks and the wheel go to ui::Input for the model, and never to the Qt widget,
// so the models' key filters, KeyPress handlers and cancels work exactly as in tests. After each input the
// renderer syncs the views whose models changed, and the view the input came to.
//
// The model is looked up by its window handle each time: a view outliving its control does nothing.
#pragma once
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "ui/Basics.h"

class QKeyEvent;
class QMouseEvent;

namespace ui {
class Control;
}

namespace desktop {

class FormView;

class ControlView : public QObject {
 public:
  ControlView(FormView& form, ui::Control& c);
  ~ControlView() override;

  ui::Handle Handle() const { return handle_; }
  ui::Control* Model() const;
  QWidget* Widget() const { return widget_; }
  FormView& Form() const { return form_; }

  // Places the widget and brings it in line with the model, unless nothing it shows changed since the
  // last time (the revisions of the control, its containers and its form, and StateKey).
  void Sync(ui::Control& c);
  // The next Sync brings the widget in line whatever the revisions say (the user acted on the widget,
  // and the model may have refused what the widget shows now).
  void Touch() { synced_ = false; }

  // The form's window was hidden: the view hides what it shows outside it (drop-down lists).
  virtual void WindowHidden() {}

  // Where controls contained in this one go (frames, picture boxes, tab controls), and the offset of the
  // container's coordinate origin in that widget.
  virtual QWidget* ChildArea() const { return widget_; }
  virtual QPoint ChildOrigin() const { return {}; }

  // A point of the widget (pixels) as the control's client coordinates (twips).
  QPoint ClientTwips(QPoint widgetPx) const;

 protected:
  // Makes `w` the view's widget (owned by the Qt parent; deleted with the view) and routes its input.
  void SetWidget(QWidget* w);
  // Routes the input of an inner widget (a combo box's edit field, a scroll area's viewport) too.
  void Watch(QObject* inner);
  // The kind's own state.
  virtual void SyncState(ui::Control& c) = 0;
  // The widget's rectangle in its container's coordinates (pixels, before the container's origin).
  virtual QRect Placement(const ui::Control& c) const;
  // The client area's offset in the widget (a border), pixels.
  virtual QPoint ClientOrigin() const { return {}; }
  // Whether mouse presses, moves and releases also go on to the Qt widget after the model had them (an
  // edit field places its caret, a combo box opens its list). Keys never do.
  virtual bool PassMouse(QEvent::Type) const { return false; }
  // Input the kind handles itself before the pipeline; true = handled (e.g. clipboard keys).
  virtual bool SpecialKey(ui::Control& c, QKeyEvent& e) { return false; }
  // Called after a mouse event was routed (the widget may need repainting, e.g. a pressed button).
  virtual void AfterMouse(ui::Control& c, QMouseEvent& e) {}
  // What else the view shows besides its control's state, as a number that changes with it (a host's
  // grid drawn into a picture box); 0 = nothing.
  virtual uint64_t StateKey(const ui::Control&) const { return 0; }

  bool eventFilter(QObject* watched, QEvent* e) override;
  // Sends the key to the model pipeline (to the form's focused control when there is one).
  void RouteKey(ui::Control& c, QKeyEvent& e);
  void RouteChar(ui::Control& c, int ch);
  bool passing_ = false;  // an event the view itself hands on to the widget
  bool syncing_ = false;  // set while Sync writes to the widget (its signals are then not user input)

 private:
  bool RouteMouse(ui::Control& c, QObject* watched, QMouseEvent& e);
  uint64_t Key(const ui::Control& c) const;
  FormView& form_;
  ui::Handle handle_;
  QPointer<QWidget> widget_;
  uint64_t appliedKey_ = 0;
  bool synced_ = false;
};

// Sends a Qt key press into the pipeline: to the form's focused control, or to `fallback` (the control
// the key arrived at, or the form) when no control has the focus.
void SendKeyEvent(ui::Control& fallback, const QKeyEvent& e);

// Makes the view of a control; nullptr for kinds without a widget (menus, timers).
std::unique_ptr<ControlView> MakeControlView(FormView& form, ui::Control& c);

}  // namespace desktop
