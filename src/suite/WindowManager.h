// clsSys.WindowManager of the reference host: the module's registered child windows and their command
// objects (MainControl), through which the main window's menus and tool bar reach them.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "host/Event.h"
#include "host/MainControl.h"
#include "host/WindowManager.h"

namespace suite {

class WindowManager : public host::WindowManager {
 public:
  // A window registered twice keeps its one MainControl.
  std::shared_ptr<host::MainControl> RegisterChild(ui::Form& window) override;
  void UnregisterChild(ui::Form& window) override;

  // The command object of a registered window that is still loaded; nullptr otherwise.
  std::shared_ptr<host::MainControl> ControlOf(const ui::Form* window) const;
  // The registered windows that are still loaded, in the order they registered.
  std::vector<ui::Form*> Children() const;
  ui::Form* FindChild(host::WindowHandle handle) const;
  // Tells every registered window that cards of a kind changed ("124", "125", ...): a notice it does not
  // hold yet is added to its MainControl.
  void NotifyChange(std::string_view kind);

  host::Event<ui::Form*> Registered;
  host::Event<ui::Form*> Unregistered;

 private:
  struct Child {
    ui::Form* form;
    std::shared_ptr<host::MainControl> control;
  };
  std::vector<Child> children_;
};

}  // namespace suite
