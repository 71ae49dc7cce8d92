// clsSys: the window manager and the active-window notice.
#pragma once
#include <string_view>

namespace host {

class WindowManager;

class SysService {
 public:
  virtual ~SysService() = default;
  virtual host::WindowManager& WindowManager() = 0;
  // Tells the host which module window is active: its handle as decimal text.
  virtual void ActivateChild(std::string_view windowHandleText) = 0;
};

}  // namespace host
