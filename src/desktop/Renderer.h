// Renderer: shows the ui models on screen and keeps widgets and models in step.
//
// The renderer brings the widgets in line with their models (SyncAll) after every input it forwards,
// after every command of the main window, and when the models tell it they changed (ui change notices:
// one sync from the event loop, however many setters ran). A sync passes over forms and controls whose
// revisions it has shown already (ui::Control::Revision, ui::Form::ContentRevision), so it updates only
// what changed; with nothing changing the program sleeps. A single-shot clock wakes it when the next of the
// models' timers is due (ui::TimerPump). Shown forms (ui::ZOrderOfForms) get a FormView:
// a top-level window, or an MDI child of the main window's MDI area; hidden forms' views are hidden, and
// views of unloaded or destroyed forms go away. Widgets never change a model themselves: user input goes
// through ui::Input, and what the user sees is read back from the models.
//
// One renderer exists at a time (Instance); desktop::Application makes it.
#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QMdiArea>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "ui/Basics.h"

class QEventLoop;

namespace ui {
class Control;
class FlexGrid;
class Form;
}  // namespace ui

namespace desktop {

class FormView;

// A line drawn over a flex grid after its cells (the grid engine's frame lines, a drop marker). Pixels in
// the grid's client area, both ends included.
struct OverlayLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ui::Color color = 0xFFFFFF;
  int width = 1;
  bool xorMode = false;  // drawn by inverting what is under it
};
using OverlayProvider = std::function<std::vector<OverlayLine>()>;

class Renderer : public QObject {
  Q_OBJECT
 public:
  explicit Renderer(QObject* parent = nullptr);
  ~Renderer() override;
  static Renderer* Instance();

  // Brings every view in line with its model (see above); also ends modal loops whose form went away.
  // Safe to call at any time, also from inside input handling; a call while one runs does nothing.
  void SyncAll();
  // Whether change notices and the models' timers make syncs by themselves (the default); tests that
  // sync by hand turn it off.
  void SetAutoSync(bool on);
  bool AutoSync() const { return autoSync_; }

  // The MDI area of the main window: modeless forms become its children (unless the policy says no).
  void SetMdiArea(QMdiArea* area);
  QMdiArea* MdiArea() const { return mdi_; }
  void SetMdiPolicy(std::function<bool(const ui::Form&)> isMdiChild);
  bool WantsMdi(const ui::Form& form) const;
  // A window that is the parent of top-level forms (the main window); nullptr = none.
  void SetMainWindow(QWidget* main) { main_ = main; }
  QWidget* MainWindow() const { return main_; }
  // A form drawn by someone else (the main window's own model): it never gets a view.
  void Exclude(const ui::Form& form);

  FormView* ViewOf(const ui::Form& form) const;
  FormView* ViewOf(ui::Handle form) const;
  // The widget showing a control (a form: its view), nullptr when it is not shown.
  QWidget* WidgetOf(const ui::Control& c) const;
  // The top-level window a control or form is in, nullptr when none.
  QWidget* WindowOf(ui::Handle h) const;

  // Runs a nested event loop until the form is hidden or unloaded (the modal service).
  void RunModal(ui::Form& form);
  int ModalDepth() const { return static_cast<int>(modal_.size()); }

  // Lines drawn over a flex grid after its cells, asked for at every paint.
  void SetGridOverlay(const ui::FlexGrid& grid, OverlayProvider provider);
  void ClearGridOverlay(const ui::FlexGrid& grid);
  std::vector<OverlayLine> GridOverlay(ui::Handle grid) const;

  // While paused, change notices and the clock neither sync nor fire the models' timers (a please-wait
  // note painting itself in the middle of the program's work must not run other code); what came in the
  // meantime is synced once the pause ends.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // How many sync passes ran (for tests and diagnostics).
  int SyncCount() const { return syncCount_; }

 Q_SIGNALS:
  // After every sync pass (the main window refreshes its menus and tool bar).
  void Synced();
  // The user activated the MDI child window whose form is the active form already.
  void ChildReactivated();

 private:
  void Tick();
  // A change notice: one sync from the event loop.
  void Noticed();
  void ScheduleSync();
  // Sets the clock to the next due model timer.
  void ArmClock();
  // After a window went away with the keyboard focus in it: the next window takes the focus.
  void PassFocus(bool childLeft);
  bool HoldsFocus(FormView& v) const;
  void SyncCursor();
  void SyncActivation();
  struct ModalFrame {
    ui::Handle form;
    QEventLoop* loop;
  };
  std::map<ui::Handle, QPointer<FormView>> views_;
  std::set<ui::Handle> excluded_;
  std::map<ui::Handle, OverlayProvider> overlays_;
  std::vector<ModalFrame> modal_;
  std::function<bool(const ui::Form&)> mdiPolicy_;
  QPointer<QMdiArea> mdi_;
  QPointer<QWidget> main_;
  QTimer clock_;
  bool syncing_ = false, hourglass_ = false, paused_ = false, activating_ = false;
  bool autoSync_ = true, pending_ = false, scheduled_ = false;
  int syncCount_ = 0;
  ui::Handle lastActive_ = 0;
};

}  // namespace desktop
