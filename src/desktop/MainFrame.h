// MainFrame: the host's main window on screen: a QMainWindow with an MDI area for the module's child
// windows, and a menu bar, tool bar and status line drawn from a ShellModel. After every sync of the
// renderer the menus and buttons take the models' captions, enabled, checked and visible states; choosing
// a menu item runs Menu::Choose, pressing a button ShellModel::PressToolButton or else its command's
// Choose; a command that throws shows the error in a message box. When the window becomes active again
// (or the user activates the child window that was active already) the model hears MainWindowActivated.
// The model may ask for a window menu and a help menu (F1). Closing the window unloads the child forms
// (mode vbFormMDIForm) and then the main form (vbFormControlMenu); any refusal keeps the window open.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace desktop {

class Renderer;
class ShellModel;

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  MainFrame(ShellModel& model, Renderer& renderer);
  ~MainFrame() override;

  QMdiArea* MdiArea() const { return mdi_; }
  QToolBar* ToolBar() const { return tools_; }
  // Brings menus, tool bar, status line and caption in line with the model (the renderer calls it).
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void RebuildMenus();
  void RebuildTools();
  void FillWindowMenu(QMenu& menu);
  void Run(const std::function<void()>& action);
  void Choose(int handle);
  void PressTool(const std::string& key, int command);
  void NoteActivation();
  ShellModel& model_;
  Renderer& renderer_;
  QMdiArea* mdi_;
  QToolBar* tools_;
  QLabel* status_;
  std::vector<std::string> menuShape_, toolShape_;
  bool activationPending_ = false;
};

}  // namespace desktop
