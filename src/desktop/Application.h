// Application: the desktop program's frame. Creates the QApplication (unless one exists), sets the look
// (the classic "Windows" style, the classic colour scheme, the Chinese user-interface font), reads the
// screen's resolution into the models, makes the Renderer and installs the three blocking services of the
// ui kit for its lifetime (ui::ServicesScope): modal forms run a nested event loop, pop-up menus are real
// menus, message boxes real message boxes.
#pragma once
#include <QString>
#include <memory>
#include <string>

class QApplication;

namespace ui {
class ServicesScope;
}

namespace desktop {

class MessageBoxes;
class PopupMenus;
class Renderer;
class WaitWindow;

class Application {
 public:
  // argc and argv must outlive the application (QApplication keeps them).
  Application(int& argc, char** argv, std::string title = "KpSuite");
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Instance();
  QApplication& QtApp() const;
  desktop::Renderer& Renderer() const { return *renderer_; }
  MessageBoxes& Messages() const { return *messages_; }
  desktop::WaitWindow& WaitWindow() const { return *wait_; }
  const std::string& Title() const { return title_; }

  // Runs the event loop until the last window closes (or QApplication::quit).
  int Exec();

 private:
  std::unique_ptr<QApplication> ownApp_;
  std::string title_;
  std::unique_ptr<desktop::Renderer> renderer_;
  std::unique_ptr<MessageBoxes> messages_;
  std::unique_ptr<PopupMenus> menus_;
  std::unique_ptr<class ModalLoops> modal_;
  std::unique_ptr<desktop::WaitWindow> wait_;
  std::unique_ptr<ui::ServicesScope> scope_;
};

}  // namespace desktop
