// clsSys.WindowManager: registers the module's windows with the host.
#pragma once
#include <memory>

#include "host/Types.h"

namespace host {

class MainControl;

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  // The window's command object; the window keeps it until it unregisters.
  virtual std::shared_ptr<MainControl> RegisterChild(ui::Form& window) = 0;
  virtual void UnregisterChild(ui::Form& window) = 0;
};

}  // namespace host
