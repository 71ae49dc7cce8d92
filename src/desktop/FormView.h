// FormView: the widget of a ui::Form's client area, with a widget per control. It is a top-level window of
// its own, or the content of an MDI child window (QMdiSubWindow) in the main window.
//
// Model to screen: caption, position and size (client = ScaleWidth x ScaleHeight), window state, back
// colour, controls (created and removed as the form's control list changes, placed in their containers in
// the form's z-order), and the focus (the model's ActiveControl). A form whose content revision is the one
// shown last is left alone but for the focus; in a changed form only the controls that changed are synced. Screen to model: the user's resizing and
// moving (Form::Move, which raises Resize), maximising (SetWindowState), activation (MakeActive), the close
// box (ui::Input::CloseBox), and keys while no control has the focus (to the form itself).
#pragma once
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ui/Basics.h"


namespace ui {
class Control;
class Form;
}  // namespace ui

namespace desktop {

class ControlView;
class Renderer;

class FormView : public QWidget {
  Q_OBJECT
 public:
  // mdi: show as a child of the renderer's MDI area; otherwise a top-level window.
  FormView(ui::Form& form, Renderer& renderer, bool mdi);
  ~FormView() override;

  ui::Handle Handle() const { return handle_; }
  ui::Form* Model() const;  // nullptr once the form is destroyed
  bool IsMdiChild() const { return sub_ != nullptr; }
  // The window frame: the MDI child window, or this widget.
  QWidget* Frame() const;

  // Brings the window and its controls in line with the model. `shown` says whether the form is shown.
  void Sync(bool shown);
  // Hides the window (the form was hidden) or removes it (deleteLater; the form went away).
  void HideWindow();
  void Dispose();

  ControlView* ViewOf(ui::Handle control) const;
  QWidget* WidgetOf(ui::Handle control) const;
  // The widget contained controls of `container` are placed in (nullptr container = the form).
  QWidget* AreaOf(ui::Control* container) const;
  QPoint OriginOf(ui::Control* container) const;

  // Gives the Qt focus to the widget of the form's active control.
  void SyncFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool event(QEvent* e) override;
  QSize sizeHint() const override { return appliedClient_; }

 private:
  void SyncWindow(ui::Form& f, bool shown);
  void SyncControls(ui::Form& f);
  // The user changed the window: its size, position or state go to the model.
  void UserResized();
  void UserMoved();
  void UserStateChanged();
  bool HandleWindowEvent(QEvent* e);

  Renderer& renderer_;
  ui::Handle handle_;
  QPointer<QMdiSubWindow> sub_;
  std::map<ui::Handle, std::unique_ptr<ControlView>> controls_;
  std::vector<ui::Handle> stacking_;  // the z-order last applied
  QSize appliedClient_;               // the client size last set from the model
  QPoint appliedPos_;                 // the window position last set from the model
  int appliedState_ = -1;
  uint64_t appliedContent_ = 0;  // the form's ContentRevision last shown
  bool synced_ = false;
  bool applying_ = false, placed_ = false, shownOnce_ = false;
};

}  // namespace desktop
